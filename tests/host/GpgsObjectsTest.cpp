/*
 * Checks how achievements, scores, leaderboards and user profiles are built from native records,
 * and how they load and report through the social platform. The first tests need no service: they
 * fill records by hand or parse them from JSON, and pass a null platform. The later ones use a
 * fixture with a Play Games service that the tests stock with boards and scores. There, calls are
 * answered on the Java thread, so a test signs in, makes its calls and then waits for the
 * callbacks before it looks at what was delivered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "host/gpgs/GpgsObjects.h"
#include "host/gpgs/NativeRecords.h"
#include "sdk/java/JavaProxy.h"
#include "tests/host/GpgsTestSupport.h"

namespace GpgsTest {
namespace {

using Gpgs::AchievementState;
using Gpgs::AchievementType;
using Sdk::PlayGames::ScoreEntry;
using ::testing::ElementsAre;

// Holds the Java thread until released, so that a test sees the state between a call and its report.
class JavaThreadGate final : public Sdk::Java::JavaProxy {
public:
    JavaThreadGate() : JavaProxy("com.example.Gate") {}

    // Blocks whichever thread delivers the call, whatever the method name. The predicate lets a
    // call pass at once if Open came first, and sends it back to sleep after a spurious wake-up.
    void Invoke(std::string_view, const Sdk::Java::JavaArguments&) override {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return open_; });
    }
    void Open() {
        {
            // Setting the flag under the lock keeps the waiter from missing it between its check
            // and its sleep.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        wake_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    // Nothing sets this back, so a gate holds the thread once and then stays open.
    bool open_ = false;
};

// For incremental achievements the percentage comes from the steps, 3 of 10 giving 30.0, and a
// total of zero or less gives 0.0 instead of a division. For the others it is 100.0 when unlocked
// and 0.0 otherwise. Completion depends on the state alone: the unlocked row with 5 of -1 steps is
// completed at 0.0 percent.
TEST(GpgsAchievement, ProgressCompletionAndVisibilityFollowTheNativeRecord) {
    struct Case {
        AchievementType type;
        AchievementState state;
        int32_t current;
        int32_t total;
        double percent;
        bool completed;
        bool hidden;
    };
    const Case cases[] = {
        {AchievementType::Incremental, AchievementState::Revealed, 3, 10, 30.0, false, false},
        {AchievementType::Incremental, AchievementState::Revealed, 3, 0, 0.0, false, false},
        {AchievementType::Incremental, AchievementState::Unlocked, 5, -1, 0.0, true, false},
        {AchievementType::Standart, AchievementState::Revealed, 0, 0, 0.0, false, false},
        {AchievementType::Standart, AchievementState::Hidden, 0, 0, 0.0, false, true},
        {AchievementType::Standart, AchievementState::Unlocked, 0, 0, 100.0, true, false},
    };
    for (const Case& c : cases) {
        Gpgs::NativeAchievement native;
        native.id = "ach";
        native.name = "Title";
        native.description = "Text";
        native.xpValue = 0x100000005;  // the points keep the low 32 bits
        native.type = c.type;
        native.state = c.state;
        native.currentSteps = c.current;
        native.totalSteps = c.total;
        // One day in milliseconds, which puts the date at 2 January 1970 UTC.
        native.lastUpdatedTimestamp = 86'400'000;
        const Gpgs::AchievementGpgs achievement(native, nullptr);
        EXPECT_DOUBLE_EQ(achievement.percentCompleted(), c.percent);
        EXPECT_EQ(achievement.completed(), c.completed);
        EXPECT_EQ(achievement.hidden(), c.hidden);
        EXPECT_EQ(achievement.IsIncremental(), c.type == AchievementType::Incremental);
        EXPECT_EQ(achievement.title(), "Title");
        EXPECT_EQ(achievement.achievedDescription(), "Text");
        // The native record has a single description, which serves for both texts.
        EXPECT_EQ(achievement.unachievedDescription(), "Text");
        EXPECT_EQ(achievement.points(), 5);
        EXPECT_EQ(achievement.lastReportedDate(), Engine::DateTime(1970, 1, 2, Engine::DateTimeKind::Utc));
        EXPECT_FALSE(achievement.image());
    }
}

TEST(GpgsAchievement, OnlyAStandardAchievementWithAPlatformReports) {
    Gpgs::NativeAchievement incremental;
    incremental.type = AchievementType::Incremental;
    // This one has no platform either, yet it throws rather than reporting false, so the type
    // decides first.
    Gpgs::AchievementGpgs steps(incremental, nullptr);
    EXPECT_THROW(steps.ReportProgress(Engine::Action<bool>()), Engine::NotImplementedException);

    const DebugLines debug;
    std::vector<bool> reports;
    Gpgs::AchievementGpgs alone(nullptr);
    alone.ReportProgress(Engine::Action<bool>([&](bool v) { reports.push_back(v); }));
    // An empty action is allowed: the debug line is still written but nobody is called. That is
    // why three lines stand against two reports.
    alone.ReportProgress(Engine::Action<bool>());
    Gpgs::ScoreGpgs score("board", {}, nullptr);
    score.ReportScore(Engine::Action<bool>([&](bool v) { reports.push_back(v); }));
    EXPECT_THAT(reports, ElementsAre(false, false));
    EXPECT_THAT(debug.Lines(),
                ElementsAre("Can't report progress for achievement!",
                            "Can't report progress for achievement!", "Can't report score!!!"));
}

TEST(GpgsScore, TheNativeScoreGivesValueDateTextPlayerAndANarrowedRank) {
    Gpgs::NativeScore native;
    // Too large for 32 bits, so the value has to keep its full width, while the rank below is cut
    // to its low 32 bits: 0x100000003 becomes 3.
    native.score = 1'234'567'890'123;
    // Zero is a real time, the epoch, and not a sign that the date is missing.
    native.timestampMillis = 0;
    native.displayScore = "1,234,567,890,123";
    native.playerId = "g7";
    native.rank = 0x100000003;
    const Gpgs::ScoreGpgs score("board_x", native, nullptr);
    EXPECT_EQ(score.leaderboardID(), "board_x");
    EXPECT_EQ(score.value(), 1'234'567'890'123);
    EXPECT_EQ(score.date(), Engine::DateTime(1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(score.date().Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(score.formattedValue(), "1,234,567,890,123");
    EXPECT_EQ(score.userID(), "g7");
    EXPECT_EQ(score.rank(), 3);
}

TEST(GpgsNativeRecords, DebugTextsNameEveryField) {
    Gpgs::NativeAchievement a;
    a.id = "ach_1";
    a.name = "First";
    a.description = "Pipe once";
    a.xpValue = 50;
    a.state = AchievementState::Hidden;
    a.type = AchievementType::Incremental;
    a.lastUpdatedTimestamp = 1700000000000;
    a.currentSteps = 2;
    a.totalSteps = 5;
    a.revealedImageUri = "r://1";
    a.unlockedImageUri = "u://1";
    EXPECT_EQ(a.ToString(),
              "LNativeAchievement] id=ach_1, name=First, description=Pipe once, xpValue=50, state=Hidden, "
              "type=Incremental, lastUpdatedTimestamp=1700000000000, steps=2/5, revealedImageUri=r://1, "
              "unlockedImageUri=u://1.");
    // A state outside the enumeration is printed as its number, so the text can still be made for
    // a value the code doesn't know.
    a.state = static_cast<AchievementState>(7);
    EXPECT_NE(a.ToString().find("state=7, type=Incremental"), std::string::npos);

    // Filled by position, so the order of the record's members matters here: score, timestamp,
    // display text, player, rank.
    const Gpgs::NativeScore s{42, 1000, "42", "g1", 3};
    EXPECT_EQ(s.ToString(),
              "[NativeScore] score=42, timestampMillis=1000, displayScore=42, playerId=g1, rank=3.");

    const Gpgs::NativeUserProfile p{"g1", "ann", "Ann", "Chef", "i://", "h://"};
    EXPECT_EQ(p.ToString(),
              "[NativeUserProfile] id = g1, name = ann, displayName = Ann, title = Chef, "
              "iconImageUri = i://, hiResImageUri = h://.");
    const Gpgs::UserProfileGpgs profile(p);
    // The user name is the display name "Ann", not the record's name "ann".
    EXPECT_EQ(profile.userName(), "Ann");
    EXPECT_EQ(profile.id(), "g1");
}

TEST(GpgsNativeRecords, WireRecordsKeepDefaultsForMissingMembersAndRefuseWrongKinds) {
    // Shows what the reader accepts: an enumeration by name or by number, 5.0 for a whole number,
    // null for a text, which then stays empty, and an unknown member, which is ignored.
    const auto achievement = Gpgs::ReadNativeAchievement(Gpgs::ParseJson(
        R"({"id":"a","state":"Revealed","type":1,"totalSteps":10,"xpValue":5.0,"description":null,"extra":[1]})"));
    ASSERT_TRUE(achievement);
    EXPECT_EQ(achievement->id, "a");
    EXPECT_EQ(achievement->state, AchievementState::Revealed);
    EXPECT_EQ(achievement->type, AchievementType::Incremental);
    EXPECT_EQ(achievement->totalSteps, 10);
    EXPECT_EQ(achievement->xpValue, 5);
    EXPECT_EQ(achievement->description, "");
    EXPECT_EQ(achievement->currentSteps, 0);
    // A JSON null is no error but gives no record, unlike the array further down, which throws.
    EXPECT_FALSE(Gpgs::ReadNativeScore(Gpgs::ParseJson("null")));

    // All of these are well-formed JSON, so it is the reader's own checks that are tested.
    // 3000000000 is above the 32-bit limit of 2147483647, 1.5 is not whole, and "Gone" is no known
    // state.
    for (const char* bad : {R"({"currentSteps":3000000000})", R"({"id":5})", R"({"xpValue":1.5})",
                            R"({"state":"Gone"})", R"([1])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)Gpgs::ReadNativeAchievement(Gpgs::ParseJson(bad)), Engine::FormatException);
    }
    // Broken JSON already fails in the parser, with the same exception type.
    EXPECT_THROW((void)Gpgs::ParseJson("{"), Engine::FormatException);
}

// Starts each test with a signed-in player and three rows on "board_levels". The player's 500 goes
// between 900 and 100, which gives rank 2.
class GpgsLeaderboard : public GpgsFixture {
protected:
    void SetUp() override {
        GpgsFixture::SetUp();
        PlayGamesService::AddLeaderboard("board_levels");
        PlayGamesService::AddScore("board_levels", ScoreEntry{"g_other", 900, 0});
        PlayGamesService::AddScore("board_levels", ScoreEntry{"g_third", 100, 0});
        SignIn();
        Delivered<bool> submitted;
        social->ReportScore(500, "board_levels", Engine::Action<bool>(submitted.Note()));
        // The score must be on the board before a test loads it, and the callback must have run
        // before the local it writes to goes out of scope.
        VirtualMachine::WaitForCallbacks();
    }

    // The rows in SetUp have timestamp 0, so the board asks for all time; a scope such as Today
    // leaves old scores out.
    std::shared_ptr<Gpgs::LeaderboardGpgs> Board(Contracts::LeaderboardType type) {
        auto board = std::make_shared<Gpgs::LeaderboardGpgs>(type, Social::TimeScope::AllTime, social);
        board->SetId("board_levels");
        return board;
    }
};

TEST_F(GpgsLeaderboard, ANewBoardHasTheDefaultsAndNoUserScopeOrRange) {
    const Gpgs::LeaderboardGpgs board(social);
    EXPECT_EQ(board.title(), "Default");
    EXPECT_EQ(board.maxRange(), 25u);
    EXPECT_EQ(board.LeaderboardType(), Contracts::LeaderboardType::CurrentPlayer);
    EXPECT_EQ(board.timeScope(), Social::TimeScope::AllTime);
    EXPECT_FALSE(board.loading());
    EXPECT_FALSE(board.scores());
    EXPECT_THROW((void)board.userScope(), Engine::NotImplementedException);
    EXPECT_THROW((void)board.range(), Engine::NotImplementedException);
    // The setters need a board that isn't const. They throw just as the getters do.
    Gpgs::LeaderboardGpgs writable(social);
    EXPECT_THROW(writable.SetUserScope(Social::UserScope::Global), Engine::NotImplementedException);
    EXPECT_THROW(writable.SetRange({1, 10}), Engine::NotImplementedException);
    EXPECT_THROW(writable.SetUserFilter({"g1"}), Engine::NotImplementedException);

    // The configuration is stored in the platform and shapes the board that CreateLeaderboard
    // makes afterwards.
    social->SetLeaderboardConfiguration({Contracts::LeaderboardType::Top, Social::TimeScope::Week, 9});
    // CreateLeaderboard hands out a more general pointer, so the cast also checks that the board
    // is of the expected class.
    const auto made = std::dynamic_pointer_cast<Gpgs::LeaderboardGpgs>(social->CreateLeaderboard());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->LeaderboardType(), Contracts::LeaderboardType::Top);
    EXPECT_EQ(made->timeScope(), Social::TimeScope::Week);
    EXPECT_EQ(made->socialGpgs, social);
}

TEST_F(GpgsLeaderboard, ATopBoardLoadsItsRowsThenThePlayersOwnScoreAndIsLoadingUntilBoth) {
    const auto board = Board(Contracts::LeaderboardType::Top);
    // Hold the Java thread so that the loading state can be seen before the reports arrive.
    const auto gate = std::make_shared<JavaThreadGate>();
    // Posted before the load, so the Java thread is held when the load's calls arrive and can't
    // answer them yet.
    VirtualMachine::PostProxyCall(gate, "hold", {});
    Delivered<bool> loaded;
    social->LoadScores(board, Engine::Action<bool>(loaded.Note()));
    // The checks up to Open must not leave the test early, or the Java thread would stay held.
    // EXPECT goes on after a failure, where ASSERT would return.
    EXPECT_TRUE(board->loading());
    EXPECT_TRUE(social->GetLoading(board));
    gate->Open();
    VirtualMachine::WaitForCallbacks();

    // Two loads run, but the caller hears once, after both.
    EXPECT_THAT(loaded.values, ElementsAre(true));
    EXPECT_FALSE(board->loading());
    const auto scores = board->scores();
    ASSERT_TRUE(scores);
    std::vector<std::string> rows;
    for (const auto& score : *scores) {
        // Written as player:value#rank, so one comparison covers content and order.
        rows.push_back(score->userID() + ":" + std::to_string(score->value()) + "#" +
                       std::to_string(score->rank()));
    }
    EXPECT_THAT(rows, ElementsAre("g_other:900#1", "g01234567890:500#2", "g_third:100#3"));
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->rank(), 2);
    // Rows first, then the player's own score, both with row count -1.
    EXPECT_THAT(CallsOf("ZqSocialGPGSLoadScores"),
                ElementsAre("\"board_levels\", 2, 2, -1, <IVellumkitCallback>",
                            "\"board_levels\", 0, 2, -1, <IVellumkitCallback>"));
}

// For this type the first load already brings the player's own row, so no second call follows. The
// row is found in the scores, and localUserScore stays empty.
TEST_F(GpgsLeaderboard, ACurrentPlayerBoardReportsAfterOneLoadAndAnEmptyAnswerIsFalse) {
    const auto mine = Board(Contracts::LeaderboardType::CurrentPlayer);
    Delivered<bool> loaded;
    mine->LoadScores(Engine::Action<bool>(loaded.Note()));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(loaded.values, ElementsAre(true));
    EXPECT_EQ(CallsOf("ZqSocialGPGSLoadScores").size(), 1u);
    // The first row is the player's 500, although the board's best score is 900.
    EXPECT_EQ((*mine->scores())[0]->value(), 500);
    EXPECT_FALSE(mine->localUserScore());

    // An unknown board answers with nothing; so does a board without the player's score.
    const auto unknown = Board(Contracts::LeaderboardType::Top);
    unknown->SetId("board_missing");
    // The same collector is used again, so its list grows: the true from the first load stays in
    // front of the two false reports.
    unknown->LoadScores(Engine::Action<bool>(loaded.Note()));
    PlayGamesService::AddLeaderboard("board_empty");
    const auto empty = Board(Contracts::LeaderboardType::CurrentPlayer);
    empty->SetId("board_empty");
    empty->LoadLocalUserScore(Engine::Action<bool>(loaded.Note()));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(loaded.values, ElementsAre(true, false, false));
    EXPECT_FALSE(unknown->loading());
    EXPECT_FALSE(empty->loading());
}

TEST_F(GpgsLeaderboard, ABoardWithoutAPlatformReportsFalse) {
    const DebugLines debug;
    const auto board = std::make_shared<Gpgs::LeaderboardGpgs>(nullptr);
    Delivered<bool> loaded;
    // With no platform the answer comes during the call itself, so there is no wait for callbacks.
    board->LoadScores(Engine::Action<bool>(loaded.Note()));
    board->LoadLocalUserScore(Engine::Action<bool>(loaded.Note()));
    EXPECT_THAT(loaded.values, ElementsAre(false, false));
    EXPECT_THAT(debug.Lines(),
                ElementsAre("Error: can't load scores!", "Error: can't load local user scores!"));
}

TEST_F(GpgsLeaderboard, AScoreAndAnAchievementReportThroughTheirPlatform) {
    // The service has to know the achievement before progress on it is reported.
    PlayGamesService::AddAchievement({.id = "ach_a"});
    const auto achievement = social->CreateAchievement();
    achievement->SetId("ach_a");
    achievement->SetPercentCompleted(100.0);
    Delivered<bool> reports;
    achievement->ReportProgress(Engine::Action<bool>(reports.Note()));

    Gpgs::NativeScore native;
    native.score = 1000;
    Gpgs::ScoreGpgs score("board_levels", native, social);
    score.ReportScore(Engine::Action<bool>(reports.Note()));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(reports.values, ElementsAre(true, true));
    // The service's list is not sorted best first: 1000 beats the 900 and the 100, yet it stands
    // at index 2. It also beats the player's earlier 500, so it is kept.
    EXPECT_EQ(PlayGamesService::Scores("board_levels")[2].score, 1000);
}

TEST_F(GpgsFixture, TheServiceRanksBestFirstPagesAroundThePlayerAndKeepsThePeriod) {
    const Engine::DateTime now(2026, 12, 28, 12, 0, 0, Engine::DateTimeKind::Utc);
    // The clock stands still for the whole test, so the ages given to the scores can't drift over
    // the edge of a period. The time is captured by value, as the source is kept beyond this
    // statement.
    Engine::Clock::SetSource([now] { return now; });
    const int64_t nowMillis = now.ToUnixTimeMilliseconds();
    const int64_t day = 24LL * 60 * 60 * 1000;
    PlayGamesService::AddLeaderboard("board");
    // Player gN scores N times 100. The first eight scores are N seconds old: g8 has 800 points
    // from 11:59:52 on the same day.
    for (int i = 1; i <= 10; ++i) {
        // g10 scored best but two days ago, g9 five days ago.
        const int64_t age = i == 10 ? 2 * day : i == 9 ? 5 * day : i * 1000;
        PlayGamesService::AddScore("board", ScoreEntry{"g" + std::to_string(i), 100 * i, nowMillis - age});
    }
    SignIn();
    Delivered<bool> submitted;
    social->ReportScore(550, "board", Engine::Action<bool>(submitted.Note()));
    social->ReportScore(120, "board", Engine::Action<bool>(submitted.Note()));  // not better: kept 550
    VirtualMachine::WaitForCallbacks();
    // The lower score is reported as true as well: the report tells that the submission went
    // through, not that the score was kept.
    EXPECT_THAT(submitted.values, ElementsAre(true, true));

    // Uses a new collector for each load, so at(0) is that load's answer; it throws if none came.
    // The rows are shown as player#rank.
    const auto page = [&](Contracts::LeaderboardType type, Social::TimeScope scope, int32_t rows) {
        Delivered<Social::Array<Social::IScore>> loaded;
        social->LoadScores("board", type, scope, rows,
                           Engine::Action<Social::Array<Social::IScore>>(loaded.Note()));
        VirtualMachine::WaitForCallbacks();
        std::vector<std::string> shown;
        for (const auto& score : loaded.values.at(0).value()) {
            shown.push_back(score->userID() + "#" + std::to_string(score->rank()));
        }
        return shown;
    };
    using Type = Contracts::LeaderboardType;
    EXPECT_THAT(page(Type::Top, Social::TimeScope::AllTime, 2), ElementsAre("g10#1", "g9#2"));
    // Three rows around the player: five scores from 1000 down to 600 beat 550, so the player is
    // sixth, with g6 above and g5 below.
    EXPECT_THAT(page(Type::Centered, Social::TimeScope::AllTime, 3),
                ElementsAre("g6#5", "g01234567890#6", "g5#7"));
    EXPECT_THAT(page(Type::CurrentPlayer, Social::TimeScope::AllTime, 1), ElementsAre("g01234567890#6"));
    // A row count of -1 sets no limit, so the ten players and the signed-in one are all returned.
    EXPECT_EQ(page(Type::Top, Social::TimeScope::AllTime, -1).size(), 11u);
    // 28 December 2026 is a Monday, and both scores date from the calendar week before. They still
    // count, so the period reaches back a number of days from now rather than to the start of the
    // week.
    EXPECT_THAT(page(Type::Top, Social::TimeScope::Week, 2), ElementsAre("g10#1", "g9#2"));
    // Ranks are counted within the period: g8 is third of all time but first today, since g10 and
    // g9 drop out.
    EXPECT_THAT(page(Type::Top, Social::TimeScope::Today, 2), ElementsAre("g8#1", "g7#2"));
    // The source is shared by the whole process, so the fixed time must not stay in place for
    // later tests.
    Engine::Clock::SetSource({});
}

}  // namespace
}  // namespace GpgsTest
