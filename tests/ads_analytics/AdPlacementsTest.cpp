/*
 * Checks how a placement decides whether its ad may show, and how placements are stored, found and
 * built. A placement runs its named parameters in priority order and then its checkers; the
 * controller finds it by module and name, copying "Default" for unknown names; the builder turns
 * models that hold only names into placements by asking the library and the controller. The
 * fixture's parameters record who was asked and for which placement, and its log sink records
 * messages, so the tests can check order and count as well as answers. The last tests cover
 * rewarded schedules by level and the default values of the data records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdAvailabilityParameter.h"
#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdPlacementSpec.h"
#include "ads_analytics/advertising/AdPlacementsController.h"
#include "ads_analytics/advertising/AdsRewardedVideoPlacementsController.h"
#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"

namespace {

using Modules::Advertising::AdAvailabilityParametersLib;
using Modules::Advertising::AdPlacementBuilder;
using Modules::Advertising::AdPlacementsController;
using Modules::Advertising::AdPlacementSpec;
using Modules::Advertising::AdsRewardedVideoPlacementsController;
using Modules::General::CustomDebug;
using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::AdAvailabilityParameter;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::AdPlacementModel;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using State = RewardedVideoShowingAdsState;

// Collects what the framework's log facade would have written.
class LogSink {
public:
    // The sink is global and points at this object, so the object must not be copied or moved, and
    // a second one alive at the same time would take over its messages.
    LogSink() {
        CustomDebug::SetSink([this](Engine::LogLevel level, std::string_view message, const Engine::Object*) {
            // The message is a view that may end with the call, so its text is copied.
            lines.push_back({level, std::string(message)});
        });
    }
    // Without this the global sink would keep calling into a destroyed object.
    ~LogSink() { CustomDebug::SetSink(nullptr); }

    struct Line {
        Engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

// Parameters whose answers the test sets and whose calls it records, by name, with the placement asked.
class AdPlacements : public ::testing::Test {
protected:
    // The check notes "name@placement" and passes unless the name is in `closed`. It looks there
    // on each call, so a test can close or open a parameter after the placement was built. Two
    // parameters with the same name close together.
    std::shared_ptr<const AdAvailabilityParameter> Parameter(AdModule module, const std::string& name,
                                                             int32_t priority = 0) {
        return std::make_shared<const AdAvailabilityParameter>(
            module, name, AdAvailabilityParameter::Check([this, name](const std::string& placement) {
                calls.push_back(name + "@" + placement);
                return !closed.contains(name);
            }),
            priority);
    }

    std::vector<std::string> calls;
    std::set<std::string> closed;
    // Declared before the library and the controller, so it is in place when they are built and
    // still there when they are destroyed.
    LogSink log;
    AdAvailabilityParametersLib lib;
    AdPlacementsController placements;
};

TEST_F(AdPlacements, RunsParametersByPriorityAndStopsAtTheFirstThatFails) {
    // Handed over as 5, -3, 0 so that the order of the list cannot pass for the order of priority.
    // Lower numbers run first, negative ones included, and the checker runs after the parameters.
    const auto spec = std::make_shared<const AdPlacementSpec>(
        AdModule::Interstitial, "P",
        std::vector<AdPlacementSpec::Parameter>{Parameter(AdModule::Interstitial, "late", 5),
                                                Parameter(AdModule::Interstitial, "first", -3),
                                                Parameter(AdModule::Interstitial, "middle", 0)},
        AdPlacementSpec::Checker([this](const std::string& name) {
            calls.push_back("checker@" + name);
            return true;
        }));
    EXPECT_TRUE(spec->IsAvailable());
    EXPECT_EQ(calls, (std::vector<std::string>{"first@P", "middle@P", "late@P", "checker@P"}));

    calls.clear();
    // The second parameter fails, so neither "late" nor the checker is asked.
    closed.insert("middle");
    EXPECT_FALSE(spec->IsAvailable());
    EXPECT_EQ(calls, (std::vector<std::string>{"first@P", "middle@P"}));
}

TEST_F(AdPlacements, BuiltPlacementCopiesTheBaseParametersAndRunsBothCheckers) {
    // Captured by reference, so the base placement's answer can be changed later although the
    // placement itself is const.
    bool baseAnswer = true;
    const auto base = std::make_shared<const AdPlacementSpec>(
        AdModule::Interstitial, "Base",
        std::vector<AdPlacementSpec::Parameter>{Parameter(AdModule::Interstitial, "base", 10)},
        AdPlacementSpec::Checker([&](const std::string& name) {
            calls.push_back("baseChecker@" + name);
            return baseAnswer;
        }));
    // No module is given here; it comes from the base. The base's parameter has priority 10 and
    // the own one 20, which is why the base's runs first.
    const auto built = std::make_shared<const AdPlacementSpec>(
        "Built", base, std::vector<AdPlacementSpec::Parameter>{Parameter(AdModule::Interstitial, "own", 20)},
        AdPlacementSpec::Checker([this](const std::string& name) {
            calls.push_back("ownChecker@" + name);
            return false;
        }));

    EXPECT_EQ(built->PlacementModule(), AdModule::Interstitial);
    EXPECT_FALSE(built->IsAvailable());
    // The base's parameters run with the built placement's name; neither checker short-circuits the other.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"base@Built", "own@Built", "ownChecker@Built", "baseChecker@Built"}));
    // In the first half the own checker refused while the base agreed. Now only the base refuses,
    // which shows that one refusal from either side closes the placement.
    baseAnswer = false;
    calls.clear();
    // An empty checker is skipped rather than called, and an empty parameter list adds nothing to
    // what the base brings.
    const auto withoutOwnChecker = std::make_shared<const AdPlacementSpec>(
        "Plain", base, std::vector<AdPlacementSpec::Parameter>{}, AdPlacementSpec::Checker());
    EXPECT_FALSE(withoutOwnChecker->IsAvailable());
    EXPECT_EQ(calls, (std::vector<std::string>{"base@Plain", "baseChecker@Plain"}));
}

TEST_F(AdPlacements, UnregisteredNameFallsBackToACopyOfDefault) {
    placements.AddPlacement(std::make_shared<const AdPlacementSpec>(
        AdModule::RewardedVideo, "Default",
        std::vector<AdPlacementSpec::Parameter>{Parameter(AdModule::RewardedVideo, "loaded")},
        AdPlacementSpec::Checker()));

    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "shop"));
    // The copied parameter is asked about "shop", the name in the request, and not about
    // "Default".
    EXPECT_EQ(calls, std::vector<std::string>{"loaded@shop"});
    // Held to prove further down that the copy was stored: the same pointer must come back.
    const auto shop = placements.GetPlacement(AdModule::RewardedVideo, "shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(log.lines.empty()) << "rewarded names fall back without a warning";

    // A later "Default" does not reach the copy made before it.
    placements.AddPlacement(std::make_shared<const AdPlacementSpec>(
        AdModule::RewardedVideo, "Default",
        std::vector<AdPlacementSpec::Parameter>{Parameter(AdModule::RewardedVideo, "other")},
        AdPlacementSpec::Checker()));
    // Closes the new "Default" only. "shop" still carries the "loaded" parameter copied earlier
    // and stays available, while "lottery", asked for the first time below, is copied from the new
    // one and is refused.
    closed.insert("other");
    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "shop"));
    EXPECT_EQ(placements.GetPlacement(AdModule::RewardedVideo, "shop"), shop);
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "lottery"));
}

TEST_F(AdPlacements, UnregisteredInterstitialNameWarnsOnce) {
    placements.AddPlacement(std::make_shared<const AdPlacementSpec>(AdModule::Interstitial, "Default",
                                                                    std::vector<AdPlacementSpec::Parameter>{},
                                                                    AdPlacementSpec::Checker()));

    // The first request logs the warning and keeps the copy under "Custom"; the second finds that
    // copy and logs nothing.
    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Custom"));
    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Custom"));
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text,
              "Can't find Interstitial placement for Custom. Default placements configuration will be used");
}

TEST_F(AdPlacements, MissingModuleOrDefaultAnswersFalseWithAnError) {
    // No banner placement exists at all yet, so the error names the requested "Top". Once the
    // module has some placement but no "Default", the error names "Default", the fallback that
    // could not be found.
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "Top"));
    placements.AddPlacement(std::make_shared<const AdPlacementSpec>(
        AdModule::Banner, "Other", std::vector<AdPlacementSpec::Parameter>{}, AdPlacementSpec::Checker()));
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "Top"));

    // An assertion, because the lines below index into the list and must not run when it is
    // shorter.
    ASSERT_EQ(log.lines.size(), 2U);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "Can't find Banner placement for Top");
    EXPECT_EQ(log.lines[1].text, "Can't find Banner placement for Default");
    // Asked after the log was counted, so a message from this call does not disturb the count.
    EXPECT_EQ(placements.GetPlacement(AdModule::Banner, "Top"), nullptr);
}

TEST_F(AdPlacements, LibraryReplacesAParameterOfTheSameModuleAndNameWithAWarning) {
    // The key is module and name together, so two "Switch" parameters of different modules live
    // side by side and the second add gives no warning.
    lib.Add(Parameter(AdModule::Banner, "Switch"));
    lib.Add(Parameter(AdModule::Interstitial, "Switch"));
    EXPECT_TRUE(log.lines.empty());
    const auto replacement = Parameter(AdModule::Banner, "Switch", 7);
    lib.Add(replacement);

    // Compares pointers: the library hands back the very parameter that was added last.
    EXPECT_EQ(lib.GetAdAvailabilityParameter(AdModule::Banner, "Switch"), replacement);
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, "Update Banner placement Switch availability");
    EXPECT_THROW((void)lib.GetAdAvailabilityParameter(AdModule::Banner, "Missing"),
                 Engine::KeyNotFoundException);
    // "Switch" is known for banners and interstitials, but a lookup does not cross over to another
    // module.
    EXPECT_THROW((void)lib.GetAdAvailabilityParameter(AdModule::RewardedVideo, "Switch"),
                 Engine::KeyNotFoundException);
}

TEST_F(AdPlacements, BuilderMakesPlacementsFromModels) {
    lib.Add(Parameter(AdModule::Interstitial, "a", 1));
    lib.Add(Parameter(AdModule::Interstitial, "b", 2));
    AdPlacementBuilder builder(lib, placements);

    // The model holds the parameter's name, and the builder fetches the parameter itself from the
    // library, so it must have been added before this call.
    const auto own = builder.CreatePlacementSpec(AdPlacementModel(
        AdModule::Interstitial, "Own", std::vector<std::string>{"b"}, AdPlacementModel::Checker()));
    EXPECT_EQ(own->PlacementName(), "Own");
    ASSERT_EQ(own->AdAvailabilityParameters().size(), 1U);
    // Creating a placement does not register it. It has to be added here before the next model can
    // name it as its base.
    placements.AddPlacement(own);

    const auto built = builder.CreatePlacementSpec(AdPlacementModel(
        AdModule::Interstitial, "Built", "Own", std::vector<std::string>{"a"}, AdPlacementModel::Checker()));
    EXPECT_TRUE(built->IsAvailable());
    // "a" is the placement's own with priority 1 and "b" comes from the base with priority 2. Both
    // are asked about "Built".
    EXPECT_EQ(calls, (std::vector<std::string>{"a@Built", "b@Built"}));

    // No list of names is accepted and gives a placement without parameters, unlike an unknown
    // name, which throws below.
    const auto noKeys = builder.CreatePlacementSpec(
        AdPlacementModel(AdModule::Interstitial, "NoKeys", std::nullopt, AdPlacementModel::Checker()));
    EXPECT_TRUE(noKeys->AdAvailabilityParameters().empty());

    EXPECT_THROW(
        (void)builder.CreatePlacementSpec(AdPlacementModel(
            AdModule::Interstitial, "X", std::vector<std::string>{"c"}, AdPlacementModel::Checker())),
        Engine::KeyNotFoundException);
    // A try block rather than EXPECT_THROW because the message is compared too. It carries the
    // name of the placement being built, "X", and not that of the absent base.
    try {
        (void)builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "X", "Nowhere",
                                                           std::nullopt, AdPlacementModel::Checker()));
        FAIL() << "a missing base placement must throw";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Interstitial placement with name X doesn't exist");
    }
}

TEST(AdRewardedSchedules, PicksTheMainListThenLoops) {
    // One state in the main list and nothing to loop over, so levels after the first have no state
    // to pick.
    auto noLoop = std::make_shared<AbTestRvSettings>();
    noLoop->RewardedMain = {State::Rewarded};
    noLoop->RewardedLoop.clear();
    noLoop->RewardValue = 7.5F;
    const AdsRewardedVideoPlacementsController controller(
        {{"ResultCoins", AdsRewardedVideoPlacementsController::DefaultRewardSettings()}, {"Chest", noLoop}});

    // Entry 0 belongs to level 1, hence the `level - 1` below. Level 2, for example, reads entry 1
    // and expects a free reward.
    const std::vector<State> expected{State::None,     State::FreeReward, State::None,    State::Rewarded,
                                      State::Rewarded, State::None,       State::Rewarded};
    for (int32_t level = 1; level <= 7; ++level) {
        const auto settings = controller.GetPlacementSettings("ResultCoins", level);
        EXPECT_EQ(settings->showAdsState, expected[static_cast<size_t>(level - 1)]) << "level " << level;
        // The reward is filled in even at levels whose state is None.
        EXPECT_EQ(settings->reward, 50.0F);
    }
    EXPECT_EQ(controller.GetPlacementSettings("Chest", 1)->showAdsState, State::Rewarded);
    // Level 5 lies past the single main entry and the loop is empty, so the state falls back to
    // None instead of failing, and the reward of 7.5 is still given.
    EXPECT_EQ(controller.GetPlacementSettings("Chest", 5)->showAdsState, State::None);
    EXPECT_EQ(controller.GetPlacementSettings("Chest", 5)->reward, 7.5F);
    // Two equal requests give two separate objects, so changing one result does not alter the
    // other.
    EXPECT_NE(controller.GetPlacementSettings("Chest", 1), controller.GetPlacementSettings("Chest", 1));
}

TEST(AdRewardedSchedules, RejectsUnknownPlacementsAndLevelsBelowOne) {
    const AdsRewardedVideoPlacementsController controller(
        {{"Bubble", AdsRewardedVideoPlacementsController::DefaultRewardSettings()}});
    try {
        (void)controller.GetPlacementSettings("Lottery", 1);
        FAIL() << "an unknown placement must throw";
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Placement Lottery is not valid");
    }
    // Levels count from 1, so 0 is the nearest value that has to be refused. The placement is a
    // known one here, which leaves the level as the reason for the throw.
    try {
        (void)controller.GetPlacementSettings("Bubble", 0);
        FAIL() << "level 0 must throw";
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Not valid level for Bubble");
    }
}

TEST(AdContractData, DefaultsMatchTheModuleRecords) {
    const Modules::General::Abstraction::SamplingAbTestData sampling;
    EXPECT_EQ(sampling.SamplingDropPercent, 95);
    // Stops the test on a wrong size, since front and back must not be called on an empty list.
    ASSERT_EQ(sampling.SamplingDropEvents.size(), 81U);
    EXPECT_EQ(sampling.SamplingDropEvents.front(), "mopub_interstitial_availability_check");
    EXPECT_EQ(sampling.SamplingDropEvents.back(), "huawei_video_close");

    const Modules::General::Abstraction::ModulesSamplingAbTestData perModule;
    EXPECT_FALSE(perModule.IsSamplingMigrationAllowed);
    ASSERT_EQ(perModule.SamplingTestDataPerModule.size(), 1U);
    EXPECT_TRUE(perModule.SamplingTestDataPerModule.contains(
        "Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor"));

    const Modules::Advertising::DefaultAdvertisingTestData tuning;
    // Both minimum levels start at 0; code that wants a level rule has to raise them.
    EXPECT_EQ(tuning.minLevelForBannerShowing(), 0);
    EXPECT_EQ(tuning.minLevelForInterstitialShowing(), 0);
    EXPECT_EQ(tuning.delayBetweenInterstitials(), 30.0F);
    EXPECT_EQ(tuning.delayBetweenInactivityInterstitials(), 60.0F);
    EXPECT_TRUE(tuning.isNeedShowInterstitialBeforeResult());
    EXPECT_FALSE(tuning.isNeedShowInterstitialAfterResult());
    EXPECT_TRUE(tuning.isNeedShow9ChestInterstitial());
    // `at` throws when the module has no entry, so this also checks that interstitials have one.
    EXPECT_EQ(tuning.advertisingAvailabilityEventInfo().at(AdModule::Interstitial), 15.0F);

    const Modules::General::Abstraction::RewardedVideoPlacementSettings settings;
    EXPECT_EQ(settings.showAdsState, State::Rewarded);
    EXPECT_EQ(settings.reward, 0.0F);
}

}  // namespace
