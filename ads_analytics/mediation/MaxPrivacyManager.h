#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/scheduler/SchedulerTask.h"

namespace Modules::Max {

// The start-up service (order -100) that starts the mediation SDK and runs the first-run consent popup
// before any later service starts: it completes 2 seconds (scaled time) after the user's answer reached
// the SDK. An SDK that never reports that it is up is given SdkInitializationTimeoutSeconds (real time);
// then the start reports Warning and the game goes on without waiting further. Main thread only.
class MaxPrivacyManager : public Engine::Behaviour,
                          public virtual General::Abstraction::IPrivacyManager,
                          public virtual General::InitializationQueue::IInitializableService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;
    using ErrorCallback = Engine::Action<std::shared_ptr<General::InitializationQueue::IInitializableService>,
                                         InitializationStatus>;

    static constexpr std::string_view SetUserConsentMethodName = "SetUserConsent";
    static constexpr std::string_view WasPrivacyPopupsShownKey = "was_max_privacy_shown";
    // Seconds of real time the start waits for the SDK to report that it is up.
    static constexpr float SdkInitializationTimeoutSeconds = 10.0f;
    // Seconds of scaled time between the answer reaching the SDK and the completion.
    static constexpr float CompletionDelaySeconds = 2.0f;

    // Copies the legal links from the settings asset (making the default settings when there is none).
    MaxPrivacyManager();

    std::string PrivacyUrl;
    std::string TermsUrl;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Action<bool, bool> gdprCallback;

    bool IsPrivacyButtonAvailable() override { return true; }
    bool WasPersonalDataDeleted() override { return wasPersonalDataDeleted; }
    void SetWasPersonalDataDeleted(bool value) override { wasPersonalDataDeleted = value; }
    // Answers at once with true and the settings' terms link.
    void GetTermsAndPolicyURI(Engine::Action<bool, std::string> callback) override;
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           ErrorCallback onErrorCallback) override;

    // Calls "SetUserConsent" of each class the settings name, in their order; names that resolve to no
    // registered class, or to one without the operation, are skipped.
    void SetUserConsent(bool isConsentAvailable);

    // The stored "was_max_privacy_shown" flag, written without an immediate save.
    [[nodiscard]] bool WasPrivacyPopupsShown() const;
    void SetWasPrivacyPopupsShown(bool value);

protected:
    // The queue's callbacks hold the queue's record of this service, which holds this service: they are
    // dropped with the object, so that a start that never answered leaves no cycle behind.
    void OnDestroy() override;

private:
    // The SDK start's continuation; only its first report (or the time-out's) reaches the queue.
    void OnSdkStartFinished(bool isSucceeded);
    void OnSdkStartTimedOut();
    void Report(InitializationStatus status);

    Engine::Action<> onComplete;
    ErrorCallback onError;
    // Weak: the scheduled task holds this manager as its owner, so a strong pointer back would make a
    // cycle that outlives both when the task is never run (the scheduler is dropped first).
    std::weak_ptr<General::SchedulerTask> timeoutTask;
    bool hasReported = false;
    bool wasPersonalDataDeleted = false;
};

}  // namespace Modules::Max
