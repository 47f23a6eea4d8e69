/*
 * Drives one rewarded video from a button press to the answer the button's action receives, then a
 * second video that fails to display. The fixture builds the environment, registers the ad
 * manager, scripts the mediation SDK and starts the manager with a single service; the test then
 * moves time on in quarter-second frames. The scripted SDK events pass through the service and the
 * manager, and their effects are read where they end: music volume, product analytics events,
 * social SDK events and the list of answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"
#include "ads_analytics/mediation/ZqMaxManager.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "sdk/social/SocialSdk.h"
#include "shell/advertising/AdvertisingAbTestData.h"
#include "shell/advertising/AdvertisingNecessaryInfo.h"
#include "shell/analytics/Analytics.h"
#include "shell/analytics/AnalyticsHubRegistration.h"
#include "shell/analytics/AppMetricaAPI.h"
#include "shell/analytics/FacebookAPI.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/sound/SoundManager.h"
#include "shell/video/VideoButton.h"
#include "tests/shell/AdGlueTestSupport.h"

namespace {

using namespace AdGlueSupport;
using Modules::Sound::SoundManager;
using Sdk::Mediation::AdEvent;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::Answer;
using Sdk::Mediation::MediationSdk;
using ::testing::Contains;
using ::testing::ElementsAre;

// The whole game side of one rewarded video, in process: the game's own config, UI, sound facade and
// analytics hub with both back-ends; the game's ad manager over the mediation back-end, whose SDK
// stand-in is scripted. A frame runs as the desktop host runs it.
class RewardedVideoEndToEnd : public ShellFixture {
protected:
    // Type registrations and the resource root come before the environment, since its config is an
    // asset loaded from that root. Prefs live in a memory store, so stored values of an earlier
    // run cannot change the outcome.
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterEnvTypes();
        RegisterVideoTypes();
        RegisterAnalyticsHubTypes();
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
        Modules::General::ThreadDispatcher::Initialize();
        Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(NetworkStatus::ReachableViaWiFi);
        Sdk::Social::SocialSdk::ScriptInit(Sdk::Social::InitAnswer::AtOnce);
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
        Modules::General::GUIDMapper::Reset();
        BalanceDataProvider::Create(std::make_shared<BalanceData>());

        // Registered before anything asks for an ad manager, as the start-up queue does.
        manager = std::make_shared<AdvertisingManagerFrostwell>();
        Modules::General::Services::CreateServiceSingleton<IAdvertisingManager, AdvertisingManagerFrostwell>(
            manager);
        Engine::GameObject::Create("AppMetrica")->AddComponent<Vorn::AppMetricaAPI>();
        Engine::GameObject::Create("Facebook")->AddComponent<Vorn::FacebookAPI>();
        Engine::GameObject::Create("Analytics")->AddComponent<Vorn::Analytics>();
        Engine::GameObject::Create("CheatController")->AddComponent<Vorn::CheatController>();
        Env::Create(Engine::Resources::Load<GlobalConfig>("GlobalConfig"));
        Env::Instance()->PostInitialize();
        Frame();

        // The service lookup and the manager's own static lookup must both give this object: the
        // test watches it through the fixture's pointer, while the button's action reaches it
        // through the static one.
        ASSERT_EQ(Modules::General::Services::AdvertisingManager(), manager);
        ASSERT_EQ(AdvertisingManagerFrostwell::RegisteredManager(), manager);
        // The load answer is scripted before the manager starts its service, so that a rewarded
        // load begun during initialization already finds it.
        MediationSdk::ScriptLoad(AdFormat::Rewarded, Answer::Fills().AtOnce());
        service = std::make_shared<Modules::Max::MaxAdvertisingServiceImplementor>();
        manager->Initialize({service}, std::make_shared<Code::Advertising::AdvertisingNecessaryInfo>(),
                            {std::make_shared<AdvertisingAbTestData>()}, std::nullopt, std::nullopt);
        Frame();
    }

    // The fixture's own reference to the service is dropped before the shell state is reset, and
    // the prefs store is removed last, when the reset can no longer need it.
    void TearDown() override {
        service.reset();
        ShellFixture::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // One step of 0.25 s. Time moves first, so the SDK tick sees the new time; the tick comes
    // before the scene frame, so components run after the SDK events due in that step.
    static void Frame() {
        Engine::Time::BeginFrame(0.25);
        Engine::MainThreadQueue::Drain();
        MediationSdk::Tick();
        Engine::SceneRuntime::RunFrame();
    }

    // Gives the event names in call order, repeats included; a call without an "event" argument
    // yields an empty name.
    static std::vector<std::string> ReportedEvents() {
        std::vector<std::string> names;
        for (const auto& record : Sdk::ProductAnalytics::ProductAnalyticsSdk::CallsOf("ReportEvent")) {
            names.push_back(record.args.value("event", ""));
        }
        return names;
    }

    std::shared_ptr<AdvertisingManagerFrostwell> manager;
    std::shared_ptr<Modules::Max::MaxAdvertisingServiceImplementor> service;
};

TEST_F(RewardedVideoEndToEnd, AVideoButtonsVideoPlaysSilencedAndItsAnswerReachesTheButtonsActionOnce) {
    Env::Instance()->Sound()->PlayMusic(AudioKeys::Music::MusicMetagame);
    const Engine::Ref<SoundManager> sound = SoundManager::InstanceIfExist();
    ASSERT_TRUE(sound);
    const Engine::Guid music = sound->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).at(0);
    const float volume = sound->GetSourceByPlaybackGuid(music)->volume();
    // A volume above zero is required here, as otherwise the later check for silence would pass
    // without any silencing.
    ASSERT_GT(volume, 0.0f);

    // The box's action asks for the video; the answer is what the box would grant.
    std::vector<Result> answers;
    const auto button =
        Engine::Instantiate(Engine::Ref<Engine::GameObject>(
                                Engine::Resources::Load<Engine::GameObject>("UI/Items/VideoButton")))
            ->GetComponent<VideoButton>();
    // The same module and placement are given to the button and to the request, and each answer is
    // appended, so a doubled callback would show up as an extra element.
    button->Init(AdModule::RewardedVideo, "shop", Engine::Action<>([&answers] {
                     AdvertisingManagerFrostwell::RegisteredManager()->TryShowAdByModule(
                         AdModule::RewardedVideo, "shop",
                         Engine::Action<Result>([&answers](Result result) { answers.push_back(result); }));
                 }));
    Frame();
    ASSERT_TRUE(button->buttonSelf->interactable());

    Answer play;
    // The times count from the show, not from the step before: the ad appears and pays at 0.5 s,
    // rewards at 2.5 s and hides at 3.0 s.
    play.steps = {{AdEvent::Displayed, 0.5},
                  {AdEvent::RevenuePaid, 0.5},
                  {AdEvent::RewardReceived, 2.5},
                  {AdEvent::Hidden, 3.0}};
    MediationSdk::ScriptShow(AdFormat::Rewarded, play);
    button->buttonSelf->Press();
    // No frame has run since the press, so the request has to reach the SDK within the press
    // itself.
    EXPECT_EQ(MediationSdk::CallsOf("ShowRewardedAd").size(), 1u);

    // Four frames make 1.0 s, which lies after the display at 0.5 s and before the reward at 2.5
    // s: the music is silent and no answer has come yet.
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    EXPECT_EQ(sound->GetSourceByPlaybackGuid(music)->volume(), 0.0f);
    EXPECT_TRUE(answers.empty());

    // Twelve more frames bring the total to 4.0 s, past the hide at 3.0 s, so the volume is back
    // and exactly one answer is there.
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
    }
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    EXPECT_FLOAT_EQ(sound->GetSourceByPlaybackGuid(music)->volume(), volume);
    EXPECT_THAT(answers, ElementsAre(Result::Success));

    EXPECT_THAT(ReportedEvents(), Contains("video_ads_started"));
    EXPECT_THAT(ReportedEvents(), Contains("video_ads_watch"));
    // The revenue of the impression reaches the social SDK through the hub's ad channel.
    std::vector<Engine::Json> revenue;
    for (const Engine::Json& event : Sdk::Social::SocialSdk::LoggedEvents()) {
        if (event.value("name", "") == "ad_revenue_max") {
            revenue.push_back(event.value("parameters", Engine::Json::object()));
        }
    }
    // Exactly one entry is required, so revenue reported twice fails as well as revenue lost; the
    // whole event log is printed on failure.
    ASSERT_EQ(revenue.size(), 1u) << Engine::Json(Sdk::Social::SocialSdk::LoggedEvents()).dump();
    EXPECT_EQ(revenue[0].value("adUnitIdentifier", ""), "desktop-rewarded-unit");
    EXPECT_EQ(revenue[0].value("networkName", ""), "Scripted Network");
    EXPECT_EQ(revenue[0].value("currency", ""), "USD");

    // The next video fails to display: the game is not left silent, and the action hears it once.
    MediationSdk::ScriptShow(AdFormat::Rewarded, Answer::DisplayFails(-24, "Ad not ready"));
    Frame();
    // The button being pressable again shows that a further video is available after the first one
    // closed.
    ASSERT_TRUE(button->buttonSelf->interactable());
    button->buttonSelf->Press();
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_FLOAT_EQ(sound->GetSourceByPlaybackGuid(music)->volume(), volume);
    // The list still holds the first answer, so the failed video must add one Error and must not
    // repeat the earlier Success.
    EXPECT_THAT(answers, ElementsAre(Result::Success, Result::Error));
}

}  // namespace
