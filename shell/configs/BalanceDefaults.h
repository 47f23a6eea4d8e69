/*
 * Supplies compile-time constants that BalanceData and CreamAbTestData use as member initialisers.
 * Changing a value here alters what newly built objects start with once their users are
 * recompiled, but not values that an asset stores for itself. Being inline, the constants can be
 * included in many source files and still have one definition each.
 */
#pragma once

#include <cstdint>

// The balance numbers a fresh balance asset, a fresh level balance and the A/B tests' code defaults all
// start from, written once so the records cannot drift apart.
namespace BalanceDefaults {

// BalanceData has no field for this constant, nor for nonFatalHitsNumber, levelLengthStart and
// levelLengthDelta; CreamAbTestData takes all four.
inline constexpr bool isNeedObstacles = true;
inline constexpr bool isNeedShowKeysChests = true;
inline constexpr int32_t nonFatalHitsNumber = 1;
inline constexpr int32_t extraLevelsPeriod = 3;
// Together with levelLengthDelta this feeds a length of start + delta × level index: index 0 gives
// 150 and index 20 gives 170.
inline constexpr float levelLengthStart = 150.0f;
inline constexpr float levelLengthDelta = 1.0f;
inline constexpr float feverModeChance = 0.415f;
inline constexpr int32_t feverModeMinLevel = 1;
inline constexpr int32_t feverModeShapesMin = 5;
inline constexpr int32_t feverModeShapesMax = 8;
inline constexpr bool isCoinsBoxEnabled = true;
inline constexpr bool isCoinsBoxRewardOnlyForVideo = false;
inline constexpr bool isCoinsBoxBubbleEnabled = true;
inline constexpr int32_t coinsBoxExchange = 5;
inline constexpr int32_t coinsBoxPeriodicReward = 30;
inline constexpr int32_t coinsBoxMaxAmount = 50;
inline constexpr int32_t coinsBoxVideoMultiplier = 2;
inline constexpr bool isReceivedShapeHighlightingEnabled = true;
// An int32_t like the delta below it, so sums of the two stay in whole numbers.
inline constexpr int32_t cafeUpgradeStartPrice = 50;
inline constexpr int32_t cafeUpgradeDeltaPrice = 75;
inline constexpr int32_t starsForDessertUnlock = 15;
inline constexpr float ingameKeysChanceApear = 1.0f;
inline constexpr int32_t ingameKeysCount = 1;
inline constexpr float ingameCoinsChanceApear = 1.0f;
inline constexpr int32_t ingameCoinsCount = 1;
inline constexpr int32_t ingameCoinsMinLevel = 2;
// Zero is set explicitly, so a fresh record holds a definite value here as in the other fields.
inline constexpr int32_t barGradeLevel = 0;
inline constexpr int32_t itemCoinsPrice = 500;
inline constexpr int32_t videoCoinsMultiplierOnComplete = 2;
inline constexpr bool watchAdSpinnerAlways = true;
inline constexpr bool watchAdNeedCountdown = true;
inline constexpr float gameplaySpeed = 1.5f;
inline constexpr bool isLotteryEnabled = true;
inline constexpr int32_t timesPlayerCanGetAdditionalCard = 4;
inline constexpr int32_t lotteryFrequency = 3;
inline constexpr int32_t countOfAdditionalPrizes = 1;
inline constexpr int32_t coinsMultiplierInLottery = 5;
inline constexpr int32_t lotteryCountCardsPerAdShow = 1;
inline constexpr int32_t lotteryCountCardsAtStart = 1;
inline constexpr bool isRandomShopItemPurchase = true;
// Used by both BalanceData and CreamAbTestData; an edit here moves both defaults together.
inline constexpr int32_t coinsVideoRewardShop = 150;

}  // namespace BalanceDefaults
