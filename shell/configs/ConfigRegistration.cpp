/*
 * Describes the configuration classes to the type registry, giving each a name, a base class, a
 * constructor and a list of fields that pairs a string with a member pointer. RegisterConfigTypes
 * is the single entry point: it registers the engine's types first, then GlobalConfig, and then
 * calls the two local helpers for the balance classes. The strings are separate from the C++
 * names, so the compiler cannot notice when one of them no longer matches its member or the stored
 * data.
 */
#include "shell/configs/ConfigRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/configs/LevelBalanceData.h"

namespace {

// Shared by the three top-level registrations so that they agree on the assembly name; the nested
// records name their outer class instead.
constexpr const char* kGameAssembly = "Assembly-CSharp";

// Covers every data member of BalanceData. The compiler checks that each member pointer exists,
// but not that the list is complete, so a new member left out here would still build and simply be
// unknown to the registry.
void RegisterBalanceData() {
    using Engine::TypeRegistry;
    // The chain gives the base and a default constructor before the fields. An object built that
    // way already holds the BalanceDefaults values, so a field that nobody sets afterwards keeps
    // its default.
    TypeRegistry::Register<BalanceData>("", "BalanceData", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("extraLevelsPeriod", &BalanceData::extraLevelsPeriod)
        .Field("feverModeChance", &BalanceData::feverModeChance)
        .Field("feverModeMinLevel", &BalanceData::feverModeMinLevel)
        .Field("feverModeShapesMin", &BalanceData::feverModeShapesMin)
        .Field("feverModeShapesMax", &BalanceData::feverModeShapesMax)
        .Field("isReceivedShapeHighlightingEnabled", &BalanceData::isReceivedShapeHighlightingEnabled)
        .Field("isCoinsBoxEnabled", &BalanceData::isCoinsBoxEnabled)
        .Field("isCoinsBoxRewardOnlyForVideo", &BalanceData::isCoinsBoxRewardOnlyForVideo)
        .Field("isCoinsBoxBubbleEnabled", &BalanceData::isCoinsBoxBubbleEnabled)
        .Field("coinsBoxExchange", &BalanceData::coinsBoxExchange)
        .Field("coinsBoxPeriodicReward", &BalanceData::coinsBoxPeriodicReward)
        .Field("coinsBoxMaxAmount", &BalanceData::coinsBoxMaxAmount)
        .Field("coinsBoxVideoMultiplier", &BalanceData::coinsBoxVideoMultiplier)
        .Field("cafeUpgradeStartPrice", &BalanceData::cafeUpgradeStartPrice)
        .Field("cafeUpgradeDeltaPrice", &BalanceData::cafeUpgradeDeltaPrice)
        .Field("starsForDessertUnlock", &BalanceData::starsForDessertUnlock)
        .Field("ingameKeysChanceApear", &BalanceData::ingameKeysChanceApear)
        .Field("ingameKeysCount", &BalanceData::ingameKeysCount)
        .Field("isNeedShowKeysChests", &BalanceData::isNeedShowKeysChests)
        .Field("ingameCoinsChanceApear", &BalanceData::ingameCoinsChanceApear)
        .Field("ingameCoinsCount", &BalanceData::ingameCoinsCount)
        .Field("ingameCoinsMinLevel", &BalanceData::ingameCoinsMinLevel)
        .Field("barGradeLevel", &BalanceData::barGradeLevel)
        .Field("itemCoinsPrice", &BalanceData::itemCoinsPrice)
        .Field("videoCoinsMultiplierOnComplete", &BalanceData::videoCoinsMultiplierOnComplete)
        .Field("watchAdSpinnerAlways", &BalanceData::watchAdSpinnerAlways)
        .Field("watchAdNeedCountdown", &BalanceData::watchAdNeedCountdown)
        .Field("gameplaySpeed", &BalanceData::gameplaySpeed)
        .Field("isLotteryEnabled", &BalanceData::isLotteryEnabled)
        .Field("timesPlayerCanGetAdditionalCard", &BalanceData::timesPlayerCanGetAdditionalCard)
        .Field("lotteryFrequency", &BalanceData::lotteryFrequency)
        .Field("countOfAdditionalPrizes", &BalanceData::countOfAdditionalPrizes)
        .Field("coinsMultiplierInLottery", &BalanceData::coinsMultiplierInLottery)
        .Field("lotteryCountCardsPerAdShow", &BalanceData::lotteryCountCardsPerAdShow)
        .Field("lotteryCountCardsAtStart", &BalanceData::lotteryCountCardsAtStart)
        .Field("isRandomShopItemPurchase", &BalanceData::isRandomShopItemPurchase)
        .Field("coinsVideoRewardShop", &BalanceData::coinsVideoRewardShop);
}

// Registers the outer asset and then its two nested records, so the class that the records name as
// their owner is already described when they are added.
void RegisterLevelBalanceData() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<LevelBalanceData>("", "LevelBalanceData", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("mainLevelsBalance", &LevelBalanceData::mainLevelsBalance)
        .Field("overrides", &LevelBalanceData::overrides);
    // Nested records are plain parts of the asset, so this chain lists fields only, with no base
    // or constructor. The names are not uniform: lengthStart stands beside levelLengthDelta, and
    // each string follows its member exactly.
    TypeRegistry::RegisterNested<LevelBalanceData::LevelBalance, LevelBalanceData>("LevelBalance")
        .Field("isNeedObstacles", &LevelBalanceData::LevelBalance::isNeedObstacles)
        .Field("nonFatalHitsNumber", &LevelBalanceData::LevelBalance::nonFatalHitsNumber)
        .Field("lengthStart", &LevelBalanceData::LevelBalance::lengthStart)
        .Field("levelLengthDelta", &LevelBalanceData::LevelBalance::levelLengthDelta);
    // An override pairs a level index with a whole LevelBalance, so it carries all four values of
    // that record and not just the one that differs. LevelBalance is registered just above, ahead
    // of this record that contains one.
    TypeRegistry::RegisterNested<LevelBalanceData::LevelBalanceOverride, LevelBalanceData>(
        "LevelBalanceOverride")
        .Field("levelIndex", &LevelBalanceData::LevelBalanceOverride::levelIndex)
        .Field("levelBalance", &LevelBalanceData::LevelBalanceOverride::levelBalance);
}

}  // namespace

// Has to run before GlobalConfig::LoadSelf, which requires the GlobalConfig entry in the registry
// to learn the asset's name.
void RegisterConfigTypes() {
    using Engine::TypeRegistry;
    // Comes first because the classes registered below name an engine type, ScriptableObject, as
    // their base.
    Engine::RegisterTypes();

    // The class name given here is also the resource name that LoadSelf asks for, so changing this
    // string changes which asset is loaded. The soundManager field is an object reference, unlike
    // the texts and the flag around it.
    TypeRegistry::Register<GlobalConfig>("", "GlobalConfig", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("initialSceneName", &GlobalConfig::initialSceneName)
        .Field("configsResourcePathPrefix", &GlobalConfig::configsResourcePathPrefix)
        .Field("configsResourcePathPostfix", &GlobalConfig::configsResourcePathPostfix)
        .Field("roomResourcePathPrefix", &GlobalConfig::roomResourcePathPrefix)
        .Field("initialRoomName", &GlobalConfig::initialRoomName)
        .Field("uiConfigPath", &GlobalConfig::uiConfigPath)
        .Field("baseContentLibraryPath", &GlobalConfig::baseContentLibraryPath)
        .Field("debugConsoleEnabled", &GlobalConfig::debugConsoleEnabled)
        .Field("soundManager", &GlobalConfig::soundManager);
    // The order of these two calls is free, as neither balance class refers to the other.
    RegisterBalanceData();
    RegisterLevelBalanceData();
}
