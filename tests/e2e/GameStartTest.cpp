#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "app/creamline/ExitCodes.h"
#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

RunResult Play(const TempFolder& data, int frames = 900) {
    return RunCreamline({"run", "--seed", "3", "--frames", std::to_string(frames), "--assets", Assets(),
                         "--data-dir", data.str()});
}

// The technical steps of the last run as the journal recorded them: step name and first-start flag.
std::vector<std::pair<std::string, bool>> TechnicalSteps(const TempFolder& data) {
    std::vector<std::pair<std::string, bool>> steps;
    for (const std::string& line : LastRunJournal(data.path())) {
        const Engine::Json record = Engine::Json::parse(line);
        if (record["sdk"] == "product_analytics" && record["call"] == "ReportEvent" &&
            record["args"]["event"] == "technical") {
            const auto& params = record["args"]["params"];
            steps.emplace_back(params["step_name"].get<std::string>(), params["first_start"].get<bool>());
        }
    }
    return steps;
}

// Every journal record of one stand-in in the last run, in order.
std::vector<Engine::Json> JournalOf(const TempFolder& data, const std::string& sdk) {
    std::vector<Engine::Json> records;
    for (const std::string& line : LastRunJournal(data.path())) {
        Engine::Json record = Engine::Json::parse(line);
        if (record["sdk"] == sdk) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

Engine::Json StoredInventory(const TempFolder& data) {
    Engine::SqlitePrefsStore store(data.path());
    return Engine::Json::parse(store.GetString("inventory", "null"));
}

}  // namespace

TEST(GameStart, AFreshInstallSendsTheFirstStartStepsAndPlaysTheTutorialWithoutReloading) {
    TempFolder data;
    const RunResult run = Play(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(TechnicalSteps(data),
              (std::vector<std::pair<std::string, bool>>{{"01_starter_awake_begin", true},
                                                         {"02_loader_screen_show", true},
                                                         {"03_env_created", true},
                                                         {"04_starter_initialized", true}}));
    EXPECT_EQ(LinesStartingWith(run.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "GameplayRoom"}));
    // The main scene is loaded once: the preload room hands over to the level without reloading it.
    EXPECT_EQ(LinesStartingWith(run.output, "scene loaded: Main").size(), 1u) << run.output;

    // The mediation SDK heard "no consent" before it started and the accepted answer after; ads then
    // loaded, and the attribution SDK started only once the answer was in.
    std::vector<bool> consents;
    size_t loaded = 0;
    for (const auto& record : JournalOf(data, "mediation")) {
        if (record["call"] == "SetHasUserConsent") {
            consents.push_back(record["args"]["hasUserConsent"].get<bool>());
        }
        loaded += record["call"] == "OnLoaded" ? 1 : 0;
    }
    EXPECT_EQ(consents, (std::vector<bool>{false, true}));
    EXPECT_GE(loaded, 1u);
    const auto attribution = JournalOf(data, "attribution");
    EXPECT_TRUE(std::any_of(attribution.begin(), attribution.end(),
                            [](const Engine::Json& record) { return record["call"] == "StartSdk"; }));

    const Engine::Json inventory = StoredInventory(data);
    ASSERT_TRUE(inventory.is_object()) << inventory.dump();
    EXPECT_EQ(inventory["CurrentLevelIndex"], 0);
    EXPECT_EQ(inventory["CurrentValve"], "v0");
}

TEST(GameStart, ALaterStartIsNoFirstStartAndAPlayerPastTheTutorialEntersTheSweetShop) {
    TempFolder data;
    ASSERT_EQ(Play(data).exitCode, 0);
    {
        Engine::Json inventory = StoredInventory(data);
        inventory["CurrentLevelIndex"] = 1;
        Engine::SqlitePrefsStore store(data.path());
        store.SetString("inventory", inventory.dump());
        ASSERT_TRUE(store.Save());
    }

    const RunResult second = Play(data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto steps = TechnicalSteps(data);
    ASSERT_EQ(steps.size(), 4u);
    for (const auto& [name, firstStart] : steps) {
        EXPECT_FALSE(firstStart) << name;
    }
    // From the sweet shop the player, with no coins for an upgrade, presses play.
    EXPECT_EQ(LinesStartingWith(second.output, "room entered: "),
              (std::vector<std::string>{"PreloadRoom", "MetagameRoom", "GameplayRoom"}));
    EXPECT_EQ(LinesStartingWith(second.output, "sweet shop: "), std::vector<std::string>{"play level index 1"});
    // The stored consent answer is used: nobody is asked again.
    EXPECT_TRUE(LinesStartingWith(second.output, "consent popup: ").empty()) << second.output;
}

TEST(GameStart, WithoutAnAnswerToTheConsentPopupTheGameStaysOnTheLoader) {
    TempFolder data;
    const RunResult run = RunCreamline(
        {"run", "--frames", "600", "--consent", "wait", "--assets", Assets(), "--data-dir", data.str()});
    // A run that never reaches a room says so in its exit status.
    ASSERT_EQ(run.exitCode, Creamline::kExitNoRoom) << run.output;
    EXPECT_NE(run.output.find("the game never entered a room"), std::string::npos) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "consent popup: "), std::vector<std::string>{"shown, left unanswered"});
    EXPECT_TRUE(LinesStartingWith(run.output, "room entered: ").empty()) << run.output;
    EXPECT_EQ(TechnicalSteps(data).size(), 4u);
}
