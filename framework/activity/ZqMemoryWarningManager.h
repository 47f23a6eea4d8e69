#pragma once

#include "engine/core/Action.h"

namespace Modules::General {

// Low-memory warnings of the platform. Nothing on Android raises them, so registered callbacks only run
// when MemoryWarningCallback is called. Main thread only.
class ZqMemoryWarningManager {
public:
    ZqMemoryWarningManager() = delete;

    static void Initialize();
    [[nodiscard]] static bool initialized();

    static void RegisterMemoryWarning(Engine::Action<> callback);
    static void UnregisterMemoryWarning(const Engine::Action<>& callback);
    // Calls the registered callbacks in the order they were registered.
    static void MemoryWarningCallback();
    // Not initialised, with no callbacks. Part of ResetFrameworkState.
    static void Reset();
};

}  // namespace Modules::General
