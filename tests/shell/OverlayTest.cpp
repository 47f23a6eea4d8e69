/*
 * Checks how competing requests for a screen overlay share one background: the newest open request
 * sets the target colour, and closing it hands the background to the one before. The fixture
 * starts the environment and steps it in frames of a tenth of a second, so fades can be counted in
 * frames. Requests get an action that writes a name into a shared list, which shows whose colour
 * was reached, in what order and how often. The last test sends real pointer input through an
 * event system to see what the overlay blocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiRoomsTestSupport.h"
#include "engine/math/Color.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIOverlay.h"

namespace {

using namespace UiRoomsTest;
using Engine::Color;
using Engine::Ref;
using Request = std::shared_ptr<UIOverlay::OverlayInstance>;

// These two colours differ by 1 in their furthest channel, and each is also 1 away from
// transparent black, so a full fade between any of the three takes ten frames.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 0.5f};

// The fixture's overlay: a colourised background at the default speed of one colour unit per second,
// run in frames of a tenth of a second.
class Overlay : public EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        StartEnv();
        // Requests are filed under an owner, and Remove looks them up by it.
        owner = std::make_shared<Engine::Object>();
    }

    static UIOverlay& TheOverlay() { return TheEnv().UI()->Overlay(); }
    static Ref<UIOverlayBackground> Background() { return TheOverlay().ActiveBackground(); }
    // Needs a live background; after the last request has faded out there is none to read.
    static Color Shown() { return Background()->ownImage->color(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(0.1);
        }
    }

    // An on-reached action that notes the request's name.
    UIOverlay::OverlayInstance::ReachedAction Noting(const std::string& name) {
        // The name is captured by value because the action runs frames later, when the argument is
        // gone. The fixture is captured by pointer and has to outlive the request.
        return [this, name](const Request&) { reached.push_back(name); };
    }

    std::shared_ptr<Engine::Object> owner;
    std::vector<std::string> reached;
};

// Compares with a tolerance because the colour is the sum of many float steps of about 0.1.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(Overlay, TheNewestRequestDecidesAndEachActionRunsOnceWhenItsColourIsReached) {
    // Replaced by B before any frame runs, so A's action has to wait until B is closed and red is
    // really reached.
    const Request a = TheOverlay().Set(owner, kRed, Noting("A"));
    const Request b = TheOverlay().Set(owner, kBlue, Noting("B"));
    const Ref<UIOverlayBackground> background = Background();
    ASSERT_TRUE(background);
    EXPECT_EQ(TheOverlay().CurrentActiveOverlay(), b);

    // From transparent black to B's blue the largest difference is 1: one second.
    Frames(9);
    EXPECT_TRUE(reached.empty());
    Frames(1);
    EXPECT_EQ(reached, (std::vector<std::string>{"B"}));
    ExpectColor(Shown(), kBlue);

    b->Close();
    Frames(10);
    EXPECT_EQ(reached, (std::vector<std::string>{"B", "A"}));
    ExpectColor(Shown(), kRed);

    // The last close fades out, lets the pointer through, and destroys the background when done.
    a->Close();
    EXPECT_FALSE(background->ownImage->raycastTarget());
    Frames(9);
    // Nine frames take 0.9 from the alpha, leaving 0.1. Red stays at 1, as the fade-out changes
    // the alpha alone.
    ExpectColor(Shown(), Color(1, 0, 0, 0.1f));
    Frame(0.1);
    EXPECT_FALSE(background);
    EXPECT_FALSE(Background());
    EXPECT_EQ(reached.size(), 2u);
}

TEST_F(Overlay, ARequestThatBecomesActiveAgainDoesNotRunItsActionTwice) {
    const Request a = TheOverlay().Set(owner, kRed, Noting("A"));
    Frames(10);
    const Request b = TheOverlay().Set(owner, kBlue, Noting("B"));
    // B closes before a frame has run, so its colour is not reached and its action stays out of
    // the list. A is active again on a colour it has already reported.
    b->Close();
    Frames(10);
    EXPECT_EQ(reached, (std::vector<std::string>{"A"}));
}

TEST_F(Overlay, ClosingAnOlderRequestLeavesTheNewestOnesFadeAndActionAlone) {
    const Request a = TheOverlay().Set(owner, kRed, Noting("A"));
    const Request b = TheOverlay().Set(owner, kBlue, Noting("B"));
    Frames(5);
    a->Close();
    // The second close of the same request must change nothing.
    a->Close();
    EXPECT_EQ(Background()->TargetColor(), kBlue);
    // Five frames before the close and five after make the ten of one full fade, so closing A did
    // not restart it.
    Frames(5);
    EXPECT_EQ(reached, (std::vector<std::string>{"B"}));
    EXPECT_EQ(TheOverlay().CurrentActiveOverlay(), b);
}

TEST_F(Overlay, ARequestWithoutColourFadesToTransparentOverAnOlderColouredOne) {
    const Request coloured = TheOverlay().Set(owner, kRed, Noting("coloured"));
    Frames(10);
    const Request clear = TheOverlay().Set(owner, std::nullopt, Noting("clear"));
    EXPECT_FALSE(Background()->ownImage->raycastTarget());
    Frames(10);
    EXPECT_EQ(reached, (std::vector<std::string>{"coloured", "clear"}));
    ExpectColor(Shown(), Color(1, 0, 0, 0));
    // The background stays although it is fully transparent, because the request is still open; it
    // goes once the last request is closed.
    EXPECT_TRUE(Background());
}

TEST_F(Overlay, AnImmediateRequestTakesItsColourAtOnceAndReportsInTheNextStep) {
    const Request request = TheOverlay().SetImmediately(owner, kRed, Noting("now"));
    ExpectColor(Shown(), kRed);
    EXPECT_TRUE(Background()->ownImage->raycastTarget());
    EXPECT_TRUE(reached.empty());
    Frame(0.1);
    EXPECT_EQ(reached, (std::vector<std::string>{"now"}));
}

TEST_F(Overlay, FadesRunOnScaledTimeWhileImmediateRequestsDoNot) {
    // With time stopped, twenty frames do not move the fade, while the immediate request below
    // needs one frame to report.
    Engine::Time::SetTimeScale(0.0f);
    const Request fading = TheOverlay().Set(owner, kRed, Noting("fading"));
    Frames(20);
    EXPECT_TRUE(reached.empty());
    ExpectColor(Shown(), Color::clear());

    const Request immediate = TheOverlay().SetImmediately(owner, kBlue, Noting("immediate"));
    Frame(0.1);
    EXPECT_EQ(reached, (std::vector<std::string>{"immediate"}));
}

TEST_F(Overlay, CloseAllDestroysTheBackgroundInTheMiddleOfAFade) {
    const Request a = TheOverlay().Set(owner, kRed, Noting("A"));
    const Request b = TheOverlay().Set(owner, kBlue, Noting("B"));
    Frames(3);
    const Ref<UIOverlayBackground> background = Background();
    TheOverlay().CloseAll();
    EXPECT_FALSE(TheOverlay().CurrentActiveOverlay());
    Frame(0.1);
    EXPECT_FALSE(background);
    EXPECT_TRUE(reached.empty());
    // The handle outlives CloseAll, and closing it afterwards has to be accepted.
    b->Close();
}

TEST_F(Overlay, RemovingByOwnerTakesTheNewestOrEveryRequestOfThatOwner) {
    const auto other = std::make_shared<Engine::Object>();
    const Request first = TheOverlay().Set(owner, kRed, {});
    const Request foreign = TheOverlay().Set(other, kBlue, {});
    const Request second = TheOverlay().Set(owner, kRed, {});

    // False takes the newest request of the owner alone, here the second, so the foreign one comes
    // to the top.
    TheOverlay().Remove(owner, false);
    EXPECT_EQ(TheOverlay().CurrentActiveOverlay(), foreign);
    EXPECT_EQ(Background()->TargetColor(), kBlue);
    // A null owner matches no request, even when all are to be removed.
    TheOverlay().Remove(nullptr, true);
    EXPECT_EQ(TheOverlay().CurrentActiveOverlay(), foreign);

    TheOverlay().Set(owner, kRed, {});
    // Takes the request just added and the first one beneath the foreign request. That the first
    // is gone shows below, where closing the foreign one leaves nothing active.
    TheOverlay().Remove(owner, true);
    EXPECT_EQ(TheOverlay().CurrentActiveOverlay(), foreign);
    foreign->Close();
    EXPECT_FALSE(TheOverlay().CurrentActiveOverlay());
}

TEST_F(Overlay, AColouredRequestBlocksThePointerOverTheBoxesBelow) {
    // A full-screen button drawn at the regular boxes' depth.
    const auto canvasObject = Engine::GameObject::Create("Screen");
    canvasObject->AddComponent<Engine::RectTransform>();
    const auto canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCameraDepth(100.0f);
    const auto buttonObject = Engine::GameObject::Create("Button");
    const auto rect = buttonObject->AddComponent<Engine::RectTransform>();
    rect->SetParent(canvas->rectTransform(), false);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({1080, 1920});
    buttonObject->AddComponent<Engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<Engine::Button>()->onClick.Add([&] { ++clicks; });
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    // Press and release each get a frame of their own, so the event system sees both. The point is
    // the middle of a 1080 by 1920 screen.
    const auto tap = [] {
        Engine::Input::PressPointer({540, 960});
        Frame(0.1);
        Engine::Input::ReleasePointer();
        Frame(0.1);
    };

    tap();
    EXPECT_EQ(clicks, 1);
    const Request request = TheOverlay().Set(owner, kRed, {});
    // Blocking starts with the request itself, long before the ten frames of its fade are over.
    tap();
    EXPECT_EQ(clicks, 1);

    request->Close();
    // Ten frames would cover even a full fade-out; two more leave room for rounding.
    Frames(12);
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
