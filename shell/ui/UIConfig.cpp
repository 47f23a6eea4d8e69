#include "shell/ui/UIConfig.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace {

// A plain pointer, so that it still reads as none while the statics are destroyed at exit (the Env's UI
// manager may end after this file's statics). The UI manager that set it holds the config alive.
const UIConfig* current = nullptr;

}  // namespace

const UIConfig& UIConfig::Current() {
    static const UIConfig defaults;
    return current != nullptr ? *current : defaults;
}

void UIConfig::SetCurrent(const UIConfig* config) {
    current = config;
}

bool UIConfig::IsCurrent(const UIConfig* config) {
    return current == config;
}

Engine::Ref<UIMessageBox> UIConfig::LoadMessageBoxByPath(const std::string& typeFullName) const {
    for (const MessageBoxPath& entry : messageBoxPaths) {
        if (entry.type != typeFullName) {
            continue;
        }
        const std::shared_ptr<Engine::GameObject> boxTemplate = Engine::Resources::Load<Engine::GameObject>(entry.path);
        if (!boxTemplate) {
            Engine::Log::Error("UIConfig: the message box template " + entry.path + " does not load");
            return {};
        }
        for (const Engine::Ref<UIMessageBox>& box : boxTemplate->GetComponents<UIMessageBox>()) {
            const Engine::TypeInfo* info = Engine::TypeRegistry::Find(typeid(*box.Get()));
            if (info != nullptr && info->FullName() == typeFullName) {
                return box;
            }
        }
        Engine::Log::Error("UIConfig: the template " + entry.path + " holds no message box of class " + typeFullName);
        return {};
    }
    return {};
}
