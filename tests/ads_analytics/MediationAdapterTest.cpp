/*
 * Exercises the start of an ad mediation SDK: a privacy manager that brings the SDK up and hands
 * it the user's consent, a service that offers ad formats, and helpers for the debugger and for
 * revenue reports. The tests script how the SDK answers, trigger a start or a load, step frames by
 * hand, and then compare the SDK's journal of calls, the debug log and the reported statuses with
 * exact lists. The SDK journal, the player prefs and the consent manager are process-wide, so
 * answers and settings must be in place before the object under test is made or started. Frames
 * last a quarter of a second, so 8 frames stand for two seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/advertising/EventAdsImplementor.h"
#include "ads_analytics/consent/GDPRWindowController.h"
#include "ads_analytics/consent/UserConsentManager.h"
#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"
#include "ads_analytics/mediation/MaxDebuggerService.h"
#include "ads_analytics/mediation/MaxPrivacyManager.h"
#include "ads_analytics/mediation/MaxUtils.h"
#include "ads_analytics/mediation/StaticOperationAttribute.h"
#include "engine/core/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/services/Services.h"
#include "tests/ads_analytics/MediationTestSupport.h"

using Modules::General::Services;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::ServicesInitialization::InitializationStatus;
using Modules::Max::MaxAdvertisingServiceImplementor;
using Modules::Max::MaxDebuggerService;
using Modules::Max::MaxPrivacyManager;
using Modules::Max::MaxUtils;
using Modules::Max::StaticOperationAttribute;
using Modules::Max::ZqMaxSettings;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::AdInfo;
using Sdk::Mediation::InitializationAnswer;
using Sdk::Mediation::MediationSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace MediationTest {
namespace {

// Classes that take the consent flag by name, as the module library's SDK wrappers do.
struct ConsentReceiver : Engine::Object {
    // Static because the operation is called without an instance; it therefore outlives a test and
    // is cleared in SetUp.
    static inline std::vector<bool> received;
    static void SetUserConsent(bool isConsentAvailable) { received.push_back(isConsentAvailable); }
};
struct ThrowingReceiver : Engine::Object {
    // The exception text comes back in the logged error that the consent flag test looks for.
    static void SetUserConsent(bool) { throw std::runtime_error("wrapper not ready"); }
};
// Resolves as a type but carries no StaticOperationAttribute, so there is nothing on it to call.
struct ClassWithoutOperation : Engine::Object {};

// Makes the receivers findable by text. Namespace, class and assembly given here form names such
// as "Tests.ConsentReceiver, Tests", which the settings list uses, and the attribute ties the
// operation name "SetUserConsent" to the function to call.
void RegisterReceivers() {
    Engine::TypeRegistry::Register<ConsentReceiver>("Tests", "ConsentReceiver", "Tests")
        .Attribute<StaticOperationAttribute>("SetUserConsent",
                                             Engine::Action<bool>(&ConsentReceiver::SetUserConsent));
    Engine::TypeRegistry::Register<ThrowingReceiver>("Tests", "ThrowingReceiver", "Tests")
        .Attribute<StaticOperationAttribute>("SetUserConsent",
                                             Engine::Action<bool>(&ThrowingReceiver::SetUserConsent));
    Engine::TypeRegistry::Register<ClassWithoutOperation>("Tests", "ClassWithoutOperation", "Tests");
}

// The names of the SDK's calls since its last reset, callbacks left out.
std::vector<std::string> SdkCalls() {
    std::vector<std::string> calls;
    for (const Sdk::JournalRecord& record : MediationSdk::Journal()) {
        // Callbacks are journaled with names that begin with "On"; dropping them leaves the calls
        // made into the SDK, so the exact lists don't depend on when callbacks fire.
        if (!record.call.starts_with("On")) {
            // The consent value is the one argument the tests compare, so it is added to the name,
            // as in "SetHasUserConsent(false)"; other calls appear by name alone.
            calls.push_back(record.call + (record.call == "SetHasUserConsent"
                                               ? "(" + record.args.at("hasUserConsent").dump() + ")"
                                               : ""));
        }
    }
    return calls;
}

}  // namespace

// A privacy manager on its object, started as the queue starts it, with its reports counted.
class MaxPrivacyManagerTest : public MediationFixture {
protected:
    // The fixture's SetUp runs first, then the receivers are registered and the flags left by an
    // earlier test are dropped.
    void SetUp() override {
        MediationFixture::SetUp();
        RegisterReceivers();
        ConsentReceiver::received.clear();
    }

    // Makes a new manager on each call, so a test can start more than once; counters are not reset
    // here, and a test that loops has to do that itself.
    void Start() {
        manager = Engine::GameObject::Create("MaxPrivacyManager")->AddComponent<MaxPrivacyManager>();
        manager->InitializeService(
            Services::Container(), [this] { ++completions; },
            [this](std::shared_ptr<IInitializableService> service, InitializationStatus status) {
                // The reporter must be this manager. Get() is cast to the interface first, because
                // the address of a base subobject can differ from that of the whole object.
                EXPECT_EQ(service.get(), static_cast<IInitializableService*>(manager.Get()));
                errors.push_back(status);
            });
    }

    // Runs `body` with the process-wide consent manager, which keeps whether the store held an answer when
    // it was made, made after `stored` was stored (none: never answered).
    template <class Body>
    void WithConsentAnswer(std::optional<int32_t> stored, Body body) {
        // The answer has to be stored before the first use of Instance() below, since the manager
        // notes at creation whether there was one.
        if (stored) {
            Engine::PlayerPrefs::SetInt("cons", *stored);
        }
        // Checks that the manager really was made after the store was set. If it was made earlier
        // with another state, the assertion leaves this helper and `body` doesn't run.
        ASSERT_EQ(UserConsentManager::Instance().NoAnsweredBefore(), !stored.has_value());
        body();
    }

    Engine::Ref<MaxPrivacyManager> manager;
    int completions = 0;
    // Statuses passed to the error callback, in order; a start that completes normally leaves this
    // empty.
    std::vector<InitializationStatus> errors;
};

// Runs an accepted (1) and a refused (-1) answer through the same start. Both count as answered,
// so no popup may appear, and they differ only in the consent value sent once the SDK is up.
TEST_F(MaxPrivacyManagerTest, AnAnsweredUserCompletesTwoSecondsAfterTheSdkIsUpWithTheAnswerHandedOver) {
    WithConsentAnswer(1, [this] {
        for (const int32_t stored : {1, -1}) {
            // The journal is emptied for the second pass, as the exact call lists below would
            // otherwise also hold the calls of the first.
            MediationSdk::Reset();
            Modules::Max::ZqMaxManager::Reset();
            completions = 0;
            // On the second pass this overwrites 1 with -1 while the consent manager already
            // exists: it still counts the user as having answered, but the value handed over is
            // the new one.
            Engine::PlayerPrefs::SetInt("cons", stored);
            MediationSdk::ScriptInitialization({});

            Start();
            // The SDK hears "no consent" before it starts, whatever was answered before.
            EXPECT_THAT(SdkCalls(), ElementsAre("SetVerboseLogging", "SetSdkKey", "SetHasUserConsent(false)",
                                                "InitializeSdk", "SetIsAgeRestrictedUser"));
            // Seven frames are 1.75 seconds, one frame short of the two-second wait; the next
            // frame completes it.
            Frames(7);
            EXPECT_EQ(completions, 0) << stored;
            Frame();
            EXPECT_EQ(completions, 1) << stored;
            EXPECT_THAT(errors, IsEmpty());

            // A positive stored value means consent, so 1 gives true and -1 gives false.
            const std::string answer = stored > 0 ? "SetHasUserConsent(true)" : "SetHasUserConsent(false)";
            // The list grows by three calls after the start: the real answer, the age flag again,
            // and a read of the consent.
            EXPECT_THAT(SdkCalls(), ElementsAre("SetVerboseLogging", "SetSdkKey", "SetHasUserConsent(false)",
                                                "InitializeSdk", "SetIsAgeRestrictedUser", answer,
                                                "SetIsAgeRestrictedUser", "HasUserConsent"));
            EXPECT_FALSE(Engine::FindObjectOfType<GDPRWindowController>());
        }
    });
}

// Runs a whole start and then searches everything it recorded, so a new log line or journal
// argument that contains the key makes this fail.
TEST_F(MaxPrivacyManagerTest, TheSdkKeyReachesTheSdkButNeverTheJournalOrTheLog) {
    Engine::PlayerPrefs::SetInt("cons", 1);
    MediationSdk::ScriptInitialization({});
    Start();
    // Lets the start run to its end, so that the calls made after the SDK is up are searched too.
    Frames(8);

    EXPECT_EQ(MediationSdk::SdkKey(), settings->SdkKey);
    for (const Sdk::JournalRecord& record : Sdk::Journal::Records()) {
        // Dumping the arguments to one text also covers nested values.
        EXPECT_EQ(record.args.dump().find(settings->SdkKey), std::string::npos) << record.call;
    }
    for (const auto& line : debugLog->Lines()) {
        EXPECT_EQ(line.message.find(settings->SdkKey), std::string::npos) << line.message;
    }
}

TEST_F(MaxPrivacyManagerTest, AFirstRunGoesOnOnlyWhenThePopupIsAcceptedAndTheSdkHearsNoConsentUntilThen) {
    WithConsentAnswer(std::nullopt, [this] {
        MediationSdk::ScriptInitialization({});
        Start();
        // Eighty frames are 20 seconds, twice the 40 frames after which a silent SDK is given up,
        // so a time-out that kept running behind the popup would show in `errors`.
        Frames(80);
        const Engine::Ref<GDPRWindowController> popup = Engine::FindObjectOfType<GDPRWindowController>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(completions, 0);
        // Up and waiting for the user: not a time-out.
        EXPECT_THAT(errors, IsEmpty());
        EXPECT_EQ(MediationSdk::CallsOf("SetHasUserConsent").back().args.at("hasUserConsent"), false);

        popup->_acceptButton->Press();
        // No frame runs between the press and this check: the consent reaches the SDK within the
        // button's handler.
        EXPECT_EQ(MediationSdk::CallsOf("SetHasUserConsent").back().args.at("hasUserConsent"), true);
        // The two-second wait starts at the press, not at the SDK's start, which is long past by
        // now.
        Frames(7);
        EXPECT_EQ(completions, 0);
        Frame();
        EXPECT_EQ(completions, 1);
    });
}

TEST_F(MaxPrivacyManagerTest, AMissingSdkKeyFailsTheStartWithoutStartingTheSdk) {
    settings->SdkKey.clear();
    Start();
    // Sixty frames go past the 40-frame time-out, so the single Failed below also shows that no
    // Warning follows it.
    Frames(60);

    // The manager's start logs this error, although the text carries the prefix of the advertising
    // service.
    EXPECT_TRUE(debugLog->Has(
        Engine::LogLevel::Error,
        "[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in ZqMaxSettings"));
    // A failed start ends through the error callback alone; the completion callback stays
    // uncalled.
    EXPECT_THAT(errors, ElementsAre(InitializationStatus::Failed));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Calls("InitializeSdk"), 0u);
}

TEST_F(MaxPrivacyManagerTest, AnSdkThatNeverComesUpLetsTheStartGoOnWithAWarning) {
    WithConsentAnswer(1, [this] {
        MediationSdk::ScriptInitialization(InitializationAnswer::Never());
        Start();
        // The time-out is 10 seconds, or 40 frames: nothing is reported after 39, and the Warning
        // comes with the next one.
        Frames(39);
        EXPECT_THAT(errors, IsEmpty());
        Frame();
        EXPECT_THAT(errors, ElementsAre(InitializationStatus::Warning));
        EXPECT_TRUE(debugLog->Has(
            Engine::LogLevel::Warning,
            "[MaxPrivacyManager] The mediation SDK did not report that it is up in time; the start "
            "goes on without it"));

        // A late start still hands the answer over, but the queue hears nothing more.
        MediationSdk::FireInitialized();
        Frames(40);
        EXPECT_EQ(MediationSdk::CallsOf("SetHasUserConsent").back().args.at("hasUserConsent"), true);
        EXPECT_THAT(errors, ElementsAre(InitializationStatus::Warning));
        // The queue gets one answer per start. Having had the Warning, it must not get a
        // completion as well, or it would go on twice.
        EXPECT_EQ(completions, 0);
    });
}

TEST_F(MaxPrivacyManagerTest, TheSdkUpOnItsOwnThreadContinuesOnTheMainThread) {
    WithConsentAnswer(1, [this] {
        Start();
        // Raises the SDK's event straight from another thread; the join makes sure the handler has
        // returned there before the counts are read.
        std::thread sdkThread([] { MediationSdk::OnInitialized().Invoke({true, "DE"}); });
        sdkThread.join();
        // The one call is the "no consent" sent before the SDK starts. A second one here would
        // mean that the handler had done its work on the SDK's thread.
        EXPECT_EQ(Calls("SetHasUserConsent"), 1u);

        Frame();
        // The next frame runs the queued continuation, which sends the stored answer as the second
        // call.
        EXPECT_EQ(Calls("SetHasUserConsent"), 2u);
        Frames(8);
        EXPECT_EQ(completions, 1);
    });
}

TEST_F(MaxPrivacyManagerTest, TheTermsLinkIsAnsweredAtOnceAlsoWhenEmpty) {
    manager = Engine::GameObject::Create("MaxPrivacyManager")->AddComponent<MaxPrivacyManager>();
    for (const std::string link : {"https://publisher.example/terms-of-use", ""}) {
        settings->TermsUrl = link;
        // Local to the loop and captured by reference, so the answer must arrive before the call
        // returns; no frame is run to wait for one.
        std::vector<std::pair<bool, std::string>> answers;
        manager->GetTermsAndPolicyURI(
            [&answers](bool found, std::string uri) { answers.emplace_back(found, uri); });
        // An empty link still counts as found: the callback gets true with the empty text.
        EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>{true, link}));
    }
    EXPECT_TRUE(manager->IsPrivacyButtonAvailable());
    EXPECT_EQ(manager->PrivacyUrl, settings->PrivacyUrl);
}

TEST_F(MaxPrivacyManagerTest, TheConsentFlagReachesTheNamedReceiversThatResolve) {
    // Three entries that can't take the flag come before the one that can, so the last is reached
    // only if an unknown type, a missing operation and an exception each leave the loop running.
    settings->consentApiClassesNamesIncludingAssemblies = {
        "Tests.Unknown, Tests", "Tests.ClassWithoutOperation, Tests", "Tests.ThrowingReceiver, Tests",
        "Tests.ConsentReceiver, Tests"};
    manager = Engine::GameObject::Create("MaxPrivacyManager")->AddComponent<MaxPrivacyManager>();

    manager->SetUserConsent(true);
    manager->SetUserConsent(false);

    // Both calls arrive, in order: the exception during the first call does not stop the second
    // from being passed on.
    EXPECT_THAT(ConsentReceiver::received, ElementsAre(true, false));
    EXPECT_TRUE(
        debugLog->Has(Engine::LogLevel::Error,
                      "[MaxPrivacyManager] Tests.ThrowingReceiver.SetUserConsent failed: wrapper not ready"));
}

// The service over the SDK, made with the fixture's settings.
class MaxAdvertisingServiceTest : public MediationFixture {};

// Each row changes the settings and makes a new service, then compares the offered modules and the
// implementor pointers. The rewarded format has no column and is expected in every row.
TEST_F(MaxAdvertisingServiceTest, OffersTheSwitchedOnFormatsWithAUnitIdInTheOrderBannerInterstitialRewarded) {
    struct Case {
        const char* name;
        bool bannerEnabled;
        std::string bannerId;
        bool interstitialEnabled;
        std::vector<AdModule> modules;
    };
    const std::vector<Case> cases = {
        {"all",
         true,
         "banner-unit",
         true,
         {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}},
        {"banner without a unit", true, "", true, {AdModule::Interstitial, AdModule::RewardedVideo}},
        {"interstitial off", true, "banner-unit", false, {AdModule::Banner, AdModule::RewardedVideo}},
    };
    for (const Case& c : cases) {
        settings->IsBannerEnabled = c.bannerEnabled;
        settings->BannerId = c.bannerId;
        settings->IsInterstitialEnabled = c.interstitialEnabled;
        // Made after the settings are changed, so that it is built from this row's values.
        const auto service = std::make_shared<MaxAdvertisingServiceImplementor>();

        std::vector<AdModule> modules;
        for (const auto& module : service->SupportedAdsModules()) {
            // The interface pointer is cast to EventAdsImplementor, the type through which the
            // test reads the module's format.
            modules.push_back(
                std::dynamic_pointer_cast<Modules::Advertising::EventAdsImplementor>(module)->AdModule());
        }
        EXPECT_EQ(modules, c.modules) << c.name;
        // Checks the unit id alone, which is enough while every row has the banner switched on; a
        // row with it off would need `bannerEnabled` in this condition.
        EXPECT_EQ(service->bannerModuleImplementor != nullptr, !c.bannerId.empty()) << c.name;
        EXPECT_EQ(service->interstitialModuleImplementor != nullptr, c.interstitialEnabled) << c.name;
        EXPECT_EQ(service->ServiceName(), "max");
    }
}

// Checks one Success report and the exact calls of a start. InitializeSdk is not among them:
// starting the SDK is the privacy manager's part, and this service just loads ads and passes
// consent on.
TEST_F(MaxAdvertisingServiceTest, InitializeStartsTheLoadsAndReportsSuccess) {
    const auto service = std::make_shared<MaxAdvertisingServiceImplementor>();
    std::vector<InitializationStatus> reports;
    service->OnServiceInitialized().Add([&](auto reporter, InitializationStatus status) {
        // The event must hand over the owning service itself, not one of its implementors.
        EXPECT_EQ(reporter, service);
        reports.push_back(status);
    });

    service->Initialize();
    service->SetUserConsent(true);

    // No frame has run, so Success says that the loads were started, not that ads have arrived.
    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Success));
    EXPECT_THAT(SdkCalls(), ElementsAre("LoadInterstitial", "LoadRewardedAd", "SetBannerExtraParameter",
                                        "SetBannerExtraParameter", "SetBannerExtraParameter", "CreateBanner",
                                        "SetBannerBackgroundColor", "SetHasUserConsent(true)"));
}

// Built on the plainer fixture because MediationFixture supplies settings, and this case needs
// them to be absent.
class MaxAdvertisingServiceWithoutSettings : public AdsAnalyticsFixture {
protected:
    void TearDown() override {
        AdsAnalyticsFixture::TearDown();
        // The resource root is process-wide, so the missing folder set by the test must not stay
        // for later tests.
        Engine::Resources::SetRoot({});
    }
};

TEST_F(MaxAdvertisingServiceWithoutSettings, OffersNoFormatAndThePrivacyManagerFailsForWantOfAKey) {
    RegisterAdsAnalyticsTypes();
    Modules::RegisterMediationTypes();
    // Points at a folder without assets, so loading ZqMaxSettings finds nothing.
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "NoSuchAssets");
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
    std::vector<std::string> errors;
    Modules::General::CustomDebug::SetSink(
        [&errors](Engine::LogLevel level, std::string_view message, const Engine::Object*) {
            // Keeps errors only, so that warnings and plain messages don't disturb the exact list
            // at the end.
            if (level == Engine::LogLevel::Error) {
                errors.emplace_back(message);
            }
        });

    EXPECT_FALSE(ZqMaxSettings::DoesInstanceExist());
    const auto service = std::make_shared<MaxAdvertisingServiceImplementor>();
    // Without settings the service can still be made; it just has no modules to offer.
    EXPECT_THAT(service->SupportedAdsModules(), IsEmpty());

    const auto manager = Engine::GameObject::Create("MaxPrivacyManager")->AddComponent<MaxPrivacyManager>();
    std::vector<InitializationStatus> reports;
    manager->InitializeService(Services::Container(), {},
                               [&reports](auto, InitializationStatus status) { reports.push_back(status); });
    // Failed arrives within InitializeService, as no frame is run before this check.
    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Failed));
    EXPECT_THAT(errors, ElementsAre("[MaxAdvertisingServiceImplementor] Need ZqMaxSettings to init Max",
                                    "[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in "
                                    "ZqMaxSettings"));
}

TEST_F(MaxAdvertisingServiceTest, TheShippedSettingsNameAStandInKeyAndAUnitForEveryFormat) {
    // Loaded from the resources by name, not taken from the fixture's `settings` pointer.
    const auto shipped = Engine::Resources::Load<ZqMaxSettings>("ZqMaxSettings");
    // Stops here if the asset can't be loaded, since the checks below dereference it.
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->SdkKey.empty());
    EXPECT_FALSE(shipped->BannerId.empty());
    EXPECT_FALSE(shipped->InterstitialId.empty());
    EXPECT_FALSE(shipped->RewardedId.empty());
    EXPECT_EQ(shipped->BannerPosition, Sdk::Mediation::BannerPosition::BottomCenter);
    EXPECT_EQ(shipped->PhoneBannerWidth, 320);
}

TEST_F(MaxAdvertisingServiceTest, TheDebuggerServiceAddsNoEnablerOutsideADebugBuildAndCompletes) {
    int completions = 0;
    // The service is a temporary that is gone after this statement, and no frame follows, so the
    // completion must come during the call.
    MaxDebuggerService().InitializeService(Services::Container(), [&completions] { ++completions; }, {});

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Engine::GameObject::Find("MaxDebuggerEnabler"));
}

TEST_F(MaxAdvertisingServiceTest, TheRevenueReportIsOneJsonObjectOfTextsInItsKeyOrder) {
    Engine::Application::SetVersion("2.4.1");
    // Comes before the SDK's answer below, whose country "BR" is expected back as "country_code".
    MaxUtils::Initialize();
    MediationSdk::SetUserSegmentName("whales");
    MediationSdk::FireInitialized(
        {.delivery = Sdk::Mediation::Delivery::AtOnce, .configuration = {true, "BR"}});
    // Whatever the player's culture, the revenue is written with a point.
    Engine::Culture comma;
    // With this culture, number formatting that follows the player's settings would write
    // "0,0125".
    comma.numberDecimalSeparator = ",";
    Engine::ScopedCulture culture(comma);
    // The fields reappear as the unit, the placement, the creative id, the network and the
    // revenue; the last one, "exact", is not part of the report.
    const AdInfo ad{"rewarded-unit", "shop", "creative-7", "Sample Ads", 0.0125, "exact"};

    const Engine::Json report = Engine::Json::parse(MaxUtils::GetRevenueInfo(AdModule::RewardedVideo, ad));

    // Both sides are parsed, so spacing doesn't matter, while the revenue must be the text
    // "0.0125" and not a number.
    EXPECT_EQ(report, Engine::Json::parse(R"({"ad_format": "RewardedVideo", "country_code": "BR",
        "id": "creative-7", "max_ad_unit_id": "rewarded-unit", "network_name": "Sample Ads",
        "revenue": "0.0125", "third_party_ad_placement_id": "shop", "app_version": "2.4.1",
        "user_segment": "whales"})"));
    // The same ad under the other two modules: the format name comes from the module passed in,
    // not from the ad.
    for (const auto& [module, format] :
         {std::pair{AdModule::Interstitial, "Interstitial"}, std::pair{AdModule::Banner, "Banner"}}) {
        EXPECT_EQ(Engine::Json::parse(MaxUtils::GetRevenueInfo(module, ad)).at("ad_format"), format);
    }
    // A network name that is not UTF-8 (as a fuzzed impression showed) still gives a report.
    const AdInfo broken{"unit", "\xff\xfe", "c", "n\xc3", 0.5, "exact"};
    const Engine::Json brokenReport = Engine::Json::parse(MaxUtils::GetRevenueInfo(AdModule::RewardedVideo, broken));
    // Each invalid byte becomes one replacement character, so two bad bytes give two.
    EXPECT_EQ(brokenReport.at("third_party_ad_placement_id"), "\ufffd\ufffd");
    // The byte after the "n" opens a two-byte sequence that never ends; it alone is replaced and
    // the valid letter stays.
    EXPECT_EQ(brokenReport.at("network_name"), "n\ufffd");
}

}  // namespace MediationTest
