/*
 * Drives the saved games wrapper against a scripted Java side and a cloud save kept in memory. A
 * test signs in, sets or loads values, and then compares the recorded Java calls, the cloud text,
 * the event values and the debug lines. Answers from the service come back on another thread, so
 * checks that depend on them follow VirtualMachine::WaitForCallbacks. Calling
 * OnJsonGameProgressLoaded directly runs the same load path on the calling thread and needs no
 * wait. Conversions, conflicts, failed loads, concurrent use and the no-op variant are covered in
 * turn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/host/GpgsTestSupport.h"

namespace GpgsTest {
namespace {

using Sdk::PlayGames::Failing;
using Sdk::PlayGames::SignInAnswer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GpgsSavedGames : public GpgsFixture {
protected:
    // Signs in and initialises the saved games, with the events noted.
    void Ready() {
        // Signing in has to come first. Initialize for a signed-out user starts a sign-in of its
        // own and registers the callbacks only in the retry after it succeeds, so the state
        // checked below would not be ready yet.
        SignIn();
        savedGames->Initialize();
        savedGames->OnProgressLoad().Add(Engine::Action<bool>(loads.Note()));
        savedGames->OnProgressSaved().Add(Engine::Action<bool>(saves.Note()));
        // A fatal assertion returns from Ready alone, and the test that called it carries on with
        // its next statement.
        ASSERT_TRUE(savedGames->IsAuthenticated());
    }

    // Holds one entry for each save sent to Java, in call order. An entry is the recorded argument
    // text, with quotes around the string and no escaping inside it, so {"b":2} appears as
    // "{"b":2}".
    std::vector<std::string> SavedTexts() { return CallsOf("ZqSavedGamesGPGSSaveGameProgress"); }

    Delivered<bool> loads;
    Delivered<bool> saves;
};

TEST_F(GpgsSavedGames, InitializingWhenSignedInRegistersTheCallbacksOnce) {
    SignIn();
    const DebugLines debug;
    savedGames->Initialize();
    // The repeated call must leave no trace: the single debug line, the single Init and the single
    // SetCallbacks expected below all belong to the first one.
    savedGames->Initialize();
    EXPECT_THAT(debug.Lines(), ElementsAre("SavedGamesGpgs initialized."));
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSInit"), ElementsAre(""));
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSSetCallbacks"),
                ElementsAre("<IVellumkitCallback>, <IVellumkitCallback>"));
    EXPECT_EQ(VirtualMachine::CallsOf("ZqSavedGamesGPGSInit")[0].className,
              "com.vellumkit.ZqSocialGPGS.ZqSavedGamesGPGS");
    EXPECT_TRUE(savedGames->IsAuthenticated());
}

TEST_F(GpgsSavedGames, InitializingBeforeSignInSignsInAndTriesAgainOnlyOnSuccess) {
    const DebugLines debug;
    PlayGamesService::ScriptSignIn(SignInAnswer::Cancel);
    savedGames->Initialize();
    VirtualMachine::WaitForCallbacks();
    // The one Init comes from the attempt made before sign-in. A cancelled sign-in starts no
    // second attempt, so the count stays at 1 and no callbacks are registered.
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSInit").size(), 1u);
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSSetCallbacks"), IsEmpty());
    EXPECT_FALSE(savedGames->IsAuthenticated());

    PlayGamesService::ScriptSignIn(SignInAnswer::Success);
    savedGames->Initialize();
    VirtualMachine::WaitForCallbacks();
    // The total includes the cancelled round: one Init from there, one from this Initialize before
    // the user is signed in, and the retry, giving 3.
    EXPECT_EQ(CallsOf("ZqSavedGamesGPGSInit").size(), 3u);  // once more after the successful sign-in
    EXPECT_EQ(CallsOf("ZqSavedGamesGPGSSetCallbacks").size(), 1u);
    EXPECT_THAT(debug.Lines(),
                ElementsAre("Try authenticate for initialize SavedGamesGpgs",
                            "Try authenticate for initialize SavedGamesGpgs", "SavedGamesGpgs initialized."));
    EXPECT_TRUE(savedGames->IsAuthenticated());
}

TEST_F(GpgsSavedGames, WithoutBothPermissionsNothingGoesToTheCloud) {
    // One of the two required permissions is left out here. The Java side is asked for 1, which is
    // held, and then for 2, which is not. The eight questions expected at the end are four such
    // pairs, matching IsAuthenticated, the saving SetInt, the load and the delete.
    PlayGamesService::ScriptPermissionsOnSignIn(
        {Sdk::PlayGames::Permission::Profile, Sdk::PlayGames::Permission::DriveAppFolder});
    SignIn();
    savedGames->Initialize();
    EXPECT_FALSE(savedGames->IsAuthenticated());
    savedGames->SetInt("level", 3, true);
    savedGames->LoadGameProgress();
    savedGames->DeleteGameProgress();
    EXPECT_THAT(SavedTexts(), IsEmpty());
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSLoadGameProgress"), IsEmpty());
    EXPECT_THAT(CallsOf("ZqSavedGamesGPGSDeleteGameProgress"), IsEmpty());
    // Asked in order, and only while the previous one holds.
    EXPECT_THAT(CallsOf("ZqSocialGPGSHasPermission"), ElementsAre("1", "2", "1", "2", "1", "2", "1", "2"));
    EXPECT_EQ(savedGames->GetInt("level", 0), 3);  // local values still work
}

TEST_F(GpgsSavedGames, BeforeSignInASaveSendsNothingAndReportsNothing) {
    savedGames->OnProgressSaved().Add(Engine::Action<bool>(saves.Note()));
    // Both ways to save are tried, the flag on the setter and the explicit Save. Neither raises
    // the saved event, so a game waiting for a false here would wait forever.
    savedGames->SetString("name", "Ann", true);
    savedGames->Save();
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(SavedTexts(), IsEmpty());
    EXPECT_THAT(saves.values, IsEmpty());
    EXPECT_THAT(CallsOf("ZqSocialGPGSHasPermission"), IsEmpty());  // not initialised: nothing asked
}

TEST_F(GpgsSavedGames, ValuesComeBackTypedLocallyAndAfterACloudRoundTrip) {
    Ready();
    const Engine::DateTime when(2026, 12, 28, 9, 30, 15, 250, Engine::DateTimeKind::Utc);
    savedGames->SetInt("coins", 5, false);
    savedGames->SetFloat("speed", 0.1f, false);
    savedGames->SetDouble("ratio", 2.5, false);
    savedGames->SetBool("sound", true, false);
    savedGames->SetDateTime("last", when, false);
    savedGames->SetString("name", "Ann", false);
    // Only this last setter passes true, so seven changes travel in a single save.
    savedGames->SetString("none", std::nullopt, true);
    VirtualMachine::WaitForCallbacks();
    ASSERT_EQ(SavedTexts().size(), 1u);
    // Parsed values are compared, so spacing does not matter but numbers do. The float must be
    // written as 0.1: widened to double it would be about 0.10000000149 and compare unequal. The
    // 250 milliseconds become the seven digits .2500000.
    EXPECT_EQ(Engine::Json::parse(*PlayGamesService::CloudSave()),
              Engine::Json::parse(R"({"coins":5,"speed":0.1,"ratio":2.5,"sound":true,)"
                                  R"("last":"2026-12-28T09:30:15.2500000Z","name":"Ann","none":null})"));
    EXPECT_THAT(saves.values, ElementsAre(true));

    // The first pass reads the values as they were set, the second after they were replaced by the
    // parsed cloud text. Running the same checks twice proves that a date, which travels as a JSON
    // string, still reads as a date and still refuses to become a number.
    for (bool fromCloud : {false, true}) {
        SCOPED_TRACE(fromCloud ? "after a load" : "local");
        if (fromCloud) {
            savedGames->LoadGameProgress();
            VirtualMachine::WaitForCallbacks();
            EXPECT_THAT(loads.values, ElementsAre(true));
            EXPECT_TRUE(savedGames->IsLoaded());
        }
        EXPECT_EQ(savedGames->GetInt("coins", 0), 5);
        EXPECT_FLOAT_EQ(savedGames->GetFloat("coins", 0.0f), 5.0f);
        EXPECT_EQ(savedGames->GetString("coins", std::nullopt), "5");
        EXPECT_FLOAT_EQ(savedGames->GetFloat("speed", 0.0f), 0.1f);
        EXPECT_EQ(savedGames->GetString("speed", std::nullopt), "0.1");
        EXPECT_EQ(savedGames->GetInt("ratio", 0), 2);  // halves round to even
        EXPECT_TRUE(savedGames->GetBool("sound", false));
        EXPECT_EQ(savedGames->GetInt("sound", 9), 1);
        EXPECT_EQ(savedGames->GetString("sound", std::nullopt), "True");
        EXPECT_EQ(savedGames->GetDateTime("last", {}), when);
        // A mismatch ends in one of two ways. Between a date and a number the getter throws, while
        // for a plain text or a null it returns the caller's default, as the checks on name and
        // none show.
        EXPECT_THROW((void)savedGames->GetFloat("last", 0.0f), Engine::InvalidCastException);
        EXPECT_THROW((void)savedGames->GetDateTime("coins", {}), Engine::InvalidCastException);
        EXPECT_EQ(savedGames->GetString("name", std::nullopt), "Ann");
        EXPECT_EQ(savedGames->GetInt("name", 7), 7);  // a text is no number
        EXPECT_EQ(savedGames->GetString("none", "fallback"), "fallback");
        EXPECT_EQ(savedGames->GetDouble("missing", 1.5), 1.5);
        EXPECT_TRUE(savedGames->HasKey("none"));
        EXPECT_FALSE(savedGames->HasKey("missing"));
    }
}

TEST_F(GpgsSavedGames, NumbersOutsideTheAskedRangeDoNotConvert) {
    Ready();
    PlayGamesService::WriteSaveFromAnotherDevice(R"({"big":3000000000,"huge":1e300,"list":[1,2],"ok":-7})");
    savedGames->LoadGameProgress();
    VirtualMachine::WaitForCallbacks();
    // 3000000000 is above the int32 maximum of 2147483647, so the getter throws instead of
    // wrapping. A float behaves differently: 1e300 exceeds its range and comes back as infinity. A
    // list does not throw either and gives the default.
    EXPECT_THROW((void)savedGames->GetInt("big", 0), Engine::InvalidCastException);
    EXPECT_EQ(savedGames->GetDouble("big", 0.0), 3e9);
    EXPECT_EQ(savedGames->GetFloat("huge", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(savedGames->GetInt("list", 4), 4);
    EXPECT_EQ(savedGames->GetString("list", "x"), "x");
    EXPECT_EQ(savedGames->GetInt("ok", 0), -7);
    // A value the save holds but no getter reads is written back as it came.
    savedGames->Save();
    EXPECT_EQ(Engine::Json::parse(PlayGamesService::CloudSave().value_or("{}")),
              Engine::Json::parse(R"({"big":3000000000,"huge":1e300,"list":[1,2],"ok":-7})"));
}

TEST_F(GpgsSavedGames, DeletingSavesOnlyWhenSomethingWasThere) {
    Ready();
    savedGames->DeleteKey("absent");
    savedGames->DeleteAll();
    EXPECT_THAT(SavedTexts(), IsEmpty());
    savedGames->SetInt("a", 1, false);
    savedGames->SetInt("b", 2, false);
    savedGames->DeleteKey("a");
    // DeleteKey has no save flag and saves by itself. The two earlier setters passed false, so
    // this is the first text sent, and it already lacks a.
    EXPECT_THAT(SavedTexts(), ElementsAre(R"("{"b":2}")"));
    savedGames->DeleteAll();
    EXPECT_EQ(SavedTexts().size(), 2u);
    EXPECT_FALSE(savedGames->HasKey("b"));
    savedGames->DeleteGameProgress();
    EXPECT_EQ(CallsOf("ZqSavedGamesGPGSDeleteGameProgress").size(), 1u);
    EXPECT_EQ(PlayGamesService::CloudSave(), std::nullopt);
}

TEST_F(GpgsSavedGames, ASaveThatConflictsLoadsTheCloudCopyWhichReplacesTheLocalValues) {
    Ready();
    const DebugLines debug;
    // The cloud now holds a copy this device has not read, so the next save is refused. The
    // refusal reports false to the save handlers and starts a load by itself, whose result then
    // overwrites the local 5 with 40.
    PlayGamesService::WriteSaveFromAnotherDevice(R"({"coins":40,"level":9})");
    savedGames->SetInt("coins", 5, true);
    VirtualMachine::WaitForCallbacks();

    EXPECT_THAT(saves.values, ElementsAre(false));
    EXPECT_THAT(loads.values, ElementsAre(true));
    EXPECT_EQ(CallsOf("ZqSavedGamesGPGSLoadGameProgress").size(), 1u);
    EXPECT_EQ(savedGames->GetInt("coins", 0), 40);
    EXPECT_EQ(savedGames->GetInt("level", 0), 9);
    EXPECT_TRUE(savedGames->IsLoaded());
    EXPECT_EQ(PlayGamesService::CallsOf("SaveGame")[0].args["conflict"], true);
    EXPECT_THAT(debug.Lines(), ElementsAre("Save GameProgress {\"coins\":5}",
                                           "Gpgs: game progress saved False", "Load GameProgress",
                                           "Gpgs: json game progress loaded {\"coins\":40,\"level\":9}"));

    // Having read the cloud copy, this device saves over it.
    savedGames->SetInt("coins", 41, true);
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(saves.values, ElementsAre(false, true));
    // Level is still 9 although this device never set it, because the load took over the whole
    // cloud copy and the new save writes all of it back.
    EXPECT_EQ(*PlayGamesService::CloudSave(), R"({"coins":41,"level":9})");
}

TEST_F(GpgsSavedGames, AFailedSaveWhoseReloadBringsNothingKeepsTheLocalValues) {
    Ready();
    savedGames->SetInt("coins", 5, true);
    savedGames->LoadGameProgress();
    VirtualMachine::WaitForCallbacks();
    // The first round trip has to succeed so that IsLoaded is true. Otherwise the later check that
    // a failed reload clears it would prove nothing.
    ASSERT_TRUE(savedGames->IsLoaded());

    PlayGamesService::ScriptFailure(Failing::SaveGame);
    // Both calls must fail, since a failed save triggers a reload and a working one would replace
    // the local 6 with the cloud's 5.
    PlayGamesService::ScriptFailure(Failing::LoadGame);
    savedGames->SetInt("coins", 6, true);
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(saves.values, ElementsAre(true, false));
    EXPECT_THAT(loads.values, ElementsAre(true, false));
    EXPECT_FALSE(savedGames->IsLoaded());
    EXPECT_EQ(savedGames->GetInt("coins", 0), 6);
}

TEST_F(GpgsSavedGames, AnEmptyOrUnreadableLoadKeepsTheLocalValuesAndReportsFalse) {
    Ready();
    savedGames->SetInt("coins", 5, false);
    for (const char* text : {"", "null", "{broken", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        loads.values.clear();
        savedGames->OnJsonGameProgressLoaded(std::string(text));
        EXPECT_THAT(loads.values, ElementsAre(false));
        EXPECT_FALSE(savedGames->IsLoaded());
        EXPECT_EQ(savedGames->GetInt("coins", 0), 5);
        // An empty text and a JSON null count as having no save and stay silent. The other three,
        // broken JSON or a value that is not an object, log one warning each.
        const bool explained = std::string(text) != "" && std::string(text) != "null";
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), explained ? 1u : 0u);
    }
    loads.values.clear();
    savedGames->OnJsonGameProgressLoaded(std::nullopt);
    EXPECT_THAT(loads.values, ElementsAre(false));
}

TEST_F(GpgsSavedGames, LoadHandlersRunBeforeTheSaveCountsAsLoaded) {
    Ready();
    std::vector<bool> loadedDuringHandler;
    savedGames->OnProgressLoad().Add(
        Engine::Action<bool>([&](bool) { loadedDuringHandler.push_back(savedGames->IsLoaded()); }));
    // The handler runs inside this call, so its note is there at once. Code in a load handler must
    // rely on its bool argument, because IsLoaded turns true only after the handlers return.
    savedGames->OnJsonGameProgressLoaded(std::string(R"({"a":1})"));
    EXPECT_THAT(loadedDuringHandler, ElementsAre(false));
    EXPECT_TRUE(savedGames->IsLoaded());
}

TEST_F(GpgsSavedGames, TheGameMayUseTheValuesWhileLoadsArriveOnTheJavaThread) {
    Ready();
    PlayGamesService::WriteSaveFromAnotherDevice(R"({"coins":40})");
    std::atomic<bool> done = false;
    std::thread java([&] {
        for (int i = 0; i < 200; ++i) {
            savedGames->OnJsonGameProgressLoaded(std::string(R"({"coins":)") + std::to_string(i) + "}");
        }
        done = true;
    });
    int reads = 0;
    // The loop runs until the writer has finished and at least 200 reads were made, so a fast
    // writer cannot cut the reading short.
    while (!done || reads < 200) {
        savedGames->SetInt("mine", reads, false);
        const int32_t coins = savedGames->GetInt("coins", -1);
        // The value is -1 until the first load lands and 0 to 199 afterwards.
        EXPECT_TRUE(coins == -1 || (coins >= 0 && coins < 200)) << coins;
        (void)savedGames->ToJson();
        ++reads;
    }
    java.join();
    // After the join no load can follow, and the last one carried 199. Setting mine does not touch
    // coins.
    EXPECT_EQ(savedGames->GetInt("coins", -1), 199);
}

TEST(GpgsSavedGamesDummy, KeepsNothingAndRaisesNothing) {
    Gpgs::SavedGamesGpgsDummy dummy;
    int raised = 0;
    dummy.OnProgressLoad().Add(Engine::Action<bool>([&](bool) { ++raised; }));
    dummy.SetInt("a", 5, true);
    dummy.Save();
    dummy.LoadGameProgress();
    EXPECT_FALSE(dummy.HasKey("a"));
    // The caller's default is ignored: 9 is passed and 0 comes back. The real wrapper would return
    // the 9 for a missing key.
    EXPECT_EQ(dummy.GetInt("a", 9), 0);
    EXPECT_EQ(dummy.GetFloat("a", 9.0f), 0.0f);
    EXPECT_FALSE(dummy.GetBool("a", true));
    EXPECT_EQ(dummy.GetDateTime("a", Engine::DateTime(2020, 1, 1)), Engine::DateTime());
    EXPECT_EQ(dummy.GetString("a", "x"), std::nullopt);
    EXPECT_FALSE(dummy.IsAuthenticated());
    EXPECT_FALSE(dummy.IsLoaded());
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace GpgsTest
