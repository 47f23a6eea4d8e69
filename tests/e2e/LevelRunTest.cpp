#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "InProcessRun.h"
#include "JournalSupport.h"
#include "RunnerSupport.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/ScriptedPlayer.h"
#include "engine/core/Json.h"
#include "engine/player/Player.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "sdk/journal/Journal.h"

namespace {

using E2E::AnalyticsEvents;
using E2E::Named;
using E2E::StoredInventory;

RunResult PlayOneLevel(const TempFolder& data) {
    return RunCreamline({"run", "--seed", "1", "--levels", "1", "--frames", "20000", "--assets", Assets(),
                         "--data-dir", data.str()});
}

}  // namespace

// A fresh install plays the tutorial level from the first press to its end, wins it with stars, and is
// then at the next level; the same seed plays the same level again.
TEST(LevelRun, AFreshInstallPlaysAndWinsTheFirstLevelTheSameWayEachTime) {
    TempFolder first, second;
    const RunResult run = PlayOneLevel(first);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto ended = LinesStartingWith(run.output, "level ended: ");
    ASSERT_EQ(ended.size(), 1u) << run.output;
    EXPECT_EQ(ended[0].rfind("index 0, TutorialLevel, win, stars ", 0), 0u) << ended[0];
    EXPECT_EQ(ended[0].find("stars 0,"), std::string::npos) << ended[0];
    // The careful player's chunks are scored good, not only the level's minimum stars.
    EXPECT_EQ(ended[0].find("chunks good 0 "), std::string::npos) << ended[0];
    EXPECT_NE(run.output.find("levels ended: 1"), std::string::npos);

    const auto events = AnalyticsEvents(first.path() / "journal.jsonl");
    const auto starts = Named(events, "level_start");
    const auto finishes = Named(events, "level_finish");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "win");
    EXPECT_GE(finishes[0]["stars"].get<int>(), 1);
    EXPECT_EQ(finishes[0]["level_number"], 1);
    size_t startAt = 0, finishAt = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        startAt = events[i]["event"] == "level_start" ? i : startAt;
        finishAt = events[i]["event"] == "level_finish" ? i : finishAt;
    }
    EXPECT_LT(startAt, finishAt);
    EXPECT_EQ(StoredInventory(first.path())["CurrentLevelIndex"], 1);

    const RunResult again = PlayOneLevel(second);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(LinesStartingWith(again.output, "level ended: "), ended);
}

TEST(LevelRun, TheIdlePlayerNeverStartsTheLevel) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--seed", "1", "--levels", "1", "--frames", "900", "--player", "idle",
                                        "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(LinesStartingWith(run.output, "level ended: ").empty()) << run.output;
    EXPECT_TRUE(LinesStartingWith(run.output, "level: pressed to start").empty());
    EXPECT_NE(run.output.find("levels ended: 0"), std::string::npos);
    const RunResult bad = RunCreamline({"run", "--player", "clever"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("--player"), std::string::npos) << bad.output;
}

// What one level played in this process left behind.
struct InProcessLevel {
    std::string output;
    MetagameRoomContext::GameplaySessionResult roomResult = MetagameRoomContext::GameplaySessionResult::None;
    int32_t levelIndex = -1;
    std::vector<Engine::Json> finishes;
    // The continues counted for the level when the play stopped.
    int32_t continues = 0;
};

