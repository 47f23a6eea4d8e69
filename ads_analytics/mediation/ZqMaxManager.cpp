/*
 * Runs the SDK start as a chain of callbacks: Initialize checks the settings, subscribes and
 * starts the SDK; the SDK's answer reaches OnMediationSdkInitialized, which hands the consent
 * manager a continuation; ContinueInitialization then passes the user's answer on and reports
 * success. The chain shares one static state, so a new start takes the place of the old one. What
 * the chain needs later, the callback and the subscription, is stored before the SDK is started.
 */
#include "ads_analytics/mediation/ZqMaxManager.h"

#include <utility>

#include "ads_analytics/consent/UserConsentManager.h"
#include "ads_analytics/mediation/MaxPrivacyManager.h"
#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/build/BuildInfo.h"
#include "framework/debug/CustomDebug.h"
#include "framework/scheduler/Scheduler.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {
namespace {

using General::CustomDebug;
using Sdk::Mediation::MediationSdk;
using Sdk::Mediation::SdkConfiguration;

struct ManagerState {
    Engine::EventToken initializedSubscription;
    bool isSdkInitialized = false;
};

ManagerState& TheState() {
    static ManagerState state;
    return state;
}

// The consent continuation handed to the consent manager; one action, so the same one every time.
const Engine::Action<>& ContinueAction() {
    static const Engine::Action<> action(&ZqMaxManager::ContinueInitialization);
    return action;
}

// Runs the handler on the main thread: at once when the SDK calls there, else at the next scheduler pass.
Engine::Action<const SdkConfiguration&> InitializedHandler(std::shared_ptr<General::IScheduler> scheduler) {
    return [scheduler = std::move(scheduler)](const SdkConfiguration& configuration) {
        if (Engine::MainThread::IsCurrent()) {
            ZqMaxManager::OnMediationSdkInitialized(configuration);
            return;
        }
        // The configuration is copied into the delayed action, since the reference may be gone by
        // the time the scheduler runs it.
        scheduler->CallMethodWithDelay(scheduler, Engine::Action<>([configuration] {
                                           ZqMaxManager::OnMediationSdkInitialized(configuration);
                                       }),
                                       0.0f, true);
    };
}

}  // namespace

void ZqMaxManager::Initialize(Engine::Ref<MaxPrivacyManager> privacyManager,
                              Engine::Action<bool> onCompleteCallback) {
    // Both failed checks return before any shared state is touched, so an earlier start keeps its
    // callback and subscription.
    if (!ZqMaxSettings::DoesInstanceExist()) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] Need ZqMaxSettings asset to init Max");
        Engine::Log::Error("ZqMaxManager: no ZqMaxSettings asset could be read; the mediation SDK cannot start");
        onCompleteCallback(false);
        return;
    }
    const std::shared_ptr<ZqMaxSettings> settings = ZqMaxSettings::Instance();
    if (settings->SdkKey.empty()) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in ZqMaxSettings");
        Engine::Log::Error("ZqMaxManager: the ZqMaxSettings asset has no SdkKey; the mediation SDK cannot start");
        onCompleteCallback(false);
        return;
    }

    PrivacyManager = std::move(privacyManager);
    OnCompleteCallback = std::move(onCompleteCallback);
    ManagerState& state = TheState();
    state.isSdkInitialized = false;
    Engine::Event<const SdkConfiguration&>& initialized = MediationSdk::OnInitialized();
    // The old handler goes before the new one is added; otherwise a second start would leave two,
    // and one SDK callback would run the consent flow twice.
    initialized.Remove(state.initializedSubscription);
    state.initializedSubscription = initialized.Add(InitializedHandler(General::Scheduler::Instance()));

    MediationSdk::SetVerboseLogging(General::BuildInfo::IsDebugBuild());
    MediationSdk::SetSdkKey(settings->SdkKey);
    // Until the user's answer is known the SDK treats the user as not consenting.
    MediationSdk::SetHasUserConsent(false);
    // Comes after the subscription, so an SDK that answers during this call still finds the
    // handler in place.
    MediationSdk::InitializeSdk();
    MediationSdk::SetIsAgeRestrictedUser(false);
}

void ZqMaxManager::ShowMediationDebugger() {
    MediationSdk::ShowMediationDebugger();
}

void ZqMaxManager::OnMediationSdkInitialized(const SdkConfiguration&) {
    TheState().isSdkInitialized = true;
    UserConsentManager::Instance().HandleGdpr(ContinueAction());
}

void ZqMaxManager::ContinueInitialization() {
    // The answer goes to the SDK before the callback, so whatever the callback starts already runs
    // under it.
    MediationSdk::SetHasUserConsent(UserConsentManager::Instance().HasUserConsent());
    MediationSdk::SetIsAgeRestrictedUser(false);
    // Empty when Reset ran while the SDK or the consent popup was still pending.
    if (OnCompleteCallback) {
        OnCompleteCallback(true);
    }
}

bool ZqMaxManager::IsSdkInitialized() {
    return TheState().isSdkInitialized;
}

void ZqMaxManager::Reset() {
    ManagerState& state = TheState();
    // Must come before the state is overwritten, because the token needed to unsubscribe is lost
    // with it.
    MediationSdk::OnInitialized().Remove(state.initializedSubscription);
    state = ManagerState();
    OnCompleteCallback = {};
    PrivacyManager = {};
}

}  // namespace Modules::Max
