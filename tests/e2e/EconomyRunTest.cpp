#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "JournalSupport.h"
#include "RunnerSupport.h"

namespace {

using E2E::AnalyticsEvents;
using E2E::Named;

// A name as the analytics events carry it: blanks become "_", letters lower case.
std::string AnalyticsId(std::string name) {
    for (char& c : name) {
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

std::set<std::string> StoredIds(const Engine::Json& inventory, const char* key) {
    std::set<std::string> ids;
    for (const Engine::Json& name : inventory[key]) {
        ids.insert(AnalyticsId(name.get<std::string>()));
    }
    return ids;
}

}  // namespace

// A fresh install played for four levels, videos watched: the result road offers the first chest and the
// card lottery, the sweet shop asks for a rating after the second level and opens its shop on the item a
// level granted. What the store holds at the end is what the events added up.
TEST(EconomyRun, FourLevelsReachTheLotteryAChestTheShopAndTheRatePromptAndTheStoreMatchesTheEvents) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--seed", "1", "--levels", "4", "--videos", "watch", "--frames",
                                        "60000", "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("levels ended: 4"), std::string::npos) << run.output;
    const std::vector<Engine::Json> events = AnalyticsEvents(data.path() / "journal.jsonl");

    // The lottery and a chest, in the journal and in the account.
    std::map<std::string, int> lootboxes;
    for (const Engine::Json& box : Named(events, "open_lootbox")) {
        ++lootboxes[box["lootbox_id"].get<std::string>()];
    }
    EXPECT_GT(lootboxes["lottery"], 0) << run.output;
    EXPECT_GT(lootboxes["single"], 0) << run.output;
    EXPECT_EQ(static_cast<int>(LinesStartingWith(run.output, "lottery card ").size()), lootboxes["lottery"])
        << run.output;
    EXPECT_EQ(static_cast<int>(LinesStartingWith(run.output, "single chest opened: ").size()), lootboxes["single"])
        << run.output;

    // The rate prompt, answered with five stars, once.
    const auto ratings = Named(events, "rate_us");
    ASSERT_EQ(ratings.size(), 1u) << run.output;
    EXPECT_EQ(ratings[0]["rate_result"], 5);
    EXPECT_EQ(LinesStartingWith(run.output, "rating given: 5 stars").size(), 1u) << run.output;

    // The shop, opened from the sweet shop's menu.
    bool shopWindow = false;
    for (const Engine::Json& window : Named(events, "open_window")) {
        shopWindow = shopWindow || window.dump().find("skins/") != std::string::npos;
    }
    EXPECT_TRUE(shopWindow) << run.output;
    EXPECT_FALSE(LinesStartingWith(run.output, "box opened: ShopBox").empty()) << run.output;
    EXPECT_FALSE(LinesStartingWith(run.output, "shop: ").empty()) << run.output;

    // The coins stored are every coin event added up, from none on a fresh install.
    const Engine::Json inventory = E2E::StoredInventory(data.path());
    int coins = 0;
    for (const Engine::Json& currency : Named(events, "soft_currency")) {
        coins += currency["value"].get<int>();
    }
    EXPECT_EQ(inventory["Coins"], coins) << run.output;

    // Every valve, cream and topping received is stored, and everything stored beyond what the first level
    // was played with was received; every shape granted is stored.
    const Engine::Json first = Named(events, "level_start").at(0);
    const std::map<std::string, std::pair<const char*, std::string>> kinds{
        {"valve", {"AvailableValves", first["valve_id"].get<std::string>()}},
        {"creamskin", {"AvailableCreams", first["creme_id"].get<std::string>()}},
        {"confiture", {"AvailableConfiture", first["confiture_id"].get<std::string>()}}};
    std::map<std::string, std::set<std::string>> received;
    std::set<std::string> shapes;
    for (const Engine::Json& item : Named(events, "customize")) {
        const std::string reason = item["reason"].get<std::string>();
        if (reason == "lootbox") {
            received[item["category"].get<std::string>()].insert(item["item_id"].get<std::string>());
        } else if (item["category"] == "food" && (reason == "unlock" || reason == "ad_watched")) {
            shapes.insert(item["item_id"].get<std::string>());
        }
    }
    for (const auto& [category, stored] : kinds) {
        std::set<std::string> expected = received[category];
        if (stored.second != "none" && !stored.second.empty()) {
            expected.insert(stored.second);
        }
        EXPECT_EQ(StoredIds(inventory, stored.first), expected) << category << "\n" << run.output;
    }
    const std::set<std::string> storedShapes = StoredIds(inventory, "AvailableShapes");
    for (const std::string& shape : shapes) {
        EXPECT_TRUE(storedShapes.contains(shape)) << shape;
    }
}
