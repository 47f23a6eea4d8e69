/*
 * These tests run scene components on the level fixture's simulated clock and check the state they
 * leave behind. For the background, applying a scheme sets target colours at once, later frames
 * move the shown colours towards them, and the choice by period also keeps a level count in the
 * preferences under "schemeIndex". The fixture installs an in-memory preferences store before each
 * test, so a count written by one test is not read by the next. The remaining tests cover the
 * camera shake, the ribbon's animation trigger and the progress bar's looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Image.h"
#include "gameplay/level/CamShake.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/LevelDecorations.h"
#include "gameplay/level/SceneVisual.h"
#include "shell/animation/TopHeaderSprite.h"

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector3;

// Gives a grey scheme whose dark colour is half its bright one, so 0.4 yields 0.4 and 0.2.
// Different shades make schemes distinguishable when compared by value.
ColorScheme Scheme(float shade) {
    return ColorScheme{Color(shade, shade, shade, 1.0f), Color(shade * 0.5f, shade * 0.5f, shade * 0.5f, 1.0f)};
}

// A rig with a background quad 10 units in front of a 60-degree camera and five regular schemes.
class SceneVisuals : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        const Ref<Engine::GameObject> rig = Engine::GameObject::Create("Rig");
        // The rig stays inactive while its parts are wired, so the visual does not start before
        // its renderer, camera and schemes are in place.
        rig->SetActive(false);
        camera = rig->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60.0f);
        const Ref<Engine::GameObject> quad = Engine::GameObject::Create("Background");
        quad->transform().SetParent(&rig->transform(), false);
        quad->transform().SetLocalPosition(Vector3(0, 0, 10));
        quad->AddComponent<Engine::MeshFilter>();
        renderer = quad->AddComponent<Engine::MeshRenderer>();
        shared = std::make_shared<Engine::Material>();
        renderer->SetSharedMaterial(shared);
        visual = rig->AddComponent<SceneVisual>();
        visual->_rend = renderer;
        visual->_cam = camera;
        for (int i = 0; i < 5; ++i) {
            // Shades run from 0.1 to 0.5, one for each index, so comparing the current scheme with
            // an entry shows which index was taken.
            visual->Schemes.push_back(Scheme(0.1f * static_cast<float>(i + 1)));
        }
        visual->FeverModeScheme = ColorScheme{Color(1, 0, 0, 1), Color(0.5f, 0, 0, 1)};
        // Activation has to come last: the first test reads the background's scale without running
        // a frame, so the sizing must already have happened here.
        rig->SetActive(true);
    }

    Ref<Engine::Camera> camera;
    Ref<Engine::MeshRenderer> renderer;
    std::shared_ptr<Engine::Material> shared;
    Ref<SceneVisual> visual;
};

TEST_F(SceneVisuals, TheBackgroundFillsTheViewAtItsDistanceWithItsOwnMaterial) {
    // The visible height at distance 10 is 2 * 10 * tan(30°), about 11.547. The expected scale is
    // half the visible size each way: about 5.774 high and, with the aspect of 0.5625, about 3.248
    // wide.
    const float height = 2.0f * 10.0f * std::tan(30.0f * Engine::Mathf::Deg2Rad);
    const Vector3 scale = renderer->transform().localScale();
    EXPECT_NEAR(scale.x, 1080.0f / 1920.0f * height * 0.5f, 1e-4f);
    EXPECT_NEAR(scale.y, height * 0.5f, 1e-4f);
    EXPECT_EQ(scale.z, 1.0f);
    // The renderer must hold a material of its own, otherwise colouring this background would also
    // change every other user of the shared one. The read of the shared material after a coloured
    // frame checks the same from the other side.
    EXPECT_NE(renderer->sharedMaterial(), shared);

    visual->ApplyColorScheme(visual->Schemes[2]);
    Frame();
    EXPECT_EQ(shared->GetColor("_ColorGradientBright"), Color());
}

TEST_F(SceneVisuals, ASchemeFadesInByATenthOfTheWayEachFrameAndTintsTheHeader) {
    const Ref<Engine::GameObject> header = Engine::GameObject::Create("Header");
    const Ref<Engine::Image> image = header->AddComponent<Engine::Image>();
    header->AddComponent<TopHeaderSprite>();
    const ColorScheme target{Color(0, 0, 0, 1), Color(0, 0, 1, 1)};

    visual->ApplyColorScheme(target);
    EXPECT_EQ(visual->CurrentScheme(), target);
    Frame();
    const Color bright = visual->GetBackgroundColor1();
    // The colours start at white, so one frame takes red from 1 to 1 + (0 - 1) * 0.1 = 0.9. Blue
    // of the second colour stays at 1 because its target is 1 too.
    EXPECT_NEAR(bright.r, 0.9f, 1e-5f);
    EXPECT_NEAR(visual->GetBackgroundColor2().r, 0.9f, 1e-5f);
    EXPECT_NEAR(visual->GetBackgroundColor2().b, 1.0f, 1e-5f);
    EXPECT_EQ(image->color(), visual->GetBackgroundColor2());
    // With a tenth of the remaining distance covered each frame, 61 frames leave 0.9^61, about
    // 0.0016, which is inside the tolerance of 0.01.
    Frames(60);
    EXPECT_NEAR(visual->GetBackgroundColor1().r, 0.0f, 0.01f);
    EXPECT_NEAR(visual->GetBackgroundColor2().g, 0.0f, 0.01f);
}

// Frames without a header find none; a header made later (on an inactive object at first) is found once
// it is active.
TEST_F(SceneVisuals, AHeaderMadeAfterFramesWithoutOneIsTintedOnceActive) {
    visual->ApplyColorScheme(ColorScheme{Color(0, 0, 0, 1), Color(0, 0, 1, 1)});
    Frames(3);
    const Ref<Engine::GameObject> header = Engine::GameObject::Create("Header");
    header->SetActive(false);
    const Ref<Engine::Image> image = header->AddComponent<Engine::Image>();
    header->AddComponent<TopHeaderSprite>();
    Frame();
    EXPECT_EQ(image->color(), Color::white());
    header->SetActive(true);
    Frame();
    EXPECT_EQ(image->color(), visual->GetBackgroundColor2());
    // Without this check the comparison above would also pass if the background had never left
    // white.
    EXPECT_NE(image->color(), Color::white());
}

TEST_F(SceneVisuals, WhileChangesAreNotAllowedTheColoursAppliedLastStay) {
    visual->ApplyColorScheme(visual->Schemes[0]);
    SceneVisual::AllowToChangeBackgroundColors = false;
    visual->ApplyColorScheme(visual->FeverModeScheme);
    EXPECT_EQ(visual->Color1Target(), visual->Schemes[0].BackgroundBright);
    EXPECT_EQ(visual->Color2Target(), visual->Schemes[0].BackgroundDark);
    // The refused scheme is still recorded as the current one; only the target colours keep their
    // earlier values.
    EXPECT_EQ(visual->CurrentScheme(), visual->FeverModeScheme);
}

// The periodic choice: the count stored before the level (none: absent) against the count stored after
// it and the scheme chosen, with five schemes taken three levels each.
TEST_F(SceneVisuals, ThePeriodicChoiceCountsLevelsAndTakesEachSchemeForThreeOfThem) {
    struct Case {
        std::optional<int32_t> stored;
        int32_t storedAfter;
        int32_t scheme;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {std::nullopt, 0, 0}, {0, 1, 0},   {1, 2, 0},       {2, 3, 1},         {4, 5, 1},
        {5, 6, 2},            {14, 15, 0}, {-1, 0, 0},      {-5, -4, 4},  // -4 / 3 = -1, which is 4 mod 5
        {kMax - 1, kMax, (kMax / 3) % 5}, {kMax, kMax, (kMax / 3) % 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -999);
        // Clearing the store keeps the previous case's count from leaking in and makes the absent
        // case truly absent.
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored) {
            Engine::PlayerPrefs::SetInt("schemeIndex", *c.stored);
        }
        // The new count is the stored one plus one, with an absent count ending at 0, and the
        // scheme is the new count / 3, wrapped into 0 to 4. A stored 14 becomes 15, 15 / 3 = 5,
        // and 5 wraps to scheme 0. At the largest integer the count stays put instead of
        // overflowing.
        visual->ApplyNextColorSchemeWithPeriod(SceneVisual::COLOR_SCHEMES_PERIOD);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("schemeIndex"), c.storedAfter);
        EXPECT_EQ(visual->CurrentColorSchemeIndex(), c.scheme);
        EXPECT_EQ(visual->CurrentScheme(), visual->Schemes[static_cast<size_t>(c.scheme)]);
    }
}

TEST_F(SceneVisuals, ACorruptStoredCountStartsAgainAndAPeriodOfZeroAlwaysTakesTheFirstScheme) {
    Engine::PlayerPrefs::SetString("schemeIndex", "seven");
    visual->ApplyNextColorSchemeWithPeriod(3);
    // The default of -100 tells a stored 0 apart from a value that is missing or unreadable as a
    // number.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("schemeIndex", -100), 0);
    EXPECT_EQ(visual->CurrentColorSchemeIndex(), 0);

    Engine::PlayerPrefs::SetInt("schemeIndex", 11);
    // The count goes from 11 to 12, which a period of 3 would map to scheme 4, so index 0 here
    // comes from the zero period, which must not be used as a divisor.
    visual->ApplyNextColorSchemeWithPeriod(0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("schemeIndex"), 12);
    EXPECT_EQ(visual->CurrentColorSchemeIndex(), 0);
}

TEST_F(SceneVisuals, WithoutSchemesNothingIsAppliedButTheLevelIsStillCounted) {
    visual->Schemes.clear();
    Engine::PlayerPrefs::SetInt("schemeIndex", 4);
    {
        Engine::LogCapture log;
        visual->ApplyNextColorSchemeWithPeriod(3);
        EXPECT_TRUE(log.Contains("no colour schemes", Engine::LogLevel::Warning));
    }
    visual->ApplyRandomColorScheme();
    visual->ApplyNextColorScheme();
    visual->ApplyRandomColorScheme(std::vector<ColorScheme>{});
    // Only the choice by period counts a level, taking 4 to 5; the three calls after it leave the
    // count alone.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("schemeIndex"), 5);
    EXPECT_FALSE(visual->CurrentScheme());
    EXPECT_EQ(visual->Color1Target(), Color::white());
}

TEST_F(SceneVisuals, ALevelsOwnSchemesArePickedAtRandomWithoutCountingAndTheRegularOnesGoInTurn) {
    const std::vector<ColorScheme> own = {Scheme(0.9f), Scheme(0.95f)};
    visual->ApplyRandomColorScheme(own);
    ASSERT_TRUE(visual->CurrentScheme());
    EXPECT_TRUE(*visual->CurrentScheme() == own[0] || *visual->CurrentScheme() == own[1]);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("schemeIndex"));
    EXPECT_EQ(visual->CurrentColorSchemeIndex(), 0);

    // Index 4 is the last of five schemes, so the next one wraps round to 0.
    visual->currentColorSchemeIndex = 4;
    visual->ApplyNextColorScheme();
    EXPECT_EQ(visual->CurrentColorSchemeIndex(), 0);
    visual->ApplyRandomColorScheme();
    // The draw is random, so the test checks only that the index and the applied scheme agree.
    EXPECT_EQ(visual->CurrentScheme(), visual->Schemes[static_cast<size_t>(visual->CurrentColorSchemeIndex())]);
}

TEST_F(SceneVisuals, AMoveIsAppliedAtOnceAndOnlyOnce) {
    visual->transform().SetLocalPosition(Vector3(1, 2, 3));
    visual->MoveBy(Vector3(0.5f, 0, -1));
    EXPECT_EQ(visual->transform().localPosition(), Vector3(1.5f, 2, 2));
    // A move left pending would be added again in this frame and give (2, 2, 1).
    Frame();
    EXPECT_EQ(visual->transform().localPosition(), Vector3(1.5f, 2, 2));
}

class Effects : public LevelTest::LevelFixture {};

TEST_F(Effects, AShakeStartedDuringAnotherKeepsTheFirstRestPositionAndEndsThere) {
    const Ref<CamShake> shake = Engine::GameObject::Create("Camera")->AddComponent<CamShake>();
    shake->transform().SetLocalPosition(Vector3(0, 1, -5));
    shake->Play(0.5f);
    Frame();
    const Vector3 moved = shake->transform().localPosition();
    EXPECT_LE(Vector3::Distance(moved, Vector3(0, 1, -5)), 0.3f);
    // The camera may be displaced at this moment. Taking that position as the new rest position
    // would leave the camera offset once the shake ends.
    shake->Play(0.5f);
    EXPECT_EQ(shake->OriginalPos(), Vector3(0, 1, -5));
    shake->Play(0.0f);
    EXPECT_TRUE(shake->IsShaking()) << "a shake of no length is ignored";
    // These four frames bring the total to 0.5 s since the first start but only 0.4 s since the
    // second, so still shaking shows that the second start renewed the duration. The next 0.15 s
    // goes clearly past the end, without depending on rounding at exactly 0.5 s.
    Frames(4);
    EXPECT_TRUE(shake->IsShaking());
    Frame(0.15f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->transform().localPosition(), Vector3(0, 1, -5));
}

TEST_F(Effects, TheAmplitudeDiesAwayOverTheShake) {
    const Ref<CamShake> shake = Engine::GameObject::Create("Camera")->AddComponent<CamShake>();
    shake->Play(1.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 9; ++frame) {
        Frame();
        // The bound shrinks linearly with elapsed time, from 0.27 after the first frame to 0.03
        // after the ninth. The object rests at the origin, so the length of its position is the
        // shake's offset.
        const float allowed = 0.3f * (1.0f - 0.1f * static_cast<float>(frame + 1)) + 1e-5f;
        largest = std::max(largest, shake->transform().localPosition().magnitude());
        EXPECT_LE(shake->transform().localPosition().magnitude(), allowed);
    }
    // Guards against a shake that never moves, which would satisfy every upper bound above.
    EXPECT_GT(largest, 0.0f);
}

TEST_F(Effects, TheRibbonStartsOnceAndTheProgressBarTakesTheLevelsLooks) {
    // A ribbon whose "Go" trigger restarts its waving from any state.
    auto machine = Engine::ScriptableObject::CreateInstance<Engine::AnimatorController>();
    Engine::AnimatorControllerParameter trigger;
    trigger.name = "Go";
    trigger.type = Engine::AnimatorControllerParameterType::Trigger;
    machine->parameters.push_back(trigger);
    for (const char* name : {"Idle", "Wave"}) {
        Engine::AnimatorState state;
        state.name = name;
        machine->states.push_back(state);
    }
    Engine::AnimatorStateTransition go;
    go.to = "Wave";
    // Lets a repeated trigger enter "Wave" again from "Wave" itself, so a second start would show
    // up in the count of entries.
    go.canTransitionToSelf = true;
    Engine::AnimatorCondition condition;
    condition.parameter = "Go";
    go.conditions.push_back(condition);
    machine->transitions.push_back(go);
    const Ref<Engine::GameObject> plate = Engine::GameObject::Create("Plate");
    const Ref<RibbonController> ribbon = plate->AddComponent<RibbonController>();
    ribbon->animator = plate->AddComponent<Engine::Animator>();
    ribbon->animator->SetRuntimeAnimatorController(Ref<Engine::AnimatorController>(machine));
    int waves = 0;
    ribbon->animator->stateEntered().Add([&](const std::string& state) { waves += state == "Wave" ? 1 : 0; });
    Frame();

    for (int pass = 0; pass < 3; ++pass) {
        ribbon->StartRibbonAnimation();
        // Frames between the calls give the animator time to consume a trigger, so repeated starts
        // could not merge into one entry unnoticed.
        Frames(2);
    }
    EXPECT_TRUE(ribbon->animationStarted);
    EXPECT_EQ(waves, 1);

    const Ref<ProgressBarController> bar = Engine::GameObject::Create("Bar")->AddComponent<ProgressBarController>();
    bar->icon = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
    bar->fill = Engine::GameObject::Create("Fill")->AddComponent<Engine::Image>();
    const auto sprite = std::make_shared<Engine::Sprite>();
    bar->InitProgressBar(Ref<Engine::Sprite>(sprite), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(bar->icon->sprite().Get(), sprite.get());
    EXPECT_EQ(bar->fill->color(), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
