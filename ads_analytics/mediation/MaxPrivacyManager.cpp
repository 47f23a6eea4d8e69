/*
 * Starts the mediation SDK and holds back the start-up queue until the user's consent is known,
 * the start fails or the SDK takes too long to come up. InitializeService stores the queue's
 * callbacks, then either OnSdkStartFinished or OnSdkStartTimedOut answers. The two share
 * hasReported, which lets one answer per start through to the queue. A consent that arrives after
 * the time-out still reaches the classes named in the settings, but no longer completes the
 * service.
 */
#include "ads_analytics/mediation/MaxPrivacyManager.h"

#include <exception>
#include <utility>

#include "ads_analytics/mediation/StaticOperationAttribute.h"
#include "ads_analytics/mediation/ZqMaxManager.h"
#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "engine/core/TypeInfo.h"
#include "framework/debug/CustomDebug.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/scheduler/Scheduler.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

using General::CustomDebug;
using General::CustomPrefs;
using General::ServicesInitialization::InitializationStatus;

MaxPrivacyManager::MaxPrivacyManager() {
    const std::shared_ptr<ZqMaxSettings> settings = ZqMaxSettings::Instance();
    // These are copies made at construction, while GetTermsAndPolicyURI reads the settings anew at
    // each call.
    PrivacyUrl = settings->PrivacyUrl;
    TermsUrl = settings->TermsUrl;
}

void MaxPrivacyManager::GetTermsAndPolicyURI(Engine::Action<bool, std::string> callback) {
    if (callback) {
        callback(true, ZqMaxSettings::Instance()->TermsUrl);
    }
}

void MaxPrivacyManager::InitializeService(Tessel::Ioc::IServiceContainer&,
                                          Engine::Action<> onCompleteCallback,
                                          ErrorCallback onErrorCallback) {
    // The callbacks and the flag are set before the SDK is started, because its answer may come
    // back inside that very call.
    onComplete = std::move(onCompleteCallback);
    onError = std::move(onErrorCallback);
    hasReported = false;
    // The SDK may answer long after a test or the host dropped this object, hence the weak binding.
    ZqMaxManager::Initialize(
        Engine::RefTo(this),
        Engine::Action<bool>::BindWeak(std::dynamic_pointer_cast<MaxPrivacyManager>(shared_from_this()),
                                       &MaxPrivacyManager::OnSdkStartFinished));
    // The timer is needed only while the SDK is neither answered for nor up. Once it is up, the
    // wait is for the user, and that has no limit.
    if (!hasReported && !ZqMaxManager::IsSdkInitialized()) {
        timeoutTask = General::Scheduler::Instance()->CallMethodWithDelay(
            shared_from_this(), Engine::Action<>::Bind(this, &MaxPrivacyManager::OnSdkStartTimedOut),
            SdkInitializationTimeoutSeconds, true);
    }
}

void MaxPrivacyManager::OnDestroy() {
    // A later Report then finds no error callback and calls nothing; a completion already
    // scheduled keeps its own copy and still runs.
    onComplete = {};
    onError = {};
}

void MaxPrivacyManager::OnSdkStartFinished(bool isSucceeded) {
    if (const std::shared_ptr<General::SchedulerTask> task = timeoutTask.lock()) {
        General::Scheduler::Instance()->UnscheduleTask(task);
    }
    timeoutTask.reset();
    if (!isSucceeded) {
        // After a time-out the queue already has its Warning, so a late failure is dropped.
        if (!hasReported) {
            Report(InitializationStatus::Failed);
        }
        return;
    }
    // The receivers get the answer just handed to the SDK, also after a time-out let the queue go on.
    SetUserConsent(Sdk::Mediation::MediationSdk::HasUserConsent());
    if (hasReported) {
        return;
    }
    // Set now rather than when the delayed task runs, so that a second SDK answer within those 2
    // seconds can't schedule another completion.
    hasReported = true;
    const std::shared_ptr<General::IScheduler> scheduler = General::Scheduler::Instance();
    // The task has the scheduler as its target and holds a copy of the callback, so it doesn't
    // depend on this manager still being there.
    scheduler->CallMethodWithDelay(scheduler, Engine::Action<>([complete = onComplete] {
                                       if (complete) {
                                           complete();
                                       }
                                   }),
                                   CompletionDelaySeconds, false);
}

void MaxPrivacyManager::OnSdkStartTimedOut() {
    timeoutTask.reset();
    // If the SDK is up but nothing has been reported, the consent answer is still awaited, and
    // OnSdkStartFinished will finish the start.
    if (hasReported || ZqMaxManager::IsSdkInitialized()) {
        return;
    }
    CustomDebug::LogWarning(
        "[MaxPrivacyManager] The mediation SDK did not report that it is up in time; the start goes on "
        "without it");
    Report(InitializationStatus::Warning);
}

void MaxPrivacyManager::Report(InitializationStatus status) {
    // Set before the callback runs, so that an answer arriving from inside it isn't reported
    // again. It counts as reported even when there is no callback.
    hasReported = true;
    if (onError) {
        onError(std::dynamic_pointer_cast<General::InitializationQueue::IInitializableService>(
                    shared_from_this()),
                status);
    }
}

void MaxPrivacyManager::SetUserConsent(bool isConsentAvailable) {
    for (const std::string& name : ZqMaxSettings::Instance()->ConsentApiClassesNamesIncludingAssemblies()) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::FindByAssemblyQualifiedName(name);
        if (type == nullptr) {
            continue;
        }
        const Engine::Action<bool> operation =
            StaticOperationAttribute::Find(*type, std::string(SetUserConsentMethodName));
        if (!operation) {
            continue;
        }
        // Each class has its own try block, so one failure doesn't keep the answer from the
        // others: with three classes, if the second throws, the error is logged and the third is
        // still called. Exceptions not derived from std::exception do leave this method.
        try {
            operation(isConsentAvailable);
        } catch (const std::exception& exception) {
            CustomDebug::LogError("[MaxPrivacyManager] " + type->FullName() +
                                  ".SetUserConsent failed: " + exception.what());
        }
    }
}

bool MaxPrivacyManager::WasPrivacyPopupsShown() const {
    return CustomPrefs::GetBool(WasPrivacyPopupsShownKey, false);
}

void MaxPrivacyManager::SetWasPrivacyPopupsShown(bool value) {
    CustomPrefs::SetBool(WasPrivacyPopupsShownKey, value, false);
}

}  // namespace Modules::Max
