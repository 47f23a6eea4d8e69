/*
 * Checks a simulated ad network that draws banners, interstitials and rewarded videos in an
 * overlay, together with the banner geometry and density rules it uses. The network tests attach
 * an EventLog to the ad modules, start the service, step time with Frame or Run, and compare the
 * text lines the log has gathered. The news that an ad was displayed or closed reaches the log one
 * frame after the request, so a frame has to run before those lines are read. The resource root,
 * the screen orientation and the active scene are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/IEventAds.h"
#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/simulated/AdvertisingEditorCanvas.h"
#include "ads_analytics/simulated/AdvertisingEditorModuleImplementors.h"
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"
#include "ads_analytics/simulated/BannerView.h"
#include "ads_analytics/simulated/EditorAdvertisingServiceImplementor.h"
#include "ads_analytics/simulated/SimulatedAdRegistration.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/EventSystem.h"
#include "framework/scheduler/Scheduler.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace {

using namespace Modules::Advertising;
using Engine::KeyCode;
using Engine::ScreenOrientation;
using Engine::Vector2;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::ServicesInitialization::InitializationStatus;
using BannerSizeType = CustomBannerSettings::BannerSizeType;
using BannerPosition = CustomBannerSettings::BannerPosition;
using DeviceDPI = CustomBannerSettings::DeviceDPI;

// Every wait in these tests is counted in frames of this length, so timing depends on the number
// of frames run and not on the real clock.
constexpr double kFrame = 1.0 / 60.0;

// Both safe areas are on, 63 for the notch and 44 for the home button, so a case's expected shift
// shows which of them was applied.
CustomBannerSettings Banner(BannerSizeType size, BannerPosition position, DeviceDPI dpi,
                            Vector2 customSize = {}) {
    return CustomBannerSettings(size, position, customSize, true, 63.0f, true, 44.0f, dpi, 0);
}

// The shift moves the banner's centre inward from its anchor by half its scaled size, plus the
// safe areas that lie on that side. For the first case the height is 50 * 3 = 150, so the shift is
// 75 + 44 = 119.
TEST(BannerView, SizesAnchorsAndShiftsTheBannerBySettingsAndOrientation) {
    struct Case {
        CustomBannerSettings settings;
        ScreenOrientation orientation;
        Vector2 size;
        Vector2 anchor;
        Vector2 shift;
    };
    const auto x320 = BannerSizeType::BannerType_320x50;
    // The notch moves with the orientation: its 63 goes to the top in portrait, to the left edge
    // in LandscapeRight, to the right edge in LandscapeLeft and to the bottom in
    // PortraitUpsideDown. That is why the upside-down bottom banner gets 90 + 44 + 63 while the
    // upside-down top one gets no extra.
    const Case cases[] = {
        // 463 dpi is 3 times the size; the home-button area lifts a bottom banner.
        {Banner(x320, BannerPosition::Bottom, DeviceDPI::IphoneX),
         ScreenOrientation::Portrait,
         {960, 150},
         {0.5f, 0},
         {0, 119}},
        // A top banner keeps clear of the notch in portrait only.
        {Banner(x320, BannerPosition::Top, DeviceDPI::IphoneX),
         ScreenOrientation::Portrait,
         {960, 150},
         {0.5f, 1},
         {0, -75 - 63}},
        {Banner(x320, BannerPosition::Top, DeviceDPI::IphoneX),
         ScreenOrientation::LandscapeLeft,
         {960, 150},
         {0.5f, 1},
         {0, -75}},
        {Banner(BannerSizeType::BannerType_Custom, BannerPosition::TopLeft, DeviceDPI::Iphone5, {100, 20}),
         ScreenOrientation::LandscapeRight,
         {200, 40},
         {0, 1},
         {100 + 63, -20}},
        {Banner(BannerSizeType::BannerType_300x250, BannerPosition::BottomRight, DeviceDPI::SamsungS8),
         ScreenOrientation::LandscapeLeft,
         {1200, 1000},
         {1, 0},
         {-600 - 63, 500 + 44}},
        {Banner(BannerSizeType::BannerType_728x90, BannerPosition::BottomLeft, DeviceDPI::Iphone5),
         ScreenOrientation::PortraitUpsideDown,
         {1456, 180},
         {0, 0},
         {728, 90 + 44 + 63}},
        {Banner(BannerSizeType::BannerType_160x600, BannerPosition::TopRight, DeviceDPI::Iphone5),
         ScreenOrientation::PortraitUpsideDown,
         {320, 1200},
         {1, 1},
         {-160, -600}},
    };
    for (const Case& c : cases) {
        // The orientation has to be set before the call, since GetBannerSettings is given only the
        // banner's settings and takes the orientation from the screen.
        Engine::Screen::SetOrientation(c.orientation);
        const BannerView::BannerViewSettings view = BannerView::GetBannerSettings(c.settings);
        EXPECT_EQ(view.size, c.size) << view.size.x;
        EXPECT_EQ(view.anchor, c.anchor) << view.anchor.x;
        EXPECT_EQ(view.positionShift, c.shift) << view.positionShift.x << ", " << view.positionShift.y;
    }
    // The orientation is process-wide and would carry over into later tests. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    Engine::Screen::Reset();
}

// The expected values fit dpi / 160 rounded to the nearest whole number, with ties going to the
// even one: 400 gives 2.5 and so 2, 560 gives 3.5 and so 4, and 80 gives 0.5 and so 0.
TEST(BannerView, TheDensityMultiplierRoundsHalvesToEven) {
    const std::pair<int32_t, int32_t> cases[] = {{463, 3}, {326, 2}, {400, 2}, {560, 4}, {240, 2}, {80, 0}};
    for (const auto& [dpi, multiplier] : cases) {
        EXPECT_EQ(BannerView::GetBannerSizeMultiplier(dpi), multiplier) << dpi;
    }
}

// A custom density counts only when the device is Custom and the value is not zero. IphoneXr keeps
// its own 324 although 300 is set beside it.
TEST(CustomBannerSettings, CustomOrNoDensityTakesTheCustomOneOr463) {
    struct Case {
        DeviceDPI device;
        int32_t custom;
        int32_t dpi;
    };
    for (const Case& c : {Case{DeviceDPI::Custom, 0, 463}, Case{DeviceDPI::Custom, 300, 300},
                          Case{DeviceDPI::None, 0, 463}, Case{DeviceDPI::IphoneXr, 300, 324}}) {
        CustomBannerSettings settings;
        settings.currentDeviceDPI = c.device;
        settings.customDeviceDPI = c.custom;
        EXPECT_EQ(settings.CurrentDeviceDPI(), c.dpi) << c.custom;
    }
    // A switched-off area must read as zero whatever size is stored for it, because the size is
    // added straight to the banner's shift.
    CustomBannerSettings settings;
    settings.useNotchArea = false;
    settings.useHomeButtonArea = false;
    EXPECT_EQ(settings.NotchAreaSize(), 0.0f);
    EXPECT_EQ(settings.HomeButtonAreaSize(), 0.0f);
}

// One line per event of an implementor, in the order they came.
class EventLog {
public:
    // The handlers keep a pointer to this log, so it must outlive the modules it listens to or at
    // least their last event.
    void Listen(IEventAds& ads) {
        // Captured by value in each handler, because the handlers run long after Listen has
        // returned.
        const auto name = [](AdModule module) { return Modules::General::Abstraction::ToString(module); };
        // The delay is written in milliseconds: a load delay of 3 seconds appears as 3000.
        ads.OnAdRespond().Add([this, name](auto, AdModule module, int32_t delay, AdActionResultType result,
                                           const std::string&, const std::string&) {
            lines.push_back(name(module) + " respond " + ToString(result) + " " + std::to_string(delay));
        });
        // For a started ad the id is the placement the caller asked for, while show and hide lines
        // carry the network's own identifier. The delay is left out of the line.
        ads.OnAdStarted().Add([this, name](auto, AdModule module, AdActionResultType result, int32_t,
                                           const std::string&, const std::string& id) {
            lines.push_back(name(module) + " started " + ToString(result) + " " + id);
        });
        ads.OnAdShow().Add([this, name](auto, AdModule module, AdActionResultType result, int32_t,
                                        const std::string&, const std::string& id) {
            lines.push_back(name(module) + " show " + ToString(result) + " " + id);
        });
        ads.OnAdHide().Add([this, name](auto, AdModule module, AdActionResultType result, const std::string&,
                                        const std::string& id, const std::string& placement,
                                        const std::string& word) {
            lines.push_back(name(module) + " hide " + ToString(result) + " " + id + " " + placement + " " +
                            word);
        });
    }
    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

private:
    // Grows until Take moves the lines out, so a test must take the lines of one step before it
    // checks the next.
    std::vector<std::string> lines;
};

// The shipped overlay and settings, a fresh scene, scheduler, input and clock, and one simulated network.
class SimulatedAdNetworkTest : public AdsAnalyticsFixture {
protected:
    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        Modules::RegisterSimulatedAdTypes();
        // The root is global to the process, so the old one is kept here and put back in TearDown.
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    }
    void TearDown() override {
        AdsAnalyticsFixture::TearDown();
        // Released while the log is still alive, because the modules' handlers point into it.
        service.reset();
        Engine::Resources::SetRoot(previousRoot);
    }

    // A network over the shipped settings, started, with every format loaded.
    void StartLoaded() {
        // Reads the asset under the root set in SetUp, so the delays and hot keys the tests expect
        // are those of the shipped settings.
        settings = Engine::Resources::Load<AdvertisingEditorSettings>("AdvertisingEditorSettings");
        ASSERT_TRUE(settings);
        service = std::make_shared<EditorAdvertisingServiceImplementor>(settings);
        // Subscribed before Initialize, so that no event of the start can be missed.
        for (const auto& module : service->SupportedAdsModules()) {
            log.Listen(*module);
        }
        service->Initialize();
        // Just past the one-second first load: 1.1 s is 66 frames. The respond lines are then
        // dropped, so a test begins with an empty log.
        Run(1.1);
        log.Take();
    }

    // Finds a module by its concrete type and gives null when the settings leave that format out.
    // Callers use the result unchecked, so they need a network that offers the format.
    template <class T>
    std::shared_ptr<T> Module() const {
        for (const auto& module : service->SupportedAdsModules()) {
            if (auto typed = std::dynamic_pointer_cast<T>(module)) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first use in a scene creates the overlay and later uses return the same one, so calling
    // this can itself change the scene.
    static Engine::Ref<AdvertisingEditorCanvas> Canvas() {
        return AdvertisingEditorCanvas::Template().Instance();
    }

    // Input and time are advanced before the scene runs, so that the scene's updates see this
    // frame's keys and clock.
    static void Frame() {
        Engine::Input::BeginFrame();
        Engine::Time::BeginFrame(kFrame);
        Engine::SceneRuntime::RunFrame();
    }
    // Rounds to a whole number of frames first, 0.9 s being 54, so that adding up fractions of a
    // second can't gain or lose a frame.
    static void Run(double seconds) {
        for (int64_t frame = std::llround(seconds / kFrame); frame > 0; --frame) {
            Frame();
        }
    }
    // The key is down for one frame and up for the next, so a second tap counts as a new press.
    // The second frame also delivers the hide event that the press caused.
    static void Tap(KeyCode key) {
        Engine::Input::PressKey(key);
        Frame();
        Engine::Input::ReleaseKey(key);
        Frame();
    }

    // Captures the engine's log for the whole life of each test.
    Engine::LogCapture quiet;
    std::filesystem::path previousRoot;
    std::shared_ptr<AdvertisingEditorSettings> settings;
    std::shared_ptr<EditorAdvertisingServiceImplementor> service;
    EventLog log;
};

// The supported formats are a bit mask: 2 is the interstitial, 5 is banner and rewarded video
// together, and 8 matches no format and gives an empty list. The modules come out in the same
// order whatever the mask.
TEST_F(SimulatedAdNetworkTest, OffersTheFormatsOfItsSettingsButNoPlatform) {
    struct Case {
        int32_t supported;
        std::vector<AdModule> modules;
    };
    const Case cases[] = {
        {7, {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}},
        {5, {AdModule::Banner, AdModule::RewardedVideo}},
        {2, {AdModule::Interstitial}},
        {8, {}},
    };
    for (const Case& c : cases) {
        // A new settings object for each case, so the mask is never written into the shared
        // shipped asset.
        auto custom = Engine::ScriptableObject::CreateInstance<AdvertisingEditorSettings>();
        custom->supportedModules = static_cast<AdModule>(c.supported);
        EditorAdvertisingServiceImplementor network(custom);
        std::vector<AdModule> modules;
        for (const auto& module : network.SupportedAdsModules()) {
            // The list hands the modules out through an interface, so the format is read through
            // the implementor base class.
            modules.push_back(std::dynamic_pointer_cast<EventAdsImplementor>(module)->AdModule());
        }
        EXPECT_EQ(modules, c.modules) << c.supported;
        EXPECT_FALSE(network.IsSupportedByCurrentPlatform());
        EXPECT_EQ(network.ServiceName(), "editor");
        EXPECT_TRUE(network.IsAsyncInitializationEnabled());
    }
}

TEST_F(SimulatedAdNetworkTest, StartReportsSuccessFirstAndEveryFormatLoadsAfterItsDelay) {
    auto custom = Engine::ScriptableObject::CreateInstance<AdvertisingEditorSettings>();
    // Only the interstitial gets a longer delay, which shows that each format waits for its own
    // load.
    custom->interstitialModuleSettings.firstLoadDelay = 3;
    service = std::make_shared<EditorAdvertisingServiceImplementor>(custom);
    std::vector<std::string> order;
    service->OnServiceInitialized().Add([&](auto initialized, InitializationStatus status) {
        EXPECT_EQ(initialized, service);
        EXPECT_EQ(status, InitializationStatus::Success);
        order.push_back("initialized");
    });
    for (const auto& module : service->SupportedAdsModules()) {
        log.Listen(*module);
    }
    service->Initialize();
    // Success is announced inside Initialize itself, before a single frame has run, and no load is
    // reported yet.
    EXPECT_EQ(order, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(log.Take().empty());

    // The checks straddle the delays: 0.9 s is too early for the one-second loads, 1.1 s is past
    // them, and 3.1 s is past the interstitial's three seconds.
    Run(0.9);
    EXPECT_FALSE(Module<AdvertisingEditorRewardedVideoModuleImplementor>()->IsVideoAvailable());
    Run(0.2);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Banner respond Success 1000",
                                                    "RewardedVideo respond Success 1000"}));
    EXPECT_TRUE(Module<AdvertisingEditorBannerModuleImplementor>()->IsBannerAvailable());
    EXPECT_TRUE(Module<AdvertisingEditorRewardedVideoModuleImplementor>()->IsVideoAvailable());
    EXPECT_FALSE(Module<AdvertisingEditorInterstitialModuleImplementor>()->IsInterstitialAvailable());
    Run(2.0);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Interstitial respond Success 3000"});
    EXPECT_TRUE(Module<AdvertisingEditorInterstitialModuleImplementor>()->IsInterstitialAvailable());
}

// The countdown lasts 15 seconds: after 3 seconds the timer reads 12 and closing counts as Skip,
// while after 15.5 it reads 0 and closing counts as Success.
TEST_F(SimulatedAdNetworkTest, ARewardedVideoClosedBeforeItsCountdownIsSkippedAndAfterItWatched) {
    struct Case {
        double watchSeconds;
        const char* hide;
    };
    for (const Case& c : {Case{3.0, "RewardedVideo hide Skip adIdentifier adPlacement canceled"},
                          Case{15.5, "RewardedVideo hide Success adIdentifier adPlacement watched"}}) {
        // Each case starts a new network, so the second does not depend on what the first left
        // behind.
        StartLoaded();
        const auto rewarded = Module<AdvertisingEditorRewardedVideoModuleImplementor>();
        rewarded->ShowVideo("fail_continue");
        // The start is reported inside ShowVideo, but the video stays available until the next
        // frame, when the ad is really displayed.
        EXPECT_EQ(log.Take(), std::vector<std::string>{"RewardedVideo started Success fail_continue"});
        EXPECT_TRUE(rewarded->IsVideoAvailable());

        Frame();
        EXPECT_EQ(log.Take(), std::vector<std::string>{"RewardedVideo show Success adIdentifier"});
        EXPECT_FALSE(rewarded->IsVideoAvailable());
        const Engine::Ref<AdvertisingEditorCanvas> canvas = Canvas();
        EXPECT_TRUE(canvas->fullScreenAdView->activeSelf());
        EXPECT_EQ(canvas->fullScreenAdText->text(), "RewardedVideo");
        EXPECT_EQ(canvas->placementText->text(), "fail_continue");
        // The close button is there from the start.
        EXPECT_TRUE(canvas->closeButton->gameObject().activeInHierarchy());

        Run(c.watchSeconds);
        EXPECT_EQ(canvas->timerText->text(), c.watchSeconds < 15 ? "12" : "0");
        // Pressing the button hides the view at once, while the hide event follows in the next
        // frame. The log must therefore still be empty in between.
        canvas->closeButton->Press();
        EXPECT_FALSE(canvas->fullScreenAdView->activeSelf());
        EXPECT_TRUE(log.Take().empty());
        Frame();
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.hide});

        // Available again after the reload delay.
        Run(2.1);
        EXPECT_EQ(log.Take(), std::vector<std::string>{"RewardedVideo respond Success 2000"});
        EXPECT_TRUE(rewarded->IsVideoAvailable());
    }
}

// The button appears five seconds after the show: still hidden at 4.9 s and there at 5.1 s.
// Closing with it counts as Skip even after that wait.
TEST_F(SimulatedAdNetworkTest, TheInterstitialCloseButtonComesAfterItsDelay) {
    StartLoaded();
    Module<AdvertisingEditorInterstitialModuleImplementor>()->ShowInterstitial("Default");
    const Engine::Ref<AdvertisingEditorCanvas> canvas = Canvas();
    Run(4.9);
    EXPECT_FALSE(canvas->closeButton->gameObject().activeInHierarchy());
    Run(0.2);
    EXPECT_TRUE(canvas->closeButton->gameObject().activeInHierarchy());
    // Drops the started and show lines, leaving only the hide to compare.
    log.Take();

    canvas->closeButton->Press();
    Frame();
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{"Interstitial hide Skip adIdentifier adPlacement canceled"});
}

TEST_F(SimulatedAdNetworkTest, EscapeClosesEitherFullScreenAdAtOnceAndOnlyTheAdOnScreen) {
    StartLoaded();
    for (const AdModule format : {AdModule::Interstitial, AdModule::RewardedVideo}) {
        if (format == AdModule::Interstitial) {
            Module<AdvertisingEditorInterstitialModuleImplementor>()->ShowInterstitial("Default");
        } else {
            Module<AdvertisingEditorRewardedVideoModuleImplementor>()->ShowVideo("Default");
        }
        // One second is before the interstitial's close button appears and before the video's
        // countdown ends, yet Escape still reports a watched ad.
        Run(1.0);
        log.Take();
        Tap(KeyCode::Escape);
        const std::string name = Modules::General::Abstraction::ToString(format);
        EXPECT_EQ(log.Take(),
                  std::vector<std::string>{name + " hide Success adIdentifier adPlacement watched"});

        // Nothing on screen: the key closes nothing more.
        Tap(KeyCode::Escape);
        EXPECT_TRUE(log.Take().empty()) << name;
        // Waits out the two-second reload and drops its respond line, so the next format starts
        // with an empty log.
        Run(2.1);
        log.Take();
    }
}

TEST_F(SimulatedAdNetworkTest, AfterAHotKeyCloseTheCloseButtonIsDeadUntilTheCanvasIsEnabledAgain) {
    StartLoaded();
    const auto rewarded = Module<AdvertisingEditorRewardedVideoModuleImplementor>();
    rewarded->ShowVideo("Default");
    Frame();
    Tap(KeyCode::Backspace);  // the shipped settings close with Skip on Backspace
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"RewardedVideo started Success Default",
                                        "RewardedVideo show Success adIdentifier",
                                        "RewardedVideo hide Skip adIdentifier adPlacement canceled"}));
    // The second show needs a loaded video, so the reload has to finish first.
    Run(2.1);

    const Engine::Ref<AdvertisingEditorCanvas> canvas = Canvas();
    rewarded->ShowVideo("Default");
    Frame();
    log.Take();
    // Both signs of a close are checked: the event, which would come a frame later, and the view,
    // which would vanish at once.
    canvas->closeButton->Press();
    Frame();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(canvas->fullScreenAdView->activeSelf());

    // Switching the canvas off and on brings the button back to life for the ad that is still on
    // screen, without a new show.
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    canvas->closeButton->Press();
    Frame();
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{"RewardedVideo hide Skip adIdentifier adPlacement canceled"});
}

TEST_F(SimulatedAdNetworkTest, TheBannerShowsItsViewAndReportsItsHideAsWatched) {
    StartLoaded();
    const auto banner = Module<AdvertisingEditorBannerModuleImplementor>();
    banner->ShowBanner("Default");
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Banner started Success Default",
                                                    "Banner show Success adIdentifier"}));
    EXPECT_FALSE(banner->IsBannerAvailable());

    // Refers to the view inside the overlay, so it is valid only while the current scene lives.
    const BannerView& view = *Canvas()->bannerView;
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(view.viewText->text(), "BANNER: Default");
    EXPECT_EQ(view.viewRect->anchorMin(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(view.viewRect->anchorMax(), Vector2(0.5f, 0.0f));
    // The shipped banner is 150 high and sits at the bottom: half of that, 75, plus the 44 of the
    // home-button area gives 119.
    EXPECT_EQ(view.viewRect->anchoredPosition(), Vector2(0.0f, 119.0f));
    EXPECT_EQ(view.viewRect->sizeDelta(), Vector2(960.0f, 150.0f));

    banner->HideBanner();
    EXPECT_FALSE(view.gameObject().activeSelf());
    Frame();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Banner hide Success adIdentifier adPlacement watched"});
    // A hidden banner reloads like the other formats and is available again after two seconds.
    Run(2.1);
    EXPECT_TRUE(banner->IsBannerAvailable());
}

TEST_F(SimulatedAdNetworkTest, TheOverlayIsMadeOncePerSceneWithAnEventSystem) {
    const Engine::Ref<AdvertisingEditorCanvas> canvas = Canvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(Canvas(), canvas);
    EXPECT_FALSE(canvas->fullScreenAdView->activeSelf());
    EXPECT_FALSE(canvas->bannerView->gameObject().activeSelf());
    EXPECT_TRUE(Engine::EventSystem::current());
    EXPECT_EQ(canvas->canvasScaler->referenceResolution(), Vector2(1080.0f, 1920.0f));

    // A scene change takes the overlay with it; the next use makes a new one.
    const Engine::Scene previous = Engine::SceneRuntime::activeScene();
    // The new scene is made active before the old one is unloaded, so there is an active scene for
    // the next overlay to be created in.
    Engine::SceneRuntime::SetActiveScene(Engine::SceneRuntime::CreateScene("Next"));
    Engine::SceneRuntime::UnloadScene(previous);
    // A Ref reads as false once its object is destroyed, even though the variable itself was never
    // cleared.
    EXPECT_FALSE(canvas);
    const Engine::Ref<AdvertisingEditorCanvas> next = Canvas();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject().scene(), Engine::SceneRuntime::activeScene());
}

TEST_F(SimulatedAdNetworkTest, HidingAnUnknownFormatIsLoggedAndAnnouncesNothing) {
    int hides = 0;
    // The event is static and the handler refers to a local counter, so it is removed by its token
    // before the test returns.
    const auto token =
        AdvertisingEditorCanvas::OnEditorAdHide().Add([&hides](AdModule, AdActionResultType) { ++hides; });
    // Hides the fixture's event log within this test: here log holds the engine's messages.
    Engine::LogCapture log;
    Canvas()->HideAdView(AdModule::None, AdActionResultType::Success);
    // Hide events arrive a frame late, so a count of zero means something only after a frame has
    // run.
    Frame();
    EXPECT_TRUE(log.Contains("Try to hide advertising with unknown type!", Engine::LogLevel::Error));
    EXPECT_EQ(hides, 0);
    AdvertisingEditorCanvas::OnEditorAdHide().Remove(token);
}

TEST_F(SimulatedAdNetworkTest, WithoutItsOverlayAShowFailsToDisplay) {
    StartLoaded();
    // With the root in a folder that does not exist and the scene reset, no overlay is left over
    // and a new one can't be loaded.
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "NoSuchAssets");
    Engine::SceneRuntime::Reset();
    Modules::General::Scheduler::ResetInstance();
    const auto interstitial = Module<AdvertisingEditorInterstitialModuleImplementor>();
    interstitial->ShowInterstitial("Default");
    // No frame is run here: a failed show is reported inside the call, unlike a successful one.
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Interstitial started Success Default");
    EXPECT_EQ(lines[1], "Interstitial show Error ");
    // Nothing was displayed, so the loaded ad is not used up and can still be shown.
    EXPECT_TRUE(interstitial->IsInterstitialAvailable());
}

}  // namespace
