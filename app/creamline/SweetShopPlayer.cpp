/*
 * Plays the sweet shop's menu one button at a time. Poll first asks SweetShopOnScreen whether the
 * room is uncovered, then finds the menu, and presses at most one button per call, so the next
 * call sees the state that press left. An affordable upgrade comes before starting a level.
 */
#include "app/creamline/SweetShopPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

namespace Creamline {

namespace {

// Being active in the hierarchy also rules out a button whose parent is switched off.
bool Pressable(const Engine::Button* button) {
    return button != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
}

}  // namespace

bool SweetShopPlayer::SweetShopOnScreen() {
    const auto& env = Env::Instance();
    // The tests run left to right, so each pointer is checked before it is followed.
    return env && env->Rooms() && env->UI() && !env->Rooms()->IsSwitching() && env->Rooms()->MetagameRoom() &&
           env->Rooms()->CurrentRoom() == env->Rooms()->MetagameRoom() && env->UI()->Messages().Stack().empty() &&
           !env->UI()->Overlay().CurrentActiveOverlay();
}

bool SweetShopPlayer::Poll(bool othersBusy, bool mayPlay) {
    if (othersBusy || !SweetShopOnScreen()) {
        return false;
    }
    const auto menu = Engine::FindObjectOfType<MetagameRoomUI>();
    // A person waits while the menu takes no touches.
    if (!menu || (menu->eventSystem && !menu->eventSystem->enabled())) {
        return false;
    }
    // SweetShopOnScreen has already found this pointer set in the same call.
    const auto& env = Env::Instance();
    const Engine::Button* upgrade = menu->upgradeButton.Get();
    const bool upgradeShown = upgrade != nullptr && upgrade->gameObject().activeInHierarchy();
    // The menu has not looked at the coins yet.
    if (upgradeShown && menu->buckCountCached < 0) {
        return false;
    }
    if (Pressable(upgrade)) {
        const Inventory& inventory = *env->Inventory();
        // Written before the press, so the line shows the grade, price and coins as they stood
        // before buying.
        out_ << "sweet shop: upgrade to grade " << inventory.InteriorLevel() + 1 << " for "
             << inventory.GetNextInteriorUpgradePrice() << " of " << inventory.Bucks() << " coins\n";
        menu->upgradeButton->Press();
        return true;
    }
    // Tested after the upgrade, so upgrades go on when no further level may start.
    if (!mayPlay || !menu->startButton) {
        return false;
    }
    for (const auto& button : {menu->startButton->ButtonStartCommonLevel, menu->startButton->ButtonStartExtraLevel}) {
        if (Pressable(button.Get())) {
            out_ << "sweet shop: play level index " << env->Inventory()->CurrentLevelIndex() << "\n";
            button->Press();
            return true;
        }
    }
    return false;
}

}  // namespace Creamline
