/*
 * Drives the engine's clock, input, application, quality and screen state the way a host program
 * would, and checks what game code then reads. All of it is static state, so the expected totals
 * and defaults hold only because each test begins from a fresh start. Time and Input advance
 * through their own BeginFrame calls: settings and events given between two calls show their
 * effect in the next frame. Invalid values are refused with an error in the log, and the previous
 * value stays in force.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/QualitySettings.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "tests/engine/EngineFixture.h"

namespace Engine {
namespace {

// Adds nothing to its base. The aliases below give the tests separate suite names while they share
// this one fixture.
class RuntimeTest : public EngineFixture {};

using TimeTest = RuntimeTest;
using InputTest = RuntimeTest;
using ApplicationTest = RuntimeTest;

// Scaled time adds 0.1, then 0.2 * 0.5 = 0.1, then 0, which makes 0.2. Unscaled time adds 0.1 +
// 0.2 + 0.1 = 0.4. A new scale counts from the next frame and does not alter the one already
// begun.
TEST_F(TimeTest, ScaledClockFollowsTheScaleAndUnscaledClockIgnoresIt) {
    Time::BeginFrame(0.1);
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);

    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);

    EXPECT_NEAR(Time::timeAsDouble(), 0.2, 1e-12);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 0.4, 1e-12);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
    EXPECT_EQ(Time::frameCount(), 3);
}

// The order matters: 5 s is first cut to the maximum and then doubled. Scaling first would leave
// the scaled delta at the maximum instead of twice that.
TEST_F(TimeTest, LongFramesAreClampedToTheMaximumDeltaBeforeScaling) {
    Time::SetTimeScale(2.0f);
    Time::BeginFrame(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kDefaultMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f * Time::kDefaultMaximumDeltaTime);

    Time::SetMaximumDeltaTime(1.0f);
    Time::BeginFrame(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // The total is the first frame's default maximum plus 1 s, so the clamped lengths are what add
    // up, not the real 5 s.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), Time::kDefaultMaximumDeltaTime + 1.0, 1e-6);
}

TEST_F(TimeTest, RefusesInvalidSettingsAndKeepsTheOldValue) {
    Time::SetTimeScale(1.5f);
    Time::SetFixedDeltaTime(0.01f);
    // NaN needs its own handling because each ordered comparison with it is false, so a check such
    // as "less than zero" would let it through.
    for (const float bad :
         {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Created per value, so each one must yield three errors, one for each setter.
        LogCapture log;
        Time::SetTimeScale(bad);
        Time::SetFixedDeltaTime(bad);
        Time::SetMaximumDeltaTime(bad);
        EXPECT_EQ(log.Count(LogLevel::Error), 3u) << bad;
    }
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(Time::maximumDeltaTime(), Time::kDefaultMaximumDeltaTime);
}

// The frame still counts, but its length is taken as 0: the clock stays at 0.25 and does not run
// backwards.
TEST_F(TimeTest, NegativeFrameTimeCountsAsAnEmptyFrame) {
    LogCapture log;
    Time::BeginFrame(0.25);
    Time::BeginFrame(-1.0);
    EXPECT_TRUE(log.Contains("Time.BeginFrame", LogLevel::Error));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 2);
}

// Real time is read from the source at the moment of the call, so beginning a frame of 0.3 s
// leaves it at 12.5.
TEST_F(TimeTest, RealtimeComesFromTheInjectedSourceNotTheFrames) {
    Time::SetRealtimeSource([] { return 12.5; });
    Time::BeginFrame(0.3);
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), 12.5);
    EXPECT_EQ(Time::realtimeSinceStartup(), 12.5f);

    // An empty function brings back the built-in clock. Its value is unknown, so only its sign and
    // the fact that it does not go backwards are checked.
    Time::SetRealtimeSource({});
    const double first = Time::realtimeSinceStartupAsDouble();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), first);
}

TEST_F(TimeTest, ResetRestoresTheStartState) {
    Time::SetTimeScale(3.0f);
    Time::SetTargetFrameRate(30);
    // Negative on purpose: if this source survived Reset, the last check of the test would read -7
    // and fail.
    Time::SetRealtimeSource([] { return -7.0; });
    Time::BeginFrame(0.1);
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeAsDouble(), 0.0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Here -1 is the value before a target rate has been set.
    EXPECT_EQ(Time::targetFrameRate(), -1);
    EXPECT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), 0.0);
}

// Events are queued and applied by BeginFrame. "Down" and "up" each last for the one frame in
// which the change is applied, while "held" lasts from the press to the release.
TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    Input::PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "events wait for the next frame";

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());

    Input::PressKey(KeyCode::Space);  // already held: no second press
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown());

    Input::ReleaseKey(KeyCode::Space);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());

    // With no new event queued, this frame does no more than end the "up" state.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

// Applying a press and release of one key in the same frame would hide the press from code that
// polls GetKey. The release therefore moves to the next frame, and the events behind it wait too,
// which keeps their order: A down, then A up together with B down.
TEST_F(InputTest, PressAndReleaseBetweenFramesSpreadOverTwoFramesInOrder) {
    Input::PressKey(KeyCode::A);
    Input::ReleaseKey(KeyCode::A);
    Input::PressKey(KeyCode::B);

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B)) << "a later event may not overtake the deferred release";

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::B));
}

// One pointer event feeds three views at once: touch 0, mouse button 0 and the Mouse0 key.
TEST_F(InputTest, PrimaryPointerIsTheLeftButtonAndTouchZero) {
    Input::PressPointer({10.0f, 20.0f});
    Input::BeginFrame();
    // Asserted because GetTouch throws when there is no touch at that index.
    ASSERT_EQ(Input::touchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(10.0f, 20.0f));
    // A touch that has just begun reports no movement, even though the pointer was elsewhere
    // before.
    EXPECT_EQ(touch.deltaPosition, Vector2::zero());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10.0f, 20.0f, 0.0f));

    Input::BeginFrame();
    // Began lasts one frame; with no movement queued, the held touch becomes Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Two moves in one frame merge into the last position. The delta is measured from the previous
    // frame: (15, 25) - (10, 20) = (5, 5).
    Input::MovePointer({12.0f, 20.0f});
    Input::MovePointer({15.0f, 25.0f});
    Input::BeginFrame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.deltaPosition, Vector2(5.0f, 5.0f));

    Input::ReleasePointer();
    Input::BeginFrame();
    // The touch stays listed for one more frame so that code can see it end.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), ArgumentOutOfRangeException);
    // The mouse position outlasts the touch and keeps the last place the pointer was.
    EXPECT_EQ(Input::mousePosition(), Vector3(15.0f, 25.0f, 0.0f));
}

// Three queued events take three frames: begin, end, begin again. In the second frame the touch
// must still be at (1, 2); the position of the waiting second press may not show early.
TEST_F(InputTest, TapBetweenFramesBeginsAtItsPositionAndEndsNextFrame) {
    Input::PressPointer({1.0f, 2.0f});
    Input::ReleasePointer();
    Input::PressPointer({30.0f, 40.0f});

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1.0f, 2.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1.0f, 2.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30.0f, 40.0f));
}

// Only the left button doubles as a touch; the others are visible as keys and mouse buttons.
TEST_F(InputTest, OtherMouseButtonsAreKeysWithoutATouch) {
    Input::PressKey(KeyCode::Mouse1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture log;
    // Button numbers outside the known range read as not pressed and log an error, rather than
    // throwing as GetTouch does.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Reset comes while one key is held and two events are still queued. The BeginFrame after it would
// apply those events if the queue had been kept.
TEST_F(InputTest, ResetForgetsHeldKeysAndQueuedEvents) {
    Input::PressKey(KeyCode::Return);
    Input::BeginFrame();
    Input::ReleaseKey(KeyCode::Return);
    Input::PressPointer({5.0f, 5.0f});
    Input::Reset();
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
}

// Nothing is handed to the system: addresses are kept in call order for the host or a test to
// read. An empty one is logged as an error and not recorded.
TEST_F(ApplicationTest, OpenUrlIsRecordedAndLoggedNeverOpened) {
    LogCapture log;
    Application::OpenURL("https://example.com/privacy");
    Application::OpenURL("market://details?id=com.example.creamline");
    Application::OpenURL("");
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"https://example.com/privacy",
                                        "market://details?id=com.example.creamline"}));
    EXPECT_TRUE(log.Contains("https://example.com/privacy", LogLevel::Info));
    EXPECT_TRUE(log.Contains("empty", LogLevel::Error));

    Application::Reset();
    EXPECT_TRUE(Application::openedURLs().empty());
}

// The first checks fix the defaults, a mobile platform among them. Setting the platform then
// changes both the editor and the mobile answer, since these follow from it.
TEST_F(ApplicationTest, HostSetsPathsAndPlatform) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);

    Application::SetPersistentDataPath("/home/player/.local/share/creamline");
    Application::SetDataPath("/opt/creamline/assets");
    Application::SetStreamingAssetsPath("/opt/creamline/assets/StreamingAssets");
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/creamline");
    EXPECT_EQ(Application::dataPath(), "/opt/creamline/assets");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/creamline/assets/StreamingAssets");
    EXPECT_TRUE(Application::isEditor());
    EXPECT_FALSE(Application::isMobilePlatform());

    // The frame rate has one home: setting it here changes what Time reports.
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

// Focus starts as true, so of the four calls below only the second and the fourth are changes and
// reach the handler.
TEST_F(ApplicationTest, FocusChangesAndQuittingAreRaisedOnce) {
    std::vector<bool> focus;
    int quits = 0;
    Application::focusChanged().Add([&focus](bool focused) { focus.push_back(focused); });
    Application::quitting().Add([&quits] { ++quits; });

    Application::SetFocused(true);
    Application::SetFocused(false);
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // Records the request and the exit code and returns; the program is not stopped here.
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    EXPECT_EQ(quits, 0) << "the host raises quitting when it stops";
    Application::RaiseQuitting();
    // The second call is ignored, so handlers that save or clean up do not run twice.
    Application::RaiseQuitting();
    EXPECT_EQ(quits, 1);

    // Also drops the subscribers, whose captures refer to local variables of this test.
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::quitting().Count(), 0);
}

// Level 2 is accepted and 3 is not, so there are three levels at the start. Out-of-range levels
// and an empty list of names are refused and leave level 0 in place.
TEST_F(ApplicationTest, QualityLevelStaysWithinTheNamedLevels) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    LogCapture log;
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    QualitySettings::SetNames({});
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    // With the level at 2, shortening the list to two names pulls it down to 1, the last valid
    // index, so that it never points past the names.
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetNames({"Fast", "Fancy"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fast", "Fancy"}));
}

// Without a set area, the safe area follows the resolution. Once the host sets one, that is
// returned instead.
TEST_F(ApplicationTest, SafeAreaIsTheWholeScreenUntilTheHostSetsOne) {
    EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 0.0f, 720.0f, 1280.0f));
    Screen::SetSafeArea(Rect(0.0f, 40.0f, 720.0f, 1200.0f));
    EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 40.0f, 720.0f, 1200.0f));

    LogCapture log;
    // A zero width refuses the whole call, so the earlier 720 remains.
    Screen::SetResolution(0, 1280);
    EXPECT_TRUE(log.Contains("Screen.SetResolution", LogLevel::Error));
    EXPECT_EQ(Screen::width(), 720);
}

}  // namespace
}  // namespace Engine
