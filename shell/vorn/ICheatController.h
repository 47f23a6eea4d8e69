#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Object.h"

namespace Vorn {

namespace CONSOLE {
// The debug menu's switches.
enum class Cheat : int32_t {
    None = 0,
    Debug = 1,
    Resources = 2,
    Expa = 3,
    Suicide = 4,
    GameType = 5,
    SetMap = 6,
    TimeScale = 7,
    EnableUI = 101,
    EnableAds = 103,
    OpenLevels = 104,
};
}  // namespace CONSOLE

// The debug cheat controller as the rest of the game sees it.
class ICheatController : public virtual Engine::Object {
public:
    // True in a build that offers the cheat menu.
    [[nodiscard]] virtual bool CheatBuid() const = 0;
    [[nodiscard]] virtual bool HasCheat(CONSOLE::Cheat cheat) const = 0;
    // Called whenever a switch of the menu changes.
    [[nodiscard]] virtual Engine::Action<> OnChangeOptions() const = 0;
    virtual void SetOnChangeOptions(Engine::Action<> value) = 0;
};

}  // namespace Vorn
