/*
 * Watches reachability with a repeating scheduler task. Initialize ends an earlier poll, takes a
 * baseline and starts again with a new token; each reading then goes through
 * SetApplicationNetworkReachability, which reports only differences to the editor.
 */
#include "framework/reachability/ReachabilityEditorHandler.h"

#include <memory>

#include "framework/reachability/ReachabilityEditor.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules::General {

void ReachabilityEditorHandler::Initialize(ReachabilityEditor& reachabilityEditor) {
    StopChecking();
    reachability = &reachabilityEditor;
    // The baseline comes before the first poll, so the state found at the start isn't reported as
    // a change.
    applicationNetworkReachability = Engine::Application::internetReachability();
    // A stop request can't be taken back, so a restart needs a new source; with the old one the
    // check would return at once.
    cancellationTokenSource = EngineCancellationTokenSource();
    CheckNetworkReachability(cancellationTokenSource.get_token(), NetworkReachabilityCheckFrequency);
}

void ReachabilityEditorHandler::SetApplicationNetworkReachability(Engine::NetworkReachability value) {
    if (value == applicationNetworkReachability) {
        return;
    }
    // Stored before the editor is told, so code run by the callback already sees the new value.
    applicationNetworkReachability = value;
    reachability->InternetReachabilityChanged(value);
}

void ReachabilityEditorHandler::CheckNetworkReachability(std::stop_token token, float frequency) {
    if (token.stop_requested()) {
        return;
    }
    SetApplicationNetworkReachability(Engine::Application::internetReachability());
    const std::shared_ptr<IScheduler> scheduler = Scheduler::Instance();
    scheduler->ScheduleMethod(
        shared_from_this(), Engine::Action<>([this, token] {
            if (token.stop_requested()) {
                Scheduler::Instance()->UnscheduleAllMethodForTarget(this);
                return;
            }
            SetApplicationNetworkReachability(Engine::Application::internetReachability());
        }),
        frequency, true);
}

void ReachabilityEditorHandler::StopChecking() {
    cancellationTokenSource.request_stop();
    if (auto scheduler = Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(this);
    }
}

}  // namespace Modules::General
