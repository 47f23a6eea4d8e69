/*
 * Keeps a list of callbacks and an initialised flag in one function-local state. Registering and
 * unregistering both set the flag themselves, so neither needs an earlier Initialize call;
 * MemoryWarningCallback uses only the list.
 */
#include "framework/activity/ZqMemoryWarningManager.h"

#include <utility>

#include "engine/core/Event.h"

namespace Modules::General {
namespace {

struct MemoryWarningState {
    Engine::Event<> OnMemoryWarning;
    bool initialized = false;
};

MemoryWarningState& TheState() {
    static MemoryWarningState state;
    return state;
}

}  // namespace

void ZqMemoryWarningManager::Initialize() {
    TheState().initialized = true;
}

bool ZqMemoryWarningManager::initialized() {
    return TheState().initialized;
}

void ZqMemoryWarningManager::RegisterMemoryWarning(Engine::Action<> callback) {
    Initialize();
    TheState().OnMemoryWarning.Add(std::move(callback));
}

void ZqMemoryWarningManager::UnregisterMemoryWarning(const Engine::Action<>& callback) {
    // Even removing a callback that was never registered leaves the manager initialised.
    Initialize();
    TheState().OnMemoryWarning.Remove(callback);
}

void ZqMemoryWarningManager::MemoryWarningCallback() {
    TheState().OnMemoryWarning.Invoke();
}

void ZqMemoryWarningManager::Reset() {
    TheState().OnMemoryWarning.Clear();
    TheState().initialized = false;
}

}  // namespace Modules::General
