/*
 * Exercises the consent flow from the stored answer to the window on screen. The fixture points
 * PlayerPrefs at an in-memory store and Resources at the shipped assets; a test then creates a
 * UserConsentManager, lets it open the window, finds that window in the scene and presses its
 * buttons. The answer passes between runs as the integer "cons": 1 for accepted, -1 for removed,
 * no key for unanswered. A new run is played by restarting the store and creating another manager,
 * and a frame has to run before a closed window is gone. The last two tests need neither scene nor
 * store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/consent/ConsentRegistration.h"
#include "ads_analytics/consent/GDPRWindowController.h"
#include "ads_analytics/consent/PrivacyContracts.h"
#include "ads_analytics/consent/UnicodeToKruti.h"
#include "ads_analytics/consent/UserConsentManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/RichText.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace {

using Engine::Application;
using Engine::MemoryPrefsStore;
using Engine::PlayerPrefs;
using Engine::PrefsValue;
using Engine::Ref;
using Engine::SystemLanguage;

const std::filesystem::path kShippedAssets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
// Has to equal the company name in the shipped settings asset, because the popup's texts are
// searched for it.
constexpr const char* kCompany = "Creamline Studio";

// A fresh store, scene, application and device for every test, with the game's shipped consent assets.
class UserConsentManagerTest : public AdsAnalyticsFixture {
protected:
    // The current root is remembered before it is replaced, since it is shared by the whole
    // process and TearDown has to put it back. Types, store and root are all in place before a
    // test creates its manager.
    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        Modules::RegisterConsentTypes();
        PlayerPrefs::SetStore(store);
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(kShippedAssets);
    }
    // The base is torn down while the test's store and assets are still set. After that the
    // earlier root returns and PlayerPrefs lets go of the store, so neither leaks into the next
    // test.
    void TearDown() override {
        AdsAnalyticsFixture::TearDown();
        Engine::Resources::SetRoot(previousRoot);
        PlayerPrefs::SetStore(nullptr);
    }

    // Moves the clock by a sixtieth of a second before the scene runs, so components see the new
    // time. Starts and pending destructions take effect here.
    static void Frame() {
        Engine::Time::BeginFrame(1.0 / 60.0);
        Engine::SceneRuntime::RunFrame();
    }
    // Searches the scene anew on each call and gives an empty reference when no window is open. A
    // reference kept from an earlier call turns empty once its window is destroyed.
    static Ref<GDPRWindowController> Popup() { return Engine::FindObjectOfType<GDPRWindowController>(); }

    // Shared with PlayerPrefs, so a test can look at the flushes that the manager caused.
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::filesystem::path previousRoot;
    // Keeps the manager's informational lines out of the test output.
    Engine::LogCapture quiet;
};

TEST_F(UserConsentManagerTest, FirstRunNeedsThePopupAndTheNextRunDoesNot) {
    // Has to exist before the first manager, which may log as soon as it is created.
    Engine::LogCapture log;
    UserConsentManager firstRun;
    EXPECT_TRUE(firstRun.NoAnsweredBefore());
    EXPECT_FALSE(firstRun.HasUserConsent());
    EXPECT_TRUE(log.Contains("version 3.1.3, answer received: false", Engine::LogLevel::Info));

    firstRun.SetConsent();
    // The answer is fixed at creation: accepting does not make this run an answered one.
    EXPECT_TRUE(firstRun.NoAnsweredBefore());

    // Stands for leaving and reopening the game: the store keeps the accepted answer, and the
    // second manager finds it when it is created.
    store->Restart();
    UserConsentManager secondRun;
    EXPECT_FALSE(secondRun.NoAnsweredBefore());
    EXPECT_TRUE(log.Contains("answer received: true", Engine::LogLevel::Info));
}

TEST_F(UserConsentManagerTest, AcceptingStoresOneAndFlushesAtOnce) {
    UserConsentManager manager;
    manager.SetConsent();

    EXPECT_TRUE(manager.HasUserConsent());
    // An assertion that stops the test, because back() on an empty list of flushes would be
    // undefined.
    ASSERT_EQ(store->FlushCount(), 1u);
    EXPECT_EQ(store->Flushes().back().at("cons"), PrefsValue(int32_t{1}));
}

TEST_F(UserConsentManagerTest, RemovalStoresMinusOneFlushesAndCountsAsAnswered) {
    UserConsentManager manager;
    manager.SetConsent();
    manager.RemoveConsent();

    EXPECT_FALSE(manager.HasUserConsent());
    // One flush for accepting and one for removing. The removal writes -1 instead of deleting the
    // key, as a missing key would read as unanswered and bring the popup back.
    ASSERT_EQ(store->FlushCount(), 2u);
    EXPECT_EQ(store->Flushes().back().at("cons"), PrefsValue(int32_t{-1}));

    // The removal survives a restart and is an answer: no popup on the next run.
    store->Restart();
    UserConsentManager nextRun;
    EXPECT_FALSE(nextRun.NoAnsweredBefore());
    EXPECT_FALSE(nextRun.HasUserConsent());
}

TEST_F(UserConsentManagerTest, InstanceIsOneProcessWideManager) {
    Engine::LogCapture log;
    // Addresses are compared, since two separate managers in the same state would look alike by
    // their values.
    EXPECT_EQ(&UserConsentManager::Instance(), &UserConsentManager::Instance());
}

TEST_F(UserConsentManagerTest, AnAnsweredRunGoesOnAtOnceWithTheStoredAnswer) {
    struct Case {
        int32_t stored;
        bool consent;
    };
    // Both values count as an answer, so both call back at once without a window. The callback
    // therefore means "go on", not "consent given": with -1 it runs while HasUserConsent() is
    // false.
    for (const Case& c : {Case{-1, false}, Case{1, true}}) {
        // Written before the manager is created, because whether there was an answer is settled at
        // that moment.
        PlayerPrefs::SetInt("cons", c.stored);
        UserConsentManager manager;
        int calls = 0;
        manager.HandleGdpr([&calls] { ++calls; });

        EXPECT_EQ(calls, 1) << c.stored;
        EXPECT_EQ(manager.HasUserConsent(), c.consent) << c.stored;
        EXPECT_FALSE(Popup()) << c.stored;
    }
}

TEST_F(UserConsentManagerTest, FirstRunGoesOnOnlyOnceAcceptedAndWithTheConsentStored) {
    UserConsentManager manager;
    int calls = 0;
    // Taken inside the callback to prove the order: the consent must already be stored when the
    // callback runs. Reading it after the press would not tell which came first.
    bool consentWhenConfirmed = false;
    manager.HandleGdpr([&] {
        ++calls;
        consentWhenConfirmed = manager.HasUserConsent();
    });

    const Ref<GDPRWindowController> popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(popup->headerLabel->text(), "Terms of Use and Privacy Policy");
    // The company name within the sentence shows that the placeholder of the description was
    // filled in.
    EXPECT_NE(popup->bodyLabel->text().find(std::string("Terms of Use of ") + kCompany), std::string::npos);
    EXPECT_EQ(popup->acceptLabel->text(), "Accept");
    EXPECT_EQ(popup->headerLabel->font(), popup->defaultFont);
    EXPECT_EQ(popup->logoImage->sprite(), manager.settings()->CompanyLogo());
    EXPECT_FALSE(popup->hindiBlockController->gameObject().activeSelf());

    popup->_acceptButton->Press();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(consentWhenConfirmed);
    EXPECT_EQ(store->Flushes().back().at("cons"), PrefsValue(int32_t{1}));
    // A second tap in the same frame finds the window closed.
    popup->_acceptButton->Press();
    EXPECT_EQ(calls, 1);
    // The window outlives its own closing until the frame ends its objects, which is why the
    // second press above could still reach the button.
    Frame();
    EXPECT_FALSE(popup);

    // The run stays a first run: asking again shows the popup again.
    manager.HandleGdpr({});
    EXPECT_TRUE(Popup());
}

TEST_F(UserConsentManagerTest, TheLinkButtonsOpenTheLinksAndAcceptWithoutConsentStoresNothing) {
    UserConsentManager manager;
    manager.ShowGdprWithoutConsent();
    const Ref<GDPRWindowController> popup = Popup();
    ASSERT_TRUE(popup);

    popup->_termsButton->Press();
    popup->_privacyButton->Press();
    // The URLs are compared as a whole list, so order and number count: terms first, then privacy,
    // nothing else. This needs the list to be empty when the test starts.
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{manager.settings()->TermsLink(), manager.settings()->PrivacyLink()}));
    EXPECT_TRUE(popup);

    popup->_acceptButton->Press();
    Frame();
    EXPECT_FALSE(popup);
    // Looks for the key itself, since HasUserConsent() is false for a removed consent as well as
    // for an unanswered one.
    EXPECT_FALSE(PlayerPrefs::HasKey("cons"));
    EXPECT_FALSE(manager.HasUserConsent());
}

TEST_F(UserConsentManagerTest, TheDeviceLanguageChoosesTheTextsAndFallsBackToEnglish) {
    struct Case {
        SystemLanguage language;
        const char* operatingSystem;
        const char* currentLanguage;
        const char* chosen;
        // True where an error about using en-US is expected. English also ends at en-US, but by an
        // ordinary match and without the error.
        bool fallback;
    };
    // The code in currentLanguage is matched regardless of case, then by its part before the
    // hyphen: "en-us" finds "en-US", while "ar-sa" has no entry of its own and finds "ar". The API
    // level is read from the system's name in either case, "API-33" or "api-23". German, which has
    // no code here, goes straight to "en-US".
    const Case cases[] = {
        {SystemLanguage::English, "Android OS 13 / API-33", "en-us", "en-US", false},
        // pt-br is not in the asset: the first language of the same part, pt-PT, is taken.
        {SystemLanguage::Portuguese, "Android OS 13 / API-33", "pt-br", "pt-PT", false},
        {SystemLanguage::Hebrew, "Android OS 7.0 / API-24", "iw-il", "iw-IL", false},
        {SystemLanguage::Arabic, "Android OS 6.0 / api-23", "ar-sa", "ar", false},
        {SystemLanguage::German, "Android OS 13 / API-33", "en-US", "en-US", true},
        {SystemLanguage::Unknown, "Android OS 13 / API-33", "en-US", "en-US", true},
        // No API level to read: the device's language stays unknown.
        {SystemLanguage::Thai, "Linux 6.1", "en-US", "en-US", true},
    };
    for (const Case& c : cases) {
        Engine::Resources::SetRoot(kShippedAssets);
        // Language and system are set before the manager is created, as its localization is
        // examined right afterwards.
        Application::SetSystemLanguage(c.language);
        Engine::SystemInfo::SetOperatingSystem(c.operatingSystem);
        Engine::LogCapture log;
        UserConsentManager manager;

        const auto& localization = *manager.localization();
        EXPECT_EQ(localization.currentLanguage, c.currentLanguage) << c.currentLanguage;
        // Stops here on a negative index, which would otherwise read outside the list of
        // localizations.
        ASSERT_GE(localization.currentLanguageIndex, 0) << c.currentLanguage;
        EXPECT_EQ(localization.localizations[localization.currentLanguageIndex].languageIso, c.chosen);
        EXPECT_EQ(log.Contains("using en-US", Engine::LogLevel::Error), c.fallback) << c.currentLanguage;
    }
}

TEST_F(UserConsentManagerTest, LongButtonTextsBreakAtTheirLastSpace) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The limit lies between 17 characters, kept on one line, and 20, which are broken. The last
    // space is looked for before trimming: in "Política de Privacidade " it is the trailing one,
    // so the break falls at the end and is trimmed away. Without that trailing space the same text
    // breaks before "Privacidade", as the popup's label shows below.
    const Case cases[] = {
        {"Termos de Utilização", "Termos de\nUtilização"},  // 20 characters
        {"Conditions of use", "Conditions of use"},         // 17 characters: one line
        {"  Privacy  ", "Privacy"},
        {"Nutzungsbedingungen\t", "Nutzungsbedingungen\t"},  // long and no space: as it is, untrimmed
        {"Política de Privacidade ", "Política de Privacidade"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserConsentLocalization::BreakButtonText(c.text), c.shown) << c.text;
    }

    UserConsentManager manager;
    // The upper-case code still finds pt-PT, so a language asked for by name is matched regardless
    // of case too.
    manager.ShowGdprWithoutConsentWithLanguage("PT-PT");
    EXPECT_EQ(Popup()->termsLabel->text(), "Termos de\nUtilização");
    EXPECT_EQ(Popup()->privacyLabel->text(), "Política de\nPrivacidade");
}

TEST_F(UserConsentManagerTest, ThaiTakesTheThaiFontAtLargeSizes) {
    UserConsentManager manager;
    manager.ShowGdprWithoutConsentWithLanguage("th");
    const Ref<GDPRWindowController> popup = Popup();
    ASSERT_TRUE(popup);

    for (const auto& label :
         {popup->headerLabel, popup->bodyLabel, popup->termsLabel, popup->privacyLabel, popup->acceptLabel}) {
        EXPECT_EQ(label->font(), popup->thaiFont) << label->gameObject().name();
    }
    // Header, accept and body labels fit their text to the space, so their upper limit is checked.
    // The terms and privacy labels are checked for their plain font size instead.
    EXPECT_EQ(popup->headerLabel->resizeTextMaxSize(), 80);
    EXPECT_EQ(popup->acceptLabel->resizeTextMaxSize(), 80);
    EXPECT_EQ(popup->bodyLabel->resizeTextMaxSize(), 120);
    EXPECT_EQ(popup->termsLabel->fontSize(), 80);
    EXPECT_EQ(popup->privacyLabel->fontSize(), 80);
    EXPECT_EQ(popup->acceptLabel->text(), "ยอมรับ");
    // Thai keeps the wrapping body, unlike the right-to-left languages, whose lines are broken in
    // advance.
    EXPECT_EQ(popup->bodyLabel->horizontalOverflow(), Engine::HorizontalWrapMode::Wrap);
}

TEST_F(UserConsentManagerTest, HindiIsWrittenInTheFontCodesWithTheTemplatesHindiBlock) {
    UserConsentManager manager;
    manager.ShowGdprWithoutConsentWithLanguage("hi");
    const Ref<GDPRWindowController> popup = Popup();
    ASSERT_TRUE(popup);

    // The expected text comes from the converter itself, so this checks that the popup sends its
    // labels through it. Whether the codes are right is tested apart from the popup.
    EXPECT_EQ(popup->headerLabel->text(), UnicodeToKruti::Convert("उपयोग की शर्तें और गोपनीयता नीति"));
    EXPECT_EQ(popup->acceptLabel->text(), UnicodeToKruti::Convert("स्वीकार करें"));
    // The body label is left out of this list because Hindi switches it off and shows the
    // template's block in its place.
    for (const auto& label :
         {popup->headerLabel, popup->termsLabel, popup->privacyLabel, popup->acceptLabel}) {
        EXPECT_EQ(label->font(), popup->hindiFontChankaya) << label->gameObject().name();
    }
    EXPECT_FALSE(popup->bodyLabel->gameObject().activeSelf());
    const HindiBlockController& block = *popup->hindiBlockController;
    // Asks about the whole hierarchy, as a block that is active itself would stay invisible under
    // an inactive parent.
    EXPECT_TRUE(block.gameObject().activeInHierarchy());
    // The shipped company name is long (16 characters).
    EXPECT_TRUE(block.longCompanyNameBlock->activeInHierarchy());
    // The name appears as it was given, without conversion into the font's codes.
    EXPECT_EQ(block.longCompanyNameTextView->text(), kCompany);

    // The block's Devanagari lines turn into the font's codes when they start.
    Frame();
    for (const auto& glyph : block.gameObject().GetComponentsInChildren<hindiGlyph>()) {
        EXPECT_EQ(glyph->hindiText->text().find("\u0915"), std::string::npos);  // no KA left
    }
}

TEST_F(UserConsentManagerTest, RightToLeftLanguagesOverflowTheBodyAndAreReordered) {
    UserConsentManager manager;
    manager.ShowGdprWithoutConsentWithLanguage("iw-IL");
    Ref<GDPRWindowController> popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->bodyLabel->horizontalOverflow(), Engine::HorizontalWrapMode::Overflow);
    // Read from the right, as a left-to-right label shows it: the header's characters from the last to the
    // first of "Terms of Use and Privacy Policy" in Hebrew.
    const std::u32string header = U"תנאי שימוש ומדיניות פרטיות";
    // Both sides are compared by code points. Reversing the UTF-8 bytes would tear the Hebrew
    // letters apart, as each takes two bytes.
    EXPECT_EQ(Engine::RichText::DecodeUtf8(popup->headerLabel->text()), std::u32string(header.rbegin(), header.rend()));
    // The Latin name keeps its own letter order inside the reversed Hebrew, so it can be searched
    // for as written.
    EXPECT_NE(popup->bodyLabel->text().find(kCompany), std::string::npos);
    EXPECT_EQ(popup->bodyLabel->text().find("<companyname>"), std::string::npos);
    // Accept is not pressed here, so the window is destroyed by hand. If it stayed, the next
    // Popup() could find the Hebrew window instead of the Arabic one.
    Engine::Destroy(popup->gameObject());
    Frame();

    manager.ShowGdprWithoutConsentWithLanguage("ar");
    popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->bodyLabel->horizontalOverflow(), Engine::HorizontalWrapMode::Overflow);
    // The company name stands on a line of its own.
    EXPECT_NE(popup->bodyLabel->text().find(std::string("\n ") + kCompany + "\n"), std::string::npos);
}

TEST_F(UserConsentManagerTest, EveryShippedLanguageHasAllItsTexts) {
    UserConsentManager manager;
    ASSERT_TRUE(manager.localization());
    std::vector<std::string> codes;
    for (const UserConsentLanguage& language : manager.localization()->localizations) {
        codes.push_back(language.languageIso);
        for (const std::string* text :
             {&language.GDPRHeader, &language.GDPRDescription, &language.GDPRAcceptButton,
              &language.GDPRTermsButton, &language.GDPRPrivacyButton}) {
            EXPECT_FALSE(text->empty()) << language.languageIso;
        }
        // Without the placeholder in its description a language would have no place for the
        // company name.
        EXPECT_NE(language.GDPRDescription.find(UserConsentLanguage::PlaceholderCompany), std::string::npos)
            << language.languageIso;
    }
    // Codes that the popup's special cases depend on: en-US is the fallback, ar and iw-IL are
    // reordered, th takes its own font and hi its own block. They are compared exactly, case
    // included.
    for (const char* needed : {"en-US", "ar", "th", "iw-IL", "hi"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), needed), codes.end()) << needed;
    }
}

TEST_F(UserConsentManagerTest, WithoutItsAssetsOrControllerThePopupIsNotBuilt) {
    struct Case {
        std::filesystem::path root;
        const char* error;
    };
    // The first root holds no settings at all; the second gets as far as a window that lacks its
    // controller. Each must log its own error.
    const Case cases[] = {
        {std::filesystem::path(CREAMLINE_TEST_DATA) / "NoSuchAssets",
         "settings asset \"UserConsentSettings\""},
        {std::filesystem::path(CREAMLINE_TEST_DATA) / "ConsentWithoutController",
         "has no GDPRWindowController"},
    };
    for (const Case& c : cases) {
        Engine::Resources::SetRoot(c.root);
        Engine::LogCapture log;
        UserConsentManager manager;
        int calls = 0;
        manager.HandleGdpr([&calls] { ++calls; });
        // Gives an instance that was created and then destroyed the chance to leave the scene
        // before it is searched for by name.
        Frame();

        EXPECT_TRUE(log.Contains(c.error, Engine::LogLevel::Error)) << c.error;
        EXPECT_FALSE(Engine::GameObject::Find("PlainWindow(Clone)")) << c.error;
        // A popup that could not be built is not taken for an answer: the callback stays uncalled.
        EXPECT_EQ(calls, 0) << c.error;
    }
}

// Two fixed sets of popup texts.
class FixedPopupTexts : public Modules::General::Abstraction::PrivacyPopupContentTexts {
public:
    std::shared_ptr<Modules::General::Abstraction::PopupContentTexts> FirstSystemPopupContentTexts()
        override {
        return first;
    }
    std::shared_ptr<Modules::General::Abstraction::PopupContentTexts> SecondSystemPopupContentTexts()
        override {
        return second;
    }

    // The two sets are separate objects, and the test compares pointers, so handing out the wrong
    // set would show.
    std::shared_ptr<Modules::General::Abstraction::PopupContentTexts> first =
        std::make_shared<Modules::General::Abstraction::PopupContentTexts>("1", "one", "a", "b");
    std::shared_ptr<Modules::General::Abstraction::PopupContentTexts> second =
        std::make_shared<Modules::General::Abstraction::PopupContentTexts>();
};

TEST(PrivacyPopupContentTexts, OfTypeGivesEachPopupsTextsAndRefusesOtherValues) {
    using Modules::General::Abstraction::SystemPopupType;
    FixedPopupTexts texts;
    EXPECT_EQ(texts.OfType(SystemPopupType::None), nullptr);
    EXPECT_EQ(texts.OfType(SystemPopupType::First), texts.first);
    EXPECT_EQ(texts.OfType(SystemPopupType::Second), texts.second);
    try {
        // Casts a number that is none of the three values tested above. The exception is caught by
        // hand because its paramName is checked as well; a call that returns normally reaches
        // ADD_FAILURE.
        texts.OfType(static_cast<SystemPopupType>(3));
        ADD_FAILURE() << "no exception";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.paramName, "systemPopupType");
    }
}

// Walks the version across the target: 1.0 is below 14.5 and gives the GDPR popup, 14.5 equals the
// target and gives the tracking popup, and raising the target to 15.0 puts 14.5 below it again. In
// each state checked both ways, one popup excludes the other.
TEST(AbTestPopupData, TheTrackingPopupIsForTheTargetVersionAndLater) {
    Modules::General::Abstraction::AbTestPopupData data;
    EXPECT_EQ(data.AttPopupTargetIosVersion(), "14.5");
    EXPECT_EQ(data.CurrentIosVersion().ToString(), "1.0");
    EXPECT_TRUE(data.IsShowGdprPopup());
    EXPECT_FALSE(data.IsShowAttPopup());

    data.SetCurrentIosVersion(Modules::General::Version(14, 5));
    EXPECT_TRUE(data.IsShowAttPopup());
    EXPECT_FALSE(data.IsShowGdprPopup());
    data.SetAttPopupTargetIosVersion("15.0");
    EXPECT_TRUE(data.IsShowGdprPopup());
}

}  // namespace
