/*
 * Drives the settings panel, the links in a rich-text label and the player-name validator, and
 * checks their effects in the journals kept by the test engine. The Settings fixture starts the
 * game over its own data, puts a recording analytics service in place and shows a fresh copy of
 * the panel; tests press its buttons, then read back sounds, haptic pulses, analytics events,
 * stored preferences and opened addresses. These journals are shared, so tests clear the audio one
 * after their setup, before the presses they measure. The TextLinks fixture builds a small canvas
 * and finds click points by scanning it. The validator tests need no fixture and run tables of
 * inputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "UiRoomsTestSupport.h"
#include "engine/audio/AudioJournal.h"
#include "engine/core/Exceptions.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/services/Services.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/settings/FeedbackValidator.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/settings/SettingsPanelRegistration.h"
#include "shell/settings/TextLinkHandler.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticContainer.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Modules::General::Abstraction::IPrivacyManager;

// Offers the terms link and keeps its callback, to answer when the test says.
class ScriptedPrivacyManager : public IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() override { return available; }
    bool WasPersonalDataDeleted() override { return false; }
    void SetWasPersonalDataDeleted(bool) override {}
    // Answers nothing by itself. The callback is kept so a test can look at the panel between the
    // request and the answer, then call pending with success or failure. A second request replaces
    // the callback of the first.
    void GetTermsAndPolicyURI(Engine::Action<bool, std::string> callback) override {
        ++requests;
        pending = std::move(callback);
    }

    // Set by OfferTermsLink before the service is registered, so the panel finds the wanted answer
    // when it is shown.
    bool available = true;
    int32_t requests = 0;
    Engine::Action<bool, std::string> pending;
};

// The settings panel from the game's template, in the game started over its own data with its sound.
class Settings : public UiRoomsTest::EnvFixture {
protected:
    // The recorder goes into the static container before the game starts. The journal is cleared
    // last, so sounds from start-up do not show up in Played().
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterSettingsPanelTypes();
        Engine::TypeRegistry::Register<ScriptedPrivacyManager>("OptionsPanelTest", "ScriptedPrivacyManager")
            .Interface<IPrivacyManager>();
        analytics = std::make_shared<EnvTest::RecordingAnalytics>();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, analytics);
        StartShippedEnv();
        TheEnv().PostInitialize();
        Engine::AudioJournal::Clear();
    }

    void TearDown() override { EnvFixture::TearDown(); }

    // Call this before ShowPanel, because the tests check the button and the layout right after
    // the show. The returned pointer is the registered instance itself, so a test can read its
    // request count and fire its callback.
    std::shared_ptr<ScriptedPrivacyManager> OfferTermsLink(bool available = true) {
        auto privacy = std::make_shared<ScriptedPrivacyManager>();
        privacy->available = available;
        auto descriptor =
            Modules::General::Services::CreateService<IPrivacyManager, ScriptedPrivacyManager>(privacy);
        descriptor.AsSingleton();
        // Kept because removing the service takes the same descriptor. A test that offers the link
        // twice has to remove the first service before this replaces its descriptor.
        privacyDescriptor.emplace(std::move(descriptor));
        return privacy;
    }

    // A new panel from the template, shown the way its screen shows it.
    static Ref<OptionsPanel> ShowPanel() {
        const auto panelTemplate = Engine::Resources::Load<GameObject>("UI/Panels/OptionsPanel");
        EXPECT_TRUE(panelTemplate);
        // Works on a copy, so colours, sizes and padding changed by one show do not carry over
        // into the template that the next call loads.
        const Ref<GameObject> copy = Engine::Instantiate(Ref<GameObject>(panelTemplate));
        const Ref<OptionsPanel> panel = copy->GetComponent<OptionsPanel>();
        panel->Show();
        return panel;
    }

    static SoundHelper& Sound() { return *TheEnv().Sound(); }
    static RoomManager& Rooms() { return *TheEnv().Rooms(); }

    // Clip names in the order they were played since the journal was last cleared, so a comparison
    // checks the order as well as the set of sounds.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const Engine::AudioPlayback& playback : Engine::AudioJournal::Entries()) {
            clips.push_back(playback.clip);
        }
        return clips;
    }

    // Takes the "settings" events alone; the show and close of the panel are reported as "pop_up"
    // events and are read by PopupResults.
    std::vector<std::string> SettingsActions() const {
        std::vector<std::string> actions;
        for (const auto& event : analytics->Named("settings")) {
            actions.push_back(*event.data.at("action").AsText());
        }
        return actions;
    }

    // Also checks the id and the reason of each event it passes, so a test that compares the
    // results covers those two fields as well. A panel shown and then closed gives {"show",
    // "close"}.
    std::vector<std::string> PopupResults() const {
        std::vector<std::string> results;
        for (const auto& event : analytics->Named("pop_up")) {
            EXPECT_EQ(*event.data.at("pop_up_id").AsText(), "settings");
            EXPECT_EQ(*event.data.at("show_reason").AsText(), "click_button");
            results.push_back(*event.data.at("result").AsText());
        }
        return results;
    }

    // The cast gives null if the preferences run on another kind of store. Callers use the result
    // unchecked and so rely on the fixture having installed the memory store.
    static std::shared_ptr<Engine::MemoryPrefsStore> Store() {
        return std::dynamic_pointer_cast<Engine::MemoryPrefsStore>(Engine::PlayerPrefs::Store());
    }

    // Counts over the whole haptics journal, which is not cleared here, so the numbers in a test
    // are running totals and not pulses per press.
    static size_t LightPulses() {
        size_t count = 0;
        for (const Engine::HapticPulse& pulse : Engine::Haptics::Journal()) {
            count += pulse.type == Engine::HapticType::LightImpact ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<EnvTest::RecordingAnalytics> analytics;
    // Empty until OfferTermsLink has run; tests without a terms link leave it so.
    std::optional<Modules::Tessel::Ioc::ServiceFluentDescriptor<ScriptedPrivacyManager>> privacyDescriptor;
};

TEST_F(Settings, ShowTintsBothSwitchesByTheirStateAndReportsTheShow) {
    // Switched off before the show, so the two switches start in different states and a panel that
    // tinted both alike would fail.
    Sound().SetIsSoundEnabled(false);
    const Ref<OptionsPanel> panel = ShowPanel();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->_soundIcon->color(), panel->_offColor);
    EXPECT_EQ(panel->_vibroIcon->color(), panel->_onColor);
    // Without this, equal colours would let the two tint checks above pass whatever the panel did.
    EXPECT_NE(panel->_onColor, panel->_offColor);
    EXPECT_EQ(PopupResults(), (std::vector<std::string>{"show"}));
}

TEST_F(Settings, VibrationStartsOnAndItsSwitchIsStoredAtOnceAcrossARestart) {
    EXPECT_TRUE(OptionsPanel::IsVibroEnabled());
    const Ref<OptionsPanel> panel = ShowPanel();

    panel->_vibro->Press();
    EXPECT_FALSE(OptionsPanel::IsVibroEnabled());
    EXPECT_EQ(panel->_vibroIcon->color(), panel->_offColor);
    // The pulse follows the new state of the switch: turning vibration off gives none, turning it
    // back on below gives the first.
    EXPECT_EQ(LightPulses(), 0u);
    Store()->Restart();
    // Without dropping the cached value the next check could be answered from memory and would say
    // nothing about what was stored.
    OptionsPanel::ResetIsVibroEnabledCache();
    EXPECT_FALSE(OptionsPanel::IsVibroEnabled());

    panel->_vibro->Press();
    EXPECT_TRUE(OptionsPanel::IsVibroEnabled());
    EXPECT_EQ(LightPulses(), 1u);
    EXPECT_EQ(SettingsActions(), (std::vector<std::string>{"vibro_off", "vibro_on"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"ClickButtons", "ClickButtons"}));
}

TEST_F(Settings, TheSoundSwitchRestartsTheMenuMusicInTheMetagameRoom) {
    ASSERT_TRUE(Rooms().SwitchToRoom<MetagameRoom>(false, nullptr, {}));
    Sound().PlayMusic("music01");
    const Ref<OptionsPanel> panel = ShowPanel();
    // Drops the music started above, so a later "music01" entry can come from nothing but the
    // switch.
    Engine::AudioJournal::Clear();

    panel->_sound->Press();
    EXPECT_FALSE(Sound().IsSoundEnabled());
    EXPECT_EQ(panel->_soundIcon->color(), panel->_offColor);
    // The press that turns the sound off is silent, its own click included. The press that turns
    // it on starts the music first and then clicks.
    EXPECT_TRUE(Played().empty());
    panel->_sound->Press();
    EXPECT_TRUE(Sound().IsSoundEnabled());
    EXPECT_EQ(Played(), (std::vector<std::string>{"music01", "ClickButtons"}));
    EXPECT_EQ(SettingsActions(), (std::vector<std::string>{"sound_off", "sound_on"}));
    // Vibration is on by default, so both presses of the sound switch pulse, the silent one too.
    EXPECT_EQ(LightPulses(), 2u);

    panel->Close->Press();
    EXPECT_FALSE(GameplayControllerBase::IsGameplayActive());
    EXPECT_EQ(PopupResults(), (std::vector<std::string>{"show", "close"}));
}

TEST_F(Settings, InTheGameplayRoomTheMusicAndTheGameComeBackWhenThePanelCloses) {
    ASSERT_TRUE(Rooms().SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {}));
    // Cleared by hand, so that the true value found after closing must come from the close.
    GameplayControllerBase::SetIsGameplayActive(false);
    const Ref<OptionsPanel> panel = ShowPanel();
    Engine::AudioJournal::Clear();

    panel->_sound->Press();
    panel->_sound->Press();
    // Two presses give one click, from the press that turned the sound on. Unlike in the metagame
    // room, no music starts while the panel is open.
    EXPECT_EQ(Played(), (std::vector<std::string>{"ClickButtons"}));
    // Taken just before the close, so the check below counts the close alone: it has to flush the
    // preferences exactly once.
    const size_t flushes = Store()->FlushCount();

    panel->Close->Press();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(GameplayControllerBase::IsGameplayActive());
    // The second click belongs to the close button and comes before the level music.
    EXPECT_EQ(Played(), (std::vector<std::string>{"ClickButtons", "ClickButtons", "musicIngame"}));
    EXPECT_EQ(Store()->FlushCount(), flushes + 1);
    EXPECT_EQ(PopupResults(), (std::vector<std::string>{"show", "close"}));
}

TEST_F(Settings, TheTermsButtonAndTheColumnFollowWhetherTheLinkIsOffered) {
    struct Case {
        bool offered;
        bool buttonShown;
        float backgroundHeight;
        int32_t paddingTop;
        float spacing;
    };
    // With the link offered the background is 1400 high and the buttons sit 100 apart under a top
    // padding of -110; without it the values are 1200, 150 and 0. Width and both positions are the
    // same in the two rows.
    for (const Case& test :
         {Case{true, true, 1400.0f, -110, 100.0f}, Case{false, false, 1200.0f, 0, 150.0f}}) {
        SCOPED_TRACE(test.offered ? "offered" : "not offered");
        OfferTermsLink(test.offered);
        const Ref<OptionsPanel> panel = ShowPanel();
        EXPECT_EQ(panel->_termsAndPrivacy->gameObject().activeSelf(), test.buttonShown);
        EXPECT_FLOAT_EQ(panel->_backgroundImage->rectTransform()->sizeDelta().y, test.backgroundHeight);
        EXPECT_FLOAT_EQ(panel->_backgroundImage->rectTransform()->sizeDelta().x, 900.0f);
        EXPECT_EQ(panel->_backgroundImage->transform().localPosition(), Engine::Vector3(0, -43.76f, 0));
        EXPECT_EQ(panel->buttonsLayoutGroup->padding().top, test.paddingTop);
        EXPECT_FLOAT_EQ(panel->buttonsLayoutGroup->spacing(), test.spacing);
        EXPECT_EQ(panel->buttonsLayoutGroup->transform().localPosition(), Engine::Vector3(0, -100, 0));
        // The service has to go before the next row registers its own, and the descriptor is reset
        // after its use here, not before.
        Modules::General::Services::Container().RemoveService(*privacyDescriptor);
        privacyDescriptor.reset();
    }
}

TEST_F(Settings, TheTermsLinkIsFetchedOnlyWithANetworkAndOpenedWhenItCame) {
    const auto privacy = OfferTermsLink();
    const Ref<OptionsPanel> panel = ShowPanel();

    // Without a network the press leaves no trace: no request, no loading sign and no analytics
    // event.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    panel->_termsAndPrivacy->Press();
    EXPECT_EQ(privacy->requests, 0);
    EXPECT_FALSE(panel->loading->activeSelf());
    EXPECT_TRUE(SettingsActions().empty());

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    panel->_termsAndPrivacy->Press();
    EXPECT_EQ(privacy->requests, 1);
    EXPECT_TRUE(panel->loading->activeSelf());
    EXPECT_EQ(SettingsActions(), (std::vector<std::string>{"click_terms"}));
    // Answers the held request. Until this call the loading sign is up; the answer takes it down
    // and opens the address it brought.
    privacy->pending(true, "https://publisher.example/terms");
    EXPECT_FALSE(panel->loading->activeSelf());
    EXPECT_EQ(Engine::Application::openedURLs(),
              (std::vector<std::string>{"https://publisher.example/terms"}));
}

TEST_F(Settings, AFailedTermsLinkSaysSoInAMessageBox) {
    const auto privacy = OfferTermsLink();
    const Ref<OptionsPanel> panel = ShowPanel();
    // Reachability is not set in this test, so it relies on the network counting as reachable by
    // default; otherwise no callback would be pending to answer.
    panel->_termsAndPrivacy->Press();
    privacy->pending(false, "");

    EXPECT_FALSE(panel->loading->activeSelf());
    EXPECT_TRUE(Engine::Application::openedURLs().empty());
    const auto& stack = TheEnv().UI()->Messages().Stack();
    // Must stop the test here, since front() on an empty stack is undefined.
    ASSERT_EQ(stack.size(), 1u);
    const Ref<InfoBox> box = Ref<InfoBox>::Cast(stack.front());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text->text(), "Something went wrong");
}

// A label of two links on an overlay canvas.
class TextLinks : public UiRoomsTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterSettingsPanelTypes();
        const Ref<GameObject> canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        const Ref<GameObject> label = GameObject::Create("Legal");
        label->AddComponent<Engine::RectTransform>()->SetSizeDelta({600, 100});
        label->transform().SetParent(&canvas->transform(), false);
        text = label->AddComponent<Engine::Text>();
        // Needed for the link tags below to be read as markup; "Cookies" is there as an id the
        // handler has no address for.
        text->SetSupportRichText(true);
        text->SetText(
            "<link=\"TermsOfUse\">terms</link> <link=\"PrivacyPolicy\">privacy</link> "
            "<link=\"Cookies\">cookies</link>");
        handler = label->AddComponent<TextLinkHandler>();
        // Lays the label out now, so that ClickOn finds its corners and the places of its links
        // without a frame having run.
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { EnvFixture::TearDown(); }

    // A click at the first point of the label (row by row) that is over the link, or off every link.
    void ClickOn(const std::optional<std::string>& linkId) {
        const auto& rect = dynamic_cast<const Engine::RectTransform&>(text->transform());
        const auto corners = rect.GetWorldCorners();
        // Walks from the top edge down and from left to right in steps of 2, starting 1 inside the
        // edge. On an unscaled label of 600 by 100 that is at most 50 rows of 300 points.
        for (float y = corners[1].y - 1.0f; y > corners[0].y; y -= 2.0f) {
            for (float x = corners[0].x + 1.0f; x < corners[2].x; x += 2.0f) {
                const auto link = text->FindLinkAtPosition({x, y});
                // A point off every link becomes an empty optional, so asking for std::nullopt
                // matches it by the same comparison as an id.
                if ((link ? std::optional(link->id) : std::nullopt) == linkId) {
                    Engine::PointerEventData click;
                    click.position = {x, y};
                    // One click per call, as the return follows at once. An exception from the
                    // handler passes through to the caller, which the "Cookies" check relies on.
                    handler->OnPointerClick(click);
                    return;
                }
            }
        }
        FAIL() << "no such point on the label";
    }

    Ref<Engine::Text> text;
    Ref<TextLinkHandler> handler;
};

TEST_F(TextLinks, EachLinkOpensItsAddressAndAnUnknownOneOpensNothing) {
    EXPECT_FALSE(handler->TermsOfUseLink.empty());
    EXPECT_NE(handler->TermsOfUseLink, handler->PrivacyPolicyLink);
    EXPECT_EQ(handler->_text, text);

    ClickOn("TermsOfUse");
    ClickOn("PrivacyPolicy");
    ClickOn(std::nullopt);
    EXPECT_EQ(Engine::Application::openedURLs(),
              (std::vector<std::string>{handler->TermsOfUseLink, handler->PrivacyPolicyLink}));
    EXPECT_THROW(ClickOn("Cookies"), Engine::ArgumentOutOfRangeException);
    // Still two, so the refused link opened nothing before it threw.
    EXPECT_EQ(Engine::Application::openedURLs().size(), 2u);
}

TEST(FeedbackValidator, InputIsLettersDigitsDashesAndUnderscoresWithSingleSpaces) {
    struct Case {
        std::string input;
        bool valid;
    };
    // Empty text passes, and so does one trailing space, while a leading or doubled space is
    // refused. The length limit lies between the last two rows: 1000 characters pass, 1001 do not.
    const std::vector<Case> cases = {
        {"", true},
        {"Sweet_Tooth-42", true},
        {"cream pie lover", true},
        {"cream pie ", true},
        {" cream", false},
        {"cream  pie", false},
        {"cream!", false},
        {std::string(1000, 'a'), true},
        {std::string(1001, 'a'), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.input.substr(0, 20));
        EXPECT_EQ(FeedbackValidator::IsInputValid(test.input), test.valid);
    }
}

TEST(FeedbackValidator, ANameIsTrimmedAndClosedUpOrRefusedWithItsReason) {
    struct Case {
        std::string input;
        FeedbackValidator::Error error;
        std::optional<std::string> name;
    };
    // Spaces are settled before the length is judged: three spaces count as empty, not as too
    // short. "Al" with two letters is too short, "Bob" with three is accepted.
    const std::vector<Case> cases = {
        {"  Cream   Queen ", FeedbackValidator::Error::None, "Cream Queen"},
        {"Bob", FeedbackValidator::Error::None, "Bob"},
        {"Al", FeedbackValidator::Error::TooShort, std::nullopt},
        {"   ", FeedbackValidator::Error::IsEmpty, std::nullopt},
        {"Hi there!", FeedbackValidator::Error::BadFormat, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.input);
        // Starts with a value, so a refusal has to clear the output and not merely leave it alone.
        std::optional<std::string> name = "stale";
        EXPECT_EQ(FeedbackValidator::TryGetName(test.input, name), test.error);
        EXPECT_EQ(name, test.name);
    }
}

TEST(FeedbackValidator, EachRunOfSpacesIsReplacedWhereverItsTextOccurs) {
    std::string output;
    // False means nothing was replaced, yet the output is still filled with the unchanged text.
    EXPECT_FALSE(FeedbackValidator::TryDeleteMultipleSpaces("one two", output));
    EXPECT_EQ(output, "one two");
    EXPECT_TRUE(FeedbackValidator::TryDeleteMultipleSpaces("a  b  c\t\td", output));
    EXPECT_EQ(output, "a b c d");
    // The run of two is replaced first, also inside the run of three, which then no longer occurs.
    EXPECT_TRUE(FeedbackValidator::TryDeleteMultipleSpaces("a  b   c", output));
    // Of the three spaces the first two became one and the third stayed, which leaves two. The
    // call still reports a replacement.
    EXPECT_EQ(output, "a b  c");
}

}  // namespace
