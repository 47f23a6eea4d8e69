#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemInfo.h"

// Chooses the content prizes of chests and the lottery, and grants a prize to the inventory by its kind.
// It keeps no state: every choice is derived from Env's inventory and catalogue at the moment of the
// call. Main thread only.
class ContentDelivery {
public:
    // The fixed first prizes, in this order.
    static inline const std::vector<std::string> predefinedItems = {"choco", "Hubabuba"};

    ContentDelivery() = default;

    // The prize of one chest; on the nine-chests screen the special valve comes once the first fixed
    // prize is owned. None when nothing can be offered.
    Engine::Ref<ContentAsset> GetPrize(bool isNineChestsScreen) const;
    // At most count prizes from the rotation over valves, toppings and cream skins, each the first
    // receivable item of its kind in catalogue order that the player does not own, none twice. A negative
    // count throws ArgumentOutOfRangeException.
    std::vector<Engine::Ref<ContentAsset>> GetPrizes(int32_t count) const;
    // The first fixed prize the player does not own, loaded; none when all are owned or it cannot be loaded.
    Engine::Ref<ContentAsset> TryGetPredefined() const;
    // In catalogue order, the first receivable item of the kind not in alreadyOwned, loaded.
    Engine::Ref<ContentAsset> TryGetNew(ContentAsset::AssetType assetType,
                                        const std::vector<std::string>& alreadyOwned) const;

    // Grants the prize by its asset class (cream skin, valve, shape or topping); anything else, or none,
    // grants nothing.
    void ApplyPrize(const Engine::Ref<ContentAsset>& prize) const;
    // The same by the record's kind.
    void ApplyPrize(const std::shared_ptr<ContentItemInfo>& prizeInfo) const;
    void ApplyShape(const std::string& shape) const;

    // The valve offered on the nine-chests screen.
    std::string ponyPrizeName = "pony";

private:
    void Grant(ContentAsset::AssetType assetType, const std::string& name) const;
    void ApplyCream(const std::string& name) const;
};
