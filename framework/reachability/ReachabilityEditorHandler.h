#pragma once

#include <stop_token>

#include "engine/core/Object.h"
#include "engine/runtime/Application.h"
#include "framework/extensions/EngineCancellationTokenSource.h"

namespace Modules::General {

class ReachabilityEditor;

// Polls the engine's internet reachability for a ReachabilityEditor on the scheduler's unscaled time and
// tells the editor of every change. Main thread only.
class ReachabilityEditorHandler : public Engine::Object {
public:
    // Seconds between two polls.
    static constexpr float NetworkReachabilityCheckFrequency = 1.0f;

    // Starts polling for the editor (stopping an earlier poll), which must stay alive until StopChecking.
    void Initialize(ReachabilityEditor& reachabilityEditor);

    [[nodiscard]] Engine::NetworkReachability ApplicationNetworkReachability() const {
        return applicationNetworkReachability;
    }
    // A change is stored and passed to the editor.
    void SetApplicationNetworkReachability(Engine::NetworkReachability value);

    // Polls now, then every `frequency` seconds until the token is stopped.
    void CheckNetworkReachability(std::stop_token token, float frequency);
    // Ends the poll at once.
    void StopChecking();

private:
    Engine::NetworkReachability applicationNetworkReachability = Engine::NetworkReachability::NotReachable;
    EngineCancellationTokenSource cancellationTokenSource;
    ReachabilityEditor* reachability = nullptr;
};

}  // namespace Modules::General
