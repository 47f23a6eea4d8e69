/*
 * Moves a level's unpaid stars and coins between two preference keys and the inventory. Each
 * change goes through Store, which writes both amounts and saves at once, so a caller that changes
 * one part passes the other back unchanged.
 */
#include "progression/rewards/LevelRewardKeeper.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/inventory/Inventory.h"

namespace {

void Store(int32_t stars, int32_t coins) {
    if (stars > 0) {
        Engine::PlayerPrefs::SetInt(LevelRewardKeeper::STARS_KEY, stars);
    } else {
        Engine::PlayerPrefs::DeleteKey(LevelRewardKeeper::STARS_KEY);
    }
    if (coins > 0) {
        Engine::PlayerPrefs::SetInt(LevelRewardKeeper::COINS_KEY, coins);
    } else {
        Engine::PlayerPrefs::DeleteKey(LevelRewardKeeper::COINS_KEY);
    }
    Engine::PlayerPrefs::Save();
}

}  // namespace

int32_t LevelRewardKeeper::PendingStars() {
    return std::max(Engine::PlayerPrefs::GetInt(STARS_KEY, 0), 0);
}

int32_t LevelRewardKeeper::PendingCoins() {
    return std::max(Engine::PlayerPrefs::GetInt(COINS_KEY, 0), 0);
}

void LevelRewardKeeper::Keep(int32_t stars, int32_t coins) {
    // Store overwrites both keys, so an older remainder has to be credited before the new amounts
    // replace it.
    CreditPending();
    if (Inventory* inventory = RewardBoxTools::TheInventory()) {
        inventory->Save();
    }
    Store(stars, coins);
}

void LevelRewardKeeper::StarCredited() {
    // With 3 stars and 50 coins kept this leaves 2 and 50. At 1 star or none the result is not
    // positive and Store deletes the key.
    Store(PendingStars() - 1, PendingCoins());
}

void LevelRewardKeeper::CoinsCredited() {
    Store(PendingStars(), 0);
}

void LevelRewardKeeper::CreditPending() {
    Inventory* inventory = RewardBoxTools::TheInventory();
    const int32_t stars = PendingStars();
    const int32_t coins = PendingCoins();
    if (inventory == nullptr || (stars == 0 && coins == 0)) {
        return;
    }
    Engine::Log::Info("LevelRewardKeeper: credited " + std::to_string(stars) + " stars and " + std::to_string(coins) +
                      " coins kept from an unfinished level complete box");
    if (stars > 0) {
        inventory->AddStars(stars, {}, {});
    }
    if (coins > 0) {
        inventory->AddBucks(coins, {}, {}, "reward", "level_complete");
    }
    Store(0, 0);
}
