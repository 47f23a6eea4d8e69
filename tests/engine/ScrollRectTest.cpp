/*
 * Checks a horizontal scroll view through its setters and through simulated pointer input. The
 * fixture builds the view afresh for each test and logs the horizontal value of its change events.
 * The tests then set positions or press, move and release the pointer, running frames in between
 * because input, gliding and spring-back are checked only after frames have run. Results are read
 * from the content's offset, the normalized position, the velocity and the event log.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;

namespace {

// A 400 x 300 view at the screen's centre (x 340..740) over a 1200 wide content that starts at its left
// edge: 800 units can be scrolled, horizontally only.
class UiScrollRect : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& view = ImageBox("View", CanvasRect(), {}, {400, 300});
        view.gameObject().AddComponent<RectMask2D>();
        content = &Box("Content", view, {}, {1200, 300});
        // With anchors and pivot all on the left edge, the anchored x is the gap between the two
        // left edges: 0 at the start and -800 at the far end.
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(RefTo(content));
        scroll->SetVertical(false);
        scroll->onValueChanged.Add([this](Vector2 position) { changes.push_back(position.x); });
    }

    void Settle(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            UiFrame();
        }
    }

    RectTransform* content = nullptr;
    Ref<ScrollRect> scroll;
    // Grows from SetUp on and is not cleared, so tests look at its last entry or compare sizes.
    std::vector<float> changes;
};

}  // namespace

TEST_F(UiScrollRect, NormalizedPositionsAreClampedHeldOrPulledBackByMovementType) {
    struct Case {
        ScrollRect::MovementType movement;
        float set;
        // Read straight after setting, before a frame runs; `settled` is read after the frames.
        // Elastic set to 1.25 reads 1.25 first and 1 later.
        float at;
        float settled;
    };
    using Movement = ScrollRect::MovementType;
    const std::vector<Case> cases = {
        {Movement::Clamped, 0.5f, 0.5f, 0.5f},         {Movement::Clamped, 1.5f, 1.0f, 1.0f},
        {Movement::Clamped, -0.2f, 0.0f, 0.0f},        {Movement::Elastic, 0.25f, 0.25f, 0.25f},
        {Movement::Elastic, 1.25f, 1.25f, 1.0f},       {Movement::Elastic, -0.25f, -0.25f, 0.0f},
        {Movement::Unrestricted, 1.25f, 1.25f, 1.25f},
    };
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.movement) << " set to " << c.set);
        scroll->SetMovementType(c.movement);
        // A speed left over from before must not survive the position being set, or it would carry
        // the content away from the expected resting place.
        scroll->SetVelocity({300, 0});
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.at, 1e-4f);
        // The content moves against the position: 1.25 puts it at -1000, and -0.25 at +200.
        EXPECT_NEAR(content->anchoredPosition().x, -800.0f * c.at, 1e-2f);
        EXPECT_EQ(scroll->velocity(), Vector2::zero());
        Settle();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.settled, 1e-3f);
        // All cases share one view, so each ends back at the start, within bounds.
        scroll->SetMovementType(Movement::Clamped);
        scroll->SetHorizontalNormalizedPosition(0);
        Settle(2);
    }
}

TEST_F(UiScrollRect, ADragMovesTheContentWhichThenGlidesToAStop) {
    Input::PressPointer(At());
    UiFrame();
    // The drag begins once the pointer moved 10 pixels, and the content follows it from there: 100 units in
    // 10-pixel steps.
    for (int step = 1; step <= 11; ++step) {
        Input::MovePointer(At({-10.0f * static_cast<float>(step), 0}));
        UiFrame();
    }
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100.0f);
    // 100 of the 800 scrollable units.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.125f);
    EXPECT_LT(scroll->velocity().x, -300.0f);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 0.125f);

    Input::ReleasePointer();
    UiFrame();
    EXPECT_FALSE(scroll->dragging());
    UiFrame();
    EXPECT_LT(content->anchoredPosition().x, -100.0f);
    // Keeping 0.135 of its speed a second, the glide slows below a unit a second within about three seconds.
    Settle(240);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const float rest = content->anchoredPosition().x;
    // The glide covered over 100 units more but stopped short of the end at -800, so it was
    // slowing down that halted it, not the edge.
    EXPECT_LT(rest, -200.0f);
    EXPECT_GT(rest, -800.0f);
    const size_t seen = changes.size();
    Settle(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, rest);
    EXPECT_EQ(changes.size(), seen) << "nothing moved, so nothing was raised";

    // A press stops a glide at once.
    scroll->SetVelocity({300, 0});
    UiFrame();
    Input::PressPointer(At());
    UiFrame();
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const float held = content->anchoredPosition().x;
    UiFrame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, held);
    Input::ReleasePointer();
    UiFrame();
}

TEST_F(UiScrollRect, PullingPastTheEndStretchesThenSpringsBackUnlessClamped) {
    // Pulled 100 units right of its start, an elastic content follows only part of the way.
    Stroke(At(), {At({10, 0}), At({110, 0})});
    const float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 40.0f);
    EXPECT_LT(pulled, 60.0f);
    Settle();
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Input::PressPointer(At());
    UiFrame();
    Input::MovePointer(At({10, 0}));
    UiFrame();
    Input::MovePointer(At({110, 0}));
    UiFrame();
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
    // The drag began at 10, so this is 1000 units to the left, more than the 800 available, and
    // the content stops at the end.
    Input::MovePointer(At({-990, 0}));
    UiFrame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    Input::ReleasePointer();
    UiFrame();

    // Without horizontal scrolling a drag moves nothing.
    scroll->SetHorizontal(false);
    // The content still rests at -800, so a rightward drag would have room to move it if the axis
    // were on.
    Stroke(At(), {At({50, 0}), At({300, 0})});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800.0f);
}

TEST_F(UiScrollRect, AButtonInTheContentClicksOnATapButNotWhenDraggedOrClipped) {
    // Content children are centred on the content's centre, 600 right of the view's left edge (x 340).
    Ref<Button> inside =
        ImageBox("Inside", *content, {-400, 0}, {100, 100}).gameObject().AddComponent<Button>();
    // Inside sits 600 - 400 = 200 from the view's left edge, which is its centre, where At()
    // points. Outside sits at 600 - 140 = 460 and spans 410 to 510, wholly past the 400 wide view;
    // At({260, 0}) is its centre.
    Ref<Button> outside =
        ImageBox("Outside", *content, {-140, 0}, {100, 100}).gameObject().AddComponent<Button>();
    int insideClicks = 0;
    int outsideClicks = 0;
    inside->onClick.Add([&insideClicks] { ++insideClicks; });
    outside->onClick.Add([&outsideClicks] { ++outsideClicks; });

    Tap(At());
    EXPECT_EQ(insideClicks, 1);
    Tap(At({260, 0}));
    EXPECT_EQ(outsideClicks, 0) << "the view's mask clips it";

    // The press lands on the button, but the movement turns it into a scroll: the count stays at
    // the one earlier tap, the content shifts left, and the button does not stay pressed.
    Stroke(At(), {At({-20, 0}), At({-60, 0})});
    EXPECT_EQ(insideClicks, 1);
    EXPECT_LT(content->anchoredPosition().x, 0.0f);
    EXPECT_EQ(inside->currentSelectionState(), Selectable::SelectionState::Normal);
}
