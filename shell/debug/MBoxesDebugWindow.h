#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/ui/UIMessageBox.h"

// The testers' window with one button per reward box of the game, to open each box with test data.
class MBoxesDebugWindow : public UIMessageBox {
public:
    static constexpr int32_t LEVEL_COMPLETE_MONEY_REWARD = 35;

    // Wires the close button.
    void Init();

    Engine::Ref<Engine::Button> buttonClose;
    Engine::Ref<Engine::Button> buttonResult1Star;
    Engine::Ref<Engine::Button> buttonResult2Stars;
    Engine::Ref<Engine::Button> buttonResult3Stars;
    Engine::Ref<Engine::Button> buttonResultNoStars;
    Engine::Ref<Engine::Button> buttonResult1StarExtra;
    Engine::Ref<Engine::Button> buttonResult2StarsExtra;
    Engine::Ref<Engine::Button> buttonResult3StarsExtra;
    Engine::Ref<Engine::Button> buttonResultNoStarsExtra;
    Engine::Ref<Engine::Button> SingleChest;
    Engine::Ref<Engine::Button> NineChests;
    Engine::Ref<Engine::Button> lottery;
    Engine::Ref<Engine::Button> CoinsPiggy;
    Engine::Ref<Engine::Button> CoinsPiggyReward;
};
