#include "shell/ui/UIConfig.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "shell/env/Env.h"
#include "shell/ui/UIManager.h"

const UIConfig& UIConfig::Current() {
    static const UIConfig defaults;
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->UI() && env->UI()->Config()) {
        return *env->UI()->Config();
    }
    return defaults;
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
