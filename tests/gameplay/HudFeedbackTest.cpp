/*
 * Checks three pieces of feedback that the HUD gives during a level: the picture after a chunk,
 * the hint about lost cream and the captions of the fever section. The first two listen to a
 * controller, so their tests add results or raise OnCreamLost on it, step some frames and read the
 * view's state and scale. The fever captions are called directly. Each view is added to an
 * inactive object, given its references and only then activated, so that it finds them when it is
 * enabled. The frame counts in the tests are set against the length of each animation, mostly one
 * frame past its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/level/DontLooseCreamController.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/PerfectsView.h"
#include "shell/animation/TimedAnimations.h"

namespace {

using Engine::Ref;
using Engine::Vector3;
using Result = PerfectsController::ChunkResultType;
using State = PerfectsView::PerfectState;

// The HUD picture in a level: appears and disappears in 0.3 s each, idles for 1 s; frames of 0.1 s.
class Perfects : public LevelTest::LevelFixture {
protected:
    // The level is entered first, so that a controller exists by the time the view is enabled and
    // subscribes to it.
    void SetUp() override {
        LevelFixture::SetUp();
        controller = EnterLevel();
        for (int i = 0; i < 3; ++i) {
            // Keeping the sprites in the fixture lets ShowsOneOf compare them by address.
            positive.push_back(std::make_shared<Engine::Sprite>());
            negative.push_back(std::make_shared<Engine::Sprite>());
        }
        const Ref<Engine::GameObject> object = Engine::GameObject::Create("Perfects");
        object->SetActive(false);
        view = object->AddComponent<PerfectsView>();
        const Ref<Engine::GameObject> picture = Engine::GameObject::Create("Picture");
        picture->transform().SetParent(&object->transform(), false);
        view->perfectImage = picture->AddComponent<Engine::Image>();
        for (int i = 0; i < 3; ++i) {
            view->positivePerfects.push_back(Ref<Engine::Sprite>(positive[static_cast<size_t>(i)]));
            view->negativePrefects.push_back(Ref<Engine::Sprite>(negative[static_cast<size_t>(i)]));
        }
        // Activating comes last, once the image and both lists are filled in.
        object->SetActive(true);
    }

    // The view picks a picture of the kind at random, so a test can only ask whether it is one of
    // the three. An image without a sprite matches none, as the lists hold no null.
    bool ShowsOneOf(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites) const {
        for (const auto& sprite : sprites) {
            if (view->perfectImage->sprite().Get() == sprite.get()) {
                return true;
            }
        }
        return false;
    }

    float Scale() const { return view->perfectImage->transform().localScale().x; }

    Ref<LevelTest::FakeLevelController> controller;
    std::vector<std::shared_ptr<Engine::Sprite>> positive;
    std::vector<std::shared_ptr<Engine::Sprite>> negative;
    Ref<PerfectsView> view;
};

TEST_F(Perfects, AChunkResultPopsAPictureOfItsKindThatGrowsIdlesAndShrinks) {
    // Before the first result the picture is scaled to nothing.
    EXPECT_EQ(Scale(), 0.0f);
    controller->perfects.AddResult(0.9f, true);
    EXPECT_EQ(view->CurrentType(), Result::Positive);
    EXPECT_TRUE(ShowsOneOf(positive));
    EXPECT_EQ(view->perfectImage->color(), Engine::Color::white());

    Frame();
    EXPECT_EQ(view->CurrentState(), State::Showing);
    // Four frames have run by now, 0.4 s, which is past the 0.3 s of appearing.
    Frames(3);
    EXPECT_EQ(view->CurrentState(), State::Idling);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // At 1.4 s the idling, which ends at about 1.3 s, is over.
    Frames(10);
    EXPECT_EQ(view->CurrentState(), State::Hiding);
    // At 1.7 s the hiding is over too, and state, kind and sequence must all be cleared for the
    // next result.
    Frames(3);
    EXPECT_EQ(view->CurrentState(), State::None);
    EXPECT_EQ(view->CurrentType(), Result::None);
    EXPECT_FALSE(view->CurrentSequence());
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(Perfects, ARepeatedKindIsNotRestartedAndANewKindWhileIdlingHidesTheOldPictureFirst) {
    // Lost cream counts as a negative result, just like a badly filled chunk.
    controller->OnCreamLost.Invoke();
    Frames(5);
    const auto sequence = view->CurrentSequence();
    // Comparing the sequence before and after shows whether it was started again; a restart would
    // have made a new one.
    controller->perfects.AddResult(0.1f, true);
    controller->OnCreamLost.Invoke();
    EXPECT_EQ(view->CurrentSequence(), sequence) << "two negative results show one picture";
    EXPECT_TRUE(ShowsOneOf(negative));

    controller->perfects.AddResult(0.8f, true);
    // The running sequence is dropped at once, but the hiding starts only with the next frame.
    EXPECT_FALSE(view->CurrentSequence());
    Frame();
    EXPECT_EQ(view->CurrentState(), State::Hiding);
    controller->perfects.AddResult(0.1f, true);
    EXPECT_TRUE(ShowsOneOf(negative)) << "a result during the hide is ignored";
    // These frames finish the 0.3 s hide, after which the positive picture that was waiting pops
    // up with a sequence of its own.
    Frames(3);
    EXPECT_EQ(view->CurrentType(), Result::Positive);
    EXPECT_TRUE(ShowsOneOf(positive));
    EXPECT_TRUE(view->CurrentSequence());
    Frames(4);
    EXPECT_EQ(view->CurrentState(), State::Idling);
}

TEST_F(Perfects, ANewKindWhileHidingIsIgnoredAndDisablingTheViewStopsEverything) {
    controller->perfects.AddResult(1.0f, true);
    // 1.5 s lies between the end of the idling at 1.3 s and the end of the hiding at 1.6 s.
    Frames(15);
    ASSERT_EQ(view->CurrentState(), State::Hiding);
    // This negative result is dropped and not queued: the kind remains that of the picture on its
    // way out.
    controller->perfects.AddResult(0.0f, true);
    EXPECT_EQ(view->CurrentType(), Result::Positive);

    // Disabling in the middle of the hide has to clear the sequence, the state and the kind, or
    // the view would come back half way through.
    view->SetEnabled(false);
    EXPECT_FALSE(view->CurrentSequence());
    EXPECT_EQ(view->CurrentState(), State::None);
    EXPECT_EQ(view->CurrentType(), Result::None);
    controller->perfects.AddResult(0.0f, true);
    controller->OnCreamLost.Invoke();
    EXPECT_EQ(view->CurrentType(), Result::None) << "unsubscribed while disabled";
}

TEST_F(Perfects, EmptySpriteListsGiveNoSprite) {
    view->positivePerfects.clear();
    view->negativePrefects.clear();
    // An empty list has nothing to pick from, so the answer is a null sprite; the kind None gives
    // one as well.
    EXPECT_FALSE(view->RandomPerfect(Result::Positive));
    EXPECT_FALSE(view->RandomPerfect(Result::Negative));
    EXPECT_FALSE(view->RandomPerfect(Result::None));
    controller->perfects.AddResult(0.9f, true);
    EXPECT_FALSE(view->perfectImage->sprite());
    // The result still takes its course without a picture, so missing art does not stop the view's
    // states.
    EXPECT_EQ(view->CurrentType(), Result::Positive);
}

// The hint over the belt: appears in 0.3 s, stays at least 1 s after appearing and 1 s after the last loss.
class CreamLostHint : public LevelTest::LevelFixture {
protected:
    // Built in the same order as the picture above: controller, inactive object, references,
    // activation.
    void SetUp() override {
        LevelFixture::SetUp();
        controller = EnterLevel();
        const Ref<Engine::GameObject> object = Engine::GameObject::Create("Hud");
        object->SetActive(false);
        hint = object->AddComponent<DontLooseCreamController>();
        hintObject = Engine::GameObject::Create("DontLooseCream");
        hintObject->transform().SetParent(&object->transform(), false);
        // The hint object itself is switched on and off and scaled, while the controller sits on
        // its parent and keeps running when the hint is hidden.
        hint->dontLooseCream = Engine::RefTo(&hintObject->transform());
        object->SetActive(true);
    }

    bool Visible() const { return hintObject->activeSelf(); }

    Ref<LevelTest::FakeLevelController> controller;
    Ref<DontLooseCreamController> hint;
    Ref<Engine::GameObject> hintObject;
};

TEST_F(CreamLostHint, AppearsOnALossAndGoesOnceShownASecondAndASecondAfterTheLastLoss) {
    EXPECT_FALSE(Visible());
    controller->OnCreamLost.Invoke();
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(hint->IsShowing());
    // The hint is active from the first moment but starts at scale zero and grows from there.
    EXPECT_EQ(hintObject->transform().localScale(), Vector3::zero());
    Frames(3);
    EXPECT_FALSE(hint->IsShowing());
    // The second of showing is counted from the end of the appearing, not from the loss.
    EXPECT_EQ(hint->ShowDate(), now);

    // Cream keeps falling for another 1.5 s.
    for (int frame = 0; frame < 15; ++frame) {
        // The loss comes before the frame, so the last one is dated 0.1 s before the loop ends.
        controller->OnCreamLost.Invoke();
        Frame();
    }
    EXPECT_TRUE(Visible());
    // This makes 0.9 s since the last loss, just short of the second; the single frame after it
    // completes the second and starts the hiding.
    Frames(8);
    EXPECT_FALSE(hint->IsHiding());
    Frame();
    EXPECT_TRUE(hint->IsHiding());
    Frames(4);
    EXPECT_FALSE(Visible());
    // The minimum date stands for "no date", so the next loss starts from the beginning.
    EXPECT_EQ(hint->CreamLostDate(), Engine::DateTime::MinValue());
    EXPECT_EQ(hint->ShowDate(), Engine::DateTime::MinValue());
}

TEST_F(CreamLostHint, IdlesBetweenItsScaleAndOneWhileShown) {
    hint->idleAnimationScale = 1.5f;
    controller->OnCreamLost.Invoke();
    float largest = 0.0f;
    // 16 frames of 0.05 s are 0.8 s: 0.3 s to appear and about 0.5 s of idling. A loss in each
    // frame keeps the hint from hiding.
    for (int frame = 0; frame < 16; ++frame) {
        controller->OnCreamLost.Invoke();
        Frame(0.05f);
        largest = std::max(largest, hintObject->transform().localScale().x);
    }
    // Growing beyond 1 shows that the idle animation ran at all; the small allowance on the upper
    // bound is for float rounding.
    EXPECT_GT(largest, 1.2f);
    EXPECT_LE(largest, 1.5f + 1e-4f);
}

TEST_F(CreamLostHint, NeverShowsOverTheFeverSectionAndHidesWhenTheNozzleEntersIt) {
    controller->inFeverZone = true;
    controller->OnCreamLost.Invoke();
    EXPECT_FALSE(Visible());
    // A loss in the fever section does not even set the date, so it cannot bring up the hint after
    // the section has ended.
    EXPECT_EQ(hint->CreamLostDate(), Engine::DateTime::MinValue());

    controller->inFeverZone = false;
    controller->OnCreamLost.Invoke();
    Frames(4);
    ASSERT_TRUE(Visible());
    controller->inFeverZone = true;
    // Entering the section hides the hint at once: just 0.4 s have passed since the loss, so the
    // usual second of waiting is skipped.
    Frame();
    EXPECT_TRUE(hint->IsHiding());
    Frames(4);
    EXPECT_FALSE(Visible());
}

TEST_F(CreamLostHint, DisablingHidesTheHintAndForgetsItsDates) {
    controller->OnCreamLost.Invoke();
    Frames(4);
    hint->SetEnabled(false);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(hint->CreamLostDate(), Engine::DateTime::MinValue());
    EXPECT_EQ(hint->ShowDate(), Engine::DateTime::MinValue());
    // A tween left running would go on scaling the hint after it was hidden.
    EXPECT_FALSE(Engine::Tweens::IsTweening(hintObject->transform()));
    controller->OnCreamLost.Invoke();
    EXPECT_FALSE(Visible()) << "unsubscribed while disabled";
}

class FeverTexts : public LevelTest::LevelFixture {};

TEST_F(FeverTexts, TheFinishShowsTheCaptionOfItsResultWithParticlesAndCallsBackAtOnce) {
    const Ref<Engine::GameObject> hud = Engine::GameObject::Create("Hud");
    hud->SetActive(false);
    const Ref<FeverUIHelper> fever = hud->AddComponent<FeverUIHelper>();
    // Makes a named object under the HUD, keeping its local pose.
    const auto child = [&](const char* name) {
        const Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
        object->transform().SetParent(&hud->transform(), false);
        return object;
    };
    fever->feverTextsAnimation = child("Results")->AddComponent<CurveAnimatedScale>();
    fever->feverStartTextsAnimation = child("Start")->AddComponent<CurveAnimatedScale>();
    // Two seconds of growing are far longer than the frames run here, so the captions are still in
    // their animation when they are checked.
    const Engine::AnimationCurve pop({Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(2.0f, 1.0f)});
    for (const Ref<CurveAnimatedScale>& texts : {fever->feverTextsAnimation, fever->feverStartTextsAnimation}) {
        texts->ScaleXCurve = pop;
        texts->ScaleYCurve = pop;
    }
    fever->feverText_Good = child("Good");
    fever->feverText_Perfect = child("Perfect");
    fever->feverParticles = child("Particles")->AddComponent<Engine::ParticleSystem>();
    // With play on awake off, the particles checked below can only have been started by
    // PlayFinish.
    fever->feverParticles->main().playOnAwake = false;
    hud->SetActive(true);
    // The first frame after activation must leave both groups of captions hidden until they are
    // asked for.
    Frame();
    EXPECT_FALSE(fever->feverTextsAnimation->gameObject().activeSelf());
    EXPECT_FALSE(fever->feverStartTextsAnimation->gameObject().activeSelf());

    fever->PlayStart();
    EXPECT_TRUE(fever->feverStartTextsAnimation->gameObject().activeSelf());

    int finished = 0;
    fever->PlayFinish(5, false, Engine::Action<>([&] { ++finished; }));
    // No frame has run since the call, so the callback came from within PlayFinish and did not
    // wait for the animation.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fever->feverTextsAnimation->gameObject().activeSelf());
    EXPECT_TRUE(fever->feverText_Good->activeSelf());
    EXPECT_FALSE(fever->feverText_Perfect->activeSelf());
    EXPECT_TRUE(fever->feverParticles->isPlaying());

    // The flag works as a button: the next frame plays the perfect finish and clears it. The good
    // caption has to go off when the perfect one comes on.
    fever->DebugPlay = true;
    Frame();
    EXPECT_FALSE(fever->DebugPlay);
    EXPECT_FALSE(fever->feverText_Good->activeSelf());
    EXPECT_TRUE(fever->feverText_Perfect->activeSelf());
}

}  // namespace
