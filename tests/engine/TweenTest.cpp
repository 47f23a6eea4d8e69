/*
 * Drives tweens frame by frame and compares the exact values they write. A tween registers itself
 * when it is made, advances once per frame after Update, writes through its setter and by default
 * is killed when it completes. Sequences take tweens over and play them on a timeline of their
 * own, forwards or backwards. Time is scaled and registration is shared by all tweens, so tests
 * that run several cases in one body reset the registry between them. The remaining tests cover
 * killing, destroyed targets, callbacks that change the set of running tweens, and coroutines
 * waiting for an end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

// Frames of a quarter second, so that tween times add up exactly.
constexpr double kFrame = 0.25;

// Steps frames of fixed length and supplies small helpers. The scene set-up comes from the base
// fixture.
class TweenTest : public SceneTest::SceneFixture {
protected:
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
        }
    }

    // A linear tween of `value` to `end` over `duration`.
    static std::shared_ptr<Tweener> Linear(float& value, float end, float duration) {
        // Getter and setter hold a reference to the caller's float, so it has to outlive the
        // tween. Linear easing is set because the default ease is a curve, and the expected
        // numbers are plain fractions of the way.
        auto tween = Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
        tween->SetEase(Ease::Linear);
        return tween;
    }

    // The value after each of `frames` frames.
    static std::vector<float> Trace(const float& value, int frames) {
        // The float is read after each step through the reference, so the list shows what the
        // tween wrote during that frame.
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(value);
        }
        return seen;
    }

    static Transform& NewTransform(const std::string& name = "Mover") {
        return GameObject::Create(name)->transform();
    }
};

// A component with a colour, standing in for the widgets that add their own shortcuts.
class Tinted : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }

private:
    Color color_ = Color::white();
};

TEST_F(TweenTest, PlaysOverNormalisedTimeAndKillsItselfWhenComplete) {
    float x = 0.0f;
    int completed = 0;
    int killed = 0;
    auto tween = Linear(x, 10.0f, 1.0f);
    tween->OnComplete([&completed] { ++completed; })->OnKill([&killed] { ++killed; });

    // Steps of 0.25 s over a duration of 1 s give quarters of the way. Completion and kill both
    // happen within the fourth frame, with no extra frame in between.
    EXPECT_EQ(Trace(x, 4), (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    // One more frame shows that the finished tween no longer writes or overshoots.
    Step();
    EXPECT_EQ(x, 10.0f);
}

// Notes in the shared journal when its Update, LateUpdate and coroutine run, so a test can read
// the order of phases within a frame.
class Stepper : public Behaviour {
public:
    Routine Each() {
        for (;;) {
            SceneTest::Journal().push_back("routine");
            co_await NextFrame{};
        }
    }

protected:
    void Update() override { SceneTest::Journal().push_back("Update"); }
    void LateUpdate() override { SceneTest::Journal().push_back("LateUpdate"); }
};

TEST_F(TweenTest, AdvancesAfterUpdateAndBeforeRoutinesAndLateUpdate) {
    auto stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    float x = 0.0f;
    // Ten seconds is far longer than the test, so no completion gets mixed into the order.
    Linear(x, 1.0f, 10.0f)->OnUpdate([] { SceneTest::Journal().push_back("tween"); });
    stepper->StartCoroutine(stepper->Each());
    // Starting a coroutine runs it at once up to its first wait, which has already written an
    // entry. Taking the journal here leaves it empty for the one frame under test.
    SceneTest::TakeJournal();

    Step();
    EXPECT_EQ(SceneTest::TakeJournal(),
              (std::vector<std::string>{"Update", "tween", "routine", "LateUpdate"}));
}

// A curve that missed either end would make a tween jump at its start or stop short of its end
// value.
TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                      Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::InElastic, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Easing, ShapesBetweenTheEnds) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. OutBounce touches 1 for the first time at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back and elastic eases leave the 0..1 range on their way.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InElastic, 0.9f), 0.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndACurveEasesOverItsOwnLength) {
    float quad = 0.0f;
    Tween::To([&quad] { return quad; }, [&quad](float v) { quad = v; }, 1.0f, 1.0f);
    float curved = 0.0f;
    // The curve runs over 2 seconds; half the tween reads it at 1 second.
    Linear(curved, 8.0f, 1.0f)->SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));

    Step(2);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75. The curve read at its own middle gives 0.5, and
    // half of 8 is 4.
    EXPECT_FLOAT_EQ(quad, 0.75f);
    EXPECT_FLOAT_EQ(curved, 4.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRestOfTheFrame) {
    float x = 0.0f;
    int started = 0;
    auto tween = Linear(x, 10.0f, 1.0f);
    // The first frame uses up 0.25 s of the delay. The second needs 0.125 s for the rest and
    // spends its other 0.125 s on the tween, which gives 1.25 of 10.
    tween->SetDelay(0.375f)->OnStart([&started] { ++started; });

    Step();
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(started, 0);
    // A tween waiting out its delay counts as playing, although OnStart has not run yet.
    EXPECT_TRUE(tween->IsPlaying());
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(x, 1.25f);
    // Elapsed leaves the delay out.
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.125f);
    Step(4);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LoopTypes) {
    // Loops of two frames each; a loop that ends exactly on a frame shows the start of the next one there.
    struct Case {
        LoopType type;
        std::vector<float> values;
    };
    // Restart falls back to 0 at the end of a loop, Yoyo turns round there, and Incremental
    // carries on from the value reached. The last loop has no successor, so its frame shows the
    // end value, and the seventh frame proves that it stays.
    const Case cases[] = {
        {LoopType::Restart, {5.0f, 0.0f, 5.0f, 0.0f, 5.0f, 10.0f, 10.0f}},
        {LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 10.0f}},
        {LoopType::Incremental, {5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 30.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every case starts from an empty registry, since x is a new variable in each pass.
        Tweens::Reset();
        float x = 0.0f;
        int steps = 0;
        int completed = 0;
        auto tween = Linear(x, 10.0f, 0.5f);
        tween->SetLoops(3, c.type)->OnStepComplete([&steps] { ++steps; })->OnComplete([&completed] {
            ++completed;
        });
        // The duration counts all loops: 3 * 0.5 s.
        EXPECT_EQ(tween->Duration(), 1.5f);

        EXPECT_EQ(Trace(x, 7), c.values);
        // The step callback runs for the last loop too, next to the completion callback.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tween->CompletedLoops(), 3);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    float x = 0.0f;
    auto tween = Linear(x, 10.0f, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo);

    // 41 frames are 10.25 s, which is 20 full loops of 0.5 s and half of the next. After an even
    // number of loops a yoyo runs forwards again, so x is at 5.
    Step(41);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(tween->CompletedLoops(), 20);
    EXPECT_EQ(tween->Duration(), Mathf::Infinity);
    // Completing an endless tween does nothing; killing it with completion stops it where it is.
    tween->Complete();
    EXPECT_TRUE(tween->IsPlaying());
    tween->Kill(true);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenTest, KillAndCompleteByTargetAndById) {
    struct Case {
        const char* name;
        // Performs one way of ending tweens and returns how many it has ended.
        std::function<int32_t(const Object& target)> act;
        float value;
        int completed;
    };
    // After one frame the value is 2.5. A plain kill leaves it there, while killing with
    // completion or completing moves it to 10 and runs the completion callback.
    const Case cases[] = {
        {"Kill(target)", [](const Object& t) { return Tweens::Kill(t); }, 2.5f, 0},
        {"Kill(target, true)", [](const Object& t) { return Tweens::Kill(t, true); }, 10.0f, 1},
        {"Complete(target)", [](const Object& t) { return Tweens::Complete(t); }, 10.0f, 1},
        {"Kill(id)", [](const Object&) { return Tweens::Kill("move"); }, 2.5f, 0},
        {"Kill(id, true)", [](const Object&) { return Tweens::Kill("move", true); }, 10.0f, 1},
        {"Complete(id)", [](const Object&) { return Tweens::Complete("move"); }, 10.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        Transform& mover = NewTransform();
        Transform& other = NewTransform("Other");
        int completed = 0;
        int killed = 0;
        // The shortcut makes the transform the tween's target, which is how the calls by target
        // find it.
        auto tween = DOMoveX(mover, 10.0f, 1.0f);
        tween->SetEase(Ease::Linear)
            ->SetId("move")
            ->OnComplete([&completed] { ++completed; })
            ->OnKill([&killed] { ++killed; });
        // This tween has another target and another id, so it must survive all six calls.
        auto bystander = DOMoveX(other, 10.0f, 1.0f);
        bystander->SetId(7);
        Step();

        EXPECT_EQ(c.act(mover), 1);
        EXPECT_FLOAT_EQ(mover.position().x, c.value);
        EXPECT_EQ(completed, c.completed);
        // OnKill runs once in all cases, after Complete as well, because a completed tween kills
        // itself.
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_FALSE(Tweens::IsTweening(mover));
        EXPECT_TRUE(bystander->IsPlaying());
        // The tween is gone from the registry, so the same call now finds nothing.
        EXPECT_EQ(c.act(mover), 0);
    }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(scaled, 10.0f, 1.0f);
    // With this flag the tween advances by real frame time. At scale 0 it still covers 0.5 s in
    // two frames while the other stands still.
    Linear(unscaled, 10.0f, 1.0f)->SetUpdate(true);
    Time::SetTimeScale(0.0f);

    Step(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 5.0f);
    // At scale 2 a frame of 0.25 s counts as 0.5 s for the scaled tween, taking it to 5 in one
    // step.
    Time::SetTimeScale(2.0f);
    Step();
    EXPECT_EQ(scaled, 5.0f);
    EXPECT_EQ(unscaled, 7.5f);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetIsDroppedWithoutTouchingIt) {
    auto object = GameObject::Create("Doomed");
    int writes = 0;
    int completed = 0;
    int killed = 0;
    float value = 0.0f;
    // The setter touches just local variables, so the write count can show when the tween stops
    // without reading the destroyed object.
    auto generic = Tween::To([&value] { return value; },
                             [&value, &writes](float v) {
                                 value = v;
                                 ++writes;
                             },
                             1.0f, 1.0f);
    // The tween writes to no part of this object; SetTarget alone ties its life to it.
    generic->SetTarget(*object)->OnComplete([&completed] { ++completed; })->OnKill([&killed] { ++killed; });
    auto shortcut = DOScale(object->transform(), 2.0f, 1.0f);
    Step();
    EXPECT_EQ(writes, 1);

    Destroy(object);
    Step();  // the destruction happens at the end of this frame, after the tween step
    EXPECT_EQ(writes, 2);
    Step();
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(generic->IsActive());
    EXPECT_FALSE(shortcut->IsActive());
    // Losing the target is neither a completion nor an ordinary kill: the tween is dropped and
    // both callbacks stay silent.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacks) {
    Transform& mover = NewTransform();
    std::vector<std::string> calls;
    auto sequence = Sequence::Create();
    // The timeline: x and y move from 0 to 0.5 s, a pause lasts until 1 s, and x returns by 1.5 s.
    // The z move is laid across the pause from 0.75 to 1.25 s, and Insert does not shift what is
    // there already.
    sequence->Append(DOLocalMoveX(mover, 10.0f, 0.5f)->SetEase(Ease::Linear))
        ->Join(DOLocalMoveY(mover, 4.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->Append(DOLocalMoveX(mover, 0.0f, 0.5f)->SetEase(Ease::Linear))
        ->Insert(0.75f, DOLocalMoveZ(mover, 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->InsertCallback(0.25f, [&calls] { calls.push_back("quarter"); })
        ->AppendCallback([&calls] { calls.push_back("end"); });
    sequence->OnComplete([&calls] { calls.push_back("complete"); });
    EXPECT_EQ(sequence->Duration(), 1.5f);
    // Tweens given to a sequence are no longer counted on their own.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);

    // The fifth frame, at 1.25 s, shows x halfway back from 10. The second x tween therefore takes
    // its start value when its turn comes, not when it is made, as x was still 0 then.
    const std::vector<Vector3> expected = {{5, 2, 0},  {10, 4, 0}, {10, 4, 0},
                                           {10, 4, 1}, {5, 4, 2},  {0, 4, 2}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE(frame + 1);
        Step();
        EXPECT_EQ(mover.localPosition(), expected[frame]);
        if (frame == 0) {
            EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
        }
    }
    // A callback at the very end of the timeline runs before the sequence's own completion
    // callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end", "complete"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, PrependIntervalDelaysEverything) {
    float x = 0.0f;
    auto sequence = Sequence::Create();
    // The interval is put in front of what is already there, so the tween moves from 0 to 0.5 s on
    // the timeline and the first two frames leave x at 0.
    sequence->Append(Linear(x, 10.0f, 0.5f))->PrependInterval(0.5f);

    EXPECT_EQ(Trace(x, 4), (std::vector<float>{0.0f, 0.0f, 5.0f, 10.0f}));
}

TEST_F(TweenTest, SequenceLoopsRewindItsTweensInOrder) {
    // Two tweens of one value in a row: going back, each must leave the value where the earlier one needs it.
    struct Case {
        LoopType type;
        std::vector<float> values;
    };
    // Going back, the second tween must return x to 10 before the first takes it from 10 to 0.
    // With Restart the fourth frame shows 0 and not 20, since the next loop begins there.
    const Case cases[] = {
        {LoopType::Yoyo, {5, 10, 15, 20, 15, 10, 5, 0}},
        {LoopType::Restart, {5, 10, 15, 0, 5, 10, 15, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Tweens::Reset();
        float x = 0.0f;
        int steps = 0;
        auto sequence = Sequence::Create();
        // Both tweens write the same float. The second starts from the 10 that the first leaves
        // behind.
        sequence->Append(Linear(x, 10.0f, 0.5f))->Append(Linear(x, 20.0f, 0.5f));
        sequence->SetLoops(2, c.type)->OnStepComplete([&steps] { ++steps; });

        EXPECT_EQ(Trace(x, 8), c.values);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(sequence->IsActive());
    }
}

TEST_F(TweenTest, NestedCallbacksRunForwardAndTimelineCallbacksBothWays) {
    float x = 0.0f;
    std::vector<std::string> calls;
    auto inner = Linear(x, 10.0f, 0.5f);
    inner->OnStart([&calls] { calls.push_back("start"); })->OnComplete([&calls] { calls.push_back("done"); });
    auto sequence = Sequence::Create();
    sequence->Append(inner)->AppendInterval(0.5f)->InsertCallback(0.75f,
                                                                  [&calls] { calls.push_back("mark"); });
    // Eight frames are 2 s, one pass of 1 s in each direction. On the way back the mark at 0.75 s
    // is passed again and runs again, but the nested tween's start and completion callbacks do
    // not.
    sequence->SetLoops(2, LoopType::Yoyo);

    Step(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done", "mark", "mark"}));
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    float first = 0.0f;
    float later = 0.0f;
    float victim = 0.0f;
    std::shared_ptr<Tweener> spawned;
    // The order of creation matters: this tween advances first in a frame, so it can kill the
    // other before that one has moved.
    auto killer = Linear(first, 1.0f, 0.5f);
    auto doomed = Linear(victim, 10.0f, 1.0f);
    // The update callback runs in the second frame too, when the other tween is already dead, so a
    // repeated kill has to be harmless.
    killer->OnUpdate([&doomed] { doomed->Kill(); })->OnComplete([&spawned, &later] {
        spawned = Linear(later, 10.0f, 0.5f);
    });

    Step();
    EXPECT_EQ(victim, 0.0f);  // killed before its turn in the same frame
    EXPECT_FALSE(doomed->IsActive());
    Step();
    ASSERT_TRUE(spawned);
    EXPECT_EQ(later, 0.0f);  // made during the tween step: it first advances in the next frame
    Step();
    EXPECT_EQ(later, 5.0f);

    // Killing everything from inside a callback, the caller included.
    float a = 0.0f;
    float b = 0.0f;
    // The callback kills the tween it belongs to as well as the one still waiting for its turn, so
    // b is never written.
    Linear(a, 1.0f, 1.0f)->OnUpdate([] { Tweens::KillAll(); });
    Linear(b, 1.0f, 1.0f);
    Step();
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, PauseGotoAndRestart) {
    float x = 0.0f;
    auto tween = Linear(x, 10.0f, 1.0f);
    // Without this the tween would be killed on completion, and the Restart below would have
    // nothing left to start again.
    tween->SetAutoKill(false);
    Step();
    tween->Pause();
    Step();
    EXPECT_EQ(x, 2.5f);
    EXPECT_FALSE(tween->IsPlaying());

    // Goto writes the value at once and leaves the tween paused; passing true sets it playing from
    // that point.
    tween->Goto(0.5f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(tween->IsPlaying());
    tween->Goto(0.75f, true);
    EXPECT_EQ(x, 7.5f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.75f);
    Step();
    EXPECT_EQ(x, 10.0f);
    // With automatic killing off, a tween can be complete and still active.
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive());

    // Restart returns to the start value immediately, without waiting for a frame, and plays.
    tween->Restart();
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(tween->IsPlaying());
    Step(2);
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenTest, FromAndRelative) {
    Transform& from = NewTransform();
    from.SetPosition({1, 0, 0});
    auto tween = DOMoveX(from, 9.0f, 1.0f);
    // The given value becomes the start and the current one the end: x runs from 9 to 1 and is at
    // 5 halfway.
    tween->From()->SetEase(Ease::Linear);
    EXPECT_EQ(from.position().x, 9.0f);  // jumps to the start at once
    Step(2);
    EXPECT_EQ(from.position().x, 5.0f);

    Transform& relative = NewTransform();
    relative.SetLocalScale({2, 2, 2});
    // The end value is added to the start: from a scale of 2 a relative 1 ends at 3.
    DOScale(relative, 1.0f, 1.0f)->SetRelative()->SetEase(Ease::Linear);
    Step(4);
    EXPECT_EQ(relative.localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, Shortcuts) {
    struct Case {
        const char* name;
        // Starts the tween on a fresh rectangle; the matching reader fetches the property it
        // should move. Both halves and ends are kept as vectors so that one loop can check
        // properties of two or three parts.
        std::function<std::shared_ptr<Tweener>(RectTransform&)> start;
        std::function<Vector3(const RectTransform&)> read;
        Vector3 half;
        Vector3 end;
    };
    const Case cases[] = {
        {"DOMove",
         [](RectTransform& t) {
             return DOMove(t, {4, 8, 2}, 1);
         },
         [](const RectTransform& t) { return t.position(); },
         {2, 4, 1},
         {4, 8, 2}},
        {"DOMoveY",
         [](RectTransform& t) { return DOMoveY(t, 6, 1); },
         [](const RectTransform& t) { return t.position(); },
         {0, 3, 0},
         {0, 6, 0}},
        {"DOLocalMove",
         [](RectTransform& t) {
             return DOLocalMove(t, {2, 2, 2}, 1);
         },
         [](const RectTransform& t) { return t.localPosition(); },
         {1, 1, 1},
         {2, 2, 2}},
        {"DOScale",
         [](RectTransform& t) {
             // Scale starts at 1, not 0, so halfway to (3, 5, 1) is (2, 3, 1).
             return DOScale(t, {3, 5, 1}, 1);
         },
         [](const RectTransform& t) { return t.localScale(); },
         {2, 3, 1},
         {3, 5, 1}},
        {"DOLocalRotate",
         [](RectTransform& t) {
             return DOLocalRotate(t, {0, 0, 90}, 1);
         },
         [](const RectTransform& t) { return t.localEulerAngles(); },
         {0, 0, 45},
         {0, 0, 90}},
        {"DOLocalRotate the short way",
         [](RectTransform& t) {
             // By default the rotation goes the shorter way round: 270 degrees is reached through
             // -90, so the middle is -45, read back as 315.
             return DOLocalRotate(t, {0, 0, 270}, 1);
         },
         [](const RectTransform& t) { return t.localEulerAngles(); },
         {0, 0, 315},
         {0, 0, 270}},
        {"DOLocalRotate beyond 360",
         [](RectTransform& t) {
             // This mode keeps the full angle: the middle of 540 is 270, and the end reads back as
             // 540 - 360 = 180.
             return DOLocalRotate(t, {0, 0, 540}, 1, RotateMode::FastBeyond360);
         },
         [](const RectTransform& t) { return t.localEulerAngles(); },
         {0, 0, 270},
         {0, 0, 180}},
        {"DOAnchorPos",
         [](RectTransform& t) {
             return DOAnchorPos(t, {10, -20}, 1);
         },
         [](const RectTransform& t) { return Vector3(t.anchoredPosition()); },
         {5, -10, 0},
         {10, -20, 0}},
        {"DOAnchorPosX",
         [](RectTransform& t) { return DOAnchorPosX(t, 8, 1); },
         [](const RectTransform& t) { return Vector3(t.anchoredPosition()); },
         {4, 0, 0},
         {8, 0, 0}},
        {"DOSizeDelta",
         [](RectTransform& t) {
             // The size starts at 100 by 100, so the middle is (150, 75).
             return DOSizeDelta(t, {200, 50}, 1);
         },
         [](const RectTransform& t) { return Vector3(t.sizeDelta()); },
         {150, 75, 0},
         {200, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a plain transform a rectangle sits at its parent's origin, whatever the screen.
        auto parent = GameObject::Create("Parent");
        auto child = GameObject::Create(c.name);
        child->transform().SetParent(&parent->transform(), false);
        auto rect = child->AddComponent<RectTransform>();
        auto tween = c.start(*rect);
        // Linear easing makes the value after two of the four frames the exact middle.
        tween->SetEase(Ease::Linear);
        // The rectangle has to be the target, or calls by target would miss tweens made by these
        // shortcuts.
        EXPECT_EQ(tween->target(), rect.Get());
        Step(2);
        const Vector3 half = c.read(*rect);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(half[axis], c.half[axis], 1e-3f);
        }
        Step(2);
        const Vector3 end = c.read(*rect);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(end[axis], c.end[axis], 1e-3f);
        }
    }
}

TEST_F(TweenTest, PropertyAndAlphaHooksForOtherComponents) {
    auto object = GameObject::Create("Widget");
    auto tinted = object->AddComponent<Tinted>();
    tinted->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    // Getter and setter are passed as member pointers, so a component needs no tween code of its
    // own. The alpha tween changes the fourth part of the colour and leaves the other three alone.
    auto fade = TweenShortcuts::Alpha(*tinted, &Tinted::color, &Tinted::SetColor, 0.0f, 1.0f);
    fade->SetEase(Ease::Linear);

    Step(2);
    EXPECT_EQ(tinted->color(), Color(1.0f, 0.5f, 0.25f, 0.5f));
    // The component is the tween's target, so it is found here, and killing with completion takes
    // alpha straight to 0.
    EXPECT_EQ(Tweens::Kill(*tinted, true), 1);
    EXPECT_EQ(tinted->color(), Color(1.0f, 0.5f, 0.25f, 0.0f));

    TweenShortcuts::Property(*tinted, &Tinted::color, &Tinted::SetColor, Color::black(), 1.0f)
        ->SetEase(Ease::Linear);
    Step(4);
    EXPECT_EQ(tinted->color(), Color::black());
}

TEST_F(TweenTest, NestedTweensAndStartedSequencesRefuseChanges) {
    float x = 0.0f;
    auto inner = Linear(x, 1.0f, 1.0f);
    auto sequence = Sequence::Create();
    sequence->Append(inner);
    LogCapture log;
    // A nested tween belongs to its sequence: killing it or changing its loops is refused with a
    // warning, and it stays as it was.
    inner->Kill();
    inner->SetLoops(3);
    EXPECT_TRUE(inner->IsActive());
    EXPECT_EQ(inner->Loops(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // A tween can be held once; adding it again is logged as an error and ignored.
    sequence->Append(inner);
    EXPECT_TRUE(log.Contains("nested in a sequence already", LogLevel::Error));
    // After its first step the sequence takes no more tweens, so its duration stays at 1.
    Step();
    float y = 0.0f;
    sequence->Append(Linear(y, 1.0f, 1.0f));
    EXPECT_TRUE(log.Contains("the sequence has started", LogLevel::Error));
    EXPECT_EQ(sequence->Duration(), 1.0f);

    // Killing the sequence ends what it holds.
    sequence->Kill();
    EXPECT_FALSE(inner->IsActive());
}

// Records the frame in which its coroutine got past the wait; -1 means that it has not yet.
class Waiter : public Behaviour {
public:
    std::shared_ptr<Tween> tween;
    int64_t resumedAt = -1;

    Routine Wait() {
        // The coroutine keeps its own shared pointer, so the tween it waits for stays alive even
        // if the member is given another one meanwhile.
        auto awaited = tween;
        co_await awaited->WaitForCompletion();
        resumedAt = SceneRuntime::frameCount();
    }
};

TEST_F(TweenTest, RoutinesWaitForCompletion) {
    float x = 0.0f;
    auto waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->tween = Linear(x, 1.0f, 0.5f);
    waiter->StartCoroutine(waiter->Wait());

    Step();
    EXPECT_EQ(waiter->resumedAt, -1);
    Step();
    EXPECT_EQ(waiter->resumedAt, 2);  // completed in the tween step, resumed in the routine step after it

    // A killed tween ends the wait as well; one that is over already does not wait at all.
    waiter->tween = Linear(x, 0.0f, 5.0f);
    waiter->StartCoroutine(waiter->Wait());
    // The kill happens between frames, but the coroutine resumes in the routine step of the next
    // frame, number 3.
    waiter->tween->Kill();
    Step();
    EXPECT_EQ(waiter->resumedAt, 3);
    waiter->resumedAt = -1;
    // No frame is stepped after this call: the coroutine runs through while it is being started,
    // so the frame number is still 3.
    waiter->StartCoroutine(waiter->Wait());
    EXPECT_EQ(waiter->resumedAt, 3);
}

}  // namespace
