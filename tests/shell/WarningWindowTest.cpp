/*
 * Checks what the interstitial warning window does to the game clock, the message box stack, the
 * "pop_up" analytics events and the manager's inactivity flag. Open creates the box, shows it and
 * runs one frame; a test then presses a button or closes the whole UI, runs another frame and
 * compares the results. Values passed to the close action are gathered in a vector of the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/AdGlueTestSupport.h"

namespace {

using namespace AdGlueSupport;
using Engine::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WarningWindow : public AdGlueFixture {
protected:
    void SetUp() override {
        AdGlueFixture::SetUp();
        CreateEnv();
    }

    // Opens the window as the UI's opening operation does, and lets it start.
    Engine::Ref<WindowWarningInterstitial> Open(const std::string& reason) {
        UIMessages& messages = Env::Instance()->UI()->Messages();
        const auto box = messages.CreateMessageBox<WindowWarningInterstitial>();
        EXPECT_TRUE(box);
        messages.AddMessageBoxToStack(box);
        box->SetVisible(true);
        // The action captures the fixture and appends to its vector, so a test can tell a call
        // with false from no call at all.
        box->Init(reason, Engine::Action<bool>([this](bool value) { closes.push_back(value); }));
        Frame();
        return box;
    }

    static Json Popup(const std::string& reason, const std::string& result) {
        return Json{{"pop_up_id", "interstitial_warning"}, {"show_reason", reason}, {"result", result}};
    }

    std::vector<bool> closes;
};

TEST_F(WarningWindow, OpeningStopsTheGameAndHoldsOffTheInactivityInterstitial) {
    Open("inactivity");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(manager->CanShowInactivityInterstitial());
    EXPECT_THAT(Events("pop_up"), ElementsAre(Popup("inactivity", "show")));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(WarningWindow, EachButtonClosesTheBoxAndLetsTheGameRunAgain) {
    struct Case {
        bool show;
        std::vector<bool> closes;
        const char* result;
        bool canShowInactivity;
    };
    const Case cases[] = {
        {true, {true}, "click_show_ads", true},
        // Declining drops the close action without calling it.
        {false, {}, "click_no_ads", false},
    };
    // Both cases run in one fixture, so whatever the previous case recorded is cleared by hand
    // first.
    for (const Case& c : cases) {
        closes.clear();
        hub->events.clear();
        // Starts each case from true, so the value read at the end is what opening and pressing
        // left behind: true after the show button, false after declining.
        manager->SetCanShowInactivityInterstitial(true);
        // This handle is expected to test false once the box has closed, although the test still
        // holds it.
        const Engine::Ref<WindowWarningInterstitial> box = Open("background");
        (c.show ? box->showAdsButton : box->declineButton)->Press();
        Frame();

        EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << c.result;
        EXPECT_EQ(closes, c.closes) << c.result;
        EXPECT_FALSE(box) << c.result;
        EXPECT_THAT(Boxes(), IsEmpty()) << c.result;
        EXPECT_EQ(manager->CanShowInactivityInterstitial(), c.canShowInactivity) << c.result;
        EXPECT_THAT(Events("pop_up"), ElementsAre(Popup("background", "show"), Popup("background", c.result)))
            << c.result;
    }
}

TEST_F(WarningWindow, ClosedWithTheWholeUiItStillLetsTheGameRunAgain) {
    // No button is pressed here, so the close action stays uncalled and the single event is the
    // "show" one from opening.
    Open("inactivity");
    Env::Instance()->UI()->CloseAll();
    Frame();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_THAT(closes, IsEmpty());
    EXPECT_EQ(Events("pop_up").size(), 1u);
}

}  // namespace
