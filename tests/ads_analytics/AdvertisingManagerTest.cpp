/*
 * Drives the advertising manager through whole ad lives and checks the exact order of back-end
 * calls, manager events and answers to the requester. Tests start the manager, mark ads as loaded,
 * send a show or hide request, and raise the display and close themselves, because the full-screen
 * fakes report only their start. The shared journal gives the order, while separate lists hold the
 * availability reports and sound blocks. Further tests cover locks, the banner's coming and going
 * around other ads, the choice of back-ends, the game's own placements, and the outcome of the
 * start-up step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdvertisingManagerSettings.h"
#include "ads_analytics/analytics/CommonEvents.h"
#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceFluentDescriptorExtensions.h"
#include "tests/ads_analytics/AdManagerTestSupport.h"

namespace {

using namespace AdTest;
using Modules::Analytics::CommonEvents;
using Modules::General::NetworkStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdvertisingManagerTest : public AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        // A global hook, set after the base has reset the state so that the reset cannot remove
        // it. Reports read like "RewardedVideo shop available".
        CommonEvents::AvailabilityCheck = Engine::Action<AdModule, std::string, bool>(
            [this](AdModule module, const std::string& placement, bool available) {
                checks.push_back(ToString(module) + " " + placement +
                                 (available ? " available" : " not available"));
            });
    }
    void TearDown() override {
        // The hook holds `this`, so it is emptied before the fixture goes away.
        CommonEvents::AvailabilityCheck = {};
        AdManagerFixture::TearDown();
    }

    // Rebuild does not clear this list, so a test with several cases would see the reports of them
    // all.
    std::vector<std::string> checks;
};

TEST_F(AdvertisingManagerTest, ARewardedCloseRaisesItsEventsBeforeTheRequesterHearsTheResult) {
    Start();
    service->rewarded->loaded = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note("request"));
    // The show counts as full-screen from its start, before the back-end has reported a display.
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    service->rewarded->Invoke_OnAdShow(Result::Success, 10, "", "unit");
    service->rewarded->Invoke_OnAdHide(Result::Skip, "", "unit", "shop", "canceled");

    EXPECT_THAT(journal,
                ElementsAre("ShowVideo shop", "OnAdStarted RewardedVideo Success",
                            "OnAdShow RewardedVideo Success", "OnAdHide RewardedVideo Skip", "request Skip"));
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    // Sound is blocked by the display and released by the close, once each and under the same
    // reason.
    EXPECT_THAT(Sound().calls, ElementsAre("block Modules.Advertising.AdvertisingManager",
                                           "unblock Modules.Advertising.AdvertisingManager"));
    EXPECT_THAT(checks, ElementsAre("RewardedVideo shop available"));
}

TEST_F(AdvertisingManagerTest, ADisplayFailureAnswersErrorFirstAndStillEndsTheShowWithAHide) {
    Start();
    service->rewarded->loaded = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note("request"));
    // Drops the show call and the start, leaving only what the failure causes.
    journal.clear();
    service->rewarded->Invoke_OnAdShow(Result::Error, 10, "no fill", "unit");
    // A close the back-end reports after all belongs to no show.
    service->rewarded->Invoke_OnAdHide(Result::Skip, "", "unit", "shop", "canceled");

    // The answer comes before the events here, the reverse of a normal close. The hide with Error
    // is raised by the manager itself, since the back-end's own close reported Skip and is not in
    // the list.
    EXPECT_THAT(journal,
                ElementsAre("request Error", "OnAdShow RewardedVideo Error", "OnAdHide RewardedVideo Error"));
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    // The ad never displayed, so the sound was never blocked and there is nothing to release.
    EXPECT_THAT(Sound().calls, IsEmpty());
}

TEST_F(AdvertisingManagerTest, OneShownAdIsClosedAndAnsweredOnce) {
    Start();
    service->interstitial->loaded = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", Note("request"));
    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Success, "", "unit", "BeforeResult", "watched");
    // A second close with a different result, so that it would be visible if it got through: the
    // requester would hear Skip as well.
    service->interstitial->Invoke_OnAdHide(Result::Skip, "", "unit", "BeforeResult", "canceled");

    EXPECT_EQ(Answers("request"), std::vector<std::string>{"Success"});
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnAdHide Interstitial Success"), 1);
    // Counts hides with whatever result, so a stray Skip fails here although the count above would
    // still be 1.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.rfind("OnAdHide", 0) == 0; }),
              1);
}

// One row of the table below. `loaded` applies to the rewarded ad; the interstitial is always
// loaded. `arrange` brings about the obstacle once the manager runs, and `answer` is the single
// result expected.
struct RefusedRequest {
    const char* name;
    AdModule module;
    bool loaded;
    std::function<void(AdvertisingManagerTest&)> arrange;
    Result answer;
};

TEST_F(AdvertisingManagerTest, ARequestThatCannotStartIsAnsweredAtOnce) {
    const auto nothing = [](AdvertisingManagerTest&) {};
    const std::vector<RefusedRequest> cases = {
        {"nothing loaded", AdModule::RewardedVideo, false, nothing, Result::NotAvailable},
        {"no network", AdModule::RewardedVideo, true,
         [](AdvertisingManagerTest&) { SetNetwork(NetworkStatus::NotReachable); }, Result::NoInternet},
        {"rewarded locked", AdModule::RewardedVideo, true,
         [](AdvertisingManagerTest& test) { test.manager->LockAd(AdModule::RewardedVideo, "RateUs"); },
         Result::NotAvailable},
        {"personal data deleted", AdModule::RewardedVideo, true,
         [](AdvertisingManagerTest& test) { test.info->personalDataDeleted = true; }, Result::NotAvailable},
        {"a rewarded ad on screen", AdModule::Interstitial, true,
         [](AdvertisingManagerTest& test) {
             // Leaves a rewarded show open, so the interstitial asked for next is refused although
             // it is loaded. The journal is then cleared so that only the refused request remains
             // in it.
             test.manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", {});
             test.journal.clear();
         },
         Result::NotAvailable},
        {"an unknown module", AdModule::None, true, nothing, Result::NotAvailable},
    };
    for (const auto& request : cases) {
        SCOPED_TRACE(request.name);
        // Locks, an open show or deleted data would otherwise leak into the next case. This also
        // makes the network reachable again.
        Rebuild();
        Start();
        service->interstitial->loaded = true;
        service->rewarded->loaded = request.loaded;
        // Runs after Start and after the loaded flags are set, because one case has to show an ad
        // and others act on the running manager.
        request.arrange(*this);

        manager->TryShowAdByModule(request.module, "BeforeResult", Note("request"));
        // One line and nothing else: a refusal reaches neither the back-end nor the event
        // listeners.
        EXPECT_THAT(journal, ElementsAre("request " + ToString(request.answer)));
    }
    // The log capture spans the whole loop, so the message from the last case can be checked after
    // it.
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "None is not implemented!"));
}

TEST_F(AdvertisingManagerTest, WithoutNetworkOnlyOneAvailabilityReportGoesOutPerMinute) {
    Start();
    service->rewarded->loaded = true;
    SetNetwork(NetworkStatus::NotReachable);
    // The waits add up, so the requests fall at 0, 30 and 61 seconds. The second comes within a
    // minute of the first report and sends none; the third is 61 seconds after it and sends
    // another. The requester is answered all three times.
    for (const double wait : {0.0, 30.0, 31.0}) {
        Advance(wait);
        manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note("request"));
    }

    EXPECT_THAT(Answers("request"), ElementsAre("NoInternet", "NoInternet", "NoInternet"));
    EXPECT_THAT(checks, ElementsAre("RewardedVideo shop not available", "RewardedVideo shop not available"));
}

TEST_F(AdvertisingManagerTest, AReasonLockedTwiceNeedsTwoUnlocks) {
    Start();
    // Locks are counted per reason: two locks and one unlock leave one, so the placement stays
    // closed until the second unlock.
    manager->LockAd(AdModule::Interstitial, "RateUs");
    manager->LockAd(AdModule::Interstitial, "RateUs");
    manager->UnlockAd(AdModule::Interstitial, "RateUs");
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "BeforeResult"));
    manager->UnlockAd(AdModule::Interstitial, "RateUs");
    // No interstitial is loaded in this test, so this answer speaks of the placement's rules and
    // not of an ad being ready.
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "BeforeResult"));

    // A module without lock reasons is refused softly.
    EXPECT_NO_THROW(manager->LockAd(AdModule::None, "RateUs"));
    EXPECT_NO_THROW(manager->UnlockAd(AdModule::None, "RateUs"));
}

TEST_F(AdvertisingManagerTest, ABannerLockHidesTheBannerAndTheUnlockBringsItBack) {
    Start();
    service->banner->loaded = true;
    manager->TryShowAdByModule(AdModule::Banner, "Default", Note("banner"));
    manager->LockAd(AdModule::Banner, "RateUs");
    // The lock takes down a banner that is already up; it does not merely refuse later requests.
    EXPECT_FALSE(manager->IsBannerShowing());
    manager->UnlockAd(AdModule::Banner, "RateUs");

    // The banner returns without a new request, and "banner Success" appears once: the callback
    // belongs to the first show and is not called again by the return.
    EXPECT_THAT(journal,
                ElementsAre("ShowBanner Default", "OnAdShow Banner Success", "banner Success", "HideBanner",
                            "OnAdHide Banner Success", "ShowBanner Default", "OnAdShow Banner Success"));
    EXPECT_TRUE(manager->IsBannerShowing());
}

TEST_F(AdvertisingManagerTest, ABannerIgnoresTheNetworkAndAnUnavailablePlacementHidesIt) {
    Start();
    service->banner->loaded = true;
    SetNetwork(NetworkStatus::NotReachable);
    manager->TryShowAdByModule(AdModule::Banner, "Default", Note("first"));
    // The banner is already up, so the request is answered with Success and the back-end is not
    // asked to show it twice.
    manager->TryShowAdByModule(AdModule::Banner, "Default", Note("again"));
    // Nothing happens at this moment, since no event is raised. The next request finds the
    // placement closed, hides the banner and then answers NotAvailable.
    info->personalDataDeleted = true;
    manager->TryShowAdByModule(AdModule::Banner, "Default", Note("closed"));

    EXPECT_THAT(journal,
                ElementsAre("ShowBanner Default", "OnAdShow Banner Success", "first Success", "again Success",
                            "HideBanner", "OnAdHide Banner Success", "closed NotAvailable"));
}

TEST_F(AdvertisingManagerTest, AFullScreenAdTakesTheBannerAwayUntilItCloses) {
    Start();
    service->banner->loaded = true;
    service->interstitial->loaded = true;
    // An empty callback is allowed for a requester that does not need the answer.
    manager->TryShowAdByModule(AdModule::Banner, "Default", {});
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", {});
    // The banner is unavailable from the start of the interstitial, before its display is
    // reported.
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"));
    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Skip, "", "unit", "BeforeResult", "watched");

    // The banner is gone before the interstitial is asked to show. On the close it comes back
    // before the interstitial's hide is raised, so a listener to that hide already finds the
    // banner on screen.
    EXPECT_THAT(journal,
                ElementsAre("ShowBanner Default", "OnAdShow Banner Success", "HideBanner",
                            "OnAdHide Banner Success", "ShowInterstitial BeforeResult",
                            "OnAdStarted Interstitial Success", "OnAdShow Interstitial Success",
                            "ShowBanner Default", "OnAdShow Banner Success", "OnAdHide Interstitial Skip"));
}

TEST_F(AdvertisingManagerTest, ABannerThatLoadsIsShownAndAHiddenOneReturnsWithTheNextLevel) {
    Start();
    service->banner->loaded = true;
    // A successful load is enough to put the banner up, under the "Default" placement and without
    // a request from the game.
    service->banner->Invoke_OnAdRespond(5, Result::Success, "", "banner-unit");
    manager->TryHideAdByModule(AdModule::Banner, Note("hide"));
    // The banner is already hidden, so the answer is Success again but the back-end gets no second
    // HideBanner.
    manager->TryHideAdByModule(AdModule::Banner, Note("hide again"));
    // Only the event is raised and the stored level stays 5, so it is the level update itself that
    // brings the banner back.
    info->onLevel.Invoke(6);

    EXPECT_THAT(journal, ElementsAre("ShowBanner Default", "OnAdShow Banner Success", "HideBanner",
                                     "OnAdHide Banner Success", "hide Success", "hide again Success",
                                     "ShowBanner Default", "OnAdShow Banner Success"));
}

TEST_F(AdvertisingManagerTest, HidingAFullScreenAdAnswersErrorWithoutThrowing) {
    Start();
    service->rewarded->loaded = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", {});
    // Covers a rewarded ad that is showing, an interstitial that is not, and a module that does
    // not exist. The three are answered alike, with Error and no exception.
    EXPECT_NO_THROW(manager->TryHideAdByModule(AdModule::RewardedVideo, Note("rewarded")));
    EXPECT_NO_THROW(manager->TryHideAdByModule(AdModule::Interstitial, Note("interstitial")));
    EXPECT_NO_THROW(manager->TryHideAdByModule(AdModule::None, Note("none")));

    EXPECT_THAT(Answers("rewarded"), ElementsAre("Error"));
    EXPECT_THAT(Answers("interstitial"), ElementsAre("Error"));
    EXPECT_THAT(Answers("none"), ElementsAre("Error"));
    // The rewarded show started above no longer counts as on screen after these requests, although
    // its hide was answered with Error.
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
}

TEST_F(AdvertisingManagerTest, BackEndsAreFoundByTheirConcreteTypeOnceTheyCameUp) {
    // Asked before Start, when no back-end is known: the result is null and an error is logged,
    // not an exception.
    EXPECT_EQ(manager->GetService<FakeAdService>(), nullptr);
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "Service with type FakeAdService is empty"));

    const auto failing = std::make_shared<OtherAdService>(journal, "other", InitializationStatus::Failed);
    const auto foreign = std::make_shared<FakeAdService>(journal, "editor");
    foreign->supported = false;
    // The unsupported back-end has the same type as the wanted one and stands first, so a lookup
    // that ignored support would return it. The failed one is handed over as well and must not be
    // found.
    Start({foreign, service, failing});

    EXPECT_EQ(manager->GetService<FakeAdService>(), service);
    EXPECT_EQ(manager->GetService<OtherAdService>(), nullptr);
}

TEST_F(AdvertisingManagerTest, OnlyBackEndsOfThisPlatformServeAds) {
    // Has to be set before Start. The ad is loaded below, so the platform is the sole reason for
    // the refusal.
    service->supported = false;
    Start();
    service->rewarded->loaded = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note("request"));

    EXPECT_THAT(journal, ElementsAre("request NotAvailable"));
    EXPECT_FALSE(manager->IsVideoAvailable(AdModule::RewardedVideo));
}

TEST_F(AdvertisingManagerTest, TheGamesPlacementsAndParametersComeOnTopOfThePredefinedOnes) {
    using Modules::General::Abstraction::AdAvailabilityParameter;
    using Modules::General::Abstraction::AdPlacementModel;
    // Captured by reference, so flipping it changes the answer to the next query without touching
    // the manager.
    bool open = false;
    const auto parameter = std::make_shared<const AdAvailabilityParameter>(
        AdModule::Interstitial, "GameSwitch",
        AdAvailabilityParameter::Check([&open](const std::string&) { return open; }));
    // The placement is based on the predefined "Default" and names the game's parameter by its
    // string, so both have to be known to the manager when it builds this placement.
    const auto placement = std::make_shared<const AdPlacementModel>(
        AdModule::Interstitial, "LevelMenu", "Default", std::vector<std::string>{"GameSwitch"},
        AdPlacementModel::Checker());
    // Called directly because Start passes no parameters or placements of the game.
    manager->Initialize({service}, info, {tuning}, std::vector{parameter}, std::vector{placement});

    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "LevelMenu"));
    open = true;
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "LevelMenu"));
    // The game's switch is still open. Level 1 is not enough with the minimum at 1, so the rule
    // inherited from "Default" closes the placement.
    info->level = 1;
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "LevelMenu"));
}

// `reports` holds one status per back-end to create, so its length is also their number. `outcome`
// is the single callback expected, written as text.
struct StartCase {
    const char* name;
    bool hasSettings;
    std::vector<InitializationStatus> reports;
    std::string outcome;
};

TEST_F(AdvertisingManagerTest, TheStartUpStepCompletesUnlessTheSettingsAreMissing) {
    const std::vector<StartCase> cases = {
        {"no settings", false, {}, "error Failed"},
        {"no back-ends", true, {}, "complete"},
        {"back-ends up", true, {InitializationStatus::Success, InitializationStatus::Warning}, "complete"},
        // The game goes on without a failed back-end.
        {"a back-end failed",
         true,
         {InitializationStatus::Success, InitializationStatus::Failed},
         "error Warning"},
    };
    for (const auto& start : cases) {
        SCOPED_TRACE(start.name);
        // A new manager for each case, so the step is run once per manager.
        Rebuild();
        // Made anew for each case; in the first one nothing is bound in it, which is how the
        // settings come to be missing.
        Modules::Tessel::Ioc::ServiceContainer container;
        if (start.hasSettings) {
            auto settings = std::make_shared<Modules::General::Abstraction::AdvertisingManagerSettings>();
            std::vector<std::shared_ptr<IAdvertisingService>> services;
            for (const auto report : start.reports) {
                // Reports its status from within Initialize, so no case is left waiting for a
                // back-end.
                services.push_back(std::make_shared<FakeAdService>(journal, "fake", report));
            }
            settings->SetAdServices(services);
            settings->SetAdvertisingInfo(info);
            auto descriptor = Modules::Tessel::Ioc::ServiceFluentDescriptorExtensions::CreateService<
                Modules::General::Abstraction::AdvertisingManagerSettings>(container);
            // Bound under the interface as well, so the settings can be looked up without knowing
            // their concrete type.
            descriptor.BindTo<Modules::General::Abstraction::IAdvertisingManagerSettings>(
                Modules::Tessel::Ioc::ServiceBindingOptions::None);
            descriptor.SetImplementationInstance(settings);
            descriptor.AsSingleton();
        }
        std::vector<std::string> outcomes;
        manager->InitializeService(
            container, Engine::Action<>([&outcomes] { outcomes.push_back("complete"); }),
            Engine::Action<std::shared_ptr<Modules::General::InitializationQueue::IInitializableService>,
                           InitializationStatus>(
                [&](const std::shared_ptr<Modules::General::InitializationQueue::IInitializableService>&
                        failed,
                    InitializationStatus status) {
                    // The step reports the manager itself as the failed service, not the back-end
                    // that failed.
                    EXPECT_EQ(failed, manager);
                    // Two texts cover the possible statuses: everything but Failed is written as
                    // "error Warning".
                    outcomes.push_back(status == InitializationStatus::Failed ? "error Failed"
                                                                              : "error Warning");
                }));
        // Two frames pass before the check, so an outcome that comes with a later frame is
        // counted, and so is a second one that should not be there.
        Frame();
        Frame();
        // Exactly one outcome must come: complete and error exclude each other. A back-end that
        // reports Warning still counts as up, while one that reports Failed turns the outcome into
        // a warning and not a failure.
        EXPECT_THAT(outcomes, ElementsAre(start.outcome));
    }
}

}  // namespace
