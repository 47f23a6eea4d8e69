/*
 * Steps the shell's animation helpers through frames of known length and compares transforms,
 * tween counts and recorded events with values worked out from their curves and speeds. The base
 * fixture replaces the game's time sources and moves them together, so setting the time scale to
 * zero shows whether a helper follows game time or real time. Derived fixtures add a scaled
 * button, a small animator and a masked image. Many helpers read their settings when they are
 * activated or started, so the tests fill in the fields before that point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Clock.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "shell/animation/AnimationHelperRegistration.h"
#include "shell/animation/AnimatorHelpers.h"
#include "shell/animation/ButtonHelpers.h"
#include "shell/animation/ButtonScaleBehaviour.h"
#include "shell/animation/MaskControllers.h"
#include "shell/animation/TimedAnimations.h"
#include "shell/settings/OptionsPanel.h"
#include "tests/shell/ShellFixture.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using State = ButtonScaleBehaviour::ButtonScaleState;

// Allows an absolute error of 0.0001 on each axis and reports the axes separately.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A fresh scene, tween manager, wall clock, real-time source and preferences for every test; frames are
// a quarter of a second.
class Animations : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterAnimationHelperTypes();
        // The longest frame used here is one second. A longer one could be cut short on the game
        // clock while the two other clocks moved on in full.
        Engine::Time::SetMaximumDeltaTime(1.0f);
        // Both sources read the fixture's fields on every call, so Frame only has to change now
        // and realtime.
        Engine::Time::SetRealtimeSource([this] { return realtime; });
        Engine::Clock::SetSource([this] { return now; });
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
    }

    void TearDown() override {
        // The base goes first, so that whatever it takes down still finds a preference store.
        ShellFixture::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // One frame of `seconds`, on the game clock, the wall clock and the real-time clock alike.
    void Frame(float seconds = 0.25f) {
        // The clocks move before the frame runs, so behaviours already see the new time in it. The
        // time scale affects only the game time begun below, not these two.
        now += Engine::TimeSpan::FromSeconds(seconds);
        realtime += seconds;
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    double realtime = 0.0;
};

// A button scaled by the behaviour: pressed to 0.8, released to 1, and pulsing between 1.1 and 1 while idle,
// each step half a second.
class ButtonScale : public Animations {
protected:
    void SetUp() override {
        Animations::SetUp();
        pressed = Step(0.8f);
        released = Step(1.0f);
        idleUp = Step(1.1f);
        idleDown = Step(1.0f);
    }

    // Gives one half-second step to a uniform scale, which two default frames complete. The
    // fixture keeps the shared pointers for the whole test, while the buttons get references to
    // the same data.
    std::shared_ptr<ScaleData> Step(float scale) {
        auto data = Engine::ScriptableObject::CreateInstance<ScaleData>();
        data->duration = 0.5f;
        data->scale = Vector3::one() * scale;
        return data;
    }

    // With idle set, the pulse already runs when this returns, before any frame.
    Ref<ButtonScaleBehaviour> MakeButton(bool idle = true, bool disableIfNotInteractable = true) {
        // Set up inactive, so that the behaviour first evaluates its pulse with its data in place.
        const Ref<GameObject> object = GameObject::Create("Button");
        object->SetActive(false);
        object->AddComponent<Engine::Button>();
        const Ref<ButtonScaleBehaviour> scaling = object->AddComponent<ButtonScaleBehaviour>();
        scaling->pointerDownScaleData = Ref<ScaleData>(pressed);
        scaling->pointerUpScaleData = Ref<ScaleData>(released);
        scaling->scaleUpIdleData = Ref<ScaleData>(idleUp);
        scaling->scaleDownIdleData = Ref<ScaleData>(idleDown);
        scaling->enableIdleAnimation = idle;
        scaling->disableIfNotInteractable = disableIfNotInteractable;
        object->SetActive(true);
        return scaling;
    }

    // Calls the handler directly with a default event, so no camera, canvas or event system is
    // needed.
    static void Down(ButtonScaleBehaviour& scaling) {
        Engine::PointerEventData pointer;
        scaling.OnPointerDown(pointer);
    }
    static void Up(ButtonScaleBehaviour& scaling) {
        Engine::PointerEventData pointer;
        scaling.OnPointerUp(pointer);
    }

    std::shared_ptr<ScaleData> pressed, released, idleUp, idleDown;
};

TEST_F(ButtonScale, APressEndsTheIdlePulseAndTheReleaseBringsItBack) {
    const Ref<ButtonScaleBehaviour> scaling = MakeButton();
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingIdle);
    Frame();
    // A quarter second into the half-second step towards 1.1, so the scale lies somewhere between
    // 1 and 1.1; the exact value depends on the easing.
    EXPECT_GT(scaling->transform().localScale().x, 1.0f);

    Down(*scaling);
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingPointerDown);
    // The press replaces the pulse. A count of two would mean that both tweens were pulling at the
    // same scale.
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 1);
    Frame();
    Frame();
    ExpectNear(scaling->transform().localScale(), Vector3::one() * 0.8f);
    // While the button is held down nothing animates; the pulse waits for the release.
    EXPECT_EQ(scaling->CurrentState(), State::None);

    Up(*scaling);
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingPointerUp);
    Frame();
    Frame();
    // The end of the release starts the pulse in the same frame, but the pulse has not moved the
    // scale yet.
    ExpectNear(scaling->transform().localScale(), Vector3::one());
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingIdle);
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 1);
}

TEST_F(ButtonScale, APressDuringTheReleaseCompletesItWithoutStartingThePulse) {
    const Ref<ButtonScaleBehaviour> scaling = MakeButton();
    Down(*scaling);
    Up(*scaling);
    // No frame runs between these three calls. The second press completes the release, which puts
    // the scale at 1, and that completion must not start the pulse as a release that ran out
    // normally would.
    Down(*scaling);
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingPointerDown);
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 1);
    ExpectNear(scaling->transform().localScale(), Vector3::one());
}

TEST_F(ButtonScale, ANonInteractableButtonStopsPulsingWithinAFrameUnlessThatDoesNotMatter) {
    const Ref<ButtonScaleBehaviour> scaling = MakeButton();
    const Ref<Engine::Button> button = scaling->button;
    button->SetInteractable(false);
    // The change is noticed by the next frame and not by SetInteractable itself.
    Frame();
    EXPECT_EQ(scaling->CurrentState(), State::None);
    // The tweens are registered with the button component as their target, so that is what has to
    // be asked for.
    EXPECT_FALSE(Engine::Tweens::IsTweening(*button));
    button->SetInteractable(true);
    Frame();
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingIdle);

    const Ref<ButtonScaleBehaviour> lenient = MakeButton(true, false);
    lenient->button->SetInteractable(false);
    Frame();
    EXPECT_EQ(lenient->CurrentState(), State::AnimatingIdle);
    // One pulse from each of the two buttons, as the first became interactable again above.
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 2);
}

TEST_F(ButtonScale, TheSwitchesActOnlyOnAChange) {
    const Ref<ButtonScaleBehaviour> scaling = MakeButton(false);
    EXPECT_EQ(scaling->CurrentState(), State::None);
    // Nothing re-evaluates the pulse while the switches keep their values.
    scaling->enableIdleAnimation = true;
    // Both calls pass the value that is already in place, so they return without looking at the
    // idle switch that was just turned on.
    scaling->SetIsEnabled(true);
    scaling->SetIsIdleBlocked(false);
    EXPECT_EQ(scaling->CurrentState(), State::None);

    // A real change, but towards blocked, so the pulse stays off. Unblocking is the next change,
    // and it finds idle animation on.
    scaling->SetIsIdleBlocked(true);
    EXPECT_EQ(scaling->CurrentState(), State::None);
    scaling->SetIsIdleBlocked(false);
    EXPECT_EQ(scaling->CurrentState(), State::AnimatingIdle);
    scaling->SetIsEnabled(false);
    EXPECT_EQ(scaling->CurrentState(), State::None);
    EXPECT_FALSE(scaling->InteractionActive());
    // A press on a disabled behaviour starts no tween either.
    Down(*scaling);
    EXPECT_EQ(scaling->CurrentState(), State::None);
}

TEST_F(ButtonScale, DisablingOrDestroyingCompletesTheButtonsTweens) {
    const Ref<ButtonScaleBehaviour> scaling = MakeButton(false);
    Down(*scaling);
    scaling->SetEnabled(false);
    // No frame has run since the press, so reaching 0.8 shows that the tween was completed and not
    // just stopped where it was.
    ExpectNear(scaling->transform().localScale(), Vector3::one() * 0.8f);
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);

    scaling->SetEnabled(true);
    Up(*scaling);
    const Ref<GameObject> object = RefTo(&scaling->gameObject());
    // The release tween is still running at this point. Left alone, it would go on working on a
    // destroyed transform, so the count must be zero after the frame that removes the object.
    Engine::Destroy(object);
    Frame();
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(Animations, ACustomButtonReportsThePointerBeforeItsOwnHandling) {
    const Ref<CustomButton> button = GameObject::Create("Hold")->AddComponent<CustomButton>();
    std::vector<std::string> journal;
    // The selection state tells which came first. On the way down, Pressed means that the button's
    // own handling has already run; on the way up, Pressed means that it has not run yet.
    button->PointerDown.Add([&] {
        journal.push_back(button->currentSelectionState() == Engine::Selectable::SelectionState::Pressed
                              ? "down after"
                              : "down before");
    });
    button->PointerUp.Add([&] {
        journal.push_back(button->currentSelectionState() == Engine::Selectable::SelectionState::Pressed
                              ? "up before"
                              : "up after");
    });
    Engine::PointerEventData pointer;
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
    EXPECT_EQ(journal, (std::vector<std::string>{"down before", "up before"}));
}

TEST_F(Animations, TheImageControllerAndTheTapticFollowTheButton) {
    const Ref<GameObject> object = GameObject::Create("Buy");
    const Ref<Engine::Image> image = object->AddComponent<Engine::Image>();
    const auto normal = std::make_shared<Engine::Sprite>();
    const auto greyed = std::make_shared<Engine::Sprite>();
    // This sprite is in place before the controller is added; the controller has to bring it back
    // later without being told about it.
    image->SetSprite(Ref<Engine::Sprite>(normal));
    const Ref<Engine::Button> button = object->AddComponent<Engine::Button>();
    const Ref<ButtonImageController> images = object->AddComponent<ButtonImageController>();
    images->nonInteractableImage = Ref<Engine::Sprite>(greyed);
    const Ref<GameObject> holder = GameObject::Create("Holder");
    object->transform().SetParent(&holder->transform());
    // The taptic sits on the parent, so it has to find the button below it. The button is
    // therefore placed under the holder before the component is added.
    holder->AddComponent<ButtonTaptic>()->hapticType = Engine::HapticType::Success;
    // Lets the new components start before the button changes.
    Frame();

    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(image->sprite(), Ref<Engine::Sprite>(greyed));
    button->SetInteractable(true);
    Frame();
    EXPECT_EQ(image->sprite(), Ref<Engine::Sprite>(normal));

    button->Press();
    // Turned off between two presses: one entry in the journal shows that the setting is read at
    // each press and not once at the start.
    OptionsPanel::SetIsVibroEnabled(false);
    button->Press();
    ASSERT_EQ(Engine::Haptics::Journal().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Journal().front().type, Engine::HapticType::Success);
}

TEST_F(Animations, CurveScaleRunsOnTheWallClockAndEndsWithItsLongestCurve) {
    const Ref<GameObject> banner = GameObject::Create("Fever");
    const Ref<CurveAnimatedScale> scale = banner->AddComponent<CurveAnimatedScale>();
    // X goes from 0 to 2 in one second and Y from 1 to 3 in half a second. Z has no curve and
    // keeps its 1.
    scale->ScaleXCurve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    scale->ScaleYCurve = Engine::AnimationCurve::Linear(0, 1, 0.5f, 3);
    banner->SetActive(false);
    scale->Play();
    EXPECT_TRUE(banner->activeSelf());
    // The lifetime is that of the longer curve, so the object stays until X is done although Y
    // ends earlier.
    EXPECT_FLOAT_EQ(scale->maxLifetime, 1.0f);
    // Play applies the values at time zero itself, so the first visible frame does not show the
    // old scale.
    ExpectNear(banner->transform().localScale(), {0, 1, 1});

    // Game time stands still from here on, so any further progress must come from the wall clock.
    Engine::Time::SetTimeScale(0.0f);
    Frame(0.5f);
    // Halfway through, X is at 1 and Y has reached its end value of 3.
    ExpectNear(banner->transform().localScale(), {1, 3, 1});
    Frame(0.5f);
    EXPECT_FALSE(banner->activeSelf());

    const Ref<GameObject> bare = GameObject::Create("Bare");
    // Without curves the lifetime is zero: Play hides the object straight away and leaves its
    // scale alone.
    bare->AddComponent<CurveAnimatedScale>()->Play();
    EXPECT_FALSE(bare->activeSelf());
    ExpectNear(bare->transform().localScale(), Vector3::one());
}

TEST_F(Animations, AShineIsPlacedUnderItsParentTurnsAndScalesThenRemovesItself) {
    const Ref<GameObject> shineTemplate = GameObject::Create("Shine");
    // A scale that must not carry over: AddTo gives the copy a scale of one under its new parent.
    shineTemplate->transform().SetLocalScale(Vector3::one() * 5.0f);
    const Ref<GameObject> sprite = GameObject::Create("Sprite");
    sprite->transform().SetParent(&shineTemplate->transform());
    const Ref<ShineAnimation> templateShine = shineTemplate->AddComponent<ShineAnimation>();
    templateShine->scaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 2);
    // The curve counts in whole turns: 0.25 after one second is 90 degrees, and 0.5 after two
    // seconds is 180.
    templateShine->rotationCurve = Engine::AnimationCurve::Linear(0, 0, 2, 0.5f);
    templateShine->shineSprite = Ref<Engine::Transform>(RefTo(&sprite->transform()));
    const Ref<GameObject> parent = GameObject::Create("Shape");
    parent->transform().SetPosition({3, 0, 0});

    const Ref<ShineAnimation> shine = ShineAnimation::AddTo(templateShine, parent->transform());
    ASSERT_TRUE(shine);
    Engine::Transform& pose = shine->transform();
    EXPECT_EQ(pose.parent(), &parent->transform());
    ExpectNear(pose.localPosition(), Vector3::zero());
    ExpectNear(pose.localScale(), Vector3::one());
    // The longer of the two curves, the two-second rotation, decides when the shine ends.
    EXPECT_FLOAT_EQ(shine->finishingTime, 2.0f);
    ExpectNear(shine->shineSprite->localScale(), Vector3::one());
    // The copy's field has to point at the copy's own child; otherwise every shine would turn the
    // template's sprite.
    EXPECT_NE(shine->shineSprite.Get(), &sprite->transform());

    Frame(1.0f);
    ExpectNear(shine->shineSprite->localScale(), Vector3::one() * 2.0f);
    EXPECT_NEAR(shine->shineSprite->localEulerAngles().z, 90.0f, 1e-3f);
    // Taken now, because the field cannot be read once the shine is gone.
    const Ref<Engine::Transform> shownSprite = shine->shineSprite;
    Frame(1.0f);
    Frame();
    EXPECT_FALSE(shine);
    // Only the shine component removes itself. The sprite lives on and keeps its final angle.
    ASSERT_TRUE(shownSprite);
    EXPECT_NEAR(shownSprite->localEulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(Animations, AMoveFollowsItsCurveOnGameTimeThenFinishesOnceAndGoes) {
    const Ref<GameObject> prop = GameObject::Create("Prop");
    prop->transform().SetPosition({0, 0, 0});
    int32_t finished = 0;
    // The curve gives the share of the way from the position at the start to the target.
    const Ref<MovingAnimation> move = MovingAnimation::AddTo(
        *prop, Engine::AnimationCurve::Linear(0, 0, 1, 1), {4, 0, 8}, [&] { ++finished; });
    Frame();
    // A quarter second on a linear one-second curve is a quarter of the way: 4 gives 1 and 8 gives
    // 2.
    ExpectNear(prop->transform().position(), {1, 0, 2});
    Engine::Time::SetTimeScale(0.0f);
    // With the time scale at zero the position holds, so the move follows game time.
    Frame();
    ExpectNear(prop->transform().position(), {1, 0, 2});
    Engine::Time::SetTimeScale(1.0f);
    // Together with the first quarter this makes exactly one second: the end position and the
    // callback come in the same frame.
    Frame(0.75f);
    ExpectNear(prop->transform().position(), {4, 0, 8});
    EXPECT_EQ(finished, 1);
    Frame();
    // The component is gone by the next frame, and the callback has not run a second time.
    EXPECT_FALSE(move);
    EXPECT_EQ(finished, 1);
}

TEST_F(Animations, TheClockHandSweepsHalfTurnsSmoothlyAfterItsDelay) {
    const Ref<ClocksSpinner> hand = GameObject::Create("Hand")->AddComponent<ClocksSpinner>();
    hand->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    hand->speed = 1.0f;
    hand->onStartDelay = 0.5f;
    std::vector<float> angles;
    for (int frame = 0; frame < 8; ++frame) {
        // Each quarter second of the linear curve is worth 45 degrees, as one second covers a half
        // turn. Past 180 the next half turn carries on from there and does not jump back.
        Frame();
        // Rounded, so that the exact comparison below does not fail on small floating-point
        // errors.
        angles.push_back(std::round(hand->transform().eulerAngles().z));
    }
    // The frame that uses the delay up already turns the hand.
    EXPECT_EQ(angles, (std::vector<float>{0, 45, 90, 135, 180, 225, 270, 315}));
}

TEST_F(Animations, BounceRotationAndBobbingFollowTheirClocks) {
    const Ref<GameObject> label = GameObject::Create("Score");
    label->transform().SetLocalScale({2, 2, 2});
    const Ref<Engine::Text> text = label->AddComponent<Engine::Text>();
    const Ref<BouncedText> bounce = label->AddComponent<BouncedText>();
    bounce->labels = {text};
    // The curve multiplies the label's own height of 2 and does not replace it.
    bounce->animationCurve = Engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    label->SetActive(false);
    bounce->SetWithBounce("x3");
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->text(), "x3");
    Frame();
    Frame();
    // After two frames the curve stands at 0.25 s and not 0.5 s, as the first frame only begins
    // the bounce: 0.5 + 0.5 * 0.25 = 0.625. Width and depth keep their 2.
    ExpectNear(label->transform().localScale(), {2, 2 * 0.625f, 2});

    const Ref<GameObject> wheel = GameObject::Create("Wheel");
    const Ref<RotationAnimationAuto> spin = wheel->AddComponent<RotationAnimationAuto>();
    spin->speed = 10.0f;
    Frame();
    // Speed without an axis turns nothing.
    ExpectNear(wheel->transform().eulerAngles(), Vector3::zero());
    spin->axis = {0, 0, 1};
    Frame();
    Frame();
    // Two frames make 20 degrees, so the speed counts per frame: at ten degrees a second, this
    // half second would give 5.
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 20.0f, 1e-3f);

    const Ref<GameObject> balloon = GameObject::Create("Balloon");
    balloon->transform().SetLocalPosition({1, 1, 0});
    const Ref<FloatingAnimationAuto> floating = balloon->AddComponent<FloatingAnimationAuto>();
    floating->amplitude = 2.0f;
    floating->speed = 1.0f;
    const Ref<CommonBouncing> breathing = balloon->AddComponent<CommonBouncing>();
    breathing->HeightAmplitude = 0.5f;
    breathing->HeightFrequency = 1.0f;
    // The floating and the breathing have to go on while game time stands still.
    Engine::Time::SetTimeScale(0.0f);
    Frame();
    // Six quarter-second frames have run by now, so t is 1.5: the height of the position is about
    // 1 + 2 * 0.997 and the Y scale about 1 + 0.5 * 0.071.
    const float t = static_cast<float>(realtime);
    ExpectNear(balloon->transform().localPosition(), {1, 1 + 2 * std::sin(t), 0});
    ExpectNear(balloon->transform().localScale(), {1, 1 + 0.5f * std::cos(t), 1});
}

TEST_F(Animations, EachListenerHearsOneAnimationEventAndIsListedOnce) {
    const Ref<GameObject> chest = GameObject::Create("Chest");
    const Ref<AnimationEventsListener> listener = chest->AddComponent<AnimationEventsListener>();
    int32_t heard = 0;
    // Kept in a variable, because adding and removing recognise a listener by its being the same
    // action.
    const Engine::Action<> onOpened([&heard] { ++heard; });
    listener->AddListener(onOpened);
    listener->AddListener(onOpened);
    EXPECT_EQ(listener->Listeners().size(), 1u);

    Engine::AnimationEvent event;
    event.functionName = AnimationEventsListener::EventName;
    EXPECT_TRUE(Engine::AnimationEventReceiver::Of(*chest)->Receive(event));
    // The first event emptied the list, so this one reaches nobody; a listener that wants the next
    // event has to be added again.
    Engine::AnimationEventReceiver::Of(*chest)->Receive(event);
    EXPECT_EQ(heard, 1);
    listener->AddListener(onOpened);
    // Calling the handler directly has the same effect as receiving the event through the object.
    listener->AnimationEvent();
    EXPECT_EQ(heard, 2);
    listener->AddListener(onOpened);
    listener->RemoveListener(onOpened);
    listener->AnimationEvent();
    EXPECT_EQ(heard, 2);
}

// An animator whose only state change is the trigger "Pop" (from any state, restarting it) and which has the
// bool "Upgradable".
class AnimatorHelpers : public Animations {
protected:
    void SetUp() override {
        Animations::SetUp();
        controller = Engine::ScriptableObject::CreateInstance<Engine::AnimatorController>();
        controller->parameters = {{"Pop", Engine::AnimatorControllerParameterType::Trigger},
                                  {"Upgradable", Engine::AnimatorControllerParameterType::Bool}};
        controller->states = {{"Idle", 1.0f, 1.0f, true, {}}, {"Pop", 1.0f, 1.0f, true, {}}};
        controller->transitions = {
            {"", "Pop", false, 1.0f, true, {{Engine::AnimatorConditionMode::If, "Pop"}}}};
    }

    Ref<Engine::Animator> MakeAnimator(GameObject& object) {
        const Ref<Engine::Animator> animator = object.AddComponent<Engine::Animator>();
        // Subscribed before the controller is set, so that the entry into the first state, "Idle",
        // is recorded as well.
        animator->stateEntered().Add([this](const std::string& state) { entered.push_back(state); });
        animator->SetRuntimeAnimatorController(Ref<Engine::AnimatorController>(controller));
        return animator;
    }

    std::shared_ptr<Engine::AnimatorController> controller;
    std::vector<std::string> entered;
};

TEST_F(AnimatorHelpers, ABoolIsSetOnStartWhenAskedAndOnlyOnChangesLater) {
    const Ref<GameObject> object = GameObject::Create("Upgrade");
    const Ref<Engine::Animator> animator = MakeAnimator(*object);
    const Ref<AnimationBool> upgradable = object->AddComponent<AnimationBool>();
    upgradable->triggerName = "Upgradable";
    // Both fields have to be set before the frame that starts the component, as that is when the
    // bool is written.
    upgradable->TrueOnStart = true;
    Frame();
    EXPECT_TRUE(animator->GetBool("Upgradable"));
    EXPECT_TRUE(upgradable->cachedValue);

    // Changes the animator behind the helper's back. The helper still remembers true, so Set(true)
    // finds no change and writes nothing.
    animator->SetBool("Upgradable", false);
    upgradable->Set(true);
    EXPECT_FALSE(animator->GetBool("Upgradable"));
    // Going through false makes the following true a real change, which does reach the animator.
    upgradable->Set(false);
    upgradable->Set(true);
    EXPECT_TRUE(animator->GetBool("Upgradable"));
}

TEST_F(AnimatorHelpers, ATriggerFiresOnStartAndOnEveryLaterEnable) {
    const Ref<GameObject> object = GameObject::Create("Badge");
    MakeAnimator(*object);
    object->AddComponent<AnimationTrigger>()->triggerName = "Pop";
    Frame();
    Frame();
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Pop"}));

    // Switching the object off and on sets the animator back to "Idle" and enables the trigger
    // again, so both states are entered a second time.
    object->SetActive(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Pop", "Idle", "Pop"}));
}

// A mask rectangle and an image with its own material on a camera canvas, and a plain overlay canvas.
class MaskControllers : public Animations {
protected:
    void SetUp() override {
        Animations::SetUp();
        material = std::make_shared<Engine::Material>();
        const Ref<GameObject> canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        const Ref<GameObject> cameraObject = GameObject::Create("UICamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        // The camera exists but is not given to the canvas yet, so every test begins without a
        // world camera.
        camera = cameraObject->AddComponent<Engine::Camera>();
        mask = Rect("Mask", *canvasObject);
        // With its pivot in the centre, this size gives local bounds from -100 to 100 and from -50
        // to 50. The position set below must not show up in them.
        mask->SetSizeDelta({200, 100});
        mask->transform().SetPosition({10, 20, 0});
        // Placed below the mask, so that it also finds the canvas further up.
        image = Rect("Picture", mask->gameObject())->gameObject().AddComponent<Engine::Image>();
        image->SetMaterial(Ref<Engine::Material>(material));
    }

    static Ref<Engine::RectTransform> Rect(const std::string& name, GameObject& parent) {
        const Ref<GameObject> object = GameObject::Create(name);
        const Ref<Engine::RectTransform> rect = object->AddComponent<Engine::RectTransform>();
        rect->SetParent(&parent.transform());
        return rect;
    }

    std::shared_ptr<Engine::Material> material;
    Ref<Engine::Camera> camera;
    Ref<Engine::RectTransform> mask;
    Ref<Engine::Image> image;
};

TEST_F(MaskControllers, TheMaterialLearnsTheMaskOnlyWhileTheCanvasHasAWorldCamera) {
    const Ref<GameObject> controllers = GameObject::Create("Controllers");
    const Ref<GraphicMaskController> graphicMask = controllers->AddComponent<GraphicMaskController>();
    graphicMask->graphic = image;
    graphicMask->maskRectTransform = mask;
    const Ref<SkeletonViewMaskController> skeletonMask =
        controllers->AddComponent<SkeletonViewMaskController>();
    skeletonMask->skeletonView = image;
    skeletonMask->maskRectTransform = mask;
    Frame();
    // Both controllers have run by now, and neither may write anything to the material without a
    // camera.
    EXPECT_FALSE(material->HasProperty(MaskMaterial::ClipToMaskTransform));
    EXPECT_FALSE(material->HasProperty(MaskMaterial::MaskBounds));

    image->canvas()->SetWorldCamera(camera);
    for (const bool skeleton : {false, true}) {
        SCOPED_TRACE(skeleton ? "skeleton view" : "graphic");
        // Both controllers write to the same material, so only one is enabled in each pass;
        // otherwise one could hide a failure of the other.
        graphicMask->SetEnabled(!skeleton);
        skeletonMask->SetEnabled(skeleton);
        // Wipes the matrix from the previous pass, so that the one read below must come from the
        // controller under test.
        material->SetMatrix(MaskMaterial::ClipToMaskTransform, Engine::Matrix4x4::zero());
        Frame();
        const Engine::Matrix4x4 clipToMask = material->GetMatrix(MaskMaterial::ClipToMaskTransform);
        // The matrix takes a mask-space point to clip space and back.
        const Engine::Matrix4x4 maskToClip =
            camera->projectionMatrix() * camera->worldToCameraMatrix() * mask->localToWorldMatrix();
        // The mask's upper right corner, half of 200 by 100 away from its centre.
        const Engine::Vector4 corner(100, 50, 0, 1);
        const Engine::Vector4 back = clipToMask * (maskToClip * corner);
        // Dividing by w is needed after a projection and its inverse. The tolerance is wider than
        // elsewhere, since the inversion adds rounding errors.
        EXPECT_NEAR(back.x / back.w, 100.0f, 1e-2f);
        EXPECT_NEAR(back.y / back.w, 50.0f, 1e-2f);
        const Engine::Vector4 bounds = material->GetVector(MaskMaterial::MaskBounds);
        // The order is least x, least y, greatest x, greatest y, in the mask's own space.
        EXPECT_EQ(bounds, Engine::Vector4(-100, -50, 100, 50));
    }
}

}  // namespace
