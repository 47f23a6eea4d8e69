/*
 * Checks what the ad module reports to the game and what it learns about the player. One fixture
 * replaces two static hooks of CommonEvents with recorders, calls a tracker and compares what
 * arrived. The other binds framework managers in the shared service container and reads the
 * player's level and personal-data state through the module's info service. Its tests follow one
 * course: a read with no manager bound, then a binding, then a read that finds the manager, after
 * which changes are passed on. Both fixtures undo their global changes in TearDown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ads_analytics/analytics/CommonEvents.h"
#include "ads_analytics/mediation/MaxPrivacyManager.h"
#include "ads_analytics/tracking/AdAnalyticsTracker.h"
#include "ads_analytics/tracking/AdsNecessaryInfoServiceImplementation.h"
#include "engine/scene/GameObject.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/services/Services.h"
#include "framework/statistics/StatisticsManager.h"
#include "tests/ads_analytics/MediationTestSupport.h"

using Modules::Advertising::AdAnalyticsTracker;
using Modules::Advertising::AdsNecessaryInfoServiceImplementation;
using Modules::Analytics::CommonEvents;
using Modules::General::Services;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace MediationTest {
namespace {

// A back-end that only has a name.
class NamedService : public virtual Modules::General::Abstraction::IAdvertisingService {
public:
    bool IsSupportedByCurrentPlatform() const override { return true; }
    // The one answer the tests look at: it has to turn up as the first part of each recorded
    // impression.
    std::string ServiceName() const override { return "editor"; }
    std::vector<std::shared_ptr<Modules::Advertising::IEventAds>> SupportedAdsModules() const override {
        return {};
    }
    Engine::Event<std::shared_ptr<Modules::General::ServicesInitialization::IInitializable>,
                  Modules::General::ServicesInitialization::InitializationStatus>&
    OnServiceInitialized() override {
        return initialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override {}

private:
    // Kept as a member because OnServiceInitialized hands out a reference to it.
    Engine::Event<std::shared_ptr<Modules::General::ServicesInitialization::IInitializable>,
                  Modules::General::ServicesInitialization::InitializationStatus>
        initialized;
};

}  // namespace

// The two hooks of CommonEvents that go anywhere, recorded.
class AdAnalyticsTrackerTest : public ::testing::Test {
protected:
    // The hooks are static members of CommonEvents and the lambdas capture this fixture, so they
    // may stay in place only as long as the fixture lives.
    void SetUp() override {
        CommonEvents::AvailabilityCheck = [this](AdModule module, std::string placement, bool available) {
            checks.emplace_back(module, placement, available);
        };
        CommonEvents::OnSendImpressionData = [this](std::string service, std::string json, std::string id,
                                                    float revenue) {
            // Joins the four arguments into one string, so that a single comparison covers their
            // values and their order. std::to_string writes six decimals, which turns 0.02f into
            // "0.020000".
            impressions.push_back(service + "|" + json + "|" + id + "|" + std::to_string(revenue));
        };
    }
    void TearDown() override {
        // Empties the hooks before the fixture is destroyed. A later call would otherwise write
        // into vectors that no longer exist.
        CommonEvents::AvailabilityCheck = {};
        CommonEvents::OnSendImpressionData = {};
    }

    NamedService service;
    AdAnalyticsTracker tracker;
    std::vector<std::tuple<AdModule, std::string, bool>> checks;
    std::vector<std::string> impressions;
};

// Sends one check for each of four modules and expects three at the hook, in sending order, with
// the banner's left out. Even AdModule::None gets through, so the banner is the exception and not
// one case of a wider filter.
TEST_F(AdAnalyticsTrackerTest, AvailabilityChecksReachTheGameExceptTheBannersWithTheModuleItself) {
    for (const AdModule module :
         {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo, AdModule::None}) {
        // Availability is true for the interstitial alone, which shows that the flag is passed on
        // per module. The last argument does not reach the hook, whose signature has no place for
        // it.
        tracker.SendAdAvailabilityCheck(service, module, module == AdModule::Interstitial, "Default",
                                        "NoAdAvailable");
    }

    using Check = std::tuple<AdModule, std::string, bool>;
    EXPECT_THAT(checks, ElementsAre(Check{AdModule::Interstitial, "Default", true},
                                    Check{AdModule::RewardedVideo, "Default", false},
                                    Check{AdModule::None, "Default", false}));
}

// Unlike availability checks, impressions of the banner are passed on too. The JSON text has to
// arrive unchanged, and the service is represented by its name.
TEST_F(AdAnalyticsTrackerTest, ImpressionDataOfEveryModuleReachesTheGameWithTheServiceName) {
    tracker.SendImpressionDataReceive(service, AdModule::Banner, "{\"revenue\":\"0.0004\"}", "banner-unit",
                                      0.0004f);
    tracker.SendImpressionDataReceive(service, AdModule::RewardedVideo, "{}", "rewarded-unit", 0.02f);

    EXPECT_THAT(impressions, ElementsAre("editor|{\"revenue\":\"0.0004\"}|banner-unit|0.000400",
                                         "editor|{}|rewarded-unit|0.020000"));
}

// The module's player facts over the framework's managers, bound in Services for one test.
class AdsNecessaryInfoTest : public MediationFixture {
protected:
    void TearDown() override {
        // The container outlives the test, so each descriptor bound here is taken out again before
        // the base fixture cleans up. Otherwise the next test would find this one's manager.
        for (const auto& descriptor : bound) {
            Services::Container().RemoveService(descriptor);
        }
        MediationFixture::TearDown();
    }

    template <class I>
    void Bind(const std::shared_ptr<Engine::Object>& instance) {
        bound.emplace_back(instance, std::vector<Modules::Tessel::Ioc::ServiceBinding>{
                                         {&Engine::TypeRegistry::Require<I>(),
                                          Modules::Tessel::Ioc::ServiceBindingOptions::None}});
        Services::Container().AddService(bound.back());
    }

    AdsNecessaryInfoServiceImplementation info;
    std::vector<Modules::Tessel::Ioc::ServiceDescriptor<>> bound;
};

// Shows that the info service looks for the manager when the level is read, and starts relaying
// changes from that read on.
TEST_F(AdsNecessaryInfoTest, TheLevelIsMinusOneUntilAStatisticsManagerIsFoundThenItsChangesAreRelayed) {
    std::vector<int32_t> updates;
    info.OnPlayerLevelUpdate().Add([&updates](int32_t level) { updates.push_back(level); });
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);

    const auto statistics = std::make_shared<Modules::General::StatisticsManager>();
    // Level 4 is set before binding and 5 after it, yet neither is relayed: binding alone does not
    // connect the info service to the manager.
    statistics->SetCurrentLevelNumber(4);
    Bind<Modules::General::Abstraction::IStatisticsManager>(statistics);
    // Changes before the first read that finds the manager are not heard.
    statistics->SetCurrentLevelNumber(5);
    EXPECT_THAT(updates, IsEmpty());

    // This read has an effect besides its result: it finds the manager and begins listening, so
    // the change to 6 below is heard. The list then holds 6 alone, since the 5 is read but not
    // sent as an update.
    EXPECT_EQ(info.CurrentPlayerLevel(), 5);
    statistics->SetCurrentLevelNumber(6);
    EXPECT_THAT(updates, ElementsAre(6));
}

// The same course for the privacy manager, with a dispatched message in place of a level change.
TEST_F(AdsNecessaryInfoTest,
       PersonalDataIsNotDeletedWithoutAPrivacyManagerAndTheDeletionMessageIsRelayedOnceFound) {
    int detections = 0;
    info.OnPersonalDataDeletingDetect().Add([&detections] { ++detections; });
    const auto dispatch = [] {
        Modules::Tessel::Ioc::EventDispatcher::Dispatch(
            std::make_shared<Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected>());
    };
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    // The message is sent while no manager has been found, so the counter must stay at 0.
    dispatch();
    EXPECT_EQ(detections, 0);

    const auto manager = Engine::GameObject::Create("MaxPrivacyManager")
                             ->AddComponent<Modules::Max::MaxPrivacyManager>()
                             .Lock();
    manager->SetWasPersonalDataDeleted(true);
    Bind<Modules::General::Abstraction::IPrivacyManager>(manager);

    // The read has to come before the second dispatch, because it is what finds the manager. The
    // count of 1 afterwards also shows that the earlier message is not delivered late.
    EXPECT_TRUE(info.IsPersonalDataDeleted());
    dispatch();
    EXPECT_EQ(detections, 1);
}

}  // namespace MediationTest
