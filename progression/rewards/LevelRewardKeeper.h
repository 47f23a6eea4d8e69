#pragma once

#include <cstdint>
#include <string_view>

// Keeps the rewards of a won level that are not credited yet in the preferences store, so that a kill of
// the game while the level complete box plays its animations loses none of them: the box keeps them
// before its animations and takes each part off as it credits it, the store being flushed each time
// together with the inventory; the next start credits what is left.
class LevelRewardKeeper {
public:
    static constexpr std::string_view STARS_KEY = "pending_level_stars";
    static constexpr std::string_view COINS_KEY = "pending_level_coins";

    // Credits what an earlier box left, then keeps these rewards; flushes the store.
    static void Keep(int32_t stars, int32_t coins);
    // One star of the kept ones was credited; flushes the store.
    static void StarCredited();
    // The level's coins were credited (with or without a video's bonus); flushes the store.
    static void CoinsCredited();
    // Credits whatever is kept to the inventory (no animation) and forgets it; flushes the store. Nothing
    // without an inventory or with nothing kept.
    static void CreditPending();

    static int32_t PendingStars();
    static int32_t PendingCoins();
};
