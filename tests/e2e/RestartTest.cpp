#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

// The journal's records of one stand-in's call, in order.
std::vector<Engine::Json> CallsOf(const TempFolder& data, const std::string& sdk, const std::string& call) {
    std::vector<Engine::Json> records;
    std::ifstream journal(data.path() / "journal.jsonl");
    std::string line;
    while (std::getline(journal, line)) {
        Engine::Json record = Engine::Json::parse(line);
        if (record["sdk"] == sdk && record["call"] == call) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

// The names of the technical steps the game sent, in order.
std::vector<std::string> TechnicalSteps(const TempFolder& data) {
    std::vector<std::string> steps;
    for (const Engine::Json& record : CallsOf(data, "product_analytics", "ReportEvent")) {
        if (record["args"]["event"] == "technical") {
            steps.push_back(record["args"]["params"]["step_name"].get<std::string>());
        }
    }
    return steps;
}

// The stored inventory record, its fields in any order.
nlohmann::json StoredInventory(const TempFolder& data) {
    Engine::SqlitePrefsStore store(data.path());
    return nlohmann::json::parse(store.GetString("inventory", "null"));
}

// A player past the tutorial with some coins, whose consent answer is stored: each start goes from the
// preload room to the sweet shop.
void InstallAPlayerPastTheTutorial(const TempFolder& data) {
    const RunResult first = RunCreamline(
        {"run", "--seed", "3", "--frames", "300", "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    Engine::SqlitePrefsStore store(data.path());
    Engine::Json inventory = Engine::Json::parse(store.GetString("inventory", "null"));
    ASSERT_TRUE(inventory.is_object());
    inventory["CurrentLevelIndex"] = 1;
    inventory["Coins"] = 1234;
    store.SetString("inventory", inventory.dump());
    ASSERT_TRUE(store.Save());
}

}  // namespace

TEST(SoftRestart, TwiceInOneRunTheGameStartsAgainIntoItsRoomWithTheInventoryKept) {
    TempFolder data;
    InstallAPlayerPastTheTutorial(data);
    const nlohmann::json before = StoredInventory(data);
    ASSERT_EQ(before["Coins"], 1234);
    std::filesystem::remove(data.path() / "journal.jsonl");

    const RunResult run =
        RunCreamline({"run", "--seed", "3", "--frames", "900", "--player", "idle", "--assets", Assets(), "--data-dir", data.str(),
                      "--soft-restart-at", "300", "--soft-restart-at", "600"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(LinesStartingWith(run.output, "soft restart at frame ").size(), 2u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "MetagameRoom", "PreloadRoom", "MetagameRoom",
                                        "PreloadRoom", "MetagameRoom"}))
        << run.output;
    // Each start runs the whole start-up once: its four steps, and the queue's services, among them the
    // mediation SDK's initialisation.
    const std::vector<std::string> oneStart = {"01_starter_awake_begin", "02_loader_screen_show",
                                               "03_env_created", "04_starter_initialized"};
    std::vector<std::string> threeStarts;
    for (int i = 0; i < 3; ++i) {
        threeStarts.insert(threeStarts.end(), oneStart.begin(), oneStart.end());
    }
    EXPECT_EQ(TechnicalSteps(data), threeStarts);
    EXPECT_EQ(CallsOf(data, "mediation", "InitializeSdk").size(), 3u);
    EXPECT_EQ(StoredInventory(data), before);
}

TEST(HardRestart, TheAppKillsItsProcessAndTheDeviceStartsItAgainASecondLaterWithThePlayersData) {
    TempFolder data;
    InstallAPlayerPastTheTutorial(data);
    const nlohmann::json before = StoredInventory(data);
    ASSERT_EQ(before["Coins"], 1234);
    std::filesystem::remove(data.path() / "journal.jsonl");

    // The game logs its relaunch alarm as an error line on purpose, so that it shows in any device log; it is
    // the only error of this run and does not fail it.
    const RunResult run = RunCreamline({"run", "--seed", "3", "--frames", "900", "--player", "idle", "--assets", Assets(),
                                        "--data-dir", data.str(), "--hard-restart-at", "300", "--allow-errors"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "[error] ").size(), 1u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "[error] alarm_manager set time ").size(), 1u) << run.output;

    EXPECT_EQ(LinesStartingWith(run.output, "process killed at frame "), (std::vector<std::string>{"300"}))
        << run.output;
    // The alarm goes off a second of game time later: 60 frames at 60 fps.
    EXPECT_EQ(LinesStartingWith(run.output, "relaunched at frame "), (std::vector<std::string>{"360"}));
    EXPECT_EQ(LinesStartingWith(run.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "MetagameRoom", "PreloadRoom", "MetagameRoom"}));
    EXPECT_EQ(TechnicalSteps(data).size(), 8u);
    EXPECT_EQ(CallsOf(data, "mediation", "InitializeSdk").size(), 2u);
    EXPECT_EQ(StoredInventory(data), before);

    // The restart asked the Java side for the alarm, then finished the activity and killed the process.
    const std::vector<std::string> expected = {"currentActivity",
                                               "getPackageManager",
                                               "getLaunchIntentForPackage",
                                               "setFlags",
                                               "getActivity",
                                               "getSystemService",
                                               "currentTimeMillis",
                                               "set",
                                               "finish",
                                               "myPid",
                                               "killProcess"};
    std::vector<std::string> inOrder;
    std::ifstream journal(data.path() / "journal.jsonl");
    std::string line;
    while (std::getline(journal, line)) {
        const Engine::Json record = Engine::Json::parse(line);
        if (record["sdk"] == "java" && record["call"] != "FindClass" && record["call"] != "OnCallback") {
            const std::string member = record["args"]["member"].get<std::string>();
            if (std::find(expected.begin(), expected.end(), member) != expected.end()) {
                inOrder.push_back(member);
            }
        }
    }
    EXPECT_EQ(inOrder, expected);
}
