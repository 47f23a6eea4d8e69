#pragma once

#include <cstdint>
#include <vector>

#include "shell/rooms/RoomConfig.h"

// The metagame room's config. The upgrade prices are editor data kept with it; the prices the game
// charges come from the balance.
class MetagameRoomConfig : public RoomConfig {
public:
    const std::vector<int32_t>& UpgradePrices() const { return upgradePrices; }

    std::vector<int32_t> upgradePrices;
};
