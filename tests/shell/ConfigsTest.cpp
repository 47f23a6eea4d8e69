/*
 * Checks the shell's configuration assets, both as shipped in the source tree and as small objects
 * built in memory. One fixture serves all the suites here under different alias names: it
 * registers the types, points the global resource root at the shipped assets and puts the former
 * root back afterwards. Loads therefore use paths relative to that folder. Tests that need exact
 * numbers build their own config, balance and level objects and pass them to the provider, so
 * editing a shipped value affects just the tests that load assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/configs/LevelBalanceData.h"
#include "shell/content/ContentRegistration.h"
#include "shell/content/LevelAsset.h"
#include "shell/sound/SoundRegistration.h"
#include "tests/shell/ShellFixture.h"

namespace {

// The build must define CREAMLINE_SOURCE_DIR; with it the tests read the source tree's assets
// instead of a path relative to the working directory.
const std::filesystem::path kShippedAssets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";

class ConfigsTest : public ShellFixture {
protected:
    void SetUp() override {
        // The base fixture goes first and is torn down last, so this class's root change lies
        // entirely within its lifetime.
        ShellFixture::SetUp();
        RegisterContentTypes();
        // The shipped config refers to the sound-manager template.
        RegisterSoundTypes();
        // The root is static state shared by the whole process, so it has to be saved before it is
        // replaced, or later tests would inherit the shipped folder.
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(kShippedAssets);
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previousRoot);
        ShellFixture::TearDown();
    }

    std::filesystem::path previousRoot;
};

using GlobalConfigTest = ConfigsTest;

// Expected paths are assembled from the asset's own parts, so the shipped prefixes and postfix may
// change without an edit here. The initial room's name is the one literal, and renaming it in the
// asset fails the test.
TEST_F(GlobalConfigTest, LoadsTheShippedAssetAndJoinsItsPaths) {
    const std::shared_ptr<GlobalConfig> config = GlobalConfig::LoadSelf();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->InitialRoomName(), "PreloadRoom");
    EXPECT_EQ(config->GetRoomConfigResourcePath("GameplayRoom"),
              config->ConfigsResourcePathPrefix() + config->RoomResourcePathPrefix() + "GameplayRoom" +
                  config->ConfigsResourcePathPostfix());
    EXPECT_EQ(
        config->GetUIConfigResourcePath(),
        config->ConfigsResourcePathPrefix() + config->UiConfigPath() + config->ConfigsResourcePathPostfix());
    // The library path is used as it stands: unlike the room and UI paths, it gets no prefix or
    // postfix.
    EXPECT_EQ(config->GetContentLibraryPath(), config->BaseContentLibraryPath());
    // Every path leads to its asset.
    EXPECT_TRUE(Engine::Resources::Exists(config->GetContentLibraryPath()));
    EXPECT_TRUE(Engine::Resources::Exists(config->GetRoomConfigResourcePath(config->InitialRoomName())));
    EXPECT_TRUE(Engine::Resources::Exists(config->GetUIConfigResourcePath()));
    EXPECT_TRUE(config->SoundManager());
    // The scene is looked up directly on disk, so the folder and the .json extension are spelled
    // out, whereas the resource paths above go through the resource root.
    EXPECT_TRUE(std::filesystem::exists(kShippedAssets / "Scenes" / (config->InitialSceneName() + ".json")));
}

TEST_F(GlobalConfigTest, JoinsThePartsWithoutSeparators) {
    auto config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
    config->configsResourcePathPrefix = "Cfg/";
    config->roomResourcePathPrefix = "Rooms/";
    config->configsResourcePathPostfix = "_cfg";
    config->uiConfigPath = "UI";
    EXPECT_EQ(config->GetRoomConfigResourcePath("MetagameRoom"), "Cfg/Rooms/MetagameRoom_cfg");
    // The template form takes the room name from the type itself: Cfg/ + Rooms/ + LevelAsset +
    // _cfg. Renaming the class would therefore change the path it looks for.
    EXPECT_EQ(config->GetRoomConfigResourcePath<LevelAsset>(), "Cfg/Rooms/LevelAsset_cfg");
    EXPECT_EQ(config->GetUIConfigResourcePath(), "Cfg/UI_cfg");
    // Nothing above sets this flag, so the check pins its default on a newly created config.
    EXPECT_TRUE(config->DebugConsoleEnabled());
}

// A missing config is reported by an empty pointer, not by an exception, so callers have to test
// the result. The folder is one this test does not create, and TearDown restores the root that was
// in place before SetUp.
TEST_F(GlobalConfigTest, IsNoneWhenThePackageLacksIt) {
    Engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "creamline-no-assets");
    EXPECT_FALSE(GlobalConfig::LoadSelf());
}

using BalanceAssetTest = ConfigsTest;

// The shipped balance asset is authored with the code defaults, field for field.
TEST_F(BalanceAssetTest, ShippedAssetHoldsTheCodeDefaults) {
    const auto shipped = Engine::Resources::Load<BalanceData>("Configs/BalanceData");
    ASSERT_TRUE(shipped);
    const auto fresh = Engine::ScriptableObject::CreateInstance<BalanceData>();
    const Engine::TypeInfo& type = Engine::TypeRegistry::Require<BalanceData>();
    // Pins the number of registered fields. Adding a field to BalanceData means raising this
    // count, and the accessor table in EveryAccessorReadsItsOwnField, which also has 37 rows, then
    // needs a row for it.
    EXPECT_EQ(type.AllFields().size(), 37u);
    // Both objects go through the same codec, so one comparison covers every field it writes. A
    // default changed in code must be changed in the asset too, and the other way round.
    EXPECT_EQ(Engine::Detail::WriteFields(type, shipped.get()),
              Engine::Detail::WriteFields(type, fresh.get()));
    // The comparison above would still pass if code and asset changed together; this literal holds
    // one default in place.
    EXPECT_EQ(fresh->feverModeChance, 0.415f);
}

using BalanceDataProviderTest = ConfigsTest;

// Create both returns the provider and installs it as the shared instance. A second call builds a
// new provider even when given the same data, so a pointer kept from an earlier call no longer
// matches Instance().
TEST_F(BalanceDataProviderTest, EachCreationReplacesTheInstance) {
    auto data = Engine::ScriptableObject::CreateInstance<BalanceData>();
    const auto first = BalanceDataProvider::Create(data);
    EXPECT_EQ(BalanceDataProvider::Instance(), first);
    const auto second = BalanceDataProvider::Create(data);
    EXPECT_EQ(BalanceDataProvider::Instance(), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->balanceData, data);
    // Null data is refused with an exception, so a provider is not handed out without its balance.
    EXPECT_THROW(BalanceDataProvider::Create(nullptr), Engine::ArgumentNullException);
}

// Every field gets a distinct value, so an accessor wired to the wrong field shows.
TEST_F(BalanceDataProviderTest, EveryAccessorReadsItsOwnField) {
    const Engine::TypeInfo& type = Engine::TypeRegistry::Require<BalanceData>();
    auto data = Engine::ScriptableObject::CreateInstance<BalanceData>();
    // Works on the serialized form, so the fields can be changed in a loop without naming them;
    // ReadFields then puts the new values back into the same object.
    Engine::Json fields = Engine::Detail::WriteFields(type, data.get());
    int next = 10;
    for (auto& [name, value] : fields.items()) {
        if (value.is_boolean()) {
            // A bool has just two values and cannot be made unique, so it is flipped away from its
            // default instead.
            value = !value.get<bool>();
        } else {
            // Numeric fields get 10, 11, 12 and so on in iteration order. Small whole numbers are
            // exact in int, float and double alike, which lets the loop at the end compare without
            // a tolerance.
            value = next++;
        }
    }
    Engine::Detail::ReadFields(type, data.get(), fields);
    const auto provider = BalanceDataProvider::Create(data);
    const BalanceDataProvider& p = *provider;

    // Returning double lets bool, int and float accessors share one table, with a bool becoming 0
    // or 1. The keys must be the serialized field names, whose spelling can differ from the
    // method's, as in ingameKeysChanceApear and InGameKeysChanceAppear. The lambdas capture p by
    // reference, so the provider has to outlive the table.
    const std::vector<std::pair<std::string, std::function<double()>>> accessors = {
        {"extraLevelsPeriod", [&] { return p.ExtraLevelsPeriod(); }},
        {"isCoinsBoxEnabled", [&] { return p.IsCoinsBoxEnabled(); }},
        {"isCoinsBoxRewardOnlyForVideo", [&] { return p.IsCoinsBoxRewardOnlyForVideo(); }},
        {"coinsBoxPeriodicReward", [&] { return p.CoinsBoxPeriodicReward(); }},
        {"coinsBoxMaxAmount", [&] { return p.CoinsBoxMaxAmount(); }},
        {"coinsBoxVideoMultiplier", [&] { return p.CoinsBoxVideoMultiplier(); }},
        {"cafeUpgradeStartPrice", [&] { return p.CafeUpgradeStartPrice(); }},
        {"cafeUpgradeDeltaPrice", [&] { return p.CafeUpgradeDeltaPrice(); }},
        {"starsForDessertUnlock", [&] { return p.StarsForDesertUnlock(); }},
        {"barGradeLevel", [&] { return p.BarGradeLevel(); }},
        {"itemCoinsPrice", [&] { return p.ItemCoinsPrice(); }},
        {"watchAdSpinnerAlways", [&] { return p.WatchAdSpinnerAlways(); }},
        {"watchAdNeedCountdown", [&] { return p.WatchAdNeedCountdown(); }},
        {"timesPlayerCanGetAdditionalCard", [&] { return p.TimesPlayerCanGetAdditionalCard(); }},
        {"coinsMultiplierInLottery", [&] { return p.CoinsMultiplierInLottery(); }},
        {"lotteryCountCardsPerAdShow", [&] { return p.LotteryCountCardsPerAdShow(); }},
        {"lotteryCountCardsAtStart", [&] { return p.LotteryCountCardsAtStart(); }},
        {"isRandomShopItemPurchase", [&] { return p.IsRandomShopItemPurchase(); }},
        {"coinsVideoRewardShop", [&] { return p.CoinsVideoRewardShop(); }},
        {"ingameKeysCount", [&] { return p.InGameKeysCount(); }},
        {"ingameKeysChanceApear", [&] { return p.InGameKeysChanceAppear(); }},
        {"ingameCoinsCount", [&] { return p.InGameCoinsCount(); }},
        {"ingameCoinsChanceApear", [&] { return p.InGameCoinsChanceAppear(); }},
        {"ingameCoinsMinLevel", [&] { return p.InGameCoinsMinLevel(); }},
        {"feverModeChance", [&] { return p.FeverModeChance(); }},
        {"feverModeMinLevel", [&] { return p.FeverModeMinLevel(); }},
        {"feverModeShapesMin", [&] { return p.FeverModeShapesMin(); }},
        {"feverModeShapesMax", [&] { return p.FeverModeShapesMax(); }},
        {"isLotteryEnabled", [&] { return p.IsLotteryEnabled(); }},
        {"lotteryFrequency", [&] { return p.LotteryFrequency(); }},
        {"coinsBoxExchange", [&] { return p.CoinsBoxExchange(); }},
        {"countOfAdditionalPrizes", [&] { return p.CountOfAdditionalPrizes(); }},
        {"gameplaySpeed", [&] { return p.GameplaySpeed(); }},
        {"isReceivedShapeHighlightingEnabled", [&] { return p.IsReceivedShapeHighlightingEnabled(); }},
        {"isCoinsBoxBubbleEnabled", [&] { return p.IsCoinsBoxBubbleEnabled(); }},
        {"videoCoinsMultiplierOnComplete", [&] { return p.VideoCoinsMultiplierOnComplete(); }},
        {"isNeedShowKeysChests", [&] { return p.IsNeedShowKeysChests(); }},
    };
    for (const auto& [field, read] : accessors) {
        // The expected value comes from the edited JSON, not from the data object, so the check
        // covers the whole way through ReadFields, the provider and the accessor.
        const Engine::Json& value = fields[field];
        EXPECT_EQ(read(), value.is_boolean() ? double(value.get<bool>()) : value.get<double>()) << field;
    }
}

// A level index with an override of its own uses it; every other index the main balance.
TEST_F(BalanceDataProviderTest, TimeToFinishGrowsWithTheLevelIndex) {
    auto balance = Engine::ScriptableObject::CreateInstance<LevelBalanceData>();
    balance->mainLevelsBalance.lengthStart = 150.0f;
    balance->mainLevelsBalance.levelLengthDelta = 1.0f;
    balance->mainLevelsBalance.nonFatalHitsNumber = 1;
    // The override holds, in order, the obstacle flag, the non-fatal hits, the starting length and
    // the growth per level index.
    balance->overrides.push_back({7, LevelBalanceData::LevelBalance{false, 4, 60.0f, 2.0f}});
    LevelAsset level;
    level.levelBalanceData = Engine::Ref<LevelBalanceData>(balance);
    const auto provider =
        BalanceDataProvider::Create(Engine::ScriptableObject::CreateInstance<BalanceData>());

    // The time is start + delta * index. Index 4 uses the main balance, 150 + 1 * 4 = 154; index 7
    // uses its override, 60 + 2 * 7 = 74; index 8 is back on the main one, 150 + 1 * 8 = 158.
    EXPECT_FLOAT_EQ(provider->GetTimeToFinish(level, 4), 154.0f);
    EXPECT_FLOAT_EQ(provider->GetTimeToFinish(level, 7), 74.0f);
    EXPECT_FLOAT_EQ(provider->GetTimeToFinish(level, 8), 158.0f);
    EXPECT_EQ(provider->GetNonFatalHitsNumber(level, 7), 4);
    EXPECT_EQ(provider->GetNonFatalHitsNumber(level, 8), 1);
}

// A level with no balance data attached does not stop the caller: both getters fall back to zero,
// and the logged error carries the level's Name so the asset can be found.
TEST_F(BalanceDataProviderTest, LevelWithoutBalanceGivesZeroAndSaysSo) {
    LevelAsset level;
    level.Name = "Broken";
    const auto provider =
        BalanceDataProvider::Create(Engine::ScriptableObject::CreateInstance<BalanceData>());
    Engine::LogCapture log;
    EXPECT_EQ(provider->GetTimeToFinish(level, 3), 0.0f);
    EXPECT_EQ(provider->GetNonFatalHitsNumber(level, 3), 0);
    EXPECT_TRUE(log.Contains("Broken", Engine::LogLevel::Error));
}

using LevelBalanceDataTest = ConfigsTest;

TEST_F(LevelBalanceDataTest, OnlyTheFirstExactOverrideWithABalanceApplies) {
    LevelBalanceData data;
    data.mainLevelsBalance = {true, 1, 150.0f, 1.0f};
    // Index 3 has an entry without a balance, which counts as no override. Index 5 appears twice,
    // and the earlier entry wins, so the 99 and 9 of the later one must not show up.
    data.overrides = {
        {3, std::nullopt},
        {5, LevelBalanceData::LevelBalance{false, 2, 60.0f, 0.5f}},
        {5, LevelBalanceData::LevelBalance{true, 9, 99.0f, 9.0f}},
    };
    struct Case {
        int32_t index;
        bool obstacles;
        int32_t hits;
        float start;
        float delta;
    };
    // Indices 4 and 6 sit next to an override and still get the main values, which shows that an
    // entry applies to its exact index and does not carry over to its neighbours.
    for (const Case& c : {Case{3, true, 1, 150.0f, 1.0f}, Case{5, false, 2, 60.0f, 0.5f},
                          Case{4, true, 1, 150.0f, 1.0f}, Case{6, true, 1, 150.0f, 1.0f}}) {
        EXPECT_EQ(data.IsNeedObstacles(c.index), c.obstacles) << c.index;
        EXPECT_EQ(data.GetNonFatalHitsNumber(c.index), c.hits) << c.index;
        EXPECT_EQ(data.GetLengthStart(c.index), c.start) << c.index;
        EXPECT_EQ(data.GetLengthDelta(c.index), c.delta) << c.index;
    }
}

TEST_F(LevelBalanceDataTest, ReadsOverridesWithoutABalanceFromItsFile) {
    const auto data = Engine::Resources::Load<LevelBalanceData>("Content/Levels/Balance/CommonLevelBalance");
    ASSERT_TRUE(data);
    // Stops the test here if the asset has fewer than two overrides, since the lines below index
    // both.
    ASSERT_GE(data->overrides.size(), 2u);
    EXPECT_FALSE(data->overrides[1].levelBalance.has_value());
    // These checks depend on how the shipped file is laid out: its second override has no balance
    // and falls back to the main start, while its first has one with a different start. Reordering
    // the entries there breaks them.
    EXPECT_EQ(data->GetLengthStart(data->overrides[1].levelIndex), data->mainLevelsBalance.lengthStart);
    EXPECT_NE(data->GetLengthStart(data->overrides[0].levelIndex), data->mainLevelsBalance.lengthStart);
}

}  // namespace
