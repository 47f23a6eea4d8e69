#pragma once

#include <cstdint>

#include "engine/resources/ScriptableObject.h"

// The economy and pacing numbers of the game; a new asset holds the defaults below.
class BalanceData : public Engine::ScriptableObject {
public:
    int32_t extraLevelsPeriod = 3;
    float feverModeChance = 0.415f;
    int32_t feverModeMinLevel = 1;
    int32_t feverModeShapesMin = 5;
    int32_t feverModeShapesMax = 8;
    bool isReceivedShapeHighlightingEnabled = true;
    bool isCoinsBoxEnabled = true;
    bool isCoinsBoxRewardOnlyForVideo = false;
    bool isCoinsBoxBubbleEnabled = true;
    int32_t coinsBoxExchange = 5;
    int32_t coinsBoxPeriodicReward = 30;
    int32_t coinsBoxMaxAmount = 50;
    int32_t coinsBoxVideoMultiplier = 2;
    int32_t cafeUpgradeStartPrice = 50;
    int32_t cafeUpgradeDeltaPrice = 75;
    int32_t starsForDessertUnlock = 15;
    float ingameKeysChanceApear = 1.0f;
    int32_t ingameKeysCount = 1;
    bool isNeedShowKeysChests = true;
    float ingameCoinsChanceApear = 1.0f;
    int32_t ingameCoinsCount = 1;
    int32_t ingameCoinsMinLevel = 2;
    int32_t barGradeLevel = 0;
    int32_t itemCoinsPrice = 500;
    int32_t videoCoinsMultiplierOnComplete = 2;
    bool watchAdSpinnerAlways = true;
    bool watchAdNeedCountdown = true;
    float gameplaySpeed = 1.5f;
    bool isLotteryEnabled = true;
    int32_t timesPlayerCanGetAdditionalCard = 4;
    int32_t lotteryFrequency = 3;
    int32_t countOfAdditionalPrizes = 1;
    int32_t coinsMultiplierInLottery = 5;
    int32_t lotteryCountCardsPerAdShow = 1;
    int32_t lotteryCountCardsAtStart = 1;
    bool isRandomShopItemPurchase = true;
    int32_t coinsVideoRewardShop = 150;
};
