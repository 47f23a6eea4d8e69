#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/tracking/AdAnalyticsTracker.h"
#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/IInitializable.h"
#include "framework/initialization/InitializationStatus.h"

namespace Modules::Advertising {

// One back-end a controller may use: the back-end, its implementor of the controller's format, and the
// ad identifier of its last successful load answer.
template <class T>
class AdvertisingServiceInfo {
public:
    AdvertisingServiceInfo(std::shared_ptr<General::Abstraction::IAdvertisingService> advertisingService,
                           std::shared_ptr<T> controlledElement)
        : advertisingService(std::move(advertisingService)),
          controlledElement(std::move(controlledElement)) {}

    std::shared_ptr<General::Abstraction::IAdvertisingService> advertisingService;
    std::shared_ptr<T> controlledElement;
    std::string unitId;
};

// The manager's hand on one ad format: it keeps the back-ends that came up and serve the format, tracks
// the ad in progress (its placement, whether it is on screen, the requester's callback), feeds the
// analytics tracker and relays the back-ends' events in its own shape. T is one of the format bases.
//
// A request's callback is answered once: it is dropped as soon as it was called. A full-screen ad that
// was handed to a back-end is displayed and closed once: further display or close reports, and reports
// that belong to no show, are ignored, so that the manager's show and hide events stay balanced
// whatever the back-end reports.
//
// Must be owned by a std::shared_ptr before Initialize; the back-ends hold it weakly. Main thread only.
template <class T>
class AdvertisingController : public virtual Engine::Object {
public:
    using AdModule = General::Abstraction::AdModule;
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using Service = std::shared_ptr<General::Abstraction::IAdvertisingService>;
    using ServiceInfo = std::shared_ptr<AdvertisingServiceInfo<T>>;
    using Callback = Engine::Action<AdActionResultType>;

    // (module, delay, result, errorDescription, adIdentifier)
    using RespondEvent =
        Engine::Event<AdModule, int32_t, AdActionResultType, const std::string&, const std::string&>;
    // (module, result, delay, errorDescription, adIdentifier, placement)
    using ShowEvent = Engine::Event<AdModule, AdActionResultType, int32_t, const std::string&,
                                    const std::string&, const std::string&>;
    // (module, result, errorDescription, adIdentifier, placement, result text)
    using HideEvent = Engine::Event<AdModule, AdActionResultType, const std::string&, const std::string&,
                                    const std::string&, const std::string&>;
    // (module, adIdentifier, placement)
    using ClickEvent = Engine::Event<AdModule, const std::string&, const std::string&>;

    static constexpr const char* EmptyPlacement = "EMPTY_PLACEMENT";

    RespondEvent OnAdRespond;
    ShowEvent OnAdShow;
    ShowEvent OnAdStarted;
    HideEvent OnAdHide;
    ClickEvent OnAdClick;

    // Listens to every back-end that has an implementor of the format; a back-end becomes usable once
    // it reports a successful start.
    void Initialize(const std::vector<Service>& advertisingServices,
                    std::shared_ptr<AdAnalyticsTracker> adAnalyticsTracker) {
        analyticsTracker = std::move(adAnalyticsTracker);
        for (const Service& service : advertisingServices) {
            const std::shared_ptr<T> implementor = ImplementorOf(*service);
            if (implementor == nullptr) {
                continue;
            }
            service->OnServiceInitialized().Add(InitializedHandler());
            SubscribeOnServiceEvents(implementor);
        }
    }

    // The controller's ad is on screen, or being shown.
    [[nodiscard]] bool IsShowing() const { return isShowing; }
    // The placement of the current or last request.
    [[nodiscard]] const std::string& AdvertisingPlacement() const { return advertisingPlacement; }
    void SetAdvertisingPlacement(std::string value) { advertisingPlacement = std::move(value); }

    // Reports the availability check of one back-end entry to the tracker; nothing without an entry.
    void SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable,
                                 const ServiceInfo& serviceInfo, const std::string& errorDescription) const {
        if (serviceInfo != nullptr) {
            analyticsTracker->SendAdAvailabilityCheck(*serviceInfo->advertisingService,
                                                      serviceInfo->controlledElement->AdModule(),
                                                      isAdAvailable, adShowingPlacement, errorDescription);
        }
    }

protected:
    virtual void SubscribeOnServiceEvents(const std::shared_ptr<T>& implementor) {
        implementor->OnAdClick().Add(Bound(&AdvertisingController::AdvertisingService_OnAdClick));
        implementor->OnAdShow().Add(Bound(&AdvertisingController::AdvertisingService_OnAdShow));
        implementor->OnAdStarted().Add(Bound(&AdvertisingController::AdvertisingService_OnAdStarted));
        implementor->OnAdHide().Add(Bound(&AdvertisingController::AdvertisingService_OnAdHide));
        implementor->OnAdExpire().Add(Bound(&AdvertisingController::AdvertisingService_OnAdExpire));
        implementor->OnAdRequested().Add(Bound(&AdvertisingController::AdvertisingService_OnAdRequested));
        implementor->OnAdRespond().Add(Bound(&AdvertisingController::AdvertisingService_OnAdRespond));
        implementor->OnImpressionDataReceive().Add(
            Bound(&AdvertisingController::AdvertisingService_OnImpressionDataReceive));
    }

