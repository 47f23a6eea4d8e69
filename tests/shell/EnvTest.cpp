/*
 * Tests the process-wide Env: its creation, its soft and hard restart, the analytics events it
 * sends, and the dispatcher that carries work from other threads into the frame. Tests make the
 * Env with CreateEnv, act on it, then compare the recorded events or stored preferences with
 * literals. Level events depend on order, because a start stores its context under the "analytics"
 * key and a finish, a second start or the next Env creation uses it up. The hard restart is
 * checked against the journal of a simulated Java virtual machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EnvTestSupport.h"
#include "engine/EngineRegistration.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"
#include "shell/content/ContentManager.h"
#include "shell/env/EngineDispatcher.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/RoomManager.h"
#include "shell/rooms/SceneManager.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"

namespace {

using Engine::Json;
using EnvTest::ToJson;

class EnvCompositionTest : public EnvTest::EnvFixture {};

TEST_F(EnvCompositionTest, CreateBuildsTheManagersOnceAndRefusesASecondEnv) {
    EXPECT_FALSE(Env::Instance());
    CreateEnv(false);
    const std::shared_ptr<Env> first = Env::Instance();
    ASSERT_TRUE(first);

    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(env().Config() && env().Rules() && env().Inventory() && env().UI() && env().SceneManager() &&
                env().Rooms() && env().Content());
    EXPECT_FALSE(env().Sound());  // until the start-up queue has completed
    EXPECT_EQ(env().PassLevel()->lastLevelIndex, -1);
    const auto dispatcher = Engine::FindObjectOfType<EngineDispatcher>();
    ASSERT_TRUE(dispatcher);
    EXPECT_EQ(dispatcher->gameObject().name(), "EngineDispatcher");
    EXPECT_EQ(dispatcher->gameObject().scene(), Engine::SceneRuntime::persistentScene());

    // FAIL leaves the test if nothing is thrown. The comparison after the block shows that the
    // refused call left the first instance in place.
    try {
        Env::Create(config);
        FAIL() << "a second Env was made";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Trying to create duplicated Env");
    }
    EXPECT_EQ(Env::Instance(), first);

    Engine::LogCapture log;
    env().PostInitialize();  // no sound template in this config: the facade says so and stays silent
    EXPECT_TRUE(env().Sound());
    EXPECT_TRUE(log.Contains("no sound-manager template", Engine::LogLevel::Error));
}

TEST_F(EnvCompositionTest, SoftRestartDropsTheEnvAndKeepsWhatWasStored) {
    CreateEnv(false);
    env().Inventory()->AddBucks(30, {}, {}, "reward", "level");
    {
        // The second CreateEnv reads the same store, so the 30 coins can come back just through
        // the saved record, and finding a record makes this no first launch.
        Engine::LogCapture log;
        env().FullRestart(false);
    }

    EXPECT_FALSE(Env::Instance());
    CreateEnv(false);
    EXPECT_EQ(env().Inventory()->Bucks(), 30);
    EXPECT_FALSE(env().Inventory()->isFirstLounch());
}

TEST_F(EnvCompositionTest, DeinitializeClosesTheUiDropsTheConfigAndFinishes) {
    CreateEnv(false);
    bool finished = false;
    // The callback has run by the time Deinitialize returns. The instance itself stays registered,
    // so a caller that wants a new Env must also call ResetInstance, as DropEnv does.
    env().Deinitialize([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(env().Config());
    EXPECT_TRUE(Env::Instance());
}

class EnvAnalyticsTest : public EnvTest::EnvFixture {
protected:
    // The fallback tells a missing key from the stored empty string that a finished level leaves
    // behind.
    static std::string StoredContext() { return Engine::PlayerPrefs::GetString("analytics", "<absent>"); }
};

TEST_F(EnvAnalyticsTest, LevelStartAndFinishCarryTheLevelContext) {
    CreateEnv(false);
    Inventory& inventory = *env().Inventory();
    // The index counts from 0 and the reported level from 1, so 6 becomes level_number 7. Item
    // names are lowercased with underscores for spaces: "Big Valve" is sent as big_valve.
    inventory.SetCurrentLevelIndex(6);
    inventory.SetValveName("Big Valve");
    // The creme id follows the list of owned creams, not the chosen skin: the rules still hold
    // their default here, yet the event names this cream.
    inventory.AvailableCreams().push_back("Dark Choco");
    inventory.SetCurrentConfiture(std::optional<std::string>("Berry Jam"));
    Frame(1.0);

    env().SendStart();
    const Json context = Json::parse(R"({"level_number":7,"level_name":"7_level","level_type":"normal",
        "creme_id":"dark_choco","valve_id":"big_valve","confiture_id":"berry_jam"})");
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"level_start"});
    EXPECT_EQ(ToJson(analytics->events[0].data), context);
    // The JSON comparison does not show the width of an integer, so the type inside the event is
    // checked separately.
    EXPECT_TRUE(analytics->events[0].data.at("level_number").Is<int32_t>());
    EXPECT_EQ(Json::parse(StoredContext()), context);
    EXPECT_EQ(StoredContext(), Vorn::JsonHelper::ToJSON(analytics->events[0].data));  // indented
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("int.level.count"), 1);

    // The level lasts 2.75 s and is reported as 2: the fraction is cut, not rounded.
    Frame(2.75);
    Env::continues = 2;
    env().SendFinish("win", 3, 1, 100, 35);
    ASSERT_EQ(analytics->events.size(), 2u);
    // A finish repeats the context saved by the start and adds the result fields. It also empties
    // the stored context and sets the static continue counter back to 0 for the next level.
    Json finish = context;
    finish.update(Json::parse(R"({"result":"win","time":2,"soft_reward":35,"progress":100,"stars":3,
        "mistakes":1,"continue":2})"));
    EXPECT_EQ(ToJson(analytics->events[1].data), finish);
    EXPECT_TRUE(analytics->events[1].data.at("time").Is<int64_t>());
    EXPECT_EQ(StoredContext(), "");
    EXPECT_EQ(Env::continues, 0);
}

TEST_F(EnvAnalyticsTest, LevelTypeAndDefaultsOfTheFirstLevels) {
    CreateEnv(false);
    env().SendStart();
    EXPECT_EQ(ToJson(analytics->events.back().data),
              Json::parse(R"({"level_number":1,"level_name":"1_level","level_type":"normal",
                  "creme_id":"whitestar","valve_id":"v0","confiture_id":"none"})"));
    // Index 5 is level 6, which divides by 3. The first level is still open, so this start sends a
    // level_finish before its own event, and back() picks the start.
    env().Inventory()->SetCurrentLevelIndex(5);  // the next is extra with the default period of 3
    env().SendStart();
    EXPECT_EQ(analytics->events.back().data.at("level_type").ToText(), "bonus");
}

TEST_F(EnvAnalyticsTest, LevelLeftOpenByAnEndedProcessIsClosedAtTheNextStart) {
    // The row plays the part of an earlier process that stopped in mid-level. The clock moves
    // before the Env is made because the level is closed during creation; with no start time from
    // this run, the 4.5 s on the clock are reported as 4.
    Engine::PlayerPrefs::SetString("analytics", R"({"level_number": 3, "level_name": "3_level"})");
    Frame(4.5);
    CreateEnv(false);

    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"level_finish"});
    EXPECT_EQ(ToJson(analytics->events[0].data),
              Json::parse(R"({"level_number":3,"level_name":"3_level","result":"game_closed","time":4,
                  "soft_reward":0,"progress":0,"stars":0,"mistakes":0,"continue":0})"));
    EXPECT_EQ(StoredContext(), "");
}

TEST_F(EnvAnalyticsTest, SecondStartWithoutFinishClosesTheFirstOne) {
    CreateEnv(false);
    env().SendStart();
    // The index already points at level 2 when level 1 is closed, so the finish must take its
    // level from the stored context.
    env().Inventory()->SetCurrentLevelIndex(1);
    env().SendStart();

    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"level_start", "level_finish", "level_start"}));
    EXPECT_EQ(analytics->events[1].data.at("level_number").ToText(), "1");
    EXPECT_EQ(analytics->events[1].data.at("result").ToText(), "game_closed");
    EXPECT_EQ(analytics->events[2].data.at("level_number").ToText(), "2");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("int.level.count"), 2);
}

TEST_F(EnvAnalyticsTest, UnreadableStoredContextIsKeptAsBackupAndNoLevelIsPending) {
    for (const std::string text : {"{not json", "[1]", "7"}) {
        SCOPED_TRACE(text);
        // Create refuses a second Env, so the previous round's is dropped first. Preferences are
        // kept between rounds, and the single backup key ends up with the newest refused text.
        DropEnv();
        analytics->events.clear();
        Engine::PlayerPrefs::SetString("analytics", text);
        CreateEnv(false);

        EXPECT_TRUE(analytics->events.empty());
        EXPECT_EQ(Engine::PlayerPrefs::GetString("analytics.backup"), text);
        EXPECT_EQ(StoredContext(), "");
        EXPECT_TRUE(CreateLogged("kept under \"analytics.backup\""));
    }
    env().SendFinish("lose", 0, 2, 40, 0);
    EXPECT_EQ(ToJson(analytics->events.back().data),
              Json::parse(R"({"result":"lose","time":0,"soft_reward":0,"progress":40,"stars":0,"mistakes":2,
                  "continue":0})"));
}

TEST_F(EnvAnalyticsTest, TechnicalStepsAreNamedAndKnowTheirFirstStart) {
    // A step is a first start when its number is above the highest one stored so far. After 1 and
    // 12, step 3 is below 12 and gets false, then 13 gets true and becomes the stored maximum.
    // Names pad the number to two digits.
    Env::SendTechnical(1, "starter_awake_begin");  // before any Env
    Env::SendTechnical(12, "late_step");
    Env::SendTechnical(3, "env_created");
    Env::SendTechnical(13, "later_step");

    const auto sent = analytics->Named("technical");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(ToJson(sent[0].data),
              Json::parse(R"({"step_name":"01_starter_awake_begin","first_start":true})"));
    EXPECT_EQ(ToJson(sent[1].data), Json::parse(R"({"step_name":"12_late_step","first_start":true})"));
    EXPECT_EQ(ToJson(sent[2].data), Json::parse(R"({"step_name":"03_env_created","first_start":false})"));
    EXPECT_EQ(ToJson(sent[3].data), Json::parse(R"({"step_name":"13_later_step","first_start":true})"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("int.technical.step"), 13);
}

TEST_F(EnvAnalyticsTest, GlobalParametersReadTheCountersAndTheCoins) {
    EXPECT_EQ(ToJson(Env::GetGlobalParameters()),
              Json::parse(R"({"level_count":0,"payer":0,"soft_balance":0})"));
    Engine::PlayerPrefs::SetInt("int.level.count", 4);
    Env::SetPayer(true);
    EXPECT_TRUE(Env::Payer());
    CreateEnv(false);
    // SetBucks does not save, so the 77 shows that the balance is read from the live inventory and
    // not from the stored record.
    env().Inventory()->SetBucks(77);

    const Vorn::Dictionary parameters = Env::GetGlobalParameters();
    EXPECT_EQ(ToJson(parameters), Json::parse(R"({"level_count":4,"payer":1,"soft_balance":77})"));
    for (const auto& [key, value] : parameters) {
        EXPECT_TRUE(value.Is<int32_t>()) << key;
    }
    Engine::PlayerPrefs::SetInt("int.payer", 2);
    EXPECT_FALSE(Env::Payer());
}

TEST_F(EnvAnalyticsTest, WindowPopupSettingsAndResultWindowEvents) {
    CreateEnv(false);
    // Arguments and keys differ in order: the first goes to level_result and the second to result.
    // The fourth does not appear in the event.
    env().SendResultWindow("win", "claim_x2", 70, 3);
    env().SendPopup("rate_us", "level_5", "close");
    env().SendSettings("sound_off");
    env().SendWindow("piggy_bank");

    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"result_window", "pop_up", "settings", "open_window"}));
    EXPECT_EQ(ToJson(analytics->events[0].data),
              Json::parse(R"({"result":"claim_x2","level_result":"win","soft_reward":70})"));
    EXPECT_EQ(ToJson(analytics->events[1].data),
              Json::parse(R"({"pop_up_id":"rate_us","show_reason":"level_5","result":"close"})"));
    EXPECT_EQ(ToJson(analytics->events[2].data), Json::parse(R"({"action":"sound_off"})"));
    EXPECT_EQ(ToJson(analytics->events[3].data), Json::parse(R"({"window_id":"piggy_bank"})"));
}

TEST_F(EnvAnalyticsTest, EventsWithoutAHubAreDroppedWithAWarning) {
    // The services cached by BehaviourBase are reset along with the container, so no earlier
    // lookup can still reach the hub. The fixture keeps its own pointer to the recorder and can
    // see that nothing arrived.
    Vorn::StaticContainer::Reset();
    Vorn::BehaviourBase::ResetCachedServices();
    Engine::LogCapture log;
    Env::SendTechnical(1, "starter_awake_begin");
    EXPECT_TRUE(log.Contains("event technical is dropped", Engine::LogLevel::Warning));
    EXPECT_TRUE(analytics->events.empty());
}

class EngineDispatcherTest : public ShellFixture {};

TEST_F(EngineDispatcherTest, RunsQueuedActionsInOrderOnTheNextFrame) {
    Engine::RegisterTypes();
    Engine::GameObject::Create("EngineDispatcher")->AddComponent<EngineDispatcher>();
    std::vector<int> ran;
    // Enqueue is called here from a thread that does not run frames. After the join no other
    // thread touches the vector, and it is still empty because actions wait for a frame.
    std::thread worker([&] {
        EngineDispatcher::Enqueue([&] { ran.push_back(1); });
        EngineDispatcher::Enqueue({});
        EngineDispatcher::Enqueue([&] {
            ran.push_back(2);
            // Queued while the queue is being emptied, yet run in the same frame, so the
            // dispatcher must take in actions added by the actions themselves.
            EngineDispatcher::Enqueue([&] { ran.push_back(3); });
        });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());

    Engine::Time::BeginFrame(1.0 / 60.0);
    Engine::SceneRuntime::RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The hard restart on the device's Java side: the running activity with the objects its calls return.
class HardRestartTest : public EnvTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        Sdk::Java::DesktopActivity::InstallDevice(Engine::Application::identifier());
    }

    // The members of the Java calls made after the first `skip` journal entries, in order.
    static std::vector<std::string> JavaCallsAfter(size_t skip) {
        std::vector<std::string> members;
        const auto journal = Sdk::Java::VirtualMachine::Journal();
        for (size_t i = skip; i < journal.size(); ++i) {
            // Class lookups are journalled as well; leaving them out keeps the lists to calls on
            // members.
            if (journal[i].kind != Sdk::Java::JournalEntry::Kind::FindClass) {
                members.push_back(journal[i].member);
            }
        }
        return members;
    }
};

TEST_F(HardRestartTest, SetsTheRelaunchAlarmASecondAheadThenFinishesTheActivityAndKillsItsProcess) {
    CreateEnv(false);
    const size_t before = Sdk::Java::VirtualMachine::Journal().size();
    Engine::LogCapture log;
    env().FullRestart(true);

    // The alarm must be set before finish and killProcess, because nothing more can run in a
    // process once it is killed.
    EXPECT_EQ(JavaCallsAfter(before),
              (std::vector<std::string>{"currentActivity", "getPackageManager", "getLaunchIntentForPackage",
                                        "setFlags", "getActivity", "getSystemService", "currentTimeMillis",
                                        "set", "finish", "myPid", "killProcess"}));
    const auto alarm = Sdk::Java::DesktopActivity::PendingAlarm();
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->type, 1);
    EXPECT_EQ(alarm->triggerAtMillis - alarm->setAtMillis, 1000);
    EXPECT_TRUE(Sdk::Java::DesktopActivity::Finished());
    EXPECT_TRUE(Sdk::Java::DesktopActivity::ProcessKilled());
    // The two numbers are joined as text, not added: a set time of 5000 would be logged as
    // 50001000.
    EXPECT_TRUE(log.Contains("alarm_manager set time " + std::to_string(alarm->setAtMillis) + "1000",
                             Engine::LogLevel::Error));
    // The process is being replaced: nothing of the soft restart happens.
    EXPECT_TRUE(Env::Instance());
    EXPECT_FALSE(log.Contains("Soft restart"));
}

TEST_F(HardRestartTest, AFailingJavaCallReachesTheCallerAndNothingAfterItIsCalled) {
    CreateEnv(false);
    // getSystemService comes just before the alarm is set, so a failure here leaves no alarm and
    // must also keep the process from being killed, or the game would close without coming back.
    Sdk::Java::VirtualMachine::Script(Sdk::Java::DesktopActivity::kClassPath, "getSystemService",
                                      Sdk::Java::Answer::Throws("java.lang.SecurityException", "no alarms"));
    const size_t before = Sdk::Java::VirtualMachine::Journal().size();
    EXPECT_THROW(env().FullRestart(true), Sdk::Java::JavaException);

    const std::vector<std::string> calls = JavaCallsAfter(before);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "getSystemService");
    EXPECT_FALSE(Sdk::Java::DesktopActivity::PendingAlarm());
    EXPECT_FALSE(Sdk::Java::DesktopActivity::ProcessKilled());
    EXPECT_TRUE(Env::Instance());
}

TEST_F(HardRestartTest, WithoutARunningActivityTheFirstCallOnItFails) {
    CreateEnv(false);
    Sdk::Java::VirtualMachine::Reset();
    EXPECT_THROW(env().FullRestart(true), Sdk::Java::JavaException);
    EXPECT_TRUE(Env::Instance());
}

}  // namespace