// The game booted in this process as the runner boots it, past the tutorial, so that obstacles come; the
// level is entered through the room manager and played by the reckless player until it ends and the
// metagame room is entered again.
// With videos watched the reckless player never lets go, so it cannot tap the jar at the finish: that play
// stops once two fatal hits were continued and the level has run on for ten more seconds.
void PlayARecklessLevel(Creamline::VideoAnswer videos, InProcessLevel& played) {
    TempFolder data;
    {
        // A player past the tutorial, who answered the consent popup.
        const RunResult boot = RunCreamline({"run", "--seed", "2", "--levels", "1", "--frames", "20000", "--assets",
                                             Assets(), "--data-dir", data.str()});
        ASSERT_EQ(boot.exitCode, 0) << boot.output;
        ASSERT_EQ(StoredInventory(data.path())["CurrentLevelIndex"], 1);
    }
    std::ostringstream out;
    RunInProcess(data, 5, [&](Engine::Player& player) {
        Creamline::GameAccount account(out);
        Creamline::ScriptedPlayer reckless(Creamline::ConsentAnswer::Accept, Creamline::LevelPlayer::Reckless, videos,
                                           out);
        const auto rooms = [] { return Env::Instance() ? Env::Instance()->Rooms() : nullptr; };
        ASSERT_TRUE(player.RunUntil([&] { return rooms() && rooms()->MetagameRoom(); }, 2000)) << out.str();
        ASSERT_TRUE(rooms()->SwitchToRoom<GameplayRoom>(true, std::make_shared<GameplayRoomContext>(), {}));
        const auto continued = [&out] {
            return LinesStartingWith(out.str(), "level failed box: continue for a video").size();
        };
        const bool watching = videos == Creamline::VideoAnswer::Watch;
        ASSERT_TRUE(player.RunUntil(
            [&] {
                account.Poll();
                reckless.Poll(false);
                return account.levelsEnded() >= 1 || (watching && continued() >= 2);
            },
            20000))
            << out.str();
        if (watching) {
            player.RunUntil(
                [&] {
                    account.Poll();
                    reckless.Poll(false);
                    return false;
                },
                600);
        } else {
            ASSERT_TRUE(player.RunUntil([&] { return rooms()->MetagameRoom() != nullptr; }, 2000)) << out.str();
            ASSERT_TRUE(rooms()->MetagameRoom()->Context());
            played.roomResult = rooms()->MetagameRoom()->Context()->GameplayResult();
        }
        played.levelIndex = Env::Instance()->Inventory()->CurrentLevelIndex();
        played.continues = Env::continues;
    });
    played.output = out.str();
    played.finishes = Named(AnalyticsEvents(data.path() / "inprocess" / "journal.jsonl"), "level_finish");
}

// With videos declined a fatal hit ends the level: the level is lost, the index is kept, and the metagame
// room is entered with Failed.
TEST(LevelRun, TheRecklessPlayerLosesALevelWithObstaclesAndKeepsItsIndex) {
    InProcessLevel played;
    PlayARecklessLevel(Creamline::VideoAnswer::Decline, played);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(played.roomResult, MetagameRoomContext::GameplaySessionResult::Failed);
    EXPECT_EQ(played.levelIndex, 1);
    EXPECT_FALSE(LinesStartingWith(played.output, "level failed box: no, thanks").empty()) << played.output;
    const auto ended = LinesStartingWith(played.output, "level ended: ");
    ASSERT_EQ(ended.size(), 1u) << played.output;
    EXPECT_EQ(ended[0].rfind("index 1, CommonLevel, lose, stars 0", 0), 0u) << ended[0];
    ASSERT_EQ(played.finishes.size(), 1u);
    EXPECT_EQ(played.finishes[0]["result"], "lose");
    EXPECT_EQ(played.finishes[0]["stars"], 0);
    EXPECT_EQ(played.finishes[0]["continue"], 0);
}

// With videos watched every fatal hit is continued for a rewarded video: the box closes, play goes on, each
// continue is counted for the level's finish, and the level is neither lost nor left.
TEST(LevelRun, TheRecklessPlayerWatchingVideosContinuesAfterEachFatalHit) {
    InProcessLevel played;
    PlayARecklessLevel(Creamline::VideoAnswer::Watch, played);
    if (HasFatalFailure()) {
        return;
    }
    const auto continued = LinesStartingWith(played.output, "level failed box: continue for a video");
    EXPECT_GE(continued.size(), 2u) << played.output;
    EXPECT_GE(played.continues, static_cast<int32_t>(continued.size()) - 1) << played.output;
    EXPECT_TRUE(LinesStartingWith(played.output, "level failed box: no, thanks").empty()) << played.output;
    EXPECT_TRUE(LinesStartingWith(played.output, "level ended: ").empty()) << played.output;
    EXPECT_TRUE(played.finishes.empty()) << played.output;
    EXPECT_EQ(played.levelIndex, 1);
}
