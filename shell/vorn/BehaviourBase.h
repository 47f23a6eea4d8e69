#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/ICheatController.h"
#include "shell/vorn/StaticInterfaces.h"

class ILocalization;

namespace Vorn {

// Base of the game's behaviours: cached access to the services the game looks up most. Each accessor
// looks its kind up in the static registry until something is registered there, and from then on keeps
// that object for the rest of the process, also after it was destroyed.
class BehaviourBase : public Engine::Behaviour {
public:
    // The localization service (kind Localization).
    [[nodiscard]] static std::shared_ptr<ILocalization> Localizator();
    // The analytics hub (kind Analytics).
    [[nodiscard]] static std::shared_ptr<IAnalytics> Analytics();
    // Kind DevelopmentInfo; nothing provides it in this game.
    [[nodiscard]] static std::shared_ptr<IStatic> DevelopmentInfo();
    // The debug cheat controller (kind CheatController).
    [[nodiscard]] static std::shared_ptr<ICheatController> CheatController();

    // A new random GUID in its 36-character form ("8-4-4-4-12" hexadecimal digits).
    [[nodiscard]] static std::string GetUniqueID();

    // Forgets the cached services. For test fixtures.
    static void ResetCachedServices();

private:
    static std::shared_ptr<IStatic> developmentInfo;
    static std::shared_ptr<ICheatController> cheatController;
    static std::shared_ptr<ILocalization> localizator;
    static std::shared_ptr<IAnalytics> analytics;
};

}  // namespace Vorn