    virtual void AdvertisingService_OnAdStarted(Service, AdModule adModule,
                                                AdActionResultType responseResultType, int32_t delay,
                                                const std::string& errorDescription,
                                                const std::string& adIdentifier) {
        OnAdStarted.Invoke(adModule, responseResultType, delay, errorDescription, adIdentifier,
                           advertisingPlacement);
    }

    // A display failure frees the controller and answers the requester with Error before the relay.
    virtual void AdvertisingService_OnAdShow(Service service, AdModule adModule,
                                             AdActionResultType responseResultType, int32_t delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
        ReportShow(std::move(service), adModule, responseResultType, delay, errorDescription, adIdentifier,
                   true);
    }

    // The display report: tracked, a failure frees the controller (answering the requester with Error
    // when answersFailure is set), then relayed.
    void ReportShow(const Service& service, AdModule adModule, AdActionResultType responseResultType,
                    int32_t delay, const std::string& errorDescription, const std::string& adIdentifier,
                    bool answersFailure) {
        if constexpr (IsFullScreen) {
            // Only the first display report of a show handed to a back-end counts.
            if (showState != ShowState::Handed) {
                return;
            }
            showState =
                responseResultType == AdActionResultType::Error ? ShowState::None : ShowState::Displayed;
        }
        if (service != nullptr && IsTracked(*service)) {
            analyticsTracker->SendAdShow(*service, adModule, responseResultType, delay, errorDescription,
                                         adIdentifier, advertisingPlacement);
        }
        if (responseResultType == AdActionResultType::Error) {
            isShowing = false;
            if (answersFailure) {
                Answer(AdActionResultType::Error);
            }
        }
        LogAnswer("AdShow", service, adModule, responseResultType, delay, errorDescription, adIdentifier);
        OnAdShow.Invoke(adModule, responseResultType, delay, errorDescription, adIdentifier,
                        advertisingPlacement);
    }

    void AdvertisingService_OnAdHide(Service service, AdModule adModule,
                                     AdActionResultType responseResultType,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& adPlacement, const std::string& result) {
        if constexpr (IsFullScreen) {
            // Only the first close of a show handed to a back-end counts.
            if (showState == ShowState::None) {
                return;
            }
            showState = ShowState::None;
        }
        isShowing = false;
        General::CustomDebug::LogFormat("On {0} AdHide: AdType = {1}; AdId = {2}; Result = {3}; Error: {4};",
                                        NameOf(service), ToString(adModule), adIdentifier,
                                        ToString(responseResultType), errorDescription);
        OnAdHide.Invoke(adModule, responseResultType, errorDescription, adIdentifier, adPlacement, result);
        Answer(responseResultType);
    }

    void AdvertisingService_OnAdClick(Service service, AdModule adModule, const std::string& adIdentifier) {
        if (service != nullptr && IsTracked(*service)) {
            analyticsTracker->SendAdClick(*service, adModule, adIdentifier, advertisingPlacement);
        }
        General::CustomDebug::LogFormat("On {0} AdClick: AdType = {1}; AdId = {2};", NameOf(service),
                                        ToString(adModule), adIdentifier);
        OnAdClick.Invoke(adModule, adIdentifier, advertisingPlacement);
    }

    void AdvertisingService_OnAdExpire(Service service, AdModule adModule, int32_t delay,
                                       const std::string& adIdentifier) {
        if (service != nullptr) {
            analyticsTracker->SendAdExpire(*service, adModule, delay, adIdentifier);
        }
        General::CustomDebug::LogFormat("On {0} AdExpire: AdType = {1}; AdId = {2}; Delay = {3}",
                                        NameOf(service), ToString(adModule), adIdentifier, delay);
    }

    void AdvertisingService_OnAdRequested(Service service, AdModule adModule,
                                          const std::string& adIdentifier) {
        if (service != nullptr) {
            analyticsTracker->SendAdRequested(*service, adModule, adIdentifier);
        }
        General::CustomDebug::LogFormat("On {0} AdRequested: AdType = {1}; AdId = {2}", NameOf(service),
                                        ToString(adModule), adIdentifier);
    }

