/*
 * Keeps one set of tunable values as plain public fields, each starting from the BalanceDefaults
 * constant of the same name. ConfigRegistration.cpp binds every field to a name in the type
 * registry, and BalanceDataProvider reads the values through a shared pointer on each getter call,
 * so a changed field shows up in the next read. A new field therefore needs a default, a
 * registration line and, for code that reads through the provider, a getter.
 */
#pragma once

#include <cstdint>

#include "engine/resources/ScriptableObject.h"
#include "shell/configs/BalanceDefaults.h"

// The economy and pacing numbers of the game; a new asset holds the defaults below.
class BalanceData : public Engine::ScriptableObject {
public:
    // An initialiser such as this one (3 here) applies to a newly built object; a later assignment
    // changes that object alone, since the constants are constexpr.
    int32_t extraLevelsPeriod = BalanceDefaults::extraLevelsPeriod;
    float feverModeChance = BalanceDefaults::feverModeChance;
    int32_t feverModeMinLevel = BalanceDefaults::feverModeMinLevel;
    // Paired with feverModeShapesMax, with defaults 5 and 8; the class does not compare the two.
    int32_t feverModeShapesMin = BalanceDefaults::feverModeShapesMin;
    int32_t feverModeShapesMax = BalanceDefaults::feverModeShapesMax;
    bool isReceivedShapeHighlightingEnabled = BalanceDefaults::isReceivedShapeHighlightingEnabled;
    bool isCoinsBoxEnabled = BalanceDefaults::isCoinsBoxEnabled;
    bool isCoinsBoxRewardOnlyForVideo = BalanceDefaults::isCoinsBoxRewardOnlyForVideo;
    bool isCoinsBoxBubbleEnabled = BalanceDefaults::isCoinsBoxBubbleEnabled;
    int32_t coinsBoxExchange = BalanceDefaults::coinsBoxExchange;
    int32_t coinsBoxPeriodicReward = BalanceDefaults::coinsBoxPeriodicReward;
    int32_t coinsBoxMaxAmount = BalanceDefaults::coinsBoxMaxAmount;
    int32_t coinsBoxVideoMultiplier = BalanceDefaults::coinsBoxVideoMultiplier;
    int32_t cafeUpgradeStartPrice = BalanceDefaults::cafeUpgradeStartPrice;
    int32_t cafeUpgradeDeltaPrice = BalanceDefaults::cafeUpgradeDeltaPrice;
    // The provider's getter spells this StarsForDesertUnlock, with a single s.
    int32_t starsForDessertUnlock = BalanceDefaults::starsForDessertUnlock;
    // The registered field name repeats this spelling, while the getter says Appear; renaming the
    // member does not change the registered string.
    float ingameKeysChanceApear = BalanceDefaults::ingameKeysChanceApear;
    int32_t ingameKeysCount = BalanceDefaults::ingameKeysCount;
    bool isNeedShowKeysChests = BalanceDefaults::isNeedShowKeysChests;
    float ingameCoinsChanceApear = BalanceDefaults::ingameCoinsChanceApear;
    int32_t ingameCoinsCount = BalanceDefaults::ingameCoinsCount;
    int32_t ingameCoinsMinLevel = BalanceDefaults::ingameCoinsMinLevel;
    int32_t barGradeLevel = BalanceDefaults::barGradeLevel;
    int32_t itemCoinsPrice = BalanceDefaults::itemCoinsPrice;
    int32_t videoCoinsMultiplierOnComplete = BalanceDefaults::videoCoinsMultiplierOnComplete;
    bool watchAdSpinnerAlways = BalanceDefaults::watchAdSpinnerAlways;
    bool watchAdNeedCountdown = BalanceDefaults::watchAdNeedCountdown;
    float gameplaySpeed = BalanceDefaults::gameplaySpeed;
    bool isLotteryEnabled = BalanceDefaults::isLotteryEnabled;
    int32_t timesPlayerCanGetAdditionalCard = BalanceDefaults::timesPlayerCanGetAdditionalCard;
    int32_t lotteryFrequency = BalanceDefaults::lotteryFrequency;
    int32_t countOfAdditionalPrizes = BalanceDefaults::countOfAdditionalPrizes;
    int32_t coinsMultiplierInLottery = BalanceDefaults::coinsMultiplierInLottery;
    int32_t lotteryCountCardsPerAdShow = BalanceDefaults::lotteryCountCardsPerAdShow;
    int32_t lotteryCountCardsAtStart = BalanceDefaults::lotteryCountCardsAtStart;
    bool isRandomShopItemPurchase = BalanceDefaults::isRandomShopItemPurchase;
    int32_t coinsVideoRewardShop = BalanceDefaults::coinsVideoRewardShop;
};
