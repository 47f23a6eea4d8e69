/*
 * Gives debug builds a way to open the mediation debugger by touch, through a helper object polled
 * each frame.
 */
#include "ads_analytics/mediation/MaxDebuggerService.h"

#include "ads_analytics/mediation/ZqMaxManager.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/build/BuildInfo.h"

namespace Modules::Max {

void MaxDebuggerService::InitializeService(
    Tessel::Ioc::IServiceContainer&, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<General::InitializationQueue::IInitializableService>,
                   General::ServicesInitialization::InitializationStatus>) {
    if (General::BuildInfo::IsDebugBuild()) {
        Engine::Ref<Engine::GameObject> enabler = Engine::GameObject::Create("MaxDebuggerEnabler");
        enabler->AddComponent<MaxDebuggerEnabler>();
        // Keeps the helper alive across scene loads; otherwise the gesture would stop working
        // after the first scene change.
        Engine::DontDestroyOnLoad(enabler);
    }
    // Completion is reported in release builds too, so the start-up queue can move on.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void MaxDebuggerEnabler::Update() {
    if (Engine::Input::touchCount() >= TouchesToOpen) {
        ZqMaxManager::ShowMediationDebugger();
    }
}

}  // namespace Modules::Max
