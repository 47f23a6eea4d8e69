#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "app/creamline/ExitCodes.h"
#include "engine/core/Json.h"

namespace {

std::string Scenario(const std::string& name) {
    return Assets() + "/Scenarios/" + name;
}

std::vector<Engine::Json> Records(const TempFolder& data) {
    std::vector<Engine::Json> records;
    for (const std::string& line : LastRunJournal(data.path())) {
        records.push_back(Engine::Json::parse(line));
    }
    return records;
}

// The position of the first record at or after `from` that matches, or the end.
template <class Match>
size_t Find(const std::vector<Engine::Json>& records, size_t from, Match match) {
    for (size_t i = from; i < records.size(); ++i) {
        if (match(records[i])) {
            return i;
        }
    }
    return records.size();
}

bool Is(const Engine::Json& record, const char* sdk, const char* call) {
    return record["sdk"] == sdk && record["call"] == call;
}

Engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Engine::Json::parse(in, nullptr, false);
}

// In the level the app goes to the background for 30 s and comes back: the analytics session pauses and
// sends the events it buffered, the activity reports that it is hidden, then the session resumes and the
// activity reports that it is shown again, with no frame of play between away and back.
TEST(Scenario, GoingToTheBackgroundAndBackShowsTheReportsThePauseAndTheFlush) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--seed", "2", "--frames", "3000", "--clock", "2026-03-01T09:30:00Z",
                                        "--scenario", Scenario("background-and-back.json"), "--assets", Assets(),
                                        "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: background for 30 s at frame "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: back in the foreground at frame "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: stop at frame 360\n"), std::string::npos) << run.output;

    const std::vector<Engine::Json> records = Records(data);
    const size_t room = Find(records, 0, [](const Engine::Json& r) {
        return Is(r, "runner", "RoomEntered") && r["args"]["room"] == "GameplayRoom";
    });
    ASSERT_LT(room, records.size());
    const auto visibility = [](const char* visible) {
        return [visible](const Engine::Json& r) {
            return r["sdk"] == "java" && r["call"] == "OnCallback" && r["args"]["arguments"] == visible;
        };
    };
    const auto call = [](const char* name) {
        return [name](const Engine::Json& r) { return Is(r, "product_analytics", name); };
    };
    const size_t pause = Find(records, room, call("PauseSession"));
    const size_t flush = Find(records, pause, call("OnEventsSent"));
    const size_t hidden = Find(records, pause, visibility("false"));
    const size_t resume = Find(records, pause, call("ResumeSession"));
    const size_t shown = Find(records, resume, visibility("true"));
    ASSERT_LT(pause, records.size()) << "no pause of the analytics session";
    ASSERT_LT(flush, resume) << "the buffered events are not sent while the app is away";
    ASSERT_LT(hidden, resume) << "no report that the activity is hidden";
    ASSERT_LT(shown, records.size()) << "no report that the activity is shown again";
    EXPECT_LE(records[shown]["frame"].get<int>() - records[pause]["frame"].get<int>(), 2);
    // Nothing of the game is paused for good: the level goes on after it.
    EXPECT_NE(run.output.find("level: pressed to start"), std::string::npos) << run.output;
}

