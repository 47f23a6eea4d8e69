#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "shell/configs/BalanceData.h"

class LevelAsset;

// Read access to the balance asset through one process-wide instance, replaced (over the same asset)
// each time the main scene loads.
class BalanceDataProvider {
    // Only Create makes providers, so that each new one becomes the instance.
    struct Passkey {};

public:
    BalanceDataProvider(Passkey, std::shared_ptr<BalanceData> data) : balanceData(std::move(data)) {}

    // Makes a provider over the asset and makes it the instance. The asset must be given.
    static std::shared_ptr<BalanceDataProvider> Create(std::shared_ptr<BalanceData> balanceData);
    // The provider made last; none before the first one.
    static const std::shared_ptr<BalanceDataProvider>& Instance() { return instance; }
    // None again, as before the first main scene started. Part of ResetShellState.
    static void ResetInstance() { instance = nullptr; }
    // Where the level calls without an index find the player's current level index (none while there is
    // no inventory: those calls then fail); the composition root sets it when it makes the inventory.
    // Part of ResetShellState.
    static void SetLevelIndexSource(std::function<std::optional<int32_t>()> source);

    int32_t ExtraLevelsPeriod() const { return balanceData->extraLevelsPeriod; }
    bool IsCoinsBoxEnabled() const { return balanceData->isCoinsBoxEnabled; }
    bool IsCoinsBoxRewardOnlyForVideo() const { return balanceData->isCoinsBoxRewardOnlyForVideo; }
    int32_t CoinsBoxPeriodicReward() const { return balanceData->coinsBoxPeriodicReward; }
    int32_t CoinsBoxMaxAmount() const { return balanceData->coinsBoxMaxAmount; }
    int32_t CoinsBoxVideoMultiplier() const { return balanceData->coinsBoxVideoMultiplier; }
    int32_t CafeUpgradeStartPrice() const { return balanceData->cafeUpgradeStartPrice; }
    int32_t CafeUpgradeDeltaPrice() const { return balanceData->cafeUpgradeDeltaPrice; }
    int32_t StarsForDesertUnlock() const { return balanceData->starsForDessertUnlock; }
    int32_t BarGradeLevel() const { return balanceData->barGradeLevel; }
    int32_t ItemCoinsPrice() const { return balanceData->itemCoinsPrice; }
    bool WatchAdSpinnerAlways() const { return balanceData->watchAdSpinnerAlways; }
    bool WatchAdNeedCountdown() const { return balanceData->watchAdNeedCountdown; }
    int32_t TimesPlayerCanGetAdditionalCard() const { return balanceData->timesPlayerCanGetAdditionalCard; }
    int32_t CoinsMultiplierInLottery() const { return balanceData->coinsMultiplierInLottery; }
    int32_t LotteryCountCardsPerAdShow() const { return balanceData->lotteryCountCardsPerAdShow; }
    int32_t LotteryCountCardsAtStart() const { return balanceData->lotteryCountCardsAtStart; }
    bool IsRandomShopItemPurchase() const { return balanceData->isRandomShopItemPurchase; }
    int32_t CoinsVideoRewardShop() const { return balanceData->coinsVideoRewardShop; }
    int32_t InGameKeysCount() const { return balanceData->ingameKeysCount; }
    float InGameKeysChanceAppear() const { return balanceData->ingameKeysChanceApear; }
    int32_t InGameCoinsCount() const { return balanceData->ingameCoinsCount; }
    float InGameCoinsChanceAppear() const { return balanceData->ingameCoinsChanceApear; }
    int32_t InGameCoinsMinLevel() const { return balanceData->ingameCoinsMinLevel; }
    float FeverModeChance() const { return balanceData->feverModeChance; }
    int32_t FeverModeMinLevel() const { return balanceData->feverModeMinLevel; }
    int32_t FeverModeShapesMin() const { return balanceData->feverModeShapesMin; }
    int32_t FeverModeShapesMax() const { return balanceData->feverModeShapesMax; }
    bool IsLotteryEnabled() const { return balanceData->isLotteryEnabled; }
    int32_t LotteryFrequency() const { return balanceData->lotteryFrequency; }
    int32_t CoinsBoxExchange() const { return balanceData->coinsBoxExchange; }
    int32_t CountOfAdditionalPrizes() const { return balanceData->countOfAdditionalPrizes; }
    float GameplaySpeed() const { return balanceData->gameplaySpeed; }
    bool IsReceivedShapeHighlightingEnabled() const {
        return balanceData->isReceivedShapeHighlightingEnabled;
    }
    bool IsCoinsBoxBubbleEnabled() const { return balanceData->isCoinsBoxBubbleEnabled; }
    int32_t VideoCoinsMultiplierOnComplete() const { return balanceData->videoCoinsMultiplierOnComplete; }
    bool IsNeedShowKeysChests() const { return balanceData->isNeedShowKeysChests; }

    // Seconds of play of the level at the inventory's current level index: the level balance's length
    // start + length delta × index.
    float GetTimeToFinish(const LevelAsset& levelAsset) const;
    float GetTimeToFinish(const LevelAsset& levelAsset, int32_t levelIndex) const;
    // Obstacle hits allowed before a hit is fatal, at the inventory's current level index.
    int32_t GetNonFatalHitsNumber(const LevelAsset& levelAsset) const;
    int32_t GetNonFatalHitsNumber(const LevelAsset& levelAsset, int32_t levelIndex) const;

    std::shared_ptr<BalanceData> balanceData;

private:
    static inline std::shared_ptr<BalanceDataProvider> instance;
};
