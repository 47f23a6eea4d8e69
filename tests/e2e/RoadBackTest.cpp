#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JournalSupport.h"
#include "RunnerSupport.h"
#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

using E2E::AnalyticsEvents;
using E2E::Named;
using E2E::StoredInventory;

// The parameters of each analytics event of that name in a run's journal, in order.
std::vector<Engine::Json> Events(const std::filesystem::path& data, const std::string& name) {
    return Named(AnalyticsEvents(data / "journal.jsonl"), name);
}

bool HasPrefsKey(const std::filesystem::path& data, const std::string& key) {
    Engine::SqlitePrefsStore store(data);
    return store.HasKey(key);
}

}  // namespace

// A fresh install plays two levels in a row: each won level goes through its complete box back to the sweet
// shop, whose play button starts the next one; what the inventory holds is what the analytics reported.
TEST(RoadBack, TwoLevelsGoThroughTheirBoxesToTheSweetShopAndTheStoreMatchesTheAnalytics) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--seed", "1", "--levels", "2", "--frames", "30000", "--assets",
                                        Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("levels ended: 2"), std::string::npos) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "GameplayRoom", "MetagameRoom", "GameplayRoom",
                                        "MetagameRoom"}))
        << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "box opened: LevelCompleteBox").size(), 2u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "box closed: LevelCompleteBox").size(), 2u) << run.output;
    EXPECT_FALSE(LinesStartingWith(run.output, "sweet shop: play level index 1").empty()) << run.output;

    const Engine::Json inventory = StoredInventory(data.path());
    EXPECT_EQ(inventory["CurrentLevelIndex"], 2);
    int coins = 0;
    for (const Engine::Json& currency : Events(data.path(), "soft_currency")) {
        coins += currency["value"].get<int>();
    }
    EXPECT_GT(coins, 0);
    EXPECT_EQ(inventory["Coins"], coins);
    // Each won level's stars, three more for each stars video, less the shapes bought for stars.
    int stars = 0;
    for (const Engine::Json& finish : Events(data.path(), "level_finish")) {
        stars += finish["stars"].get<int>();
    }
    stars += 3 * static_cast<int>(LinesStartingWith(run.output, "level complete box: video (stars)").size());
    for (const Engine::Json& customize : Events(data.path(), "customize")) {
        if (customize["reason"] == "unlock") {
            stars -= 15;
        }
    }
    EXPECT_EQ(inventory["Stars"], stars) << run.output;
    // Nothing is left kept for a later start.
    EXPECT_FALSE(HasPrefsKey(data.path(), "pending_level_stars"));
    EXPECT_FALSE(HasPrefsKey(data.path(), "pending_level_coins"));
}

// After a won first level the next run starts from the sweet shop's play button; the reckless player with
// videos declined loses the common level by a fatal hit, and the level index stays where it was.
TEST(RoadBack, ALostLevelStartsFromTheSweetShopAndKeepsTheIndex) {
    TempFolder data;
    const RunResult won = RunCreamline({"run", "--seed", "1", "--levels", "1", "--frames", "20000", "--assets",
                                        Assets(), "--data-dir", data.str()});
    ASSERT_EQ(won.exitCode, 0) << won.output;
    ASSERT_EQ(StoredInventory(data.path())["CurrentLevelIndex"], 1) << won.output;

    const RunResult lost = RunCreamline({"run", "--levels", "1", "--frames", "30000", "--player", "reckless",
                                         "--videos", "decline", "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    EXPECT_EQ(LinesStartingWith(lost.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "MetagameRoom", "GameplayRoom", "MetagameRoom"}))
        << lost.output;
    EXPECT_FALSE(LinesStartingWith(lost.output, "sweet shop: play level index 1").empty()) << lost.output;
    EXPECT_FALSE(LinesStartingWith(lost.output, "level failed box: no, thanks").empty()) << lost.output;
    // The journal holds both runs: the won level, then the lost one.
    const auto finishes = Events(data.path(), "level_finish");
    ASSERT_EQ(finishes.size(), 2u) << lost.output;
    EXPECT_EQ(finishes.back()["result"], "lose");
    EXPECT_EQ(StoredInventory(data.path())["CurrentLevelIndex"], 1);
}
