/*
 * Picks a level name from the inventory and the room's config, loads the asset of that name, and
 * records whether it is an extra level.
 */
#include "shell/rooms/GameplayRoomContext.h"

#include <string>

#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoomConfig.h"

Engine::Ref<LevelAsset> GameplayRoomContext::GetLevelAssetByDefaultFlow(const GameplayRoomConfig* config) {
    const std::shared_ptr<Env>& env = Env::Instance();
    const ::Inventory& inventory = *env->Inventory();
    const int32_t index = inventory.CurrentLevelIndex();
    std::string levelName = index <= 0 ? "TutorialLevel" : "CommonLevel";
    isExtraLevel = false;
    if (config != nullptr && !config->ExtraLevels().empty() && inventory.IsNextExtraLevel()) {
        const std::vector<std::string>& extraLevels = config->ExtraLevels();
        const int64_t count = static_cast<int64_t>(extraLevels.size());
        // With index 5, a period of 3 and four names, the turn is 6 / 3 = 2, the third name.
        // Widening to 64 bits keeps index + 1 from overflowing.
        const int64_t turn = (int64_t{index} + 1) / BalanceDataProvider::Instance()->ExtraLevelsPeriod();
        // The double remainder keeps a negative turn in range: -1 with four names gives 3.
        levelName = extraLevels[static_cast<size_t>((turn % count + count) % count)];
        isExtraLevel = true;
    }
    return env->Content()->LoadContentAsset<LevelAsset>(
        ContentAsset::AssetType::Level,
        [&levelName](const ContentItemInfo& info) { return info.Name() == levelName; });
}
