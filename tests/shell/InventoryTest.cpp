/*
 * Tests the player's inventory: what it reads from the stored record, how it changes coins, stars,
 * keys, the piggy bank and owned items, and what those changes set off. Results are followed along
 * four paths: the JSON record in preferences, the count of flushes, the clips in the audio
 * journal, and the events sent to analytics or to count listeners. CreateEnv must run before
 * inventory() is used, and WatchCounts after it, since the listeners hang on that Env's inventory.
 * Several setters change memory alone, so the record shows their effect after a later save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/NewItemsDetectionHelper.h"

namespace {

// The highest level index the inventory reads from a stored record.
constexpr int32_t kMaxLevelIndex = 1'000'000'000;

using AssetType = ContentAsset::AssetType;
using Engine::Json;
using EnvTest::ToJson;

// Compared byte for byte, so field order and the lack of spaces are part of the stored format.
// Some keys differ from the accessors: Keys() is stored as Cakes, Bucks() as Coins and BucksBox()
// as CoinsBox.
constexpr const char* kFreshRecord =
    R"({"CurrentLevelIndex":0,"Coins":0,"Cakes":0,"Stars":0,"InteriorLevel":0,"CoinsBox":0,)"
    R"("CurrentLevelPickedUpCoins":0,"CurrentLevelPickedUpKeys":0,"CurrentLevelFeverCompletions":0,)"
    R"("CurrentValve":"v0","AvailableValves":["v0"],"AvailableShapes":["waffle_3","waffle_5","waffle_9",)"
    R"("waffle_11","cake_9","cake_long","cake_short","cake_7","waffle_7"],"AvailableCreams":["WhiteStar"],)"
    R"("CurrentConfiture":"","AvailableConfiture":[],"LastReceiveItem":""})";

// What a counter on screen would see of one count event.
struct CountSeen {
    std::string event;
    // The amount asked for, negative for spending, not the change left after limits: adding 2 keys
    // to a full 3 still gives 2.
    int32_t delta;
    bool hasRoot;
    bool hasCallback;
    bool operator==(const CountSeen&) const = default;
};

class InventoryTest : public EnvTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        root = Engine::GameObject::Create("CounterRoot");
    }

    Inventory& inventory() { return *env().Inventory(); }

    // The fallback is not valid JSON, so a missing save also shows when a test parses the text.
    std::string StoredRecord() const { return Engine::PlayerPrefs::GetString("inventory", "<absent>"); }

    // Records the four count events of the inventory, in the order they are raised.
    void WatchCounts() {
        // The name is copied into the handler, which is called after this helper has returned. The
        // handler notes whether a callback came with the event but does not call it, so
        // callbackCalls would rise just if the inventory called it.
        const auto watch = [this](Inventory::CountEvent& event, std::string name) {
            event.Add([this, name](int32_t delta, Engine::Ref<Engine::Transform> animationRoot,
                                   Engine::Action<> callback) {
                counts.push_back(
                    {name, delta, static_cast<bool>(animationRoot), static_cast<bool>(callback)});
            });
        };
        watch(inventory().OnBucksCountUpdated, "coins");
        watch(inventory().OnStarsCountUpdated, "stars");
        watch(inventory().OnKeysCountUpdated, "keys");
        watch(inventory().OnBucksBoxValueUpdated, "piggy");
    }

    Engine::Ref<Engine::Transform> Root() const { return Engine::Ref<Engine::Transform>(&root->transform()); }

    Engine::Ref<Engine::GameObject> root;
    std::vector<CountSeen> counts;
    int callbackCalls = 0;
    Engine::Action<> callback = [this] { ++callbackCalls; };
};

TEST_F(InventoryTest, FreshInstallHoldsTheStartRecordAndStoresItByteForByte) {
    CreateEnv();

    EXPECT_TRUE(inventory().isFirstLounch());
    EXPECT_EQ(StoredRecord(), "<absent>");  // the start-up object saves it
    inventory().Save();
    EXPECT_EQ(StoredRecord(), kFreshRecord);
    // The start items are known, so nothing is new on a fresh install.
    EXPECT_FALSE(inventory().IsHasNewItems({AssetType::Valve, AssetType::CreamSkin, AssetType::Shape}));
    // Known names are kept as text, one to a line with a closing newline, in the order shapes,
    // creams, valves.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("NewItemsDetection"),
              "waffle_3\nwaffle_5\nwaffle_9\nwaffle_11\ncake_9\ncake_long\ncake_short\ncake_7\nwaffle_7\n"
              "WhiteStar\nv0\n");
}

TEST_F(InventoryTest, StoredRecordKeepsItsValuesAndGetsTheMissingStartData) {
    // Of the nine start shapes the record has cake_9 and waffle_3, so seven are missing. They are
    // added behind the stored ones in start order, giving 3 + 7 = 10 without duplicates. Absent
    // fields take their defaults, and the unknown one does not spoil the record.
    Engine::PlayerPrefs::SetString(
        "inventory", R"({"CurrentLevelIndex":12,"Coins":340,"Cakes":2,"Stars":7,"CurrentValve":"choco",)"
                     R"("AvailableValves":["v0","choco"],"AvailableShapes":["eclair","cake_9","waffle_3"],)"
                     R"("AvailableCreams":["WhiteStar","Mint"],"LastReceiveItem":"Mint","Unknown":[1,2]})");
    CreateEnv();

    EXPECT_FALSE(inventory().isFirstLounch());
    EXPECT_EQ(inventory().CurrentLevelIndex(), 12);
    EXPECT_EQ(inventory().Bucks(), 340);
    EXPECT_EQ(inventory().Keys(), 2);
    EXPECT_EQ(inventory().ValveName(), "choco");
    EXPECT_EQ(inventory().CurrentConfiture(), "");
    EXPECT_TRUE(inventory().AvailableConfiture().empty());
    EXPECT_EQ(inventory().AvailableShapes(),
              (std::vector<std::string>{"eclair", "cake_9", "waffle_3", "waffle_5", "waffle_9", "waffle_11",
                                        "cake_long", "cake_short", "cake_7", "waffle_7"}));
    inventory().Save();
    EXPECT_EQ(Json::parse(StoredRecord())["AvailableShapes"].size(), 10u);
    EXPECT_EQ(Json::parse(StoredRecord())["LastReceiveItem"], "Mint");
}

TEST_F(InventoryTest, UnreadableStoredRecordIsMovedToAFreeBackupKeyAndAFreshRecordIsStored) {
    // One bad field refuses the whole record. The texts are broken JSON, an array in place of an
    // object, a string for a number, 3000000000, which is above the int32 maximum of 2147483647,
    // and a number in a list of names.
    for (const std::string text : {"{not json", "[1,2]", R"({"Coins":"many"})", R"({"Coins":3000000000})",
                                   R"({"AvailableShapes":[1]})"}) {
        SCOPED_TRACE(text);
        // The old Env goes first, so whatever it stores while closing is wiped with the rest. The
        // wipe also frees the backup key, which lets each round expect the plain
        // "inventory.backup".
        DropEnv();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString("inventory", text);
        CreateEnv(false);

        EXPECT_TRUE(inventory().isFirstLounch());
        EXPECT_EQ(inventory().Bucks(), 0);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("inventory.backup"), text);
        EXPECT_TRUE(CreateLogged("moved to \"inventory.backup\""));
        // The fresh record replaced the refused one on disk, so the next start does not refuse it again.
        EXPECT_EQ(StoredRecord(), kFreshRecord);
        // Looks into the last flushed image, so the new record is known to have been written out
        // and not just set in memory.
        EXPECT_EQ(store->Flushes().back().at("inventory"), Engine::PrefsValue(std::string(kFreshRecord)));
    }
}

TEST_F(InventoryTest, EachRefusedRecordKeepsItsOwnBackupAsItWasStored) {
    Engine::PlayerPrefs::SetString("inventory", "{first");
    CreateEnv(false);
    DropEnv();
    // A later build or a damaged write leaves another bad row, this time not even a text.
    Engine::PlayerPrefs::SetInt("inventory", 42);
    CreateEnv(false);
    DropEnv();
    Engine::PlayerPrefs::SetString("inventory", "{third");
    CreateEnv(false);

    EXPECT_EQ(Engine::PlayerPrefs::GetString("inventory.backup"), "{first");
    EXPECT_EQ(store->Image().at("inventory.backup.2"), Engine::PrefsValue(int32_t{42}));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("inventory.backup.3"), "{third");
    EXPECT_TRUE(CreateLogged("moved to \"inventory.backup.3\""));
    EXPECT_EQ(StoredRecord(), kFreshRecord);
}

TEST_F(InventoryTest, StoredCountsOutsideTheirRangesAreClampedWithAWarning) {
    // These numbers fit in int32, so the record is accepted and its values are moved to the
    // nearest bound: -2147483648 coins become 0 and 9 keys become 3. A number too large for int32
    // refuses the record instead.
    Engine::PlayerPrefs::SetString(
        "inventory", R"({"CurrentLevelIndex":2147483647,"Coins":-2147483648,"Cakes":9,"Stars":-5,)"
                     R"("InteriorLevel":-1,"CoinsBox":-3,"CurrentLevelPickedUpCoins":-1,)"
                     R"("CurrentLevelPickedUpKeys":-1,"CurrentLevelFeverCompletions":-1})");
    CreateEnv(false);

    EXPECT_FALSE(inventory().isFirstLounch());
    // The cap leaves room above it, so index + 1, the level number sent to analytics, cannot
    // overflow.
    EXPECT_EQ(inventory().CurrentLevelIndex(), kMaxLevelIndex);
    EXPECT_EQ(inventory().Bucks(), 0);
    EXPECT_EQ(inventory().Keys(), 3);
    EXPECT_EQ(inventory().Stars(), 0);
    EXPECT_EQ(inventory().InteriorLevel(), 0);
    EXPECT_EQ(inventory().BucksBox(), 0);
    EXPECT_EQ(inventory().CurrentLevelPickedUpCoins(), 0);
    EXPECT_EQ(inventory().CurrentLevelPickedUpKeys(), 0);
    EXPECT_EQ(inventory().CurrentLevelFeverCompletions(), 0);
    EXPECT_TRUE(CreateLogged("the stored Coins -2147483648 is outside 0..2147483647; it is read as 0"));
    EXPECT_TRUE(CreateLogged("the stored CurrentLevelIndex 2147483647 is outside 0..1000000000"));
    // What analytics reports is the clamped balance.
    EXPECT_EQ(Env::GetGlobalParameters().at("soft_balance").ToText(), "0");
}

TEST_F(InventoryTest, CoinsAddAndSpendWithSoundEventAndAnalytics) {
    CreateEnv();
    WatchCounts();

    inventory().AddBucks(150, Root(), callback, "shop", "Big Pack");
    EXPECT_EQ(inventory().Bucks(), 150);
    EXPECT_EQ(Played(), std::vector<std::string>{"Coins"});
    EXPECT_EQ(Json::parse(StoredRecord())["Coins"], 150);

    const size_t flushes = store->FlushCount();
    EXPECT_TRUE(inventory().TrySpendBucks(100, {}, {}, "shop", "Valve Gold"));
    EXPECT_EQ(inventory().Bucks(), 50);
    EXPECT_EQ(Json::parse(StoredRecord())["Coins"], 50);
    EXPECT_EQ(store->FlushCount(), flushes + 1);  // a purchase is flushed at once
    EXPECT_EQ(Played().size(), 1u);               // spending is silent

    // Spending is reported as a negative delta, here and in the analytics value. Root and callback
    // are passed along as given, and the spend had neither.
    EXPECT_EQ(counts, (std::vector<CountSeen>{{"coins", 150, true, true}, {"coins", -100, false, false}}));
    EXPECT_EQ(callbackCalls, 0);  // only the counters on screen call it
    const auto sent = analytics->Named("soft_currency");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ToJson(sent[0].data), Json::parse(R"({"category":"shop","item_id":"big_pack","value":150})"));
    EXPECT_EQ(ToJson(sent[1].data),
              Json::parse(R"({"category":"shop","item_id":"valve_gold","value":-100})"));
    EXPECT_TRUE(sent[1].data.at("value").Is<int32_t>());

    // 2147483642 + 10 would pass the int32 maximum by 5, so the sum has to be limited before it is
    // stored in 32 bits.
    inventory().SetBucks(std::numeric_limits<int32_t>::max() - 5);
    inventory().AddBucks(10, {}, {}, "reward", "level");
    EXPECT_EQ(inventory().Bucks(), std::numeric_limits<int32_t>::max());  // saturates, never wraps
}

TEST_F(InventoryTest, RefusedSpendsChangeNothing) {
    CreateEnv();
    inventory().SetBucks(10);
    inventory().SetStars(10);
    inventory().SetKeys(1);
    // Setters do not write, so saving here gives a record with these amounts to compare against.
    inventory().Save();
    WatchCounts();
    const std::string before = StoredRecord();
    const size_t flushes = store->FlushCount();

    using Spend = std::function<bool(Inventory&, int32_t)>;
    const std::vector<std::pair<std::string, Spend>> spends = {
        {"coins", [](Inventory& i, int32_t n) { return i.TrySpendBucks(n, {}, {}, "shop", "x"); }},
        {"stars", [](Inventory& i, int32_t n) { return i.TrySpendStars(n, {}, {}); }},
        {"keys", [](Inventory& i, int32_t n) { return i.TrySpendKeys(n, {}, {}); }},
    };
    for (const auto& [name, spend] : spends) {
        // 11 is more than the 10 coins, 10 stars or 1 key held. A negative amount must be refused
        // too, since 10 - (-5) would raise the balance to 15.
        for (const int32_t amount : {11, -5}) {
            SCOPED_TRACE(name + " " + std::to_string(amount));
            EXPECT_FALSE(spend(inventory(), amount));
        }
    }
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_EQ(store->FlushCount(), flushes);
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(InventoryTest, StarsAndKeysMoveSilentlyExceptKeyCollectAndKeysStayWithinThree) {
    CreateEnv();
    WatchCounts();

    inventory().AddStars(20, {}, {});
    EXPECT_TRUE(inventory().TrySpendStars(15, {}, {}));
    EXPECT_EQ(inventory().Stars(), 5);
    // The count stays within 0..3: 3 + 2 is held at 3, and after spending three, -4 leaves it at
    // 0. The events still carry 2 and -4, so a listener cannot rebuild the count by adding up
    // deltas.
    inventory().AddKeys(3, {}, {});
    inventory().AddKeys(2, {}, {});
    EXPECT_EQ(inventory().Keys(), 3);
    EXPECT_TRUE(inventory().TrySpendKeys(3, {}, {}));
    inventory().AddKeys(-4, {}, {});
    EXPECT_EQ(inventory().Keys(), 0);

    EXPECT_EQ(counts, (std::vector<CountSeen>{{"stars", 20, false, false},
                                              {"stars", -15, false, false},
                                              {"keys", 3, false, false},
                                              {"keys", 2, false, false},
                                              {"keys", -3, false, false},
                                              {"keys", -4, false, false}}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"KeyCollect", "KeyCollect", "KeyCollect"}));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(Json::parse(StoredRecord())["Cakes"], 0);
    EXPECT_EQ(Json::parse(StoredRecord())["Stars"], 5);
}

TEST_F(InventoryTest, PiggyBankFillsToItsMaximumAndReportsFullOnce) {
    CreateEnv();
    WatchCounts();
    // The limit comes from the balance and is 50 by default. 40 + 25 is cut to 50 and reports
    // full; 5 more changes nothing and must not report it again, though the count event is still
    // raised. The lower end is cut as well: 50 - 80 gives 0.
    inventory().SetBucksBox(40);

    inventory().IncreaseBucksBoxValue(25, {}, {});
    inventory().IncreaseBucksBoxValue(5, {}, {});
    EXPECT_EQ(inventory().BucksBox(), 50);
    EXPECT_EQ(Json::parse(StoredRecord())["CoinsBox"], 50);
    EXPECT_EQ(counts, (std::vector<CountSeen>{{"piggy", 25, false, false}, {"piggy", 5, false, false}}));
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"piggy_bank"});
    EXPECT_EQ(ToJson(analytics->events[0].data), Json::parse(R"({"action":"full"})"));

    inventory().IncreaseBucksBoxValue(-80, {}, {});
    EXPECT_EQ(inventory().BucksBox(), 0);
}

TEST_F(InventoryTest, FullPiggyBankEmptiesIntoCoinsThenReportsItsOwnChange) {
    balance->coinsBoxMaxAmount = 100;
    CreateEnv();
    WatchCounts();
    // A box below its maximum is refused with no count event: 99 is not enough when the limit is
    // 100.
    inventory().SetBucksBox(99);
    EXPECT_FALSE(inventory().TryRecieveBucksBoxValue(2, Root(), callback));
    EXPECT_TRUE(counts.empty());

    inventory().SetBucksBox(100);
    // The 100 in the box is paid out times the factor 2, so 200 coins arrive and the box drops by
    // 100. The coins event comes first and carries no callback; that goes with the box event, so
    // it is handed over once.
    EXPECT_TRUE(inventory().TryRecieveBucksBoxValue(2, Root(), callback));
    EXPECT_EQ(inventory().Bucks(), 200);
    EXPECT_EQ(inventory().BucksBox(), 0);
    EXPECT_EQ(counts, (std::vector<CountSeen>{{"coins", 200, true, false}, {"piggy", -100, true, true}}));
    EXPECT_EQ(Played(), std::vector<std::string>{"Coins"});
    const Json stored = Json::parse(StoredRecord());
    EXPECT_EQ(stored["Coins"], 200);
    EXPECT_EQ(stored["CoinsBox"], 0);
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"soft_currency"});
    EXPECT_EQ(ToJson(analytics->events[0].data),
              Json::parse(R"({"category":"reward","item_id":"piggy_bank","value":200})"));
}

TEST_F(InventoryTest, LevelIndexChangeClearsTheLevelCountersAndFlushesWithTheNextSave) {
    CreateEnv();
    int levelChanges = 0;
    inventory().OnLevelChanged.Add([&] { ++levelChanges; });
    inventory().SetCurrentLevelPickedUpCoins(4);
    inventory().SetCurrentLevelPickedUpKeys(1);
    inventory().SetCurrentLevelFeverCompletions(2);

    // Setting the index it already has is no change: no event is raised and the level counters
    // keep their values.
    inventory().SetCurrentLevelIndex(0);
    EXPECT_EQ(levelChanges, 0);
    EXPECT_EQ(inventory().CurrentLevelPickedUpCoins(), 4);

    inventory().SetCurrentLevelIndex(1);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_EQ(inventory().CurrentLevelPickedUpCoins(), 0);
    EXPECT_EQ(inventory().CurrentLevelPickedUpKeys(), 0);
    EXPECT_EQ(inventory().CurrentLevelFeverCompletions(), 0);
    EXPECT_EQ(StoredRecord(), "<absent>");  // setters do not save

    // A level change leaves a flush owed, and the next Save carries it out. After that, adding
    // stars goes without a flush again.
    size_t flushes = store->FlushCount();
    inventory().Save();  // the end of a level
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    EXPECT_EQ(Json::parse(StoredRecord())["CurrentLevelIndex"], 1);
    flushes = store->FlushCount();
    inventory().AddStars(3, {}, {});
    EXPECT_EQ(store->FlushCount(), flushes);
}

TEST_F(InventoryTest, InteriorUpgradesFollowTheBalancePrices) {
    CreateEnv();
    // With the default balance the price is 50 plus 75 for each grade: 50, 125, 200. The inventory
    // holds no coins here, so UpgradeInterior does not itself ask for the price.
    EXPECT_EQ(inventory().GetNextInteriorUpgradePrice(), 50);
    inventory().UpgradeInterior(1);
    EXPECT_EQ(inventory().GetNextInteriorUpgradePrice(), 125);
    inventory().SetInteriorGrade(2);
    EXPECT_EQ(inventory().GetNextInteriorUpgradePrice(), 200);
    EXPECT_EQ(Played(), std::vector<std::string>{"UpgradeDevice"});
    EXPECT_EQ(Json::parse(StoredRecord())["InteriorLevel"], 2);
}

TEST_F(InventoryTest, NewShapeBringsItsSubcategoryAlongSilently) {
    CreateEnv();
    std::vector<std::string> received;
    inventory().OnShapeReceived.Add([&](std::string name) { received.push_back(name); });

    // The first flag goes with the received event, the second saves the record and the third gives
    // ad_watched as the reason. The nine start shapes take places 0 to 8, so the partner
    // donut_glazed lands at 9, ahead of donut_pink, and raises no event of its own.
    inventory().ReceiveShape("donut_pink", true, false, true);
    EXPECT_EQ(inventory().AvailableShapes().back(), "donut_pink");
    EXPECT_EQ(inventory().AvailableShapes()[9], "donut_glazed");
    EXPECT_EQ(received, std::vector<std::string>{"donut_pink"});
    EXPECT_EQ(Played(), std::vector<std::string>{"DessertUnlock"});
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"customize"});
    EXPECT_EQ(ToJson(analytics->events[0].data),
              Json::parse(R"({"item_id":"donut_pink","category":"food","reason":"ad_watched","value":0})"));
    EXPECT_EQ(StoredRecord(), "<absent>");  // needSave false

    inventory().ReceiveShape("eclair", false, true, false);
    EXPECT_EQ(ToJson(analytics->events[1].data),
              Json::parse(R"({"item_id":"eclair","category":"food","reason":"unlock","value":0})"));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(InventoryTest, OwnedShapeIsSavedWithoutFanfareAndStillCompletesItsSubcategory) {
    std::string stored = kFreshRecord;
    // 10 is the length of "waffle_3" with its quotes. donut_pink goes in front of it, so the
    // record owns that shape while its partner donut_glazed is missing. If the text were not
    // found, replace would throw.
    stored.replace(stored.find("\"waffle_3\""), 10, "\"donut_pink\",\"waffle_3\"");
    Engine::PlayerPrefs::SetString("inventory", stored);
    CreateEnv();

    inventory().ReceiveShape("donut_pink", true, true, false);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(inventory().AvailableShapes().back(), "donut_glazed");
    EXPECT_EQ(Json::parse(StoredRecord())["AvailableShapes"].back(), "donut_glazed");

    Engine::LogCapture log;
    // A name the content does not know is logged as an error and not added.
    inventory().ReceiveShape("no_such_shape", true, true, false);
    EXPECT_TRUE(log.Contains("no_such_shape", Engine::LogLevel::Error));
    EXPECT_FALSE(inventory().Contains("no_such_shape"));
}

TEST_F(InventoryTest, ReceivingValvesCreamsAndToppingsReportsHowTheyCame) {
    struct Case {
        std::function<void(Inventory&)> receive;
        std::string name;
        std::string expected;
        bool newItem;
    };
    // The cases share one Env and run in this order, so what one receives is still owned in the
    // next. An item already owned is reported as owned and plays no clip; a new one is reported as
    // lootbox with a value of 500.
    const std::vector<Case> cases = {
        {[](Inventory& i) { i.ApplyValve("v0"); }, "v0",
         R"({"item_id":"v0","category":"valve","reason":"owned","value":0})", false},
        {[](Inventory& i) { i.ApplyValve("choco"); }, "choco",
         R"({"item_id":"choco","category":"valve","reason":"lootbox","value":500})", true},
        {[](Inventory& i) { i.ReceiveCream("WhiteStar"); }, "WhiteStar",
         R"({"item_id":"whitestar","category":"creamskin","reason":"owned","value":0})", false},
        {[](Inventory& i) { i.ReceiveCream("Dark Choco"); }, "Dark Choco",
         R"({"item_id":"dark_choco","category":"creamskin","reason":"lootbox","value":500})", true},
        {[](Inventory& i) { i.ReceiveConfiture("Berry Jam"); }, "Berry Jam",
         R"({"item_id":"berry_jam","category":"confiture","reason":"lootbox","value":500})", true},
    };
    CreateEnv();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        Engine::AudioJournal::Clear();
        // With the key deleted, the record read at the end of the round can come just from this
        // round's call.
        Engine::PlayerPrefs::DeleteKey("inventory");

        c.receive(inventory());
        EXPECT_TRUE(inventory().Contains(c.name));
        EXPECT_EQ(inventory().LastReceiveItem(), c.name);
        EXPECT_EQ(Played(), c.newItem ? std::vector<std::string>{"Unlocked"} : std::vector<std::string>{});
        ASSERT_EQ(analytics->Names(), std::vector<std::string>{"customize"});
        EXPECT_EQ(ToJson(analytics->events[0].data), Json::parse(c.expected));
        EXPECT_EQ(Json::parse(StoredRecord())["LastReceiveItem"], c.name);
    }
    // Valves and toppings are equipped as they come; creams are the rules' business.
    EXPECT_EQ(inventory().ValveName(), "choco");
    EXPECT_EQ(inventory().CurrentConfiture(), "Berry Jam");
    EXPECT_EQ(env().Rules()->CreamSkin.Value(), "WhiteStar");
}

TEST_F(InventoryTest, EquippingSendsCustomizeUnlessOnlyHighlightedAndOnlyToppingsSave) {
    CreateEnv();
    // None of these three items has been received, yet equipping takes them. The topping is set
    // first and saves the record; the valve set after it stays in memory, so the record still
    // names v0.
    inventory().SetCurrentConfiture("sprinkles", true);
    inventory().SetCurrentValve("choco", true);
    inventory().SetCurrentCream("Mint", true);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(inventory().ValveName(), "choco");
    EXPECT_EQ(Json::parse(StoredRecord())["CurrentConfiture"], "sprinkles");
    EXPECT_EQ(Json::parse(StoredRecord())["CurrentValve"], "v0");

    inventory().SetCurrentValve("v0", false);
    inventory().SetCurrentCream("Mint", false);
    inventory().SetCurrentConfiture("Berry Jam", false);
    const auto sent = analytics->Named("customize");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ToJson(sent[0].data),
              Json::parse(R"({"item_id":"v0","category":"valve","reason":"owned","value":0})"));
    // The value goes with the item and not with coins spent: the balance is 0, yet Mint is sent
    // with 500 and v0 with 0.
    EXPECT_EQ(ToJson(sent[1].data),
              Json::parse(R"({"item_id":"mint","category":"creamskin","reason":"owned","value":500})"));
    EXPECT_EQ(ToJson(sent[2].data),
              Json::parse(R"({"item_id":"berry_jam","category":"confiture","reason":"owned","value":500})"));
}

TEST_F(InventoryTest, ShopRandomOpeningAddsQuietlyAndFlushes) {
    CreateEnv();
    // Two ways to be refused: a type the inventory does not hold, and an item already owned.
    // Neither writes the record.
    EXPECT_FALSE(inventory().TryReceiveItem(AssetType::Level, "TutorialLevel", true));
    EXPECT_FALSE(inventory().TryReceiveItem(AssetType::Valve, "v0", true));
    EXPECT_EQ(StoredRecord(), "<absent>");

    const size_t flushes = store->FlushCount();
    // Both calls flush at once, giving two flushes. The shape is received with true as the last
    // argument and is heard; the topping is received with false and is silent.
    EXPECT_TRUE(inventory().TryReceiveItem(AssetType::Shape, "eclair", true));
    EXPECT_TRUE(inventory().TryReceiveItem(AssetType::Confiture, "sprinkles", false));
    EXPECT_EQ(Played(), std::vector<std::string>{"DessertUnlock"});
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(inventory().LastReceiveItem(), "sprinkles");
    EXPECT_EQ(Json::parse(StoredRecord())["AvailableConfiture"], Json::parse(R"(["sprinkles"])"));
    EXPECT_EQ(store->FlushCount(), flushes + 2);
}

TEST_F(InventoryTest, OwnershipQueries) {
    CreateEnv();
    inventory().ApplyValve("choco");
    EXPECT_TRUE(inventory().Contains("choco"));
    EXPECT_TRUE(inventory().Contains("waffle_7"));
    EXPECT_FALSE(inventory().Contains("Mint"));
    // Contains looks a name up across the item types, while this query looks in the list of the
    // given type. Level has no list, so it gives false here and a null pointer from
    // GetAvailableItems, which callers must check for.
    EXPECT_TRUE(inventory().IsItemAvailable(AssetType::Valve, "choco"));
    EXPECT_FALSE(inventory().IsItemAvailable(AssetType::CreamSkin, "choco"));
    EXPECT_FALSE(inventory().IsItemAvailable(AssetType::Level, "TutorialLevel"));
    EXPECT_EQ(inventory().GetAvailableItems(AssetType::Level), nullptr);
    // The addresses are compared: the caller gets the inventory's own list, not a copy, so later
    // changes show through it.
    EXPECT_EQ(inventory().GetAvailableItems(AssetType::Valve), &inventory().AvailableValves());
    EXPECT_EQ(inventory().GetLastAvailableShape(), "waffle_7");
}

TEST_F(InventoryTest, NextShapeIsTheLowestOrderReceivableOneAndItsStarsPrice) {
    CreateEnv();
    // secret_shape (order 10) cannot be received; donut_glazed (11) comes before donut_pink (12).
    ASSERT_TRUE(inventory().GetNext(AssetType::Shape));
    EXPECT_EQ(inventory().GetNext(AssetType::Shape)->Info->name, "donut_glazed");
    EXPECT_EQ(inventory().GetNextShapeStarsPrice(), 15);

    // Brings donut_glazed along, so both donuts are owned and eclair is next at 40 stars. When
    // nothing receivable is left, GetNext gives an empty result and the price is -1, which must
    // not be taken for an amount.
    inventory().ReceiveShape("donut_pink", false, false, false);
    EXPECT_EQ(inventory().GetNext(AssetType::Shape)->Info->name, "eclair");
    EXPECT_EQ(inventory().GetNextShapeStarsPrice(), 40);

    inventory().ReceiveShape("eclair", false, false, false);
    EXPECT_FALSE(inventory().GetNext(AssetType::Shape));
    EXPECT_EQ(inventory().GetNextShapeStarsPrice(), -1);
}

TEST_F(InventoryTest, SomethingCanBeBoughtWithTheShopPriceAndAReceivableUnownedItem) {
    CreateEnv();
    inventory().SetBucks(499);
    using Types = std::vector<AssetType>;
    // The overloads differ: the list form also needs the shop price of 500 coins, so 499 fails,
    // while the single-type form asks just whether a receivable unowned item is left.
    EXPECT_FALSE(inventory().CanPurchaseSomething(Types{AssetType::Valve}));
    EXPECT_TRUE(inventory().CanPurchaseSomething(AssetType::Valve));

    inventory().SetBucks(500);
    EXPECT_TRUE(inventory().CanPurchaseSomething(Types{AssetType::Confiture, AssetType::Valve}));
    inventory().ApplyValve("choco");  // pony is left, and it cannot be received
    EXPECT_FALSE(inventory().CanPurchaseSomething(AssetType::Valve));
    EXPECT_FALSE(inventory().CanPurchaseSomething(Types{AssetType::Valve, AssetType::Level}));
    // One type with something left to buy is enough, even beside a type that is used up.
    EXPECT_TRUE(inventory().CanPurchaseSomething(Types{AssetType::Valve, AssetType::CreamSkin}));
}

TEST_F(InventoryTest, NextLevelIsExtraOnEveryPeriodAfterTheFirst) {
    balance->extraLevelsPeriod = 5;
    CreateEnv(false);
    // A level is extra when index + 1 divides by the period: with 5, index 4 is level 5 and index
    // 9 is level 10, while index 5 is level 6 and is not.
    for (const auto& [index, extra] : std::vector<std::pair<int32_t, bool>>{
             {0, false}, {3, false}, {4, true}, {5, false}, {9, true}, {14, true}}) {
        inventory().SetCurrentLevelIndex(index);
        EXPECT_EQ(inventory().IsNextExtraLevel(), extra) << index;
    }
    // The balance is read at the time of the call, so the change counts without a new Env. A
    // period of 0 means no extra levels and has to be caught before dividing by it.
    balance->extraLevelsPeriod = 0;
    EXPECT_FALSE(inventory().IsNextExtraLevel());
}

TEST_F(InventoryTest, NewItemsAreThoseNotMarkedKnown) {
    CreateEnv();
    // Receiving an item does not mark it known, so Mint stays new until SetItemsKnown is called
    // for its type. Level has no item list and adds nothing to a query.
    inventory().TryReceiveItem(AssetType::CreamSkin, "Mint", false);
    EXPECT_TRUE(inventory().IsHasNewItems({AssetType::Valve, AssetType::CreamSkin}));
    EXPECT_FALSE(inventory().IsHasNewItems({AssetType::Valve, AssetType::Level}));

    const size_t flushes = store->FlushCount();
    inventory().SetItemsKnown({AssetType::Level, AssetType::CreamSkin});
    EXPECT_FALSE(inventory().IsHasNewItems({AssetType::CreamSkin}));
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    inventory().SetItemsKnown({AssetType::CreamSkin});  // nothing new: nothing written
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    EXPECT_TRUE(NewItemsDetectionHelper().knownValues().back() == "Mint");
}

TEST_F(InventoryTest, DebugOperationsUnlockEverythingAndResetToTheStart) {
    CreateEnv();
    // Unlocking passes over the rule that some items cannot be received: pony is added here and
    // secret_shape below. Levels stay out of the inventory even then.
    inventory().UnlockAll(AssetType::Valve);
    EXPECT_EQ(inventory().AvailableValves(), (std::vector<std::string>{"v0", "choco", "pony"}));
    inventory().GetAllContent();
    EXPECT_TRUE(inventory().Contains("secret_shape"));
    EXPECT_TRUE(inventory().Contains("Dark Choco"));
    EXPECT_TRUE(inventory().Contains("sprinkles"));
    EXPECT_FALSE(inventory().Contains("TutorialLevel"));

    // The cream skin lives in the rules and not in the record, so the reset has to reach both. It
    // also saves by itself, as no Save comes before the record is compared.
    env().Rules()->CreamSkin.SetValue("Mint");
    inventory().SetCurrentConfiture("sprinkles", true);
    inventory().ResetToDefault();
    EXPECT_EQ(env().Rules()->CreamSkin.Value(), "WhiteStar");
    EXPECT_EQ(StoredRecord(), kFreshRecord);
}

}  // namespace
