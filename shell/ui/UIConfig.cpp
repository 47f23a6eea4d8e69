#include "shell/ui/UIConfig.h"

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
