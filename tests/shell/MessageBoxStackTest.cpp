/*
 * Drives the stack of message boxes in a started environment and watches which boxes show, which
 * callbacks run and which objects live on. A box is created hidden from a template; pushing it
 * puts it at the front of the stack and hides the other boxes of its layer, and closing it brings
 * the newest one left in that layer back. The object all boxes hang under goes away after the last
 * of them closes, so tests hold references to it and run a frame to see it die. The later cases
 * use the game's own data, where a single Show call both creates and pushes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiRoomsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneManager.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "shell/debug/MBoxesDebugWindow.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessageBoxTwoButtons.h"
#include "shell/ui/UIMessages.h"
#include "shell/video/WindowWarningInterstitial.h"

namespace {

using namespace UiRoomsTest;
using Engine::Ref;

class MessageBoxStack : public EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        StartEnv();
    }

    static UIMessages& Messages() { return TheEnv().UI()->Messages(); }

    template <class T>
    static Ref<T> Push() {
        // The returned Ref turns false once its box is destroyed, and tests use that to tell a
        // closed box from one that is really gone.
        Ref<T> box = Messages().CreateMessageBox<T>();
        EXPECT_TRUE(box);
        Messages().AddMessageBoxToStack(box);
        return box;
    }

    // Each box's visibility, as shown by its object.
    static std::vector<bool> Shown(const std::vector<Ref<UIMessageBox>>& boxes) {
        std::vector<bool> shown;
        for (const auto& box : boxes) {
            // Checks the box's own flag against its object's active state each time, so comparing
            // the returned list covers both.
            EXPECT_EQ(box->Visible(), box->gameObject().activeSelf());
            shown.push_back(box->Visible());
        }
        return shown;
    }
};

TEST_F(MessageBoxStack, ANewBoxStartsHiddenOutsideTheStackWithTheDepthOfItsLayer) {
    const Ref<RegularBox> regular = Messages().CreateMessageBox<RegularBox>();
    const Ref<PopupBox> popup = Messages().CreateMessageBox<PopupBox>();
    ASSERT_TRUE(regular && popup);

    // The templates are saved active; the fixture's config gives depths 110 and 160.
    EXPECT_FALSE(regular->Visible());
    // Creation itself has to switch the object off, because the template it is copied from is
    // active.
    EXPECT_FALSE(regular->gameObject().activeSelf());
    EXPECT_TRUE(Messages().Stack().empty());
    EXPECT_EQ(regular->ownCamera->depth(), 110.0f);
    EXPECT_EQ(popup->ownCamera->depth(), 160.0f);
    // The canvas must report the depth of the box's own camera and not one saved with the
    // template.
    EXPECT_EQ(popup->GetComponent<Engine::Canvas>()->worldCameraDepth(), 160.0f);
    // Creating a box is enough to hang it under the root, though it isn't in the stack yet.
    // Addresses are compared to prove it is the same object.
    EXPECT_EQ(&regular->transform().parent()->gameObject(), &Messages().Root().gameObject());
}

TEST_F(MessageBoxStack, OnlyAnExactTemplateClassMakesABox) {
    Engine::LogCapture log;
    // Without a template for exactly this class the result is an empty Ref and an error that names
    // the class. Callers have to test the Ref before using it.
    EXPECT_FALSE(Messages().CreateMessageBox<DerivedRegularBox>());
    EXPECT_FALSE(Messages().ShowInfoBox("hello", {}));
    EXPECT_TRUE(log.Contains("DerivedRegularBox", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("InfoBox", Engine::LogLevel::Error));
}

TEST_F(MessageBoxStack, ABoxTemplateNamedByPathLoadsOnlyWhenABoxOfItsClassIsAskedFor) {
    UIConfig& config = *TheEnv().UI()->Config();
    // The second entry points PopupBox at a template of another class on purpose. That does no
    // harm while a direct template for PopupBox exists, because the path is then not used.
    config.messageBoxPaths = {{"UiRoomsTest.DerivedRegularBox", "UI/DerivedRegularBox"},
                              {"UiRoomsTest.PopupBox", "UI/RegularBox"}};
    const Ref<DerivedRegularBox> derived = Messages().CreateMessageBox<DerivedRegularBox>();
    ASSERT_TRUE(derived);
    EXPECT_FALSE(derived->Visible());

    // A listed template takes the place of none only: the direct template of a class still comes first.
    EXPECT_TRUE(Messages().CreateMessageBox<PopupBox>());
    // With the direct templates gone, PopupBox has to go through its path. The template loaded
    // from there is of the wrong class, so no box is made and the error names both path and class.
    config.messageBoxes.clear();
    Engine::LogCapture log;
    EXPECT_FALSE(Messages().CreateMessageBox<PopupBox>());
    EXPECT_TRUE(log.Contains("UI/RegularBox holds no message box of class UiRoomsTest.PopupBox", Engine::LogLevel::Error));
}

TEST_F(MessageBoxStack, APushHidesEveryBoxOfItsOwnLayerOnly) {
    const auto regular1 = Push<RegularBox>();
    const auto regular2 = Push<RegularBox>();
    const auto popup = Push<PopupBox>();
    EXPECT_EQ(Shown({regular1, regular2, popup}), (std::vector<bool>{false, true, true}));

    // A regular box hides both older regular boxes, not only the newest, and leaves the popup alone.
    regular1->SetVisible(true);
    // Showing regular1 by hand leaves two regular boxes visible at once. Without that, this push
    // couldn't tell hiding all older boxes from hiding just the newest.
    const auto regular3 = Push<RegularBox>();
    EXPECT_EQ(Shown({regular1, regular2, popup, regular3}), (std::vector<bool>{false, false, true, true}));
    // The front of the stack is the newest box.
    EXPECT_EQ(Messages().Stack().front(), regular3);
}

TEST_F(MessageBoxStack, ClosingShowsTheNewestBoxOfTheSameLayerAgain) {
    const auto regular1 = Push<RegularBox>();
    const auto popup1 = Push<PopupBox>();
    const auto regular2 = Push<RegularBox>();
    const auto popup2 = Push<PopupBox>();

    // The regular box below comes back, past the popups between them.
    regular2->Close();
    // From newest to oldest the stack was popup2, regular2, popup1, regular1. With regular2 gone,
    // regular1 is the newest regular box and shows again, while popup1 stays hidden under popup2.
    EXPECT_EQ(Shown({regular1, popup1, popup2}), (std::vector<bool>{true, false, true}));

    // Closing a box that is not the newest of its layer leaves the newest as it is.
    popup1->Close();
    EXPECT_EQ(Shown({regular1, popup2}), (std::vector<bool>{true, true}));
    EXPECT_EQ(Messages().Stack(), (std::vector<Ref<UIMessageBox>>{popup2, regular1}));

    // A second close of the same box finds it gone from the stack and changes nothing there.
    popup1->Close();
    EXPECT_EQ(Messages().Stack().size(), 2u);
}

TEST_F(MessageBoxStack, TheRootLivesWhileBoxesAreOpenAndSurvivesSceneLoads) {
    const auto box = Push<RegularBox>();
    // A Ref is kept because it can be tested after the object has been destroyed, which a plain
    // reference can't.
    const Ref<Engine::GameObject> root = Engine::RefTo(&Messages().Root().gameObject());
    EXPECT_EQ(root->name(), "UIMessages");

    Engine::SceneManager::LoadScene("SceneA");
    Frame();
    ASSERT_TRUE(box);
    EXPECT_TRUE(root);
    EXPECT_TRUE(box->Visible());

    box->Close();
    // The closed box and the empty root are checked only after a frame has run.
    Frame();
    EXPECT_FALSE(box);
    EXPECT_FALSE(root);

    // The old root is gone by now, so this push has to build another one under the same name.
    const auto next = Push<PopupBox>();
    EXPECT_TRUE(next->transform().parent() != nullptr);
    EXPECT_EQ(next->transform().parent()->gameObject().name(), "UIMessages");
}

TEST_F(MessageBoxStack, CallbacksChainedBeforeThePushRunWhileTheBoxIsStillStacked) {
    const auto below = Push<RegularBox>();
    const Ref<RegularBox> box = Messages().CreateMessageBox<RegularBox>();
    std::vector<std::string> seen;
    const auto note = [&](const std::string& when) {
        // Looks at the stack at the moment the callback runs, so each entry records whether the
        // box was still at the front and whether the one below was already showing.
        const bool stacked = !Messages().Stack().empty() && Messages().Stack().front() == box;
        seen.push_back(when + (stacked ? " stacked" : " unstacked") +
                       (below->Visible() ? " below-shown" : ""));
    };
    box->AddOnCloseDelegate([&] { note("before-push"); });
    Messages().AddMessageBoxToStack(box);
    // Callbacks run in the order they were added, and the push puts the stack's own step between
    // these two. The first therefore still finds the box stacked; the second runs once it has been
    // removed and the box below is shown.
    box->AddOnCloseDelegate([&] { note("after-push"); });

    box->Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"before-push stacked", "after-push unstacked below-shown"}));
}

TEST_F(MessageBoxStack, ABoxOpenedByTheLastBoxsLateCallbackGetsAFreshRoot) {
    const auto box = Push<RegularBox>();
    const Ref<Engine::GameObject> firstRoot = Engine::RefTo(&Messages().Root().gameObject());
    Ref<PopupBox> opened;
    // Added after the push, so it runs when the stack is already empty and the first root is on
    // its way out. The box opened here must not be hung under that root, or it would be destroyed
    // with it.
    box->AddOnCloseDelegate([&] { opened = Push<PopupBox>(); });

    box->Close();
    Frame();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(firstRoot);
    EXPECT_TRUE(opened->Visible());
    EXPECT_EQ(Messages().Stack(), (std::vector<Ref<UIMessageBox>>{opened}));
}

TEST_F(MessageBoxStack, CloseAllRunsNoCloseCallback) {
    int calls = 0;
    const auto regular = Push<RegularBox>();
    const auto popup = Push<PopupBox>();
    regular->AddOnCloseDelegate([&] { ++calls; });
    popup->AddOnCloseDelegate([&] { ++calls; });
    const Ref<Engine::GameObject> root = Engine::RefTo(&Messages().Root().gameObject());

    // Removes the boxes without running their close callbacks, so code waiting on such a callback
    // hears nothing.
    Messages().CloseAll();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(regular);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(root);
}

// The shipped boxes, over the game's own data.
class ShippedBoxes : public MessageBoxStack {
protected:
    void SetUp() override {
        // Calls the base fixture directly and skips MessageBoxStack::SetUp, which would start the
        // small test environment instead of the shipped one.
        EnvFixture::SetUp();
        StartShippedEnv();
    }
};

TEST_F(ShippedBoxes, AnInfoBoxShowsAPlainTextAsItIsAndAnyReleaseClosesIt) {
    int closed = 0;
    const Ref<InfoBox> box = Messages().ShowInfoBox("No video available", [&] { ++closed; });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text->text(), "No video available");
    EXPECT_TRUE(box->Visible());
    EXPECT_TRUE(box->IsPopup);

    Engine::Input::PressPointer({10, 10});
    Frame();
    // A press alone doesn't close the box; it takes the release, and a frame in which that release
    // is seen.
    EXPECT_EQ(closed, 0);
    Engine::Input::ReleasePointer();
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Messages().Stack().empty());
}

TEST_F(ShippedBoxes, ATwoButtonBoxHidesAButtonWithoutActionAndActsAfterClosing) {
    std::vector<std::string> seen;
    // The second button gets neither caption nor action, so it is hidden and its caption is blank.
    const Ref<UIMessageBoxTwoButtons> box = Messages().ShowUIMessageBoxTwoButtons(
        "Caption", "Question?", "Yes",
        [&] { seen.push_back(Messages().Stack().empty() ? "yes after close" : "yes"); }, std::nullopt, {});
    ASSERT_TRUE(box);
    box->AddOnCloseDelegate([&] { seen.push_back("closed"); });

    EXPECT_EQ(box->caption->text(), "Caption");
    EXPECT_EQ(box->text->text(), "Question?");
    EXPECT_EQ(box->button1Caption->text(), "Yes");
    EXPECT_EQ(box->button2Caption->text(), "");
    EXPECT_TRUE(box->button1->gameObject().activeSelf());
    EXPECT_FALSE(box->button2->gameObject().activeSelf());

    box->button1->Press();
    // The button closes the box first and runs its action last, after the close callbacks. The
    // action finds the stack empty, so a box it opened wouldn't be caught up in this closing.
    EXPECT_EQ(seen, (std::vector<std::string>{"closed", "yes after close"}));
}

TEST_F(ShippedBoxes, TheInterstitialNoticeOpensShownAndItsShowButtonAnswersTrue) {
    std::vector<bool> answers;
    const auto box =
        Messages().ShowWarningInterstitial("inactivity", [&](bool show) { answers.push_back(show); });
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(Messages().Stack().front(), box);
    EXPECT_EQ(box->placement, "inactivity");

    Frame();
    box->showAdsButton->Press();
    // The list holds one entry, so the button answers once and closing the box adds no second
    // answer.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(Messages().Stack().empty());
}

TEST_F(ShippedBoxes, TheBoxesDebugWindowClosesByItsCloseButton) {
    const Ref<MBoxesDebugWindow> box = Messages().ShowMBoxesDebugWindow();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Visible());
    // The stack is checked straight after the press: the box leaves it at once, without waiting
    // for a frame.
    box->buttonClose->Press();
    EXPECT_TRUE(Messages().Stack().empty());
}

}  // namespace
