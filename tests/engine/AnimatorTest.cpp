/*
 * Steps an animator through a small state machine and checks which state it is in after each fixed
 * frame. The fixture builds the controller, a test adds transitions or changes states, and Start
 * then attaches it to a new object; the controller has to be complete by then, because its default
 * state is entered at once. From there a test sets parameters, advances frames and reads the
 * current state, the journal of entered states or the captured log. The last test takes its
 * controller from a data file instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// A quarter second is exact in binary, so times that add up from it can be compared with plain
// equality. A one-second state takes four frames and Opening takes two.
constexpr double kFrame = 0.25;

// Each test gets a fresh controller with three states and five parameters but no transitions.
class AnimatorTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::RegisterTypes();
        controller = ScriptableObject::CreateInstance<AnimatorController>();
        controller->SetName("Door");
        // Locked starts out true, so a transition that needs it false stays shut until a test
        // clears it.
        controller->parameters = {{"Open", Type::Trigger},
                                  {"Locked", Type::Bool, 0, 0, true},
                                  {"Level", Type::Int},
                                  {"Heat", Type::Float},
                                  {"Knock", Type::Trigger}};
        // Each row gives name, length in seconds, speed, whether it loops, and events.
        controller->states = {{"Closed", 1.0f, 1.0f, true, {}},
                              {"Opening", 0.5f, 1.0f, false, {}},
                              {"Open", 1.0f, 1.0f, true, {}}};
        controller->defaultState = "Closed";
    }

    void TearDown() override {
        // The root is a static setting that the file test changes, so it is put back here for the
        // tests that follow.
        Resources::SetRoot({});
        controller.reset();
        SceneFixture::TearDown();
    }

    // A running animator with the controller as it is now, journaling the states it enters.
    Ref<Animator> Start() {
        auto object = GameObject::Create("Door");
        auto animator = object->AddComponent<Animator>();
        // The listener has to come before the controller, since setting the controller enters the
        // default state at once and that first entry would be missed.
        animator->stateEntered().Add([this](const std::string& state) { entered.push_back(state); });
        animator->SetRuntimeAnimatorController(Ref<AnimatorController>(controller));
        return animator;
    }

    // An empty `from` means any state. Transitions made here may not restart the state they are
    // already in; a test that wants that sets canTransitionToSelf afterwards.
    void Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                    bool hasExitTime = false, float exitTime = 1.0f) {
        controller->transitions.push_back(
            {std::move(from), std::move(to), hasExitTime, exitTime, false, std::move(conditions)});
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
        }
    }

    // Names are compared whole, so Open does not match while the animator is in Opening.
    static std::string Current(const Animator& animator) {
        for (const char* name : {"Closed", "Opening", "Open"}) {
            if (animator.GetCurrentAnimatorStateInfo(0).IsName(name)) {
                return name;
            }
        }
        return "?";
    }

    std::shared_ptr<AnimatorController> controller;
    // Names in order of entry, repeats included. It gathers from each animator that Start makes,
    // so a test that starts a second one and checks the list clears it first.
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ATriggerMovesAtOnceAndIsUsedUp) {
    Transition("Closed", "Opening", {{Mode::If, "Open"}});
    Transition("Opening", "Closed", {}, true, 1.0f);
    auto animator = Start();
    EXPECT_EQ(entered, std::vector<std::string>{"Closed"});
    Step();
    EXPECT_EQ(Current(*animator), "Closed");

    animator->SetTrigger("Open");
    Step();
    EXPECT_EQ(Current(*animator), "Opening");
    // The frame that makes the move spends no time in the new state, so it begins at exactly 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step(2);  // 0.5 s plays the state out; its exit time sends it back
    EXPECT_EQ(Current(*animator), "Closed");
    Step(4);  // the trigger was used: it does not fire again
    EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Opening", "Closed"}));

    // A trigger reset before the animator sees it never fires.
    animator->SetTrigger(Animator::StringToHash("Open"));
    animator->ResetTrigger("Open");
    Step();
    EXPECT_EQ(Current(*animator), "Closed");
}

TEST_F(AnimatorTest, ExitTimeOfAStateThatDoesNotLoop) {
    Transition("Closed", "Opening", {{Mode::If, "Open"}});
    Transition("Opening", "Open", {}, true, 1.0f);
    auto animator = Start();
    animator->SetTrigger("Open");
    Step();

    Step();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Opening"));
    // A state answers to its own name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Opening"));
    EXPECT_FALSE(info.IsName("Open"));
    // One frame of 0.25 s in a state 0.5 s long is half of it; the next frame reaches the exit
    // time of 1.
    EXPECT_EQ(info.normalizedTime, 0.5f);
    EXPECT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    Step();
    EXPECT_EQ(Current(*animator), "Open");
}

TEST_F(AnimatorTest, ABoolWithAnExitTimeInALoopingState) {
    // Closed loops once a second; the exit time 0.5 comes round in each loop, so the move waits for it.
    struct Case {
        int framesBeforeUnlock;
        int framesUntilOpen;
    };
    const Case cases[] = {
        {0, 2},  // unlocked at 0: the move waits for 0.5
        {1, 1},  // unlocked at 0.25: at 0.5
        {2, 4},  // unlocked exactly at 0.5, after it passed: waits for 1.5
        {3, 3},  // unlocked at 0.75: waits for 1.5
    };
    Transition("Closed", "Open", {{Mode::IfNot, "Locked"}}, true, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeUnlock);
        auto animator = Start();
        Step(c.framesBeforeUnlock);
        animator->SetBool("Locked", false);
        EXPECT_FALSE(animator->GetBool("Locked"));
        // Stopping one frame short and finding the state still Closed pins the move to the exact
        // frame, so moving too early fails as well.
        Step(c.framesUntilOpen - 1);
        EXPECT_EQ(Current(*animator), "Closed");
        Step();
        EXPECT_EQ(Current(*animator), "Open");
        // The next case starts a new animator, whose Locked is true again: SetBool changed the
        // animator's value, not the controller's default.
        Destroy(animator->gameObject());
        Step();
    }
}

TEST_F(AnimatorTest, NumberConditions) {
    struct Case {
        AnimatorCondition condition;
        int32_t level;
        float heat;
        bool moves;
    };
    // The pairs sit on either side of each limit: Greater and Less are strict, so Level 2 is not
    // greater than 2 and Heat 0.5 is not less than 0.5.
    const Case cases[] = {
        {{Mode::Greater, "Level", 2}, 3, 0, true},       {{Mode::Greater, "Level", 2}, 2, 0, false},
        {{Mode::Less, "Heat", 0.5f}, 0, 0.25f, true},    {{Mode::Less, "Heat", 0.5f}, 0, 0.5f, false},
        {{Mode::Greater, "Heat", 0.5f}, 0, 0.75f, true}, {{Mode::Equals, "Level", 4}, 4, 0, true},
        {{Mode::Equals, "Level", 4}, 5, 0, false},       {{Mode::NotEqual, "Level", 4}, 5, 0, true},
        {{Mode::NotEqual, "Level", 4}, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.parameter + " " + std::to_string(static_cast<int>(c.condition.mode)));
        // The cases share one controller. If the first transition, Level greater than 2, were left
        // in, the case with Level 5 that must not move would open through it.
        controller->transitions.clear();
        Transition("Closed", "Open", {c.condition});
        auto animator = Start();
        animator->SetInteger("Level", c.level);
        animator->SetFloat("Heat", c.heat);
        EXPECT_EQ(animator->GetInteger("Level"), c.level);
        EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Heat")), c.heat);
        Step();
        // Compares with the expected answer both ways, so a case that should stay put is checked
        // too.
        EXPECT_EQ(Current(*animator) == "Open", c.moves);
        Destroy(animator->gameObject());
        Step();
    }
}

TEST_F(AnimatorTest, MovesFromAnyStateComeFirstAndRestartOnlyWhenAllowed) {
    Transition("", "Opening", {{Mode::If, "Knock"}});
    Transition("Closed", "Open", {{Mode::If, "Open"}});
    auto animator = Start();
    animator->SetTrigger("Open");
    animator->SetTrigger("Knock");
    // Both triggers are set and both moves could be made from Closed; the one from any state wins.
    Step();
    EXPECT_EQ(Current(*animator), "Opening");
    Step();
    animator->SetTrigger("Knock");
    Step();
    // Two frames since entry make 0.5 s, the whole state. A restart on the second Knock would have
    // put this back to 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);  // not restarted

    controller->transitions.front().canTransitionToSelf = true;
    entered.clear();
    animator = Start();
    animator->Play("Opening");
    animator->SetTrigger("Knock");
    Step();
    // Closed comes from Start, the first Opening from Play and the second from Knock, which may
    // now re-enter the state it is in.
    EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Opening", "Opening"}));
}

TEST_F(AnimatorTest, SpeedStateSpeedAndUnscaledTime) {
    controller->states[0].speed = 0.5f;
    auto animator = Start();
    animator->SetSpeed(2.0f);
    Step();
    // Both speeds multiply: 0.25 s * 2 * 0.5 = 0.25 s of a one-second state.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Step();
    // The time scale is still 0, so this quarter can only come from unscaled time.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, EnablingStartsOverAndAStoppedAnimatorTakesNoParameters) {
    Transition("Closed", "Open", {{Mode::IfNot, "Locked"}});
    auto animator = Start();
    animator->SetBool("Locked", false);
    Step();
    EXPECT_EQ(Current(*animator), "Open");

    animator->SetEnabled(false);
    LogCapture log;
    animator->SetBool("Locked", false);
    EXPECT_TRUE(log.Contains("is not running a controller", LogLevel::Warning));
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(Current(*animator), "Open");  // the last state can still be read

    animator->SetEnabled(true);
    // No frame has run yet: enabling enters the default state by itself.
    EXPECT_EQ(Current(*animator), "Closed");
    // Parameters go back to the controller's defaults too, so the earlier false is gone and the
    // next frame cannot open the door.
    EXPECT_TRUE(animator->GetBool("Locked"));
    Step();
    EXPECT_EQ(Current(*animator), "Closed");
}

TEST_F(AnimatorTest, WhatTheControllerCannotUseIsReported) {
    Transition("Closed", "Nowhere", {});
    Transition("Closed", "Open", {{Mode::Greater, "Locked", 1}});
    Transition("Closed", "Open", {{Mode::If, "Missing"}});
    controller->defaultState = "Gone";
    controller->states[1].length = 0.0f;
    // The capture has to exist before Start, because the controller's faults are reported while it
    // is being set.
    LogCapture log;
    auto animator = Start();
    EXPECT_TRUE(
        log.Contains("the transition Closed -> Nowhere names a state that does not exist", LogLevel::Error));
    EXPECT_TRUE(log.Contains("tests 'Locked' in a way its type does not allow", LogLevel::Error));
    EXPECT_TRUE(log.Contains("tests 'Missing', which does not exist", LogLevel::Error));
    EXPECT_TRUE(log.Contains("the default state 'Gone' does not exist", LogLevel::Error));
    EXPECT_TRUE(log.Contains("the state 'Opening' has no positive length", LogLevel::Error));
    // With no usable default the animator falls back to Closed, the first state in the list.
    EXPECT_EQ(Current(*animator), "Closed");
    Step();
    // A transition whose condition cannot be used is not treated as one without conditions;
    // otherwise this frame would have left Closed.
    EXPECT_EQ(Current(*animator), "Closed");

    // Drops the reports from Start, so the warnings below must come from the three calls that
    // follow.
    log.Clear();
    animator->SetTrigger("Locked");
    animator->SetBool("Nope", true);
    animator->Play("Nope");
    EXPECT_TRUE(log.Contains("parameter 'Locked' is a Bool, not a Trigger", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("there is no parameter 'Nope'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("there is no state 'Nope'", LogLevel::Warning));
}

TEST_F(AnimatorTest, EventsReachTheNamedHandlersOnceEachPass) {
    // Event times are fractions of the state's length, and the last number is the parameter the
    // handler records.
    controller->states[0].events = {
        {0.0f, "Tick", "", 0, 1}, {0.5f, "Tick", "", 0, 2}, {0.5f, "Unheard", "", 0, 0}};
    auto animator = Start();
    std::vector<int32_t> heard;
    const AnimationEventReceiver::Handler handler = [&heard](const AnimationEvent& e) {
        heard.push_back(e.intParameter);
    };
    // Added after Start, yet the event at 0 is still heard: it fires in the first frame, not on
    // entry.
    AnimationEventReceiver::Of(animator->gameObject())->AddHandler("Tick", handler);
    LogCapture log;

    Step(6);  // 1.5 loops of the looping state
    // The frames end at 0.25, 0.5 and so on up to 1.5. The event at 0.5 fires in the frame that
    // ends on it and not again in the one that starts there; 1 returns at 1.0 and 2 at 1.5.
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_TRUE(log.Contains("the event 'Unheard' of the state 'Closed' has no receiver", LogLevel::Error));

    EXPECT_TRUE(AnimationEventReceiver::Of(animator->gameObject())->RemoveHandler("Tick", handler));
    heard.clear();
    // Four frames are a full loop that passes both Tick times, so silence can only mean the
    // handler is gone.
    Step(4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnimatorTest, RunsFromAFileWithItsController) {
    Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "assets");
    auto chest = Instantiate(Resources::Load<GameObject>("Media/ChestObject"));
    ASSERT_TRUE(chest);
    auto animator = chest->GetComponent<Animator>();
    std::vector<int32_t> heard;
    AnimationEventReceiver::Of(*chest)->AddHandler(
        "AnimationEvent", [&heard](const AnimationEvent& e) { heard.push_back(e.intParameter); });
    // Nothing here sets the speed, update mode or Shiny, so these values come from the loaded
    // files.
    EXPECT_EQ(animator->speed(), 2.0f);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator->GetBool("Shiny"));
    EXPECT_EQ(Current(*animator), "Closed");

    animator->SetTrigger("Open");
    Step();
    EXPECT_EQ(Current(*animator), "Opening");
    Step();  // twice the speed: the half-second state plays out in one frame
    EXPECT_EQ(Current(*animator), "Open");
    // One entry shows that the event fired a single time, although the state was played through in
    // one frame.
    EXPECT_EQ(heard, std::vector<int32_t>{3});
}

}  // namespace
