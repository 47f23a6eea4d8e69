/*
 * Checks which item the prize delivery picks, what granting it changes, and how names of already
 * seen items are stored. Each prize test writes a small catalogue to a temporary folder, creates
 * the environment over it and then sets the owned items and the last received one, which are the
 * inputs of the choice. Fixed prizes go first; after them the kinds take turns, starting behind
 * the kind received last. Grants are checked through the inventory, the gameplay rules and the
 * saved preferences. The last two tests write and read the list of known names through the
 * preferences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "EnvTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "shell/content/ContentManager.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/prizes/ICreamCreator.h"
#include "shell/prizes/NewItemsDetectionHelper.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/RoomManager.h"

namespace {

namespace fs = std::filesystem;
using AssetType = ContentAsset::AssetType;
using CatalogueTest::FixtureItem;

// Three receivable items per rotated kind at most, one that cannot be received in each, the fixed
// prizes ("choco" a cream skin, "Hubabuba" a topping) and the special valve.
const std::vector<FixtureItem> kPrizeCatalogue = {
    {"TutorialLevel", AssetType::Level, 0, true},
    {"lvl", AssetType::Level, 1, true},
    {"vB", AssetType::Valve, 2},
    {"v0", AssetType::Valve, 0},
    {"vLocked", AssetType::Valve, 1, true},
    {"vA", AssetType::Valve, 1},
    {"pony", AssetType::Valve, 5},
    {"WhiteStar", AssetType::CreamSkin, 0},
    {"cMint", AssetType::CreamSkin, 2},
    {"choco", AssetType::CreamSkin, 1},
    {"cRainbow", AssetType::CreamSkin, 3, true},
    {"tCherry", AssetType::Confiture, 1},
    {"Hubabuba", AssetType::Confiture, 0},
    {"tGold", AssetType::Confiture, 2, true},
    {"donut", AssetType::Shape, 9},
    {"Counter_0", AssetType::InteriorObject, 0, false, {}, "Counter"},
};

// Stands in for the level's cream creator under the gameplay room's controller.
class RecordingCreamCreator : public Engine::Behaviour, public ICreamCreator {
public:
    // Notes every call, so a test sees repeated switches as well as the name.
    void SetCreamSkinName(const std::string& value) override { names.push_back(value); }
    std::vector<std::string> names;
};

// An empty component, enough to hand the gameplay room a controller object to work from.
class LevelControllerDouble : public Engine::Behaviour {};

class PrizeChoiceTest : public EnvTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        root = CatalogueTest::TestFolder("creamline-prizes");
        // Also cleared beforehand, since a run that was cut short may have left files behind.
        fs::remove_all(root);
    }
    void TearDown() override {
        // The environment is taken down first, while the files it was built on still exist.
        EnvFixture::TearDown();
        fs::remove_all(root);
    }

    // The Env over a fixture catalogue, which stays the packaged resources for the test.
    void CreateEnvOver(const std::vector<FixtureItem>& items) {
        // The order matters: the catalogue has to be on disk and set as the assets before
        // Env::Create, and the config must already name the library path.
        CatalogueTest::CatalogueWriter(root).WriteCatalogue(items);
        UseAssets(root.string());
        config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
        config->baseContentLibraryPath = CatalogueTest::CatalogueWriter::kLibraryPath;
        Engine::LogCapture quiet;
        Env::Create(config);
    }

    Inventory& inventory() { return *env().Inventory(); }
    const ContentDelivery& delivery() { return *inventory().Delivery(); }

    // An empty prize becomes "none", so a failed comparison prints a name and the lookup does not
    // touch an empty reference.
    static std::string NameOf(const Engine::Ref<ContentAsset>& prize) { return prize ? prize->Name : "none"; }
    static std::vector<std::string> Names(const std::vector<Engine::Ref<ContentAsset>>& prizes) {
        std::vector<std::string> names;
        for (const auto& prize : prizes) {
            names.push_back(NameOf(prize));
        }
        return names;
    }

    fs::path root;
};

TEST_F(PrizeChoiceTest, FixedPrizesComeFirstAndTheSpecialValveOnTheNineChestsScreen) {
    CreateEnvOver(kPrizeCatalogue);
    struct Case {
        std::vector<std::string> extraCreams;
        std::vector<std::string> extraValves;
        std::vector<std::string> toppings;
        const char* chest;
        const char* nineChests;
    };
    // With nothing owned both screens give "choco". Once it is owned, the nine chests screen puts
    // the special valve "pony" ahead of "Hubabuba", but owning "pony" does not bring it ahead of
    // "choco". With all three owned, both fall to the rotation and its first valve, "vA".
    const std::vector<Case> cases = {
        {{}, {}, {}, "choco", "choco"},
        {{"choco"}, {}, {}, "Hubabuba", "pony"},
        {{"choco"}, {"pony"}, {}, "Hubabuba", "Hubabuba"},
        {{}, {"pony"}, {}, "choco", "choco"},
        {{"choco"}, {"pony"}, {"Hubabuba"}, "vA", "vA"},
    };
    for (const Case& c : cases) {
        // Rows share one inventory, so each starts again from the basic cream and valve before its
        // extras are added.
        inventory().SetAvailableCreams({"WhiteStar"});
        inventory().SetAvailableValves({"v0"});
        inventory().AvailableCreams().insert(inventory().AvailableCreams().end(), c.extraCreams.begin(),
                                             c.extraCreams.end());
        inventory().AvailableValves().insert(inventory().AvailableValves().end(), c.extraValves.begin(),
                                             c.extraValves.end());
        inventory().SetAvailableConfiture(c.toppings);
        EXPECT_EQ(NameOf(delivery().GetPrize(false)), c.chest) << c.chest << " / " << c.nineChests;
        EXPECT_EQ(NameOf(delivery().GetPrize(true)), c.nineChests) << c.chest << " / " << c.nineChests;
    }
}

TEST_F(PrizeChoiceTest, NineChestsScreenGivesNoneWhenTheSpecialValveCannotBeLoaded) {
    std::vector<FixtureItem> items = kPrizeCatalogue;
    for (FixtureItem& item : items) {
        // Leaves both items in the catalogue but without files, so they can be chosen but not
        // loaded.
        item.hasFiles = item.name != "pony" && item.name != "Hubabuba";
    }
    CreateEnvOver(items);
    inventory().AvailableCreams().push_back("choco");
    // A special valve that cannot be loaded ends the choice with no prize; there is no fall back
    // to the rotation here.
    EXPECT_FALSE(delivery().GetPrize(true));
    // A fixed prize that cannot be loaded falls through to the rotation.
    EXPECT_EQ(NameOf(delivery().GetPrize(false)), "vA");
}

TEST_F(PrizeChoiceTest, RotationContinuesAfterTheKindReceivedLast) {
    CreateEnvOver(kPrizeCatalogue);
    // Both fixed prizes are owned, which leaves the rotation alone to decide.
    inventory().AvailableCreams().push_back("choco");
    inventory().AvailableConfiture().push_back("Hubabuba");
    struct Case {
        std::string lastReceived;
        int32_t count;
        std::vector<std::string> prizes;
    };
    // The kinds turn in the order valve, topping, cream. After the valve "v0" comes "tCherry",
    // then "cMint", then "vA", which precedes "vB" although the catalogue lists it later. After
    // the cream "choco" the turn is back at the valves.
    const std::vector<Case> cases = {
        {"v0", 3, {"tCherry", "cMint", "vA"}},
        {"Hubabuba", 3, {"cMint", "vA", "tCherry"}},
        {"choco", 2, {"vA", "tCherry"}},
        // Nothing received yet, a name the catalogue lacks, a shape, a level: the valves come first.
        {"", 1, {"vA"}},
        {"nothing", 1, {"vA"}},
        {"waffle_3", 1, {"vA"}},
        {"lvl", 1, {"vA"}},
    };
    for (const Case& c : cases) {
        // An empty name in a row stands for nothing received and is passed as an empty optional.
        inventory().SetLastReceiveItem(c.lastReceived.empty() ? std::nullopt : std::optional(c.lastReceived));
        EXPECT_EQ(Names(delivery().GetPrizes(c.count)), c.prizes) << c.lastReceived;
    }
}

TEST_F(PrizeChoiceTest, KindsWithNothingLeftGiveTheirPlacesToTheOthers) {
    CreateEnvOver(kPrizeCatalogue);
    // No receivable cream is left, as "cRainbow" cannot be received. After the topping "tCherry"
    // it would be the creams' turn; they are skipped, so a valve comes first and then a topping.
    inventory().SetAvailableCreams({"WhiteStar", "choco", "cMint"});
    inventory().SetLastReceiveItem("tCherry");
    EXPECT_EQ(Names(delivery().GetPrizes(2)), (std::vector<std::string>{"vA", "Hubabuba"}));

    // Asked for more than is left: every receivable unowned item once, none that cannot be received.
    const std::vector<std::string> all = Names(delivery().GetPrizes(20));
    // A multiset, so that an item given twice would fail the comparison. Five items are left
    // although twenty were asked for.
    EXPECT_EQ(std::multiset<std::string>(all.begin(), all.end()),
              (std::multiset<std::string>{"vA", "vB", "pony", "Hubabuba", "tCherry"}));
    // Asking again gives the same list: choosing prizes neither grants them nor moves the
    // rotation.
    EXPECT_EQ(Names(delivery().GetPrizes(20)), all);

    // Now everything receivable is owned, the creams from above included, so the list is empty and
    // a single prize is an empty reference.
    inventory().SetAvailableValves({"v0", "vA", "vB", "pony"});
    inventory().SetAvailableConfiture({"Hubabuba", "tCherry"});
    EXPECT_TRUE(delivery().GetPrizes(3).empty());
    EXPECT_FALSE(delivery().GetPrize(false));
}

TEST_F(PrizeChoiceTest, ZeroPrizesIsAnEmptyListAndANegativeCountIsRefused) {
    CreateEnvOver(kPrizeCatalogue);
    const std::string before = inventory().LastReceiveItem().value_or("");
    EXPECT_TRUE(delivery().GetPrizes(0).empty());
    // Asking for no prizes must leave the last received item, and with it the rotation, where it
    // was.
    EXPECT_EQ(inventory().LastReceiveItem().value_or(""), before);
    EXPECT_THROW(delivery().GetPrizes(-1), Engine::ArgumentOutOfRangeException);
}

TEST_F(PrizeChoiceTest, GrantsEachKindOfPrizeToTheInventory) {
    CreateEnvOver(kPrizeCatalogue);
    const ContentManager& content = *env().Content();
    // Granting does two things: the item joins the owned list and becomes the current one of its
    // kind.
    delivery().ApplyPrize(content.LoadContentAsset<ContentAsset>(AssetType::Valve, "vB"));
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::Valve, "vB"));
    EXPECT_EQ(inventory().ValveName(), "vB");

    delivery().ApplyPrize(content.LoadContentAsset<ContentAsset>(AssetType::Confiture, "tCherry"));
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::Confiture, "tCherry"));
    EXPECT_EQ(inventory().CurrentConfiture(), "tCherry");

    delivery().ApplyPrize(content.LoadContentAsset<ContentAsset>(AssetType::CreamSkin, "cMint"));
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::CreamSkin, "cMint"));
    EXPECT_EQ(env().Rules()->CreamSkin.Value(), "cMint");
    // A cream skin is also written to the preferences under its own key, apart from the inventory.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CreamSkin"), "cMint");
    EXPECT_EQ(inventory().LastReceiveItem(), "cMint");

    // From here on some prizes are passed as catalogue information and not as a loaded asset; both
    // forms have to grant alike.
    delivery().ApplyPrize(content.GetItem(AssetType::Shape, "donut")->Info);
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::Shape, "donut"));
    delivery().ApplyPrize(content.GetItem(AssetType::CreamSkin, "choco")->Info);
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::CreamSkin, "choco"));
    EXPECT_EQ(env().Rules()->CreamSkin.Value(), "choco");

    // Kinds without an owned list, and no prize at all, grant nothing.
    const std::string saved = Engine::PlayerPrefs::GetString("inventory");
    delivery().ApplyPrize(content.LoadContentAsset<ContentAsset>(AssetType::Level, "lvl"));
    delivery().ApplyPrize(content.GetItem(AssetType::InteriorObject, "Counter_0")->Info);
    delivery().ApplyPrize(Engine::Ref<ContentAsset>());
    // The two empty prizes differ in type, so each of the two forms of ApplyPrize meets an empty
    // argument.
    delivery().ApplyPrize(std::shared_ptr<ContentItemInfo>());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("inventory"), saved);
    EXPECT_FALSE(inventory().Contains("lvl"));
}

TEST_F(PrizeChoiceTest, CreamSkinGrantedDuringALevelSwitchesTheLiveCream) {
    CreateEnvOver(kPrizeCatalogue);
    {
        // The inner block ends the log capture right after the room switch, so the rest of the
        // test logs as usual.
        Engine::LogCapture quiet;
        ASSERT_TRUE(
            env().Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {}));
    }
    const std::shared_ptr<GameplayRoom> room = env().Rooms()->GameplayRoom();
    ASSERT_TRUE(room);
    // The creator sits on an inactive child of the controller's object.
    const Engine::Ref<Engine::GameObject> controller = Engine::GameObject::Create("Controller");
    const Engine::Ref<Engine::GameObject> cream = Engine::GameObject::Create("Cream");
    cream->transform().SetParent(&controller->transform());
    // Inactive on purpose: the creator has to be found on a child that is switched off.
    cream->SetActive(false);
    const Engine::Ref<RecordingCreamCreator> creator = cream->AddComponent<RecordingCreamCreator>();
    room->OnGameplayLoaded(Engine::Ref<Engine::Behaviour>(controller->AddComponent<LevelControllerDouble>()));

    delivery().ApplyPrize(env().Content()->GetItem(AssetType::CreamSkin, "cMint")->Info);
    EXPECT_EQ(creator->names, std::vector<std::string>{"cMint"});
    // During a level the skin goes to the live cream and the inventory, while the rule keeps
    // "WhiteStar". Outside a level the same grant changes the rule.
    EXPECT_EQ(env().Rules()->CreamSkin.Value(), "WhiteStar");
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::CreamSkin, "cMint"));
}

using NewItemsDetectionTest = EnvTest::EnvFixture;

TEST_F(NewItemsDetectionTest, StoresEachNameFollowedByALineFeedAndReadsItBack) {
    NewItemsDetectionHelper helper;
    EXPECT_FALSE(helper.IsHasUnknowns({}));
    EXPECT_TRUE(helper.IsHasUnknowns({"a"}));
    // True means at least one name was new. {"a", "c"} therefore also returns true, though it adds
    // "c" alone; the order is that of first sight: b, a, c.
    EXPECT_TRUE(helper.AddKnown({"b", "a"}));
    EXPECT_FALSE(helper.AddKnown({"a", "b"}));
    EXPECT_TRUE(helper.AddKnown({"a", "c"}));
    EXPECT_FALSE(helper.IsHasUnknowns({"c", "a"}));
    // Read before saving, to show that one save flushes the store exactly once.
    const size_t flushes = store->FlushCount();
    helper.SaveKnownKeys();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("NewItemsDetection"), "b\na\nc\n");
    EXPECT_EQ(store->FlushCount(), flushes + 1);

    // A second helper starts from the stored text alone, so this checks reading apart from the
    // first one's memory.
    NewItemsDetectionHelper restored;
    EXPECT_EQ(restored.knownValues(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(NewItemsDetectionTest, ReadsEveryNonEmptyPieceOfTheStoredText) {
    struct Case {
        const char* stored;
        std::vector<std::string> known;
    };
    // "x\n\ny\nx\n" splits into x, an empty piece, y, x and an empty piece; without the empty ones
    // and the repeat, x and y remain. A last name without a line feed still counts.
    for (const Case& c :
         {Case{"", {}}, Case{"\n\n", {}}, Case{"x", {"x"}}, Case{"x\n\ny\nx\n", {"x", "y"}}}) {
        Engine::PlayerPrefs::SetString("NewItemsDetection", c.stored);
        EXPECT_EQ(NewItemsDetectionHelper().knownValues(), c.known) << c.stored;
    }
    Engine::PlayerPrefs::DeleteKey("NewItemsDetection");
    NewItemsDetectionHelper empty;
    EXPECT_TRUE(empty.knownValues().empty());
    empty.SaveKnownKeys();
    // The default "<absent>" tells a stored empty text from a missing key: saving an empty list
    // still writes the key.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("NewItemsDetection", "<absent>"), "");
}

}  // namespace
