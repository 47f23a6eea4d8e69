#pragma once

namespace AbTest {

// The game's rewarded placements that have a schedule of their own.
struct AdsPlacements {
    static constexpr const char* RESULTCOINS = "ResultCoins";
    static constexpr const char* RESULTSTARS = "ResultStars";
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* BUBBLE = "Bubble";
    static constexpr const char* LOTTERY = "Lottery";
};

}  // namespace AbTest
