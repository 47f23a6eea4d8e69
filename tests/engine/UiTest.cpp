/*
 * Checks how canvases, groups, pointer events, buttons, toggles and sliders behave together in a
 * small scene. The objects are built with the fixture's box helpers, mostly under one root canvas.
 * A pointer test feeds a press, a move or a release to the input and then lets a frame carry it
 * through the event system to the handlers, so input has to be fed ahead of the frame that is
 * meant to see it. What arrived is read back from a shared journal or from a list filled by a
 * callback. TakeJournal empties the journal as it reads it, so a check sees just what happened
 * since the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace Engine;
using SceneTest::TakeJournal;
using Journal = std::vector<std::string>;

namespace {

// gtest takes the suite name from the fixture class, so these empty classes give each subject its
// own suite over one shared SetUp. A test added to one of them starts with an overlay canvas and
// an event system already in the scene.
class UiCanvas : public UiTest::UiFixture {};
class UiCanvasGroup : public UiTest::UiFixture {};
class UiPointer : public UiTest::UiFixture {};
class UiButton : public UiTest::UiFixture {};
class UiToggle : public UiTest::UiFixture {};
class UiSlider : public UiTest::UiFixture {};

// The screen rectangle of a UI rectangle: its lower-left world corner and its world size.
Rect ScreenRect(const RectTransform& rect) {
    // Corner 0 gives the minimum and corner 2, opposite to it, the maximum. Two corners are enough
    // only while the rectangle is not rotated.
    const auto corners = rect.GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

// The canvas is read right after the scaler is configured, with no frame between, so the new scale
// and size must show at once. The size in canvas units is the screen divided by the scale, while
// the rectangle on the screen stays the same: at scale 2 the canvas measures 540 x 960 units and
// still covers 1080 x 1920 pixels.
TEST_F(UiCanvas, ARootCanvasCoversTheScreenAtItsScalersScale) {
    struct Case {
        const char* name;
        std::function<void(CanvasScaler&)> configure;
        float scale;
    };
    // The reference is as wide as the screen and half as high: width ratio 1, height ratio 2.
    const auto withScreenSize = [](CanvasScaler::ScreenMatchMode mode, float match) {
        // The settings are captured by value because the returned function runs later, in the
        // loop, when these parameters no longer exist.
        return [mode, match](CanvasScaler& scaler) {
            scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler.SetReferenceResolution({1080, 960});
            scaler.SetScreenMatchMode(mode);
            scaler.SetMatchWidthOrHeight(match);
        };
    };
    // Matching blends the two ratios on a logarithmic scale: halfway between 1 and 2 gives 2 to
    // the power 0.5, about 1.414, and not the plain mean of 1.5. Expand takes the smaller ratio,
    // shrink the larger one.
    const std::vector<Case> cases = {
        {"constant pixel size", [](CanvasScaler& scaler) { scaler.SetScaleFactor(2); }, 2.0f},
        {"match width", withScreenSize(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0), 1.0f},
        {"match height", withScreenSize(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1), 2.0f},
        {"match between", withScreenSize(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f),
         1.41421356f},
        {"expand", withScreenSize(CanvasScaler::ScreenMatchMode::Expand, 0), 1.0f},
        {"shrink", withScreenSize(CanvasScaler::ScreenMatchMode::Shrink, 0), 2.0f},
    };
    // Without a scaler one canvas unit is one screen pixel. The fixture runs no frame after making
    // the canvas, so the fit must hold without one.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(ScreenRect(CanvasRect()), Rect(0, 0, 1080, 1920));

    Ref<CanvasScaler> scaler = canvasObject->AddComponent<CanvasScaler>();
    // The cases share one scaler and nothing is reset between them. The first case sets no mode
    // and relies on the one a new scaler starts with, so it has to stay first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.configure(*scaler);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(CanvasRect().rect().width, 1080.0f / c.scale, 1e-3f);
        EXPECT_NEAR(CanvasRect().rect().height, 1920.0f / c.scale, 1e-3f);
        // The right size alone would also pass for a canvas that lies off to one side, so the left
        // and top edges are checked on the screen too.
        const Rect onScreen = ScreenRect(CanvasRect());
        EXPECT_NEAR(onScreen.xMin(), 0.0f, 1e-3f);
        EXPECT_NEAR(onScreen.yMax(), 1920.0f, 1e-3f);
    }

    // A new screen size reaches the canvas by the end of the next frame; children follow their anchors.
    scaler->SetEnabled(false);
    RectTransform& corner = Box("Corner", CanvasRect(), {}, {100, 100});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    Screen::SetResolution(720, 1280);
    Frame();
    EXPECT_EQ(ScreenRect(CanvasRect()), Rect(0, 0, 720, 1280));
    // The box is centred on its anchor at the top right, (720, 1280), so it starts 50 pixels
    // before it on both axes. Its 100 units measure 100 pixels, which shows that disabling the
    // scaler brought the scale back to 1 after the last case had left it at 2.
    EXPECT_EQ(ScreenRect(corner), Rect(670, 1230, 100, 100));
}

// A fit is worked out again only when something it depends on changed; each of those changes must still
// reach the canvas by the end of the next frame.
TEST_F(UiCanvas, ARootCanvasFollowsWritesMovesAndNewScreensAtTheEndOfTheFrame) {
    const Rect screen(0, 0, 1080, 1920);
    // A frame with nothing changed settles the fit first, so the next fit has to be caused by the
    // writes that follow.
    Frame();
    ASSERT_EQ(ScreenRect(CanvasRect()), screen);

    // A write to the canvas's own rectangle is undone.
    CanvasRect().SetLocalScale({3, 3, 1});
    // Neither the screen nor a scaler changes here. A fit that answered to those alone would leave
    // the scale of 3 and the 10 x 10 size standing.
    CanvasRect().SetSizeDelta({10, 10});
    Frame();
    EXPECT_EQ(ScreenRect(CanvasRect()), screen);

    // Under another canvas it is a nested one, whose rectangle is its own; back at the top it fits again.
    auto outer = GameObject::Create("Outer");
    outer->AddComponent<RectTransform>();
    outer->AddComponent<Canvas>();
    canvasObject->transform().SetParent(&outer->transform(), false);
    Frame();
    EXPECT_FALSE(canvas->isRootCanvas());
    // The same write that was undone at the top level must survive a frame while the canvas is
    // nested.
    CanvasRect().SetSizeDelta({10, 10});
    Frame();
    EXPECT_EQ(CanvasRect().sizeDelta(), Vector2(10, 10));
    // The 10 x 10 size from the nested time has to give way to the full screen, so the move to the
    // top must itself cause a fit.
    canvasObject->transform().SetParent(nullptr, false);
    Frame();
    EXPECT_EQ(ScreenRect(CanvasRect()), screen);

    // A scaler added later decides the scale; a new screen is fitted with it.
    Ref<CanvasScaler> scaler = canvasObject->AddComponent<CanvasScaler>();
    // The scaler and the new screen arrive in the same frame and are fitted together: 720 x 1280
    // pixels at scale 2 make 360 x 640 units.
    scaler->SetScaleFactor(2);
    Screen::SetResolution(720, 1280);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(ScreenRect(CanvasRect()), Rect(0, 0, 720, 1280));
    EXPECT_EQ(CanvasRect().rect().size(), Vector2(360, 640));
}

TEST_F(UiCanvas, NestedAndWorldCanvasesKeepTheirOwnRectangles) {
    RectTransform& panel = Box("Panel", CanvasRect(), {100, 0}, {200, 300});
    Ref<Canvas> nested = panel.gameObject().AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(&nested->rootCanvas(), canvas.Get());
    EXPECT_EQ(&nested->sortingCanvas(), canvas.Get());
    // The override makes the nested canvas its own sorting canvas but leaves its rectangle as the
    // box set it: the centre is at (640, 960), so 200 x 300 around it starts at (540, 810).
    nested->SetOverrideSorting(true);
    EXPECT_EQ(&nested->sortingCanvas(), nested.Get());
    EXPECT_EQ(ScreenRect(panel), Rect(540, 810, 200, 300));

    auto world = GameObject::Create("World");
    RectTransform& worldRect = *world->AddComponent<RectTransform>();
    Ref<Canvas> worldCanvas = world->AddComponent<Canvas>();
    // A world space canvas is not fitted to the screen even though it has no parent, so the size
    // and position below must come through the frame unchanged. The mode is set before they are
    // written because a root canvas on the screen takes its rectangle back.
    worldCanvas->SetRenderMode(RenderMode::WorldSpace);
    worldRect.SetAnchorMin({0.5f, 0.5f});
    worldRect.SetAnchorMax({0.5f, 0.5f});
    worldRect.SetSizeDelta({10, 10});
    worldRect.SetAnchoredPosition({5, 5});
    Frame();
    EXPECT_EQ(worldRect.rect().size(), Vector2(10, 10));
    EXPECT_EQ(worldRect.anchoredPosition(), Vector2(5, 5));
}

// Alpha multiplies down the chain of groups, while a single refusal is enough to stop interaction
// or raycasts for what lies below it. A group's effective values take in the groups above it and
// not those beneath: the outer group stays at 0.5 and goes on blocking raycasts although the
// middle one does not.
TEST_F(UiCanvasGroup, GroupsCombineDownToOneThatIgnoresItsParents) {
    RectTransform& outer = Box("Outer", CanvasRect());
    RectTransform& middle = Box("Middle", outer);
    RectTransform& inner = ImageBox("Inner", middle);
    Ref<CanvasGroup> outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    Ref<CanvasGroup> middleGroup = middle.gameObject().AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    middleGroup->SetAlpha(0.4f);
    outerGroup->SetInteractable(false);
    middleGroup->SetBlocksRaycasts(false);
    Ref<Image> image = inner.gameObject().GetComponent<Image>();
    image->SetColor({1, 1, 1, 0.5f});

    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner.gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(middleGroup->effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(outerGroup->effectiveAlpha(), 0.5f);
    // The drawn alpha takes in the image's own colour as well: 0.5 x 0.4 from the groups, times
    // 0.5, gives 0.1.
    EXPECT_FLOAT_EQ(image->drawnColor().a, 0.1f);
    EXPECT_FALSE(middleGroup->effectiveInteractable());
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsOf(inner.gameObject()));
    EXPECT_TRUE(outerGroup->effectiveBlocksRaycasts());

    // A group that ignores its parents is the last one counted; a disabled group counts for nothing.
    middleGroup->SetIgnoreParentGroups(true);
    // Counting stops at the middle group, so its 0.4 stands alone and the outer group's refusal of
    // interaction no longer reaches the image.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner.gameObject()), 0.4f);
    EXPECT_TRUE(CanvasGroup::InteractableOf(inner.gameObject()));
    // Disabling the middle group also drops its setting to ignore parents. The outer group counts
    // again, with 0.5 and no interaction, and raycasts are blocked once more because that refusal
    // was the middle group's.
    middleGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner.gameObject()), 0.5f);
    EXPECT_FALSE(CanvasGroup::InteractableOf(inner.gameObject()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(inner.gameObject()));

    // The value is clamped in alpha() itself and not just in the effective alpha.
    outerGroup->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outerGroup->alpha(), 1.0f);
}

TEST_F(UiPointer, EventsReachTheNearestHandlerAboveTheObjectHit) {
    RectTransform& panel = Box("Panel", CanvasRect(), {}, {400, 400});
    panel.gameObject().AddComponent<UiTest::PointerRecorder>();
    // The icon carries the image and is what gets hit, but it has no handler. The panel has the
    // handlers and no graphic of its own, so every entry below got there by climbing from the
    // icon.
    ImageBox("Icon", panel, {}, {200, 200});

    // Each move gets its own frame, which fixes the deltas. At 4 pixels the drag has not begun; at
    // 30 it begins, and its first event carries 30 - 4 = 26. The release at 60 is still on the
    // icon, so the click is sent in spite of the drag. The exit comes last, when the pointer is
    // up.
    Stroke(At(), {At({4, 0}), At({30, 0}), At({60, 0})});
    // The drag begins once the pointer moved 10 pixels from the press (then with that frame's delta).
    EXPECT_EQ(TakeJournal(),
              (Journal{"Panel.Enter", "Panel.Down", "Panel.Potential", "Panel.BeginDrag", "Panel.Drag 26",
                       "Panel.Drag 30", "Panel.Up", "Panel.Click", "Panel.EndDrag", "Panel.Exit"}));

    // Leaving the panel while down sends its exit; the release elsewhere is no click.
    Stroke(At(), {At({300, 0})});
    // An offset of 300 is past the panel's edge at 200. The drag and the up still go to the panel,
    // since it was the one pressed, wherever the pointer is by then.
    EXPECT_EQ(TakeJournal(), (Journal{"Panel.Enter", "Panel.Down", "Panel.Potential", "Panel.Exit",
                                      "Panel.BeginDrag", "Panel.Drag 300", "Panel.Up", "Panel.EndDrag"}));

    // Outside every graphic nothing is hit.
    Tap(At({500, 0}));
    EXPECT_TRUE(TakeJournal().empty());
}

// Each case rearranges a fresh pair of overlapping images and is checked twice: the first raycast
// result must be the expected object, and a tap through the whole event system must click that
// same object.
TEST_F(UiPointer, TheTopmostGraphicTakesThePointer) {
    struct Case {
        const char* name;
        std::function<void(RectTransform& back, RectTransform& front)> arrange;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"the later sibling is drawn on top", [](RectTransform&, RectTransform&) {}, "Front"},
        {"a sibling moved last comes on top",
         [](RectTransform& back, RectTransform&) { back.SetAsLastSibling(); }, "Back"},
        {"a graphic that is no raycast target lets the pointer through",
         [](RectTransform&, RectTransform& front) {
             front.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
         },
         "Back"},
        {"a group that does not block lets the pointer through",
         [](RectTransform&, RectTransform& front) {
             front.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "Back"},
        {"a higher sorting order wins over the hierarchy",
         [](RectTransform& back, RectTransform&) {
             Ref<Canvas> own = back.gameObject().AddComponent<Canvas>();
             // Without the override this canvas would sort with the root canvas, and its order of
             // 5 would not lift the back image above the front one.
             own->SetOverrideSorting(true);
             own->SetSortingOrder(5);
         },
         "Back"},
        {"a mask clips what lies outside it",
         [](RectTransform&, RectTransform& front) {
             // The holder moves aside; the front image stays over the point, outside its holder.
             RectTransform& clip = *front.parent()->gameObject().GetComponent<RectTransform>();
             clip.gameObject().AddComponent<RectMask2D>();
             // The two offsets cancel out for the front image, which stays centred on the tap at x
             // 540, while the holder now spans x 690 to 990.
             clip.SetAnchoredPosition({300, 0});
             front.SetAnchoredPosition({-300, 0});
         },
         "Back"},
        {"a disabled image is not hit",
         [](RectTransform&, RectTransform& front) {
             front.gameObject().GetComponent<Image>()->SetEnabled(false);
         },
         "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& back = ImageBox("Back", CanvasRect(), {}, {200, 200});
        // The holder has no image and so cannot be hit itself. It gives the mask case a parent
        // that can clip the front image.
        RectTransform& holder = Box("Holder", CanvasRect(), {}, {300, 300});
        RectTransform& front = ImageBox("Front", holder, {}, {200, 200});
        back.gameObject().AddComponent<UiTest::PointerRecorder>();
        front.gameObject().AddComponent<UiTest::PointerRecorder>();
        c.arrange(back, front);

        // No frame runs between the arrangement and this raycast, so the new order must count at
        // once.
        const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(At());
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->name(), c.expected);
        Tap(At());
        const Journal journal = TakeJournal();
        EXPECT_NE(std::find(journal.begin(), journal.end(), std::string(c.expected) + ".Click"),
                  journal.end());
        // A whole tap on one object is Enter, Down, Potential, Up, Click and Exit. More than six
        // entries would mean that the covered object was sent events too.
        EXPECT_EQ(journal.size(), 6u) << "one object took the whole tap";

        // The front image goes with its holder. Both objects are destroyed at once, so that the
        // next case does not find them still on the canvas.
        DestroyImmediate(&holder.gameObject());
        DestroyImmediate(&back.gameObject());
    }
}

TEST_F(UiPointer, CanvasesOrderByModeThenCameraDepthThenSortingOrder) {
    const auto screenCanvas = [](const std::string& name, RenderMode mode, float depth, int32_t order) {
        auto object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        Ref<Canvas> made = object->AddComponent<Canvas>();
        made->SetRenderMode(mode);
        made->SetWorldCameraDepth(depth);
        made->SetSortingOrder(order);
        ImageBox(name + "Image", *made->rectTransform(), {}, {50, 50});
        return made;
    };
    // The images all cover the same screen point, so they differ in order alone. The sorting
    // orders run against the depths: Cover has the lowest order, -3, but the greatest depth, 1000,
    // and must come ahead of Regular with order 9 and depth 100. The overlay image leads whatever
    // the depths are.
    screenCanvas("Popup", RenderMode::ScreenSpaceCamera, 150, 0);
    screenCanvas("Regular", RenderMode::ScreenSpaceCamera, 100, 9);
    screenCanvas("Cover", RenderMode::ScreenSpaceCamera, 1000, -3);
    ImageBox("OverlayImage", CanvasRect(), {}, {50, 50});

    std::vector<std::string> order;
    for (const RaycastResult& hit : EventSystem::current()->RaycastAll(At())) {
        order.push_back(hit.gameObject->name());
    }
    EXPECT_EQ(order, (Journal{"OverlayImage", "CoverImage", "PopupImage", "RegularImage"}));
}

TEST_F(UiPointer, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    class Thrower : public Behaviour, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    RectTransform& target = ImageBox("Target", CanvasRect());
    // The thrower is added ahead of the recorder on the same object, so the recorder's Down entry
    // shows that the event went on after the exception.
    target.gameObject().AddComponent<Thrower>();
    target.gameObject().AddComponent<UiTest::PointerRecorder>();
    LogCapture log;
    Tap(At());
    // The message names the object and carries the exception's text. The press is not lost through
    // the failure either: the up and the click still follow.
    EXPECT_TRUE(log.Contains("a handler on 'Target' failed: boom", LogLevel::Error));
    EXPECT_EQ(TakeJournal(), (Journal{"Target.Enter", "Target.Down", "Target.Potential", "Target.Up",
                                      "Target.Click", "Target.Exit"}));
}

TEST_F(UiPointer, ThePointerIsOverUiOnlyWhileItIsDownOnAGraphic) {
    ImageBox("Target", CanvasRect());
    Ref<EventSystem> system = EventSystem::current();
    EXPECT_FALSE(system->IsPointerOverGameObject());
    Input::PressPointer(At());
    // Only BeginFrame runs here, without Frame, so the query has to answer as soon as the input is
    // read.
    Input::BeginFrame();
    EXPECT_TRUE(system->IsPointerOverGameObject());
    // Pointer 3 was not pressed, so it is over nothing even while the default pointer is on the
    // target.
    EXPECT_FALSE(system->IsPointerOverGameObject(3));
    Input::MovePointer(At({400, 0}));
    Input::BeginFrame();
    EXPECT_FALSE(system->IsPointerOverGameObject());

    // Without an enabled event system nothing is processed.
    system->SetEnabled(false);
    EXPECT_FALSE(EventSystem::current());
}

TEST_F(UiButton, ClicksOnlyWhenPressAndReleaseHitItWhileItIsInteractable) {
    struct Case {
        const char* name;
        Vector2 press;
        std::vector<Vector2> moves;
        std::function<void(Button&, CanvasGroup&)> arrange;
        int clicks;
        // Whether Press() from code clicks in the same state.
        bool pressClicks;
    };
    const auto none = [](Button&, CanvasGroup&) {};
    // What counts is where the pointer is at the press and at the release, not where it went
    // between. The button is 200 wide, so an offset of 300 is outside it and one of 10 inside. In
    // the last case the two results differ: a tap passes through the group, but a call from code
    // needs no pointer and still clicks.
    const std::vector<Case> cases = {
        {"press and release on it", At(), {}, none, 1, true},
        {"released elsewhere", At(), {At({300, 0})}, none, 0, true},
        {"pressed elsewhere", At({300, 0}), {At()}, none, 0, true},
        {"left and came back", At(), {At({300, 0}), At({10, 0})}, none, 1, true},
        {"not interactable", At(), {}, [](Button& b, CanvasGroup&) { b.SetInteractable(false); }, 0, false},
        {"disabled", At(), {}, [](Button& b, CanvasGroup&) { b.SetEnabled(false); }, 0, false},
        {"in a group that is not interactable",
         At(),
         {},
         [](Button&, CanvasGroup& g) { g.SetInteractable(false); },
         0,
         false},
        {"in a group that lets the pointer through",
         At(),
         {},
         [](Button&, CanvasGroup& g) { g.SetBlocksRaycasts(false); },
         0,
         true},
    };
    // The panel fills the canvas and carries the group, so a case can change the group without
    // touching the button. It has no image, so a press beside the button hits nothing.
    RectTransform& panel = Box("Panel", CanvasRect(), {}, {1080, 1920});
    Ref<CanvasGroup> group = panel.gameObject().AddComponent<CanvasGroup>();
    RectTransform& rect = ImageBox("Play", panel, {}, {200, 100});
    Ref<Button> button = rect.gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.arrange(*button, *group);
        Stroke(c.press, c.moves);
        EXPECT_EQ(clicks, c.clicks);

        // Press() from code follows the same rule.
        clicks = 0;
        button->Press();
        EXPECT_EQ(clicks, c.pressClicks ? 1 : 0);

        // The cases share one button and one group, so whatever a case switched off is switched on
        // again here. Otherwise the first case that blocks clicks would silence those after it.
        button->SetInteractable(true);
        button->SetEnabled(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

TEST_F(UiButton, ItsStateTintsItsImage) {
    RectTransform& rect = ImageBox("Play", CanvasRect(), {}, {200, 100});
    Ref<Button> button = rect.gameObject().AddComponent<Button>();
    Ref<Image> image = rect.gameObject().GetComponent<Image>();
    // The button was given no graphic and took the image on its own object. The tint checks below
    // rest on that.
    ASSERT_TRUE(button->targetGraphic() == image);
    const ColorBlock colors = button->colors();

    EXPECT_EQ(image->rendererColor(), colors.normalColor);
    Input::PressPointer(At());
    UiFrame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->rendererColor(), colors.pressedColor);
    Input::ReleasePointer();
    UiFrame();
    EXPECT_EQ(image->rendererColor(), colors.normalColor);

    // A group change shows by the end of the frame.
    rect.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    // The state answers at once, while the tint is checked after the frame that applies it.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    Frame();
    EXPECT_EQ(image->rendererColor(), colors.disabledColor);
    // The tint's alpha has to reach what is drawn. Neither the image's own colour nor the new
    // group's alpha was changed here, so the disabled colour's alpha is left alone.
    EXPECT_FLOAT_EQ(image->drawnColor().a, colors.disabledColor.a);
}

TEST_F(UiToggle, AGroupKeepsExactlyOneToggleOn) {
    Ref<ToggleGroup> group = CanvasRect().gameObject().AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<Ref<Image>> checks;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Option" + std::to_string(i);
        // The options are centred at x 540, 740 and 940 and are 100 wide, so a tap 200 to the
        // right of the centre lands on the second.
        RectTransform& rect = ImageBox(name, CanvasRect(), {static_cast<float>(i) * 200.0f, 0}, {100, 100});
        Ref<Image> check = ImageBox(name + "Check", rect, {}, {50, 50}).gameObject().GetComponent<Image>();
        // The check lies over the option's image. Taken out of raycasts, it lets a tap land on the
        // option itself.
        check->SetRaycastTarget(false);
        Ref<Toggle> toggle = rect.gameObject().AddComponent<Toggle>();
        // A new toggle starts on. It is switched off before it joins, so the group begins with
        // none on and has to choose one itself.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGraphic(check);
        toggle->SetGroup(group);
        // The name is captured by value because it belongs to one pass of the loop, while the
        // callback is called long after it.
        toggle->onValueChanged.Add(
            [name](bool on) { SceneTest::Journal().push_back(name + (on ? " on" : " off")); });
        toggles.push_back(toggle);
        checks.push_back(check);
    }
    const auto states = [&toggles] {
        std::vector<bool> on;
        for (const auto& toggle : toggles) {
            on.push_back(toggle->isOn());
        }
        return on;
    };

    // When the group starts, none being on, the first is switched on.
    Frame();
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(TakeJournal(), (Journal{"Option0 on"}));

    Tap(At({200, 0}));
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(TakeJournal(), (Journal{"Option0 off", "Option1 on"}));
    EXPECT_FLOAT_EQ(checks[0]->rendererColor().a, 0.0f);
    EXPECT_FLOAT_EQ(checks[1]->rendererColor().a, 1.0f);

    // The last one on stays on, and nothing is raised.
    Tap(At({200, 0}));
    // Code is refused in the same way as the tap: in this group the last toggle cannot be switched
    // off directly.
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(group->GetFirstActiveToggle() == toggles[1]);

    // A group that allows it lets the last one go.
    group->SetAllowSwitchOff(true);
    Tap(At({200, 0}));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(TakeJournal(), (Journal{"Option1 off"}));

    // Leaving the group frees a toggle from it.
    toggles[2]->SetIsOn(true);
    // Option 2 is on when it leaves, so switching option 0 on in the group no longer turns it off
    // and two toggles end up on.
    toggles[2]->SetGroup({});
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true}));
}

TEST_F(UiToggle, AToggleOutsideAGroupFlipsOnEveryClick) {
    RectTransform& rect = ImageBox("Sound", CanvasRect());
    Ref<Toggle> toggle = rect.gameObject().AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&seen](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    Tap(At());
    Tap(At());
    toggle->SetInteractable(false);
    Tap(At());
    toggle->SetIsOnWithoutNotify(false);
    // The two taps give off and then on. The third is ignored because the toggle is not
    // interactable, and the silent setter changes the value without a call, so the list stays at
    // two entries while the toggle ends off.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiSlider, ThePointerSetsTheValueAlongTheSlider) {
    // 200 wide at the screen's centre: x 440..640.
    RectTransform& rect = ImageBox("Volume", CanvasRect(), {}, {200, 40});
    RectTransform& fill = Box("Fill", rect);
    RectTransform& handle = Box("Handle", rect, {}, {20, 20});
    Ref<Slider> slider = rect.gameObject().AddComponent<Slider>();
    slider->SetFillRect(RefTo(&fill));
    slider->SetHandleRect(RefTo(&handle));
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    // The listener is added after the setup, so the list holds just what the pointer and the
    // setters below cause.
    slider->onValueChanged.Add([&seen](float value) { seen.push_back(value); });

    // A press sets the value at once (2.6 rounds to 3); the drag follows from its first pixel.
    Stroke({492, 960}, {{493, 960}, {620, 960}, {700, 960}});
    // The press at 492 gives (492 - 440) / 200 x 10 = 2.6, so 3. The move to 493 gives 2.65, again
    // 3, and an unchanged value raises nothing. At 620 the value is 9, and 700 lies past the end
    // and is held at 10.
    EXPECT_EQ(seen, (std::vector<float>{3, 9, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));

    slider->SetDirection(Slider::Direction::RightToLeft);
    Tap({492, 960});
    // From the right, the same point lies at 1 - 0.26 = 0.74 of the way, so 7.4 rounds to 7. The
    // fill then starts at 1 - 0.7 = 0.3, and the handle sits on that same line.
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_EQ(fill.anchorMin(), Vector2(0.3f, 0));
    EXPECT_EQ(handle.anchorMin(), Vector2(0.3f, 0));
    EXPECT_EQ(handle.anchorMax(), Vector2(0.3f, 1));

    // A value below the range is held at 0 and reported. The silent setter still rounds, 5.4 to 5,
    // but adds no entry, so the last one seen stays 0.
    slider->SetValue(-4);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetValueWithoutNotify(5.4f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(seen.back(), 0.0f);
}