// No network has an ad: every load fails, nothing is shown, and the game goes on through its level.
TEST(Scenario, WithNoAdFillTheGameGoesOnWithoutAds) {
    TempFolder data;
    const std::filesystem::path summaryFile = data.path() / "summary.json";
    const RunResult run = RunCreamline({"run", "--seed", "5", "--levels", "1", "--frames", "20000", "--scenario",
                                        Scenario("no-ad-fill.json"), "--summary", summaryFile.string(), "--assets",
                                        Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: ad fill interstitial nofill at frame 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level ended: "), std::string::npos) << run.output;

    const std::vector<Engine::Json> records = Records(data);
    const auto count = [&records](const char* call) {
        return std::count_if(records.begin(), records.end(),
                             [call](const Engine::Json& r) { return Is(r, "mediation", call); });
    };
    EXPECT_GE(count("OnLoadFailed"), 3) << "each format's load fails";
    EXPECT_EQ(count("OnLoaded"), 0);
    EXPECT_EQ(count("ShowInterstitial") + count("ShowRewardedAd"), 0);
    for (const Engine::Json& r : records) {
        if (Is(r, "mediation", "OnLoadFailed")) {
            EXPECT_EQ(r["args"]["errorCode"], 204) << r.dump();
        }
    }
    const Engine::Json summary = ReadJson(summaryFile);
    EXPECT_EQ(summary["levelsEnded"], 1);
    EXPECT_FALSE(summary["adAnswers"].contains("OnLoaded")) << summary.dump(2);
    EXPECT_GE(summary["adAnswers"]["OnLoadFailed"].get<int>(), 3) << summary.dump(2);
}

// With --consent wait the popup stays until the scenario answers it; the tap and the stop follow.
TEST(Scenario, AScenarioAnswersTheConsentPopupAndStopsOnAnEvent) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--frames", "3000", "--consent", "wait", "--scenario",
                                        Scenario("answer-consent-late.json"), "--assets", Assets(), "--data-dir",
                                        data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: consent accepted at frame 300\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: tap (540, 1200) at frame "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: stop at frame "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("frames: 3000"), std::string::npos) << run.output;
}

// A tap on an object by name reaches its button as a person's finger would: the consent popup's accept
// button, left for the scenario by --consent wait, lets the game go on into its rooms.
TEST(Scenario, ATapOnAnObjectByNamePressesIt) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--frames", "3000", "--consent", "wait", "--scenario",
                                        Scenario("tap-accept.json"), "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: tap AcceptButton ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("room entered: GameplayRoom\nscenario: stop at frame "), std::string::npos) << run.output;

    // No such object: the account says so and the run goes on.
    const std::filesystem::path file = data.path() / "scenario.json";
    std::ofstream(file) << R"({"steps": [{"at": {"frame": 5}, "action": "tap", "object": "NoSuchThing"}]})";
    const RunResult missing = RunCreamline({"run", "--frames", "200", "--scenario", file.string(), "--assets", Assets(),
                                            "--data-dir", data.str()});
    EXPECT_EQ(missing.exitCode, 0) << missing.output;
    EXPECT_NE(missing.output.find("scenario: tap NoSuchThing at frame 5: no active object of that name"),
              std::string::npos)
        << missing.output;
}

TEST(Scenario, AScenarioThatIsNotOneIsRefusedWithItsStep) {
    TempFolder data;
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"[1]", "expected an object with an array \"steps\""},
        {"{\"steps\": [", "is not JSON"},
        {"{\"steps\": [{\"at\": {\"frame\": 1}, \"action\": \"fly\"}]}", "step 1 has an unknown action 'fly'"},
        {"{\"steps\": [{\"at\": {\"frame\": 1}, \"action\": \"stop\"}, {\"at\": {}, \"action\": \"stop\"}]}",
         "step 2 needs \"at\""},
        {"{\"steps\": [{\"at\": {\"frame\": 1}, \"action\": \"adFill\", \"format\": \"video\", \"fill\": \"fill\"}]}",
         "\"format\" must be interstitial, rewarded or banner"},
        {"{\"steps\": [{\"at\": {\"seconds\": -1}, \"action\": \"stop\"}]}", "\"seconds\" must be between"},
        {"{\"steps\": [{\"at\": {\"frame\": 1}, \"action\": \"tap\"}]}", "needs an \"object\" by name or a \"point\""},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = data.path() / "scenario.json";
        std::ofstream(file) << c.content;
        const RunResult run = RunCreamline({"run", "--scenario", file.string(), "--assets", Assets(), "--data-dir", data.str()});
        EXPECT_EQ(run.exitCode, Creamline::kExitData) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
