/*
 * Checks the social wrappers and the manager that chooses them. A call on a C++ object becomes a
 * recorded Java call with its arguments as text, the scripted service answers through a callback
 * on another thread, and Delivered collects what the game's handler received. Scripts therefore go
 * in before the call they affect, and WaitForCallbacks comes before the results are read. Some
 * calls are answered in C++ without asking Java, and those tests check the result at once.
 * Scripts, journal and active platform are shared static state, so repeated cases must account for
 * what an earlier pass left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "host/gpgs/GpgsManager.h"
#include "tests/host/GpgsTestSupport.h"

namespace GpgsTest {
namespace {

using Sdk::Java::Answer;
using Sdk::PlayGames::SignInAnswer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using GpgsManager = Gpgs::GpgsManager;

TEST_F(GpgsFixture, AStoreOtherThanGooglePlayGetsTheNoOpWrappersWhichAnswerAtOnceWithNothing) {
    // Building a manager directly lets the test pick the store, whereas Instance uses what the
    // build was made for.
    const GpgsManager amazon(Modules::Tessel::AndroidTarget::Amazon, std::make_shared<Settings>("id"));
    const auto dummySocial = std::dynamic_pointer_cast<Gpgs::SocialGpgsDummy>(amazon.socialGpgs);
    const auto dummyUser = std::dynamic_pointer_cast<Gpgs::LocalUserGpgsDummy>(amazon.localUserGpgs);
    ASSERT_NE(dummySocial, nullptr);
    ASSERT_NE(dummyUser, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<Gpgs::SavedGamesGpgsDummy>(amazon.savedGamesGpgs), nullptr);

    std::vector<std::string> answers;
    // All handlers append to one list on the calling thread. Nothing waits for callbacks below, so
    // a complete list in call order proves that each answer came before its call returned.
    const Engine::Action<bool> noteBool([&](bool v) { answers.push_back(v ? "true" : "false"); });
    const Engine::Action<Social::Array<Social::IScore>> noteScores(
        [&](const Social::Array<Social::IScore>& s) { answers.push_back(s ? "scores" : "null"); });
    dummySocial->ReportProgress("a", 100.0, noteBool);
    dummySocial->ReportScore(5, "b", noteBool);
    dummySocial->RequestPermission(Contracts::GooglePermission::Profile, noteBool);
    dummySocial->Authenticate(dummyUser, noteBool);
    // The result and its text are joined with a colon, so false with no text is noted as "false:"
    // and can be told from the one-argument form.
    dummySocial->Authenticate(dummyUser, Engine::Action<bool, std::string>([&](bool v, std::string text) {
                                  answers.push_back((v ? "true:" : "false:") + text);
                              }));
    dummySocial->LoadScores("b", noteScores);
    dummySocial->LoadScores("b", Contracts::LeaderboardType::Top, Social::TimeScope::Week, 10, noteScores);
    dummySocial->LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>>(
        [&](const Social::Array<Social::IAchievement>& a) { answers.push_back(a ? "list" : "null"); }));
    dummyUser->Authenticate(noteBool);
    dummyUser->LoadFriends(noteBool);
    // Ten calls above have a handler and give the ten answers below. This eleventh one has an
    // empty action, which must be skipped and not invoked.
    dummySocial->ReportScore(5, "b", Engine::Action<bool>());  // no callback, nothing to answer
    EXPECT_THAT(answers, ElementsAre("false", "false", "false", "false", "false:", "null", "null", "null",
                                     "false", "false"));

    EXPECT_EQ(dummySocial->localUser(), nullptr);
    EXPECT_EQ(dummySocial->CreateAchievement(), nullptr);
    EXPECT_EQ(dummySocial->CreateLeaderboard(), nullptr);
    EXPECT_FALSE(dummySocial->IsRequestedAuthCode());
    EXPECT_FALSE(dummySocial->HasPermission(Contracts::GooglePermission::GamesLite));
    EXPECT_EQ(dummySocial->GetServerAuthCode(), "");
    // Unlike scores and progress, a configuration given to the no-op wrapper is kept and can be
    // read back.
    const Contracts::LeaderboardConfiguration configuration{Contracts::LeaderboardType::Centered,
                                                            Social::TimeScope::Week, 7};
    dummySocial->SetLeaderboardConfiguration(configuration);
    EXPECT_EQ(dummySocial->LeaderboardConfiguration(), configuration);
    dummySocial->Activate();
    // The active platform is shared by all users of the class. Activating the no-op wrapper leaves
    // it unset, so a caller of Active has to expect null on such a store.
    EXPECT_EQ(Social::Social::Active(), nullptr);

    EXPECT_EQ(dummyUser->state(), Social::UserState::Offline);
    EXPECT_EQ(dummyUser->userName(), "");
    EXPECT_FALSE(dummyUser->authenticated());
    EXPECT_EQ(dummyUser->friends(), std::nullopt);
    // Nothing reached the Java side.
    EXPECT_THAT(PlayGamesService::Journal(), IsEmpty());
}

TEST_F(GpgsFixture, TheBuildsManagerHoldsTheRealWrappersButTheServiceIsUnavailableWithoutItsSettings) {
    const auto manager = GpgsManager::Instance();
    EXPECT_EQ(GpgsManager::Instance(), manager);
    EXPECT_NE(std::dynamic_pointer_cast<Gpgs::SocialGpgs>(GpgsManager::SocialGpgs()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Gpgs::LocalUserGpgs>(GpgsManager::LocalUserGpgs()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Gpgs::SavedGamesGpgs>(GpgsManager::SavedGamesGpgs()), nullptr);
    // The platform and the manager must hand out the same user object. With two objects, a sign-in
    // on one would not show on the other.
    EXPECT_EQ(GpgsManager::SocialGpgs()->localUser(), GpgsManager::LocalUserGpgs());
    // The build carries no settings asset: no web client id, and the service counts as unavailable.
    EXPECT_FALSE(GpgsManager::SocialGpgs()->IsRequestedAuthCode());
    // The type of the wrapper does not tell whether the service can be used. Real wrappers exist
    // here while availability is false, so callers need to ask this method.
    EXPECT_FALSE(GpgsManager::IsGpgsAvailable());
}

TEST_F(GpgsFixture, AnEmptyWebClientIdAsksForNoAuthCodeAndNeverCallsJavaForIt) {
    Make("");
    EXPECT_FALSE(social->IsRequestedAuthCode());
    // An empty id is turned into no id at all, and Activate then passes it to Java as null.
    EXPECT_EQ(social->webClientId(), std::nullopt);
    SignIn();
    // The user is signed in at this point, so the missing client id alone keeps the request from
    // reaching Java.
    EXPECT_EQ(social->GetServerAuthCode(), "");
    EXPECT_THAT(CallsOf("ZqSocialGPGSGetServerAuthCode"), IsEmpty());
    social->Activate();
    EXPECT_THAT(CallsOf("ZqSocialGPGSInit"), ElementsAre("null"));

    // Settings may be null, which counts as having no client id.
    const Gpgs::SocialGpgs withoutSettings(localUser, nullptr);
    EXPECT_FALSE(withoutSettings.IsRequestedAuthCode());
}

TEST_F(GpgsFixture, ActivationMakesThePlatformActiveAndSendsTheWebClientId) {
    const DebugLines debug;
    social->Activate();
    EXPECT_EQ(Social::Social::Active(), social);
    EXPECT_THAT(debug.Lines(), ElementsAre("Activate social for Android"));
    EXPECT_THAT(CallsOf("ZqSocialGPGSInit"), ElementsAre("\"web-client.apps.example.com\""));
    EXPECT_EQ(VirtualMachine::CallsOf("ZqSocialGPGSInit")[0].className,
              "com.vellumkit.ZqSocialGPGS.ZqSocialGPGS");
    EXPECT_TRUE(social->IsRequestedAuthCode());

    EXPECT_EQ(social->GetServerAuthCode(), "");  // the service has none before sign-in
    SignIn();
    PlayGamesService::ScriptServerAuthCode("4/0AX4XfWh");
    EXPECT_EQ(social->GetServerAuthCode(), "4/0AX4XfWh");
    // The stand-in's journal never shows the code itself.
    const auto records = PlayGamesService::CallsOf("GetServerAuthCode");
    // Both requests are journaled, the one before sign-in as well, so the record with the code is
    // at index 1. The fatal check stops the test before that index could run past the end.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].args["code"].dump().find("0AX4XfWh"), std::string::npos);
}

TEST_F(GpgsFixture, SignInReportsOnTheJavaThreadAndASuccessReadsThePlayer) {
    // Failure and cancellation both reach the game as a plain false. The word in the journal is
    // what tells them apart, so each case lists both.
    struct Case {
        SignInAnswer answer;
        bool result;
        const char* journaled;
    };
    for (const Case& c :
         {Case{SignInAnswer::Success, true, "success"}, Case{SignInAnswer::Failure, false, "failure"},
          Case{SignInAnswer::Cancel, false, "cancelled"}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The journal must start empty on each pass, because exactly one OnSignIn is expected
        // below. Make then builds a new user, so the success of the first case cannot make the
        // next one look signed in.
        PlayGamesService::Reset();
        Make("id");
        PlayGamesService::ScriptSignIn(c.answer);
        Delivered<bool> signIn;
        localUser->Authenticate(Engine::Action<bool>(signIn.Note()));
        VirtualMachine::WaitForCallbacks();
        EXPECT_THAT(signIn.values, ElementsAre(c.result));
        // The handler ran on a thread other than the main one. Game code that touches shared state
        // in it needs its own synchronisation.
        EXPECT_TRUE(signIn.offMainThread);
        EXPECT_EQ(localUser->authenticated(), c.result);
        EXPECT_EQ(localUser->userName(), c.result ? "Desktop Player" : "");
        EXPECT_EQ(localUser->id(), c.result ? "g01234567890" : "");
        // The player is fetched from Java only after a success. After a failure or a cancellation
        // the name and id simply stay empty.
        EXPECT_EQ(CallsOf("ZqLocalUserGPGSGetCurrentPlayerJSON").size(), c.result ? 1u : 0u);
        ASSERT_EQ(PlayGamesService::CallsOf("OnSignIn").size(), 1u);
        EXPECT_EQ(PlayGamesService::CallsOf("OnSignIn")[0].args["result"], c.journaled);
        EXPECT_EQ(VirtualMachine::CallsOf("ZqLocalUserGPGSAuthenticate")[0].className,
                  "com.vellumkit.ZqSocialGPGS.ZqLocalUserGPGS");
        // Clearing the machine drops the recorded calls, which keeps the counts per pass at 1 or
        // 0. Install has to follow so that the next pass finds the service in place.
        VirtualMachine::Reset();
        PlayGamesService::Install();
    }
}

TEST_F(GpgsFixture, ASignInTheServiceHoldsIsReportedWhenItEnds) {
    Sdk::PlayGames::Player player;
    player.id = "g42";
    player.displayName = "Ann";
    player.underage = true;
    // The player is scripted before the sign-in ends, since a success reads it right away.
    PlayGamesService::ScriptPlayer(player);
    PlayGamesService::ScriptSignIn(SignInAnswer::Later);
    Delivered<bool> signIn;
    localUser->Authenticate(Engine::Action<bool>(signIn.Note()));
    // Waiting returns although the sign-in is still open, because the service has not queued an
    // answer yet. The handler stays pending until FinishSignIn.
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(signIn.values, IsEmpty());
    EXPECT_EQ(PlayGamesService::PendingSignIns(), 1);

    PlayGamesService::FinishSignIn(SignInAnswer::Success);
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(signIn.values, ElementsAre(true));
    EXPECT_EQ(localUser->userName(), "Ann");
    EXPECT_EQ(localUser->id(), "g42");
    EXPECT_TRUE(localUser->underage());
    EXPECT_FALSE(localUser->isFriend());
    EXPECT_EQ(localUser->state(), Social::UserState::Online);
    EXPECT_FALSE(localUser->image());
}

TEST_F(GpgsFixture, APlayerTextThatDoesNotReadKeepsTheNameAndStillReportsTheSignIn) {
    const std::string path(Gpgs::LocalUserGpgs::kJavaClass);
    // The last text is valid JSON with a number where the name should be, and it is turned down
    // like the broken ones. Even null logs a warning here, while a null saved game is accepted
    // silently.
    for (const char* text : {"null", "{broken", "[1, 2]", R"({"displayName": 7})"}) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        // Only the answer about the player is replaced. The sign-in itself still succeeds, so the
        // handler must get true even though no name could be read.
        VirtualMachine::Script(path, "ZqLocalUserGPGSGetCurrentPlayerJSON", Answer::Returns(text));
        Delivered<bool> signIn;
        localUser->Authenticate(Engine::Action<bool>(signIn.Note()));
        VirtualMachine::WaitForCallbacks();
        EXPECT_THAT(signIn.values, ElementsAre(true));
        EXPECT_EQ(localUser->userName(), "");
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    }
}

TEST_F(GpgsFixture, TheLocalUserOffersNoFriendsNorAnErrorTextSignIn) {
    EXPECT_THROW((void)localUser->friends(), Engine::NotImplementedException);
    // The exception comes even with an empty action, so it does not depend on there being someone
    // to answer.
    EXPECT_THROW(localUser->LoadFriends(Engine::Action<bool>()), Engine::NotImplementedException);
    EXPECT_THROW(localUser->Authenticate(Engine::Action<bool, std::string>()),
                 Engine::NotImplementedException);
    // The platform's own forms answer at once without asking Java.
    Delivered<bool> answers;
    // Passing a real user to the platform does not sign it in. This form answers false at once,
    // and a sign-in has to go through localUser->Authenticate.
    social->Authenticate(localUser, Engine::Action<bool>(answers.Note()));
    social->LoadFriends(localUser, Engine::Action<bool>(answers.Note()));
    EXPECT_THAT(answers.values, ElementsAre(false, false));
    EXPECT_THAT(PlayGamesService::Journal(), IsEmpty());
}

TEST_F(GpgsFixture, OnlyACompleteProgressUnlocksAnAchievement) {
    // This is the only achievement the service knows, which is why unlocking ach_unknown later
    // reports false.
    PlayGamesService::AddAchievement({.id = "ach_first_cake", .name = "First cake"});
    SignIn();
    Delivered<bool> reports;
    // Anything short of 100 is not forwarded as partial progress: 99.9 gives false and no Java
    // call.
    social->ReportProgress("ach_first_cake", 99.9, Engine::Action<bool>(reports.Note()));
    EXPECT_THAT(reports.values, ElementsAre(false));  // at once, without Java
    EXPECT_THAT(CallsOf("ZqSocialGPGSUnlockAchievement"), IsEmpty());

    social->ReportProgress("ach_first_cake", 100.0, Engine::Action<bool>(reports.Note()));
    social->ReportProgress("ach_unknown", 100.0, Engine::Action<bool>(reports.Note()));
    VirtualMachine::WaitForCallbacks();
    // The first false is the partial report from above. The two unlocks then answer in the order
    // they were sent, true for the known id and false for the unknown one.
    EXPECT_THAT(reports.values, ElementsAre(false, true, false));
    EXPECT_THAT(
        CallsOf("ZqSocialGPGSUnlockAchievement"),
        ElementsAre("\"ach_first_cake\", <IVellumkitCallback>", "\"ach_unknown\", <IVellumkitCallback>"));
    // State 0 means unlocked here, as it is read after the unlock succeeded.
    EXPECT_EQ(PlayGamesService::Achievements()[0].state, 0);
}

TEST_F(GpgsFixture, ScoresGoAsLongsAndTimeScopesOutsideTodayAndWeekLoadAllTime) {
    PlayGamesService::AddLeaderboard("board_levels");
    SignIn();
    Delivered<bool> submitted;
    // The score exceeds 2147483647, so it would be damaged if it passed through a 32-bit int. The
    // L in the recorded text shows that Java received a long.
    social->ReportScore(1234567890123, "board_levels", Engine::Action<bool>(submitted.Note()));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(submitted.values, ElementsAre(true));
    EXPECT_THAT(CallsOf("ZqSocialGPGSSubmitScore"),
                ElementsAre("1234567890123L, \"board_levels\", <IVellumkitCallback>"));

    const Engine::Action<Social::Array<Social::IScore>> ignore([](const Social::Array<Social::IScore>&) {});
    // 0, 1 and 2 pass through unchanged, while 5 and -1 both become 2, the all-time span. The
    // casts produce values a caller could only reach by mistake or from stored data.
    for (int32_t scope : {0, 1, 2, 5, -1}) {
        social->LoadScores("board_levels", Contracts::LeaderboardType::Top,
                           static_cast<Social::TimeScope>(scope), 10, ignore);
    }
    VirtualMachine::WaitForCallbacks();
    const auto calls = CallsOf("ZqSocialGPGSLoadScores");
    // The count is fatal because the loop below indexes the five expected spans by call number.
    ASSERT_EQ(calls.size(), 5u);
    const std::vector<std::string> spans = {"0", "1", "2", "2", "2"};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i], "\"board_levels\", 2, " + spans[i] + ", 10, <IVellumkitCallback>");
    }

    // The short form takes the configured values; without a callback nothing is asked.
    social->SetLeaderboardConfiguration({Contracts::LeaderboardType::Centered, Social::TimeScope::Week, 3});
    social->LoadScores("board_levels", ignore);
    social->LoadScores("board_levels", Engine::Action<Social::Array<Social::IScore>>());
    // Centered goes out as 1 where Top went out as 2, followed by 1 for the week and the
    // configured 3 as the row count.
    EXPECT_EQ(CallsOf("ZqSocialGPGSLoadScores").back(), "\"board_levels\", 1, 1, 3, <IVellumkitCallback>");
    // Five calls came from the loop and one from the short form. The load with an empty action
    // added none.
    EXPECT_EQ(CallsOf("ZqSocialGPGSLoadScores").size(), 6u);
}

TEST_F(GpgsFixture, ScoreAnswersBecomeScoresOfTheRequestedBoard) {
    const std::string path(Sdk::PlayGames::kSocialClass);
    struct Case {
        const char* answer;
        Contracts::LeaderboardType type;
        std::optional<size_t> count;  // none: the callback gets none
    };
    // An empty answer gives no array, while every other answer that yields no scores gives an
    // array of size 0. The expected shape depends on the type: CurrentPlayer reads a single object
    // and the others a list, so {"score":1} counts as 1 score for neither Top nor Centered.
    const Case cases[] = {
        {"", Contracts::LeaderboardType::Top, std::nullopt},
        {"[]", Contracts::LeaderboardType::Top, 0},
        {"null", Contracts::LeaderboardType::Top, 0},
        {R"([{"score":9,"rank":1},{"score":5,"rank":2}])", Contracts::LeaderboardType::Centered, 2},
        {R"({"score":7,"rank":3,"playerId":"g1","displayScore":"7"})",
         Contracts::LeaderboardType::CurrentPlayer, 1},
        {"null", Contracts::LeaderboardType::CurrentPlayer, 0},
        {"{not json", Contracts::LeaderboardType::Top, 0},
        {R"({"score":1})", Contracts::LeaderboardType::Top, 0},
        {R"([{"score":"many"}])", Contracts::LeaderboardType::Top, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The 4 is the zero-based position of the callback among the arguments: board, type, span,
        // count, callback.
        VirtualMachine::Script(path, "ZqSocialGPGSLoadScores", Answer::CallsBack(4, {std::string(c.answer)}));
        Delivered<Social::Array<Social::IScore>> loaded;
        social->LoadScores("board", c.type, Social::TimeScope::AllTime, 5,
                           Engine::Action<Social::Array<Social::IScore>>(loaded.Note()));
        VirtualMachine::WaitForCallbacks();
        // Whatever the answer looks like, the handler is called exactly once, so a game can end
        // its waiting state there.
        ASSERT_EQ(loaded.values.size(), 1u);
        const auto& scores = loaded.values[0];
        ASSERT_EQ(scores.has_value(), c.count.has_value());
        if (scores) {
            EXPECT_EQ(scores->size(), *c.count);
            for (const auto& score : *scores) {
                // The answers contain no board id. Each score takes it from the request that was
                // made.
                EXPECT_EQ(score->leaderboardID(), "board");
            }
        }
    }
}

TEST_F(GpgsFixture, AchievementAnswersInOrderAndAnEmptyListGivesNone) {
    const std::string path(Sdk::PlayGames::kSocialClass);
    struct Case {
        const char* answer;
        std::vector<std::string> ids;
        bool none;
    };
    // Ids b and a must come back in that order, so the list is not sorted. An empty list becomes
    // none here, unlike the scores, where [] gives an empty array, so callers have to handle the
    // two differently.
    const Case cases[] = {
        {R"([{"id":"b","state":1},{"id":"a","state":0}])", {"b", "a"}, false},
        {"[]", {}, true},
        {"", {}, true},
        {"null", {}, true},
        {"{\"id\":\"x\"}", {}, true},
        {"[{\"id\":", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // One script serves both requests below, since achievements and their descriptions are
        // read from the same Java method. The callback is at position 0.
        VirtualMachine::Script(path, "ZqSocialGPGSLoadAchievements",
                               Answer::CallsBack(0, {std::string(c.answer)}));
        Delivered<Social::Array<Social::IAchievement>> achievements;
        Delivered<Social::Array<Social::IAchievementDescription>> descriptions;
        social->LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>>(achievements.Note()));
        social->LoadAchievementDescriptions(
            Engine::Action<Social::Array<Social::IAchievementDescription>>(descriptions.Note()));
        VirtualMachine::WaitForCallbacks();
        ASSERT_EQ(achievements.values.size(), 1u);
        ASSERT_EQ(descriptions.values.size(), 1u);
        EXPECT_EQ(!achievements.values[0], c.none);
        EXPECT_EQ(!descriptions.values[0], c.none);
        if (!c.none) {
            std::vector<std::string> ids;
            for (const auto& a : *achievements.values[0]) {
                ids.push_back(a->id());
                // Each achievement carries the platform that loaded it.
                EXPECT_EQ(std::dynamic_pointer_cast<Gpgs::AchievementGpgs>(a)->socialGpgs, social);
            }
            EXPECT_EQ(ids, c.ids);
            EXPECT_EQ((*descriptions.values[0])[0]->id(), c.ids[0]);
        }
    }
    // The earlier cases have already made calls, so the count is taken before and compared after.
    // Without a handler the load must not reach Java.
    const size_t asked = CallsOf("ZqSocialGPGSLoadAchievements").size();
    social->LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>>());
    EXPECT_EQ(CallsOf("ZqSocialGPGSLoadAchievements").size(), asked);
}

TEST_F(GpgsFixture, PermissionsAreAskedByTheirNumbers) {
    PlayGamesService::ScriptPermissionsOnSignIn({Sdk::PlayGames::Permission::Profile});
    SignIn();
    EXPECT_TRUE(social->HasPermission(Contracts::GooglePermission::Profile));
    EXPECT_FALSE(social->HasPermission(Contracts::GooglePermission::DriveAppFolder));
    Delivered<bool> granted;
    social->RequestPermission(Contracts::GooglePermission::DriveAppFolder,
                              Engine::Action<bool>(granted.Note()));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(granted.values, ElementsAre(true));
    EXPECT_TRUE(social->HasPermission(Contracts::GooglePermission::DriveAppFolder));
    // Profile is 0 and DriveAppFolder is 1. The three questions are the three HasPermission calls
    // so far, which shows that requesting a permission does not ask whether it is held, and that a
    // grant is not remembered in C++ but asked again.
    EXPECT_THAT(CallsOf("ZqSocialGPGSHasPermission"), ElementsAre("0", "1", "1"));
    EXPECT_THAT(CallsOf("ZqSocialGPGSRequestPermission"), ElementsAre("1, <IVellumkitCallback>"));

    // Signing out takes effect before the call returns, so the user and the permission are checked
    // without a wait.
    social->SignOut();
    EXPECT_FALSE(localUser->authenticated());
    EXPECT_FALSE(social->HasPermission(Contracts::GooglePermission::Profile));
    // Both screens are still requested from Java after the sign-out. The wrapper does not check
    // for a signed-in user first.
    social->ShowAchievementsUI();
    social->ShowLeaderboardUI();
    EXPECT_EQ(CallsOf("ZqSocialGPGSShowAchievementsUI").size(), 1u);
    EXPECT_EQ(CallsOf("ZqSocialGPGSShowLeaderboardUI").size(), 1u);
}

}  // namespace
}  // namespace GpgsTest