    void AdvertisingService_OnAdRespond(Service service, AdModule adModule, int32_t delay,
                                        AdActionResultType responseResultType,
                                        const std::string& errorDescription,
                                        const std::string& adIdentifier) {
        if (responseResultType == AdActionResultType::Success) {
            if (const ServiceInfo entry = FirstEntryOf(service)) {
                entry->unitId = adIdentifier;
            }
        }
        if (service != nullptr && IsTracked(*service)) {
            analyticsTracker->SendAdRespond(*service, adModule, delay, responseResultType, errorDescription,
                                            adIdentifier);
        }
        LogAnswer("AdRespond", service, adModule, responseResultType, delay, errorDescription, adIdentifier);
        OnAdRespond.Invoke(adModule, delay, responseResultType, errorDescription, adIdentifier);
    }

    void AdvertisingService_OnImpressionDataReceive(Service service, AdModule adModule,
                                                    const std::string& impressionJsonData,
                                                    const std::string& adIdentifier, float revenue) {
        if (service != nullptr) {
            analyticsTracker->SendImpressionDataReceive(*service, adModule, impressionJsonData, adIdentifier,
                                                        revenue);
        }
        General::CustomDebug::LogFormat("On {0} ImpressionDataReceive: AdType = {1}; AdId = {2};",
                                        NameOf(service), ToString(adModule), adIdentifier);
    }

    // Only a successful start makes a back-end usable; it is then heard from no more.
    void Service_OnServiceInitialized(
        std::shared_ptr<General::ServicesInitialization::IInitializable> initializable,
        General::ServicesInitialization::InitializationStatus status) {
        if (status != General::ServicesInitialization::InitializationStatus::Success ||
            initializable == nullptr) {
            return;
        }
        initializable->OnServiceInitialized().Remove(InitializedHandler());
        auto service = std::dynamic_pointer_cast<General::Abstraction::IAdvertisingService>(initializable);
        if (service == nullptr) {
            return;
        }
        if (std::shared_ptr<T> implementor = ImplementorOf(*service)) {
            advertisingServiceInfos.push_back(
                std::make_shared<AdvertisingServiceInfo<T>>(std::move(service), std::move(implementor)));
        }
    }

    // Marks the ad on screen before it is handed to its back-end, whose first reports may come inside the
    // show call.
    void BeginShow(Callback callback) {
        advertisingHideCallback = std::move(callback);
        isShowing = true;
        showState = ShowState::Handed;
    }

    // Gives the pending callback, if any, its one answer.
    void Answer(AdActionResultType result) {
        if (Callback callback = std::exchange(advertisingHideCallback, Callback())) {
            callback(result);
        }
    }

    // Back-ends that came up, in the order they did.
    std::vector<ServiceInfo> advertisingServiceInfos;
    std::shared_ptr<AdAnalyticsTracker> analyticsTracker;
    std::string advertisingPlacement = EmptyPlacement;
    // The pending answer of the current request; none once answered.
    Callback advertisingHideCallback;
    bool isShowing = false;

private:
    static constexpr bool IsFullScreen = !std::is_same_v<T, BannerModuleImplementor>;

    // A handler of this controller that does nothing once the controller is gone.
    template <class C, class... Args>
    Engine::Action<Args...> Bound(void (C::*method)(Args...)) {
        return Engine::Action<Args...>::BindWeak(
            std::dynamic_pointer_cast<AdvertisingController>(shared_from_this()), method);
    }

    Engine::Action<std::shared_ptr<General::ServicesInitialization::IInitializable>,
                   General::ServicesInitialization::InitializationStatus>
    InitializedHandler() {
        return Bound(&AdvertisingController::Service_OnServiceInitialized);
    }

    static std::shared_ptr<T> ImplementorOf(const General::Abstraction::IAdvertisingService& service) {
        for (const auto& module : service.SupportedAdsModules()) {
            if (auto implementor = std::dynamic_pointer_cast<T>(module)) {
                return implementor;
            }
        }
        return nullptr;
    }

    ServiceInfo FirstEntryOf(const Service& service) const {
        for (const ServiceInfo& entry : advertisingServiceInfos) {
            if (entry->advertisingService == service) {
                return entry;
            }
        }
        return nullptr;
    }

    // A cross-promotion back-end's loads, displays and clicks are not tracked.
    static bool IsTracked(const General::Abstraction::IAdvertisingService& service) {
        return service.ServiceName() != "crosspromo";
    }

    static std::string NameOf(const Service& service) {
        return service != nullptr ? service->ServiceName() : "";
    }

    static void LogAnswer(const char* what, const Service& service, AdModule adModule,
                          AdActionResultType responseResultType, int32_t delay,
                          const std::string& errorDescription, const std::string& adIdentifier) {
        General::CustomDebug::LogFormat(
            std::string("On {0} ") + what +
                ": AdType = {1}; AdId = {2}; Result = {3}; Error: {4}; Delay = {5}",
            NameOf(service), ToString(adModule), adIdentifier, ToString(responseResultType), errorDescription,
            delay);
    }

    // Where the full-screen ad handed to a back-end stands: shown, then displayed, then closed (None).
    enum class ShowState { None, Handed, Displayed };
    ShowState showState = ShowState::None;
};

}  // namespace Modules::Advertising
