#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "InProcessRun.h"
#include "JournalSupport.h"
#include "RunnerSupport.h"
#include "app/creamline/EconomyPlayer.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/LotteryPlayer.h"
#include "app/creamline/RewardBoxesPlayer.h"
#include "app/creamline/ScriptedPlayer.h"
#include "engine/player/Player.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"

namespace {

using E2E::AnalyticsEvents;
using E2E::Named;

// The game booted in this process as the runner boots it, past the tutorial; the levels at the given
// indices are entered through the room manager one after another and played by the automatic player, who
// watches videos, until each has ended and the sweet shop is entered again. The road after each won level
// offers what it offers, and the runner's players answer it.
struct OffersRun {
    std::string output;
    std::vector<Engine::Json> events;
    int32_t coinsAtStart = 0;
    int32_t coinsAtEnd = 0;
};

void PlayLevels(const std::vector<int32_t>& indices, OffersRun& played) {
    TempFolder data;
    {
        const RunResult boot = RunCreamline({"run", "--seed", "3", "--levels", "1", "--frames", "20000", "--assets",
                                             Assets(), "--data-dir", data.str()});
        ASSERT_EQ(boot.exitCode, 0) << boot.output;
    }
    std::ostringstream out;
    RunInProcess(data, 7, [&](Engine::Player& player) {
        Creamline::GameAccount account(out);
        const auto videos = Creamline::VideoAnswer::Watch;
        Creamline::ScriptedPlayer scripted(Creamline::ConsentAnswer::Accept, Creamline::LevelPlayer::Auto, videos, out);
        Creamline::RewardBoxesPlayer rewards(videos, out);
        Creamline::LotteryPlayer lottery(videos, out);
        Creamline::EconomyPlayer economy(videos, out);
        const auto rooms = [] { return Env::Instance() ? Env::Instance()->Rooms() : nullptr; };
        const auto poll = [&] {
            account.Poll();
            scripted.Poll(false);
            rewards.Poll();
            lottery.Poll();
            economy.Poll();
        };
        ASSERT_TRUE(player.RunUntil([&] { return rooms() && rooms()->MetagameRoom(); }, 2000)) << out.str();
        played.coinsAtStart = Env::Instance()->Inventory()->Bucks();
        for (const int32_t index : indices) {
            ASSERT_TRUE(player.RunUntil(
                [&] {
                    poll();
                    return rooms()->MetagameRoom() && !rooms()->IsSwitching();
                },
                2000))
                << out.str();
            Env::Instance()->Inventory()->SetCurrentLevelIndex(index);
            const int ended = account.levelsEnded();
            ASSERT_TRUE(rooms()->SwitchToRoom<GameplayRoom>(true, std::make_shared<GameplayRoomContext>(), {}));
            ASSERT_TRUE(player.RunUntil(
                [&] {
                    poll();
                    return account.levelsEnded() > ended && rooms()->MetagameRoom() && !rooms()->IsSwitching();
                },
                30000))
                << out.str();
        }
        played.coinsAtEnd = Env::Instance()->Inventory()->Bucks();
    });
    played.output = out.str();
    played.events = AnalyticsEvents(data.path() / "inprocess" / "journal.jsonl");
}

// Level index 1 offers the first single chest, free; index 3 offers the card lottery, whose first card is
// free and pays coins and whose further cards come for videos. Every card and the chest are in the account
// and in the journal's "open_lootbox" events, and each level completes once its offer has closed.
TEST(OffersRun, TheRoadAfterAWonLevelOffersTheChestAndTheLotteryAndThePlayerTakesThem) {
    OffersRun played;
    PlayLevels({1, 3}, played);
    if (HasFatalFailure()) {
        return;
    }
    const auto lootboxes = Named(played.events, "open_lootbox");
    ASSERT_FALSE(lootboxes.empty()) << played.output;
    EXPECT_EQ(lootboxes.front()["lootbox_id"], "single") << played.output;
    EXPECT_EQ(lootboxes.front()["lootbox_count"], 1);
    EXPECT_EQ(LinesStartingWith(played.output, "single chest: opened free").size(), 1u) << played.output;
    EXPECT_EQ(LinesStartingWith(played.output, "single chest opened: ").size(), 1u) << played.output;

    std::vector<Engine::Json> cards;
    for (const Engine::Json& box : lootboxes) {
        if (box["lootbox_id"] == "lottery") {
            cards.push_back(box);
        }
    }
    ASSERT_FALSE(cards.empty()) << played.output;
    EXPECT_EQ(cards.front()["lootbox_count"], 1);
    EXPECT_EQ(cards.front()["reward"].get<std::string>().rfind("soft_", 0), 0u) << "the free card pays coins";
    EXPECT_EQ(LinesStartingWith(played.output, "lottery card ").size(), cards.size()) << played.output;
    EXPECT_GT(LinesStartingWith(played.output, "lottery: video for another card").size(), 0u) << played.output;

    const auto finishes = Named(played.events, "level_finish");
    ASSERT_EQ(finishes.size(), 2u) << played.output;
    EXPECT_EQ(finishes[0]["result"], "win");
    EXPECT_EQ(finishes[1]["result"], "win");

    // The coins held at the end are the coins at the start and what the currency events add up to.
    int64_t changes = 0;
    for (const Engine::Json& change : Named(played.events, "soft_currency")) {
        changes += change["value"].get<int64_t>();
    }
    EXPECT_EQ(played.coinsAtEnd, played.coinsAtStart + changes) << played.output;
}

}  // namespace
