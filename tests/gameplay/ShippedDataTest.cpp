/*
 * Checks the shipped assets as a connected whole, from the catalogue through items, templates and
 * icons to the rooms that use them. ShippedCatalogue points the resource root at the asset folder,
 * loads the global config and builds a ContentManager on it. Preload instead starts the shell's
 * environment and steps frames to follow a fresh install into its first level. LevelChoice builds
 * on Preload and runs a table of level indices, periods and extra levels through the room context.
 * Gameplay types must be registered before templates are loaded, and the shared state is put back
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../shell/CatalogueTestSupport.h"
#include "../shell/UiRoomsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/GameplayRegistration.h"
#include "gameplay/GameplayState.h"
#include "gameplay/finish/DelitiousSmallPiece.h"
#include "gameplay/finish/FinalAnimatedBox.h"
#include "gameplay/finish/FinalJar.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/content/ContentManager.h"
#include "shell/content/LevelAsset.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/PreloadRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "tests/gameplay/GameplayStateFixture.h"

// The shipped data as a whole: its templates hold the gameplay's components, so these run with every
// type of the game registered.
namespace {

namespace fs = std::filesystem;
using AssetType = ContentAsset::AssetType;
using CatalogueTest::KindName;
using Engine::Ref;
using namespace UiRoomsTest;

const fs::path kShippedAssets = fs::path(CREAMLINE_SOURCE_DIR) / "assets";

bool SceneLoaded(const std::string& name) { return Engine::SceneManager::GetSceneByName(name).isLoaded(); }

// The shipped catalogue: every element leads to its item, template and icons, consistently described.
class ShippedCatalogue : public GameplayStateFixture {
protected:
    // The order matters: the root has to point at the shipped assets before the config is loaded,
    // and the content manager is built from that config.
    void SetUp() override {
        GameplayStateFixture::SetUp();
        // The shipped templates hold the gameplay's components.
        RegisterGameplayTypes();
        // The root is shared by the whole process, so the old one is kept for TearDown to restore.
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(kShippedAssets);
        config = GlobalConfig::LoadSelf();
        // A fatal failure here keeps the test body from running and stops the next line from
        // dereferencing a null config.
        ASSERT_TRUE(config);
        content = std::make_unique<ContentManager>(*config);
    }
    // Runs in the reverse order of SetUp: the content goes while the shipped root is still set,
    // then the root is restored for whichever test comes next.
    void TearDown() override {
        content.reset();
        Engine::Resources::SetRoot(previousRoot);
        GameplayStateFixture::TearDown();
    }

    fs::path previousRoot;
    std::shared_ptr<GlobalConfig> config;
    // A member is constructed before SetUp runs, so errors logged while the config and catalogue
    // load are counted too.
    Engine::LogCapture log;
    // Declared after config, so it would also be destroyed before it if TearDown had not already
    // released it.
    std::unique_ptr<ContentManager> content;
};

// The same facts exist in three places: the catalogue entry, the loaded item's info and the
// asset's own fields. Each is compared with the catalogue entry, so an edit made in one place
// alone fails here and names the element.
TEST_F(ShippedCatalogue, EveryElementLoadsAConsistentItemAndIconReference) {
    std::set<std::string> names;
    // None works as no filter here, so one set of names covers all kinds and a level may not share
    // its name with a valve.
    for (const auto& element : content->GetItems(AssetType::None)) {
        const ContentItemInfo& info = *element->Info;
        // insert reports false in second when the name was already present.
        EXPECT_TRUE(names.insert(info.name).second) << "names are unique across kinds: " << info.name;
        const auto item = content->LoadItem(*element);
        // The lines below dereference the item, so a missing one ends the test instead of crashing
        // it.
        ASSERT_TRUE(item) << info.name;
        EXPECT_EQ(item->Info()->name, info.name);
        EXPECT_EQ(item->Info()->assetType, info.assetType) << info.name;
        EXPECT_EQ(item->Info()->order, info.order) << info.name;
        EXPECT_EQ(item->Info()->cannotBeReceived, info.cannotBeReceived) << info.name;
        const Engine::Ref<ContentAsset> asset = item->Asset();
        ASSERT_TRUE(asset) << info.name;
        EXPECT_EQ(asset->GetAssetType(), info.assetType) << info.name;
        EXPECT_EQ(asset->Name, info.name);
        EXPECT_EQ(asset->SubCategory, info.subCategory) << info.name;
        EXPECT_EQ(asset->CannotBeReceived, info.cannotBeReceived) << info.name;
        EXPECT_TRUE(asset->Icon) << info.name;
        const auto icons = content->LoadContentItemIconRef(info.assetType, info.name);
        ASSERT_TRUE(icons) << info.name;
        EXPECT_TRUE(icons->Icon) << info.name;
        // Balance data belongs to level assets, hence the cast for that kind alone.
        if (info.assetType == AssetType::Level) {
            EXPECT_TRUE(Engine::Ref<LevelAsset>::Cast(asset)->levelBalanceData) << info.name;
        }
    }
    // Catches loads that log an error and still return something usable.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ShippedCatalogue, HoldsTheItemsTheGameNamesAndSomethingToPickAtRandom) {
    const std::vector<std::pair<AssetType, std::vector<std::string>>> named = {
        {AssetType::Valve, {"v0", "pony", "cat"}},
        {AssetType::CreamSkin, {"WhiteStar"}},
        {AssetType::Level, {"TutorialLevel", "CommonLevel"}},
        {AssetType::Shape,
         {"waffle_3", "waffle_5", "waffle_9", "waffle_11", "cake_9", "cake_long", "cake_short", "cake_7",
          "waffle_7"}},
    };
    // The names are looked up together with their kind, so an item that exists under another kind
    // still fails.
    for (const auto& [type, names] : named) {
        for (const std::string& name : names) {
            EXPECT_TRUE(content->GetItem(type, name)) << name;
        }
    }
    // These two are looked up by name alone; None as the answer means that no kind holds the name.
    EXPECT_NE(content->GetItemsType("choco"), AssetType::None);
    EXPECT_NE(content->GetItemsType("Hubabuba"), AssetType::None);
    EXPECT_TRUE(content->LoadRandomContentItem(AssetType::CreamSkin, true, {"WhiteStar"}));
    EXPECT_TRUE(content->LoadRandomContentItem(AssetType::Valve, true, {"v0", "pony", "cat"}));
    for (AssetType type : {AssetType::Valve, AssetType::CreamSkin, AssetType::Confiture, AssetType::Shape}) {
        // The predicate keeps the items that cannot be received, and each of the four kinds must
        // have at least one.
        const auto unreceivable = content->GetAvailableInfos(
            type, [](const ContentItemInfo& info) { return info.cannotBeReceived; });
        EXPECT_FALSE(unreceivable.empty()) << KindName(type);
    }
    EXPECT_FALSE(content->GetItemsOfSubcategory(AssetType::InteriorObject, "Counter").empty());
}

// Follows the references the finish needs: room config to finishing flow, level to jar and box,
// topping to its piece. Pointers are asserted before use, so a broken link is reported with the
// element's name.
TEST_F(ShippedCatalogue, TheFinishHasItsSettingsAJarAndABoxOfItsKindForEveryLevelAndAPieceForEveryTopping) {
    const auto roomConfig =
        Engine::Resources::Load<GameplayRoomConfig>(config->GetRoomConfigResourcePath("GameplayRoom"));
    ASSERT_TRUE(roomConfig);
    // The room config hands the flow out through a more general type. The cast gives null both
    // when the reference is unset and when it holds some other type.
    const auto* flow = dynamic_cast<const FinishingFlowConfig*>(roomConfig->FinishingFlowConfig().Get());
    ASSERT_NE(flow, nullptr);
    // A curve needs at least two keys to describe a movement, since a single key holds one value
    // throughout.
    EXPECT_GT(flow->SceneItemsMoveOutGraph.length(), 1);
    EXPECT_GT(flow->SceneItemsMoveInGraph.length(), 1);
    EXPECT_TRUE(flow->ConfitureMaterial);
    EXPECT_TRUE(flow->ConfitureFallingMaterial);
    EXPECT_FALSE(flow->ConfitureColors.empty());
    ASSERT_FALSE(flow->DelitiousMainPieces.empty());
    // A list that is not empty can still hold unset references, so the entries are checked one by
    // one.
    for (const Ref<DelitiousSmallPiece>& piece : flow->DelitiousMainPieces) {
        EXPECT_TRUE(piece);
    }

    for (const auto& element : content->GetItems(AssetType::Level)) {
        const std::string& name = element->Info->name;
        const Ref<LevelAsset> level = Ref<LevelAsset>::Cast(content->LoadItem(*element)->Asset());
        ASSERT_TRUE(level) << name;
        ASSERT_TRUE(level->FinalJar) << name;
        // The jar is referenced as an object, so the component on it must be checked separately;
        // the animated box below is handled the same way.
        const Ref<FinalJar> jar = level->FinalJar->GetComponent<FinalJar>();
        ASSERT_TRUE(jar) << name;
        EXPECT_GT(jar->StressCurve.length(), 1) << name;
        ASSERT_TRUE(level->FinishAnimationObject) << name;
        const Ref<FinalAnimatedBox> box = level->FinishAnimationObject->GetComponent<FinalAnimatedBox>();
        ASSERT_TRUE(box) << name;
        // The delivered object is the box of the same kind.
        EXPECT_EQ(static_cast<int32_t>(box->TypeOfBox), static_cast<int32_t>(level->TypeOfDeliveredObject)) << name;
        EXPECT_FALSE(box->FinalBoxColors.empty()) << name;
        EXPECT_FALSE(box->BoxObjects.empty()) << name;
        EXPECT_FALSE(box->TapeObjects.empty()) << name;
    }
    for (const auto& element : content->GetItems(AssetType::Confiture)) {
        const Ref<ContentAsset> topping = content->LoadItem(*element)->Asset();
        ASSERT_TRUE(topping) << element->Info->name;
        // The search goes down the topping's hierarchy, so the piece may sit on a child object.
        EXPECT_TRUE(topping->gameObject().GetComponentInChildren<DelitiousSmallPiece>(true)) << element->Info->name;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

class Preload : public EnvFixture {
protected:
    // The types are registered before the environment starts, because the templates it loads refer
    // to them.
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterGameplayTypes();
        StartShippedEnv();
    }
    // The shell's fixture leaves a fresh shell; the gameplay's statics are forgotten too.
    void TearDown() override {
        EnvFixture::TearDown();
        ResetGameplayState();
    }

    // Manager and Overlay dereference the running environment, so they may be called only once
    // SetUp has started it.
    static RoomManager& Manager() { return *TheEnv().Rooms(); }
    static UIOverlay& Overlay() { return TheEnv().UI()->Overlay(); }
};

TEST_F(Preload, AFreshInstallGoesStraightIntoTheGameplayRoomUnderTheStartupCover) {
    // The switch takes effect within the call: the preload room and its cover are checked before
    // any frame has run.
    Manager().SwitchToInitialRoom();
    ASSERT_TRUE(std::dynamic_pointer_cast<PreloadRoom>(Manager().CurrentRoom()));
    const auto cover = Overlay().CurrentActiveOverlay();
    ASSERT_TRUE(cover);
    EXPECT_EQ(Overlay().ActiveBackground()->ownImage->color(),
              TheEnv().UI()->Config()->StartupOverlayColor());

    // One frame is enough to move on. The gameplay room then holds the tutorial, the metagame room
    // was never made and the cover is gone.
    Frame();
    const auto room = Manager().GameplayRoom();
    ASSERT_TRUE(room);
    EXPECT_FALSE(Manager().MetagameRoom());
    ASSERT_TRUE(room->Context());
    EXPECT_FALSE(room->Context()->IsExtraLevel());
    ASSERT_TRUE(room->CurrentLevelAsset());
    EXPECT_EQ(room->CurrentLevelAsset()->Name, "TutorialLevel");
    EXPECT_FALSE(Overlay().CurrentActiveOverlay());
    // The preload room object is still there, but it has let go of its template instances.
    EXPECT_FALSE(Manager().GetRoom<PreloadRoom>()->TemplateInstances().has_value());
    Frame();
    EXPECT_TRUE(SceneLoaded("Gameplay"));
}

TEST_F(Preload, EveryShippedRoomHasItsConfigAndTheExtraLevelsAreInTheCatalogue) {
    // Captures from here on, so errors logged while the environment started are not part of the
    // count.
    Engine::LogCapture log;
    EXPECT_TRUE(Manager().GetOrCreateRoom<PreloadRoom>()->Config());
    EXPECT_TRUE(Manager().GetOrCreateRoom<MetagameRoom>()->Config());
    // The cast gives null for a missing config as well as for one of the wrong type.
    const auto config =
        std::dynamic_pointer_cast<GameplayRoomConfig>(Manager().GetOrCreateRoom<GameplayRoom>()->Config());
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->ExtraLevels().empty());
    // Extra levels are referred to by plain name, and an unknown name yields no level at all, as
    // the last LevelChoice case shows.
    for (const std::string& name : config->ExtraLevels()) {
        EXPECT_TRUE(TheEnv().Content()->GetItem(ContentAsset::AssetType::Level, name)) << name;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// The level choice over the shipped catalogue.
struct LevelChoiceCase {
    int32_t levelIndex;
    // Zero switches extra levels off, so index 4 then plays the common level.
    int32_t period;
    std::vector<std::string> extraLevels;
    std::string level;  // "" for none
    // Tells whether the turn was an extra one, which stays true even when the named level does not
    // exist.
    bool isExtra;
};

class LevelChoice : public Preload, public ::testing::WithParamInterface<LevelChoiceCase> {};

TEST_P(LevelChoice, PicksTheTutorialTheCommonOrTheExtraLevelOfTheTurn) {
    const LevelChoiceCase& c = GetParam();
    balance->extraLevelsPeriod = c.period;
    TheEnv().Inventory()->SetCurrentLevelIndex(c.levelIndex);
    // The config is made by hand so that each case supplies its own extras, while the names are
    // still resolved in the shipped catalogue.
    GameplayRoomConfig config;
    config.extraLevels = c.extraLevels;
    GameplayRoomContext context;
    // Starting from the opposite of the expected flag proves that the choice writes it in both
    // directions.
    context.SetIsExtraLevel(!c.isExtra);

    const Ref<LevelAsset> level = context.GetLevelAssetByDefaultFlow(&config);
    // A null level becomes an empty string, which is how the table writes "none".
    EXPECT_EQ(level ? level->Name : std::string(), c.level);
    EXPECT_EQ(context.IsExtraLevel(), c.isExtra);
}

// CommonLevel doubles as the third extra, so at index 9 the name alone would not tell the two
// apart and the flag has to.
const std::vector<std::string> kThreeExtras = {"ExtraSoapLevel", "ExtraFastFoodLevel", "CommonLevel"};

// The expected extras agree with counting turns from one: index 4 is turn 5, 5 / 5 = 1 picks extra
// 1, and index 14 is turn 15, 15 / 5 = 3 wraps to extra 0. Index 1 is turn 2, which 5 does not
// divide, so it stays common.
INSTANTIATE_TEST_SUITE_P(Cases, LevelChoice,
                         ::testing::Values(
                             // Index 0 is the tutorial, even when the period would make it extra.
                             LevelChoiceCase{0, 1, kThreeExtras, "TutorialLevel", false},
                             LevelChoiceCase{1, 5, kThreeExtras, "CommonLevel", false},
                             // Period 5 with three extras: indices 4, 9, 14, 19 play extras 1, 2, 0, 1.
                             LevelChoiceCase{4, 5, kThreeExtras, "ExtraFastFoodLevel", true},
                             LevelChoiceCase{9, 5, kThreeExtras, "CommonLevel", true},
                             LevelChoiceCase{14, 5, kThreeExtras, "ExtraSoapLevel", true},
                             LevelChoiceCase{19, 5, kThreeExtras, "ExtraFastFoodLevel", true},
                             LevelChoiceCase{4, 0, kThreeExtras, "CommonLevel", false},
                             LevelChoiceCase{4, 5, {}, "CommonLevel", false},
                             LevelChoiceCase{4, 5, {"NoSuchLevel"}, "", true}));

}  // namespace
