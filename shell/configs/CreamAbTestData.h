/*
 * Groups test settings in a plain struct that is ready to use as soon as it is created. It has a
 * counterpart for every BalanceData field and starts from the same constants, but the two are
 * separate copies: changing a value in the asset does not change it here, and the reverse. It also
 * carries level-length and obstacle values plus a few settings whose defaults are written directly
 * in the struct. The type is not among those in ConfigRegistration.cpp, so its values come from
 * these initialisers or from code that assigns them.
 */
#pragma once

#include <cstdint>

#include "shell/configs/BalanceDefaults.h"

// Tunables of the A/B tests with fixed code defaults; the level-complete box reads two of them.
struct CreamAbTestData {
    // Has no field in BalanceData, which leaves obstacles to the per-level balance records.
    bool isNeedObstacles = BalanceDefaults::isNeedObstacles;
    bool isNeedShowKeysChests = BalanceDefaults::isNeedShowKeysChests;
    int32_t nonFatalHitsNumber = BalanceDefaults::nonFatalHitsNumber;
    int32_t extraLevelsPeriod = BalanceDefaults::extraLevelsPeriod;
    // The default is a literal because BalanceDefaults has no constant for it; the same holds for
    // levelLengthMax, metagamePersBubblePeriod and the two video flags at the end.
    int32_t showSafeChestLevelsPeriod = 2;
    float levelLengthStart = BalanceDefaults::levelLengthStart;
    float levelLengthDelta = BalanceDefaults::levelLengthDelta;
    // With the default start of 150 and delta of 1, start + delta × index reaches 155 at index 5.
    // BalanceDataProvider::GetTimeToFinish does not read this value and applies no maximum.
    float levelLengthMax = 155.0f;
    float feverModeChance = BalanceDefaults::feverModeChance;
    int32_t feverModeMinLevel = BalanceDefaults::feverModeMinLevel;
    int32_t feverModeShapesMin = BalanceDefaults::feverModeShapesMin;
    int32_t feverModeShapesMax = BalanceDefaults::feverModeShapesMax;
    bool isCoinsBoxEnabled = BalanceDefaults::isCoinsBoxEnabled;
    bool isCoinsBoxRewardOnlyForVideo = BalanceDefaults::isCoinsBoxRewardOnlyForVideo;
    bool isCoinsBoxBubbleEnabled = BalanceDefaults::isCoinsBoxBubbleEnabled;
    int32_t coinsBoxExchange = BalanceDefaults::coinsBoxExchange;
    int32_t coinsBoxPeriodicReward = BalanceDefaults::coinsBoxPeriodicReward;
    int32_t coinsBoxMaxAmount = BalanceDefaults::coinsBoxMaxAmount;
    int32_t coinsBoxVideoMultiplier = BalanceDefaults::coinsBoxVideoMultiplier;
    bool isReceivedShapeHighlightingEnabled = BalanceDefaults::isReceivedShapeHighlightingEnabled;
    int32_t cafeUpgradeStartPrice = BalanceDefaults::cafeUpgradeStartPrice;
    int32_t cafeUpgradeDeltaPrice = BalanceDefaults::cafeUpgradeDeltaPrice;
    int32_t starsForDessertUnlock = BalanceDefaults::starsForDessertUnlock;
    int32_t metagamePersBubblePeriod = 2;
    // Keeps the spelling used in BalanceDefaults and BalanceData, so a rename has to cover all
    // three.
    float ingameKeysChanceApear = BalanceDefaults::ingameKeysChanceApear;
    int32_t ingameKeysCount = BalanceDefaults::ingameKeysCount;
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
    // Both video flags start as false and have no counterpart in BalanceData, so the balance asset
    // cannot turn them on.
    bool isStarsVideoActiveOnComplete = false;
    bool isCoinsVideoActiveOnComplete = false;
};
