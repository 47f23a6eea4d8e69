/*
 * Checks build metadata, store settings, the debug panel switch, debug option pages, the debug
 * console and the collider scaler against the running engine classes. Much of what is tested is
 * process-wide static state: the resource root, the cached metadata table, the log sink, the input
 * pointer and the console's page list. The fixtures that create components or load assets register
 * the framework types and then the build types first. Time and input are driven by hand: a test
 * moves its own clock, sets the pointer, begins the input and time frames and runs one scene
 * frame. Expected values are then read back from the components or static accessors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugOptionContainer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/FrameworkRegistration.h"
#include "framework/build/Box2dColliderScaler.h"
#include "framework/build/BuildInfo.h"
#include "framework/build/BuildRegistration.h"
#include "framework/build/CustomGUI.h"
#include "framework/build/TargetSettings.h"
#include "framework/debug/CustomDebug.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Engine;
using namespace Modules::General;
namespace fs = std::filesystem;
using Modules::Tessel::AndroidTarget;

namespace {

// The tests switch between three resource roots below this folder. "release" has usable metadata
// and a settings asset, "assets" has no usable metadata, and in "broken" the metadata is not a
// JSON object.
const fs::path kData = fs::path(CREAMLINE_TEST_DATA) / "links";

class BuildInfoTest : public FrameworkFixture {
protected:
    // Both registrations are needed before a test looks up a settings asset or adds a component
    // from the build module.
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Modules::RegisterBuildTypes();
    }

    // The resource root is static, so it would outlive the test and the next one would read this
    // test's folder. Clearing it makes each test choose its own root.
    void TearDown() override {
        FrameworkFixture::TearDown();
        Resources::SetRoot({});
    }
};

// --- BuildInfo ---

TEST_F(BuildInfoTest, ThisBuildIsNoDebugUaOrChinaBuild) {
    // The flags are checked while compiling, so they must stay constant expressions. Turning one
    // of them on stops this file from building instead of failing a test at run time.
    static_assert(!BuildInfo::IsDebugBuild() && !BuildInfo::IsUaBuild() && !BuildInfo::IsChinaBuild());
    EXPECT_EQ(BuildInfo::BuildNumberKey, "BuildNumber");
    EXPECT_EQ(BuildInfo::BranchKey, "GitBranch");
    EXPECT_EQ(BuildInfo::GitCommitHashKey, "GitCommitHash");
    EXPECT_EQ(BuildInfo::BuildInfoFileResourcePath, "jenkins_build_info");
}

TEST_F(BuildInfoTest, ReadsTheBuildMetadataFromItsTextResource) {
    Resources::SetRoot(kData / "release");
    std::vector<std::string> errors;
    // Collects the text of errors and drops other levels. The lambda refers to a local vector, so
    // it is valid just while this test body runs.
    CustomDebug::SetSink([&errors](LogLevel level, std::string_view message, const Object*) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BranchKey), "release/2.4");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "1375");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey), "0c9f2e1");
    EXPECT_EQ(BuildInfo::GetInfoByKey("Pipeline"), "88");
    // The key exists in the resource, but its value is not a text. The lookup answers with an
    // empty string, exactly as for an unknown key, and the log is what tells the two apart.
    EXPECT_EQ(BuildInfo::GetInfoByKey("Flags"), "");
    // Keys are case-sensitive: "GitBranch" was found above, "gitbranch" is not.
    EXPECT_EQ(BuildInfo::GetInfoByKey("gitbranch"), "");
    // The four entries are the branch, the build number, the commit hash and "Pipeline". "Flags"
    // is left out of the table rather than stored as an empty text.
    EXPECT_EQ(BuildInfo::BuildInfoDictionary().size(), 4u);
    // Comparing the whole list proves that there was exactly one error. Repeated lookups do not
    // report "Flags" again, and an unknown key such as "gitbranch" is not an error.
    EXPECT_EQ(errors, std::vector<std::string>{
                          "BuildInfo: the value of 'Flags' in jenkins_build_info is not a text"});
}

TEST_F(BuildInfoTest, KeepsTheTableForTheRestOfTheProcess) {
    Resources::SetRoot(kData / "release");
    EXPECT_EQ(BuildInfo::GetInfoByKey("GitBranch"), "release/2.4");
    // This root has no branch entry of its own, so getting "release/2.4" again shows that the
    // table is not read anew when the root changes.
    Resources::SetRoot(kData / "assets");
    EXPECT_EQ(BuildInfo::GetInfoByKey("GitBranch"), "release/2.4");
}

TEST_F(BuildInfoTest, AMissingOrMalformedResourceGivesAnEmptyTable) {
    Resources::SetRoot(kData / "assets");
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());
    EXPECT_EQ(BuildInfo::GetInfoByKey("GitBranch"), "");

    // The empty table from the missing resource is cached like a filled one. Without this reset
    // the next root would never be read and no error would be logged.
    BuildInfo::Reset();
    Resources::SetRoot(kData / "broken");
    bool logged = false;
    CustomDebug::SetSink([&logged](LogLevel level, std::string_view message, const Object*) {
        // Each message overwrites the flag, so it ends up true just when this error is the last
        // thing logged.
        logged = level == LogLevel::Error && message == "BuildInfo: jenkins_build_info is not a JSON object";
    });
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());
    EXPECT_TRUE(logged);
}

// --- TargetSettings ---

TEST_F(BuildInfoTest, ChoosesTheStoreRecordByTheBuildTarget) {
    // Each record carries a different marker, so a wrong choice shows up by name in the failed
    // comparison.
    TargetSettings settings;
    settings.iosSettings.applicationIdentifier = "ios";
    settings.androidSettings.applicationIdentifier = "android";
    settings.amazonSettings.applicationIdentifier = "amazon";
    settings.huaweiSettings.applicationIdentifier = "huawei";
    // Without an explicit target this build falls back to the same record as Google Play.
    EXPECT_EQ(settings.Settings().applicationIdentifier, "android");
    EXPECT_EQ(settings.SettingsFor(AndroidTarget::GooglePlay).applicationIdentifier, "android");
    EXPECT_EQ(settings.SettingsFor(AndroidTarget::Amazon).applicationIdentifier, "amazon");
    EXPECT_EQ(settings.SettingsFor(AndroidTarget::Huawei).applicationIdentifier, "huawei");
    // Targets that have no record of their own throw instead of falling back to the Android
    // record.
    for (const AndroidTarget target : {AndroidTarget::None, AndroidTarget::Samsung}) {
        EXPECT_THROW((void)settings.SettingsFor(target), NotImplementedException);
    }
}

TEST_F(BuildInfoTest, TheApplicationFactsComeFromTheSettingsAsset) {
    Resources::SetRoot(kData / "release");
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.example.creamline");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Creamline");
    EXPECT_EQ(TargetSettings::ApplicationCompany(), "Example");
    EXPECT_EQ(TargetSettings::EngineProjectId(), "b1e0c7d2");
    EXPECT_EQ(TargetSettings::VersionName(), "2.4.0");
    // The identifier above lacks the ".ios" ending, so the static accessors took it from another
    // record even though the same asset also fills the iOS one.
    EXPECT_EQ(TargetSettings::Instance()->iosSettings.applicationIdentifier, "com.example.creamline.ios");
}

// --- CustomGUI ---

// The panel switch with its frame logic running: it is neither the singleton nor destroyed on creation.
class PanelProbe final : public CustomGUI {
public:
    bool IsSingletonObject() const override { return false; }

protected:
    void OnCreated() override {}
};

// Runs the panel on a simulated clock, so that the spacing of taps is exact and does not depend on
// how fast the test machine is.
class CustomGUITest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Modules::RegisterBuildTypes();
        // The panel's idea of real time is the `now` member, which moves just when Frame() adds to
        // it.
        Time::SetRealtimeSource([this] { return now; });
        // Counts how often the debug GUI event is raised, which is how the tests see whether the
        // panel is being shown.
        token = CustomGUI::OnDebugGUI.Add([this] { ++drawn; });
    }

    // One frame `seconds` after the previous one, with the finger pressed at `press` when given.
    void Frame(double seconds, std::optional<Vector2> press = std::nullopt) {
        // The clock moves before the scene runs, so a click handled in this frame is stamped with
        // the new time.
        now += seconds;
        // The pointer changes before Input::BeginFrame, which makes the press visible in this very
        // frame. A frame without a press lets go of a pointer that is still down, so no test has
        // to release it by hand.
        if (press) {
            Input::PressPointer(*press);
        } else if (Input::GetMouseButton(0)) {
            Input::ReleasePointer();
        }
        Input::BeginFrame();
        Time::BeginFrame(seconds);
        SceneRuntime::RunFrame();
    }

    // A tap in the top-left corner, the default click rectangle of a 1080 x 1920 screen.
    void Tap(double seconds) {
        // Screen y grows upwards, so 1850 of 1920 is near the top edge.
        Frame(seconds, Vector2(50.0f, 1850.0f));
        // The release needs a frame of its own, or the next press would be a held pointer and not
        // a new click. It also adds 0.01 s, so presses made with Tap(0.3) are 0.31 s apart.
        Frame(0.01);
    }

    double now = 100.0;
    int drawn = 0;
    EventToken token;
};

TEST_F(CustomGUITest, TheSingletonEndsAsSoonAsItIsCreated) {
    const Ref<CustomGUI> panel = CustomGUI::Instance();
    ASSERT_TRUE(panel);
    // Destruction is deferred. Right after creation the object can still be reached but is already
    // disabled, and the next frame removes it.
    EXPECT_FALSE(panel->enabled());
    Frame(0.1);
    EXPECT_FALSE(panel);
    // Asking again does not create a replacement for the destroyed singleton.
    EXPECT_FALSE(CustomGUI::Instance());
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, FiveQuickTapsInTheCornerFlipThePanelAndTheNextFlipNeedsFiveNewOnes) {
    GameObject::Create("Panel")->AddComponent<PanelProbe>();
    Frame(0.1);
    // Four presses span 3 x 0.31 = 0.93 s. They are quick enough, but one short of the five that
    // are needed.
    for (int tap = 0; tap < 4; ++tap) {
        Tap(0.3);
    }
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    EXPECT_EQ(drawn, 0);
    // The fifth press comes 4 x 0.31 = 1.24 s after the first, which is still inside the time
    // window.
    Tap(0.3);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
    EXPECT_EQ(drawn, 2) << "drawn in the frame of the flip and the next one";

    // This press and the four before it also lie within 1.24 s. If those older taps still counted,
    // the panel would flip back here.
    Tap(0.3);
    EXPECT_TRUE(CustomGUI::needShowDebugGui) << "the old taps were pushed out of the window";
    // Together with the tap above these make five new ones, so the last of them hides the panel.
    for (int tap = 0; tap < 4; ++tap) {
        Tap(0.3);
    }
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    // The count is taken after the panel was hidden, so one more frame must leave it as it is.
    const int drawnWhileShown = drawn;
    Frame(0.1);
    EXPECT_EQ(drawn, drawnWhileShown);
}

TEST_F(CustomGUITest, SlowTapsAndTapsOutsideTheCornerDoNotFlipThePanel) {
    GameObject::Create("Panel")->AddComponent<PanelProbe>();
    Frame(0.1);
    for (int tap = 0; tap < 5; ++tap) {
        Tap(0.5);  // five taps across 2.04 s: the first has left the window
    }
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    for (int tap = 0; tap < 10; ++tap) {
        // The centre of the screen. These presses are 0.11 s apart and ten in number, so neither
        // speed nor count can be what prevents the flip, just the position.
        Frame(0.1, Vector2(540.0f, 960.0f));
        Frame(0.01);
    }
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, ClickSlotsAdvanceByTheClickCountRule) {
    const Ref<PanelProbe> panel = GameObject::Create("Panel")->AddComponent<PanelProbe>();
    struct Case {
        int32_t clicksCount;
        int32_t from;
        int32_t to;
    };
    // The expected slots fit the remainder of (from + 1) by the click count: 5 % 5 = 0, 2 % 5 = 2
    // and 4 % -1 = 0. A count of zero cannot be divided by, so there the slot just moves on from 7
    // to 8.
    for (const Case c : {Case{5, 4, 0}, Case{5, 1, 2}, Case{0, 7, 8}, Case{-1, 3, 0}}) {
        panel->clicksCount = c.clicksCount;
        panel->clickTimesIndex = c.from;
        Input::PressPointer(Vector2(10.0f, 1900.0f));
        Input::BeginFrame();
        // Called directly, without running a scene frame, so that the panel's own update cannot
        // advance the slot a second time.
        panel->CheckClicksCount();
        // Without the release the pointer would stay down and the next case would not begin with a
        // fresh click.
        Input::ReleasePointer();
        Input::BeginFrame();
        EXPECT_EQ(panel->clickTimesIndex, c.to) << c.clicksCount << " from " << c.from;
    }
}

// --- Debug options ---

TEST(DebugOptions, ListsOptionsByCategoryThenOrderThenAsAdded) {
    // The options are added out of order on purpose: "Save" comes first but has order 2, while
    // "Clear" and "Sound" share order 1 and so must keep the order in which they were added.
    DebugOptionContainer page("Prefs");
    page.AddButton("Save", [] {}, {"Storage", 2});
    page.AddButton("Clear", [] {}, {"Storage", 1});
    page.AddText(
        "Name", [] { return std::string("cream"); }, [](std::string) {}, {"Account", 5});
    page.AddToggle(
        "Sound", [] { return true; }, [](bool) {}, {"Storage", 1});
    // Given no category, the option lands in "Default", which sorts by name among the others.
    page.AddNumber(
        "Level", [] { return 3.0; }, [](double) {});

    std::vector<std::string> names;
    for (const auto& option : page.Options()) {
        names.push_back(option->category() + "/" + option->name() + "=" + option->ValueText());
    }
    // The value texts show the formatting as well: 3.0 becomes "3", true becomes "True", and a
    // button has no value and gives an empty text.
    EXPECT_EQ(names, (std::vector<std::string>{"Account/Name=cream", "Default/Level=3",
                                               "Storage/Clear=", "Storage/Sound=True", "Storage/Save="}));
    EXPECT_EQ(page.Categories(), (std::vector<std::string>{"Account", "Default", "Storage"}));
}

TEST(DebugOptions, OperatesOptionsByNameAndKind) {
    DebugOptionContainer page("Cheats");
    // These locals are the real storage. The options reach them through getters and setters, so a
    // change made through the page can be checked on both sides.
    int pressed = 0;
    bool ads = false;
    double speed = 1.0;
    std::string level = "1";
    page.AddButton("Restart", [&pressed] { ++pressed; });
    page.AddToggle(
        "EnableAds", [&ads] { return ads; }, [&ads](bool value) { ads = value; });
    page.AddNumber(
        "TimeScale", [&speed] { return speed; }, [&speed](double value) { speed = value; }, {}, 0.0, 4.0);
    page.AddText(
        "Level", [&level] { return level; }, [&level](std::string value) { level = std::move(value); });

    EXPECT_TRUE(page.Press("Restart"));
    EXPECT_TRUE(page.SetBool("EnableAds", true));
    EXPECT_TRUE(page.SetNumber("TimeScale", 10.0));
    EXPECT_TRUE(page.SetText("Level", "12"));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(page.Find("EnableAds")->GetBool());
    EXPECT_EQ(page.Find("TimeScale")->GetNumber(), 4.0) << "clamped into the field's range";
    EXPECT_EQ(page.Find("Level")->GetText(), "12");
    // Reading an option as the wrong kind throws, unlike the page's own methods below, which log
    // an error and return false.
    EXPECT_THROW((void)page.Find("Level")->GetNumber(), InvalidOperationException);

    LogCapture log;
    // The name exists, but it belongs to a toggle. The page treats a wrong kind like a missing
    // name.
    EXPECT_FALSE(page.Press("EnableAds"));
    EXPECT_FALSE(page.SetBool("Missing", true));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("the debug page 'Cheats' has no button named 'EnableAds'", LogLevel::Error));
    EXPECT_EQ(pressed, 1);
}

TEST(DebugOptions, RefusesNamelessDuplicateOrEmptyOptions) {
    DebugOptionContainer page("Common");
    page.AddButton("Restart", [] {});
    EXPECT_THROW(page.AddButton("Restart", [] {}), ArgumentException);
    EXPECT_THROW(page.AddButton("", [] {}), ArgumentException);
    // A default-constructed action is empty. It is refused when added, so that pressing the button
    // later cannot call nothing.
    EXPECT_THROW(page.AddButton("Reload", Action<>()), ArgumentNullException);
    EXPECT_THROW(page.AddToggle("Sound", nullptr, [](bool) {}), ArgumentNullException);
    // The lower bound 2.0 is above the upper bound 1.0, so no value could be clamped into the
    // range.
    EXPECT_THROW(page.AddNumber(
                     "Speed", [] { return 1.0; }, [](double) {}, {}, 2.0, 1.0),
                 ArgumentOutOfRangeException);
    // A refused option leaves nothing behind: the first "Restart" is still the single entry.
    EXPECT_EQ(page.Options().size(), 1u);
}

TEST(DebugOptions, AnActionMayRemoveItsOwnOption) {
    DebugOptionContainer page("Once");
    int pressed = 0;
    // The action goes on using its captures after removing the option that owns it. Press() must
    // therefore keep the action alive until it returns, or the increment would read destroyed
    // captures.
    page.AddButton("Reserve", [&page, &pressed] {
        page.Remove("Reserve");
        ++pressed;
    });
    EXPECT_TRUE(page.Press("Reserve"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(page.Find("Reserve"), nullptr);
}

// Adds nothing to the base fixture and just gives the console tests a suite name of their own.
class DebugConsolePages : public FrameworkFixture {};

TEST_F(DebugConsolePages, TheConsoleHoldsPagesInTheOrderAdded) {
    EXPECT_FALSE(DebugConsole::isInitialized());
    DebugConsole::Init();
    EXPECT_TRUE(DebugConsole::isInitialized());

    auto prefs = std::make_shared<DebugOptionContainer>("Prefs");
    auto gameplay = std::make_shared<DebugOptionContainer>("Gameplay");
    DebugConsole::AddOptionContainer(prefs);
    DebugConsole::AddOptionContainer(gameplay);
    // Adding a page a second time neither duplicates nor moves it, and a null page is ignored.
    DebugConsole::AddOptionContainer(prefs);
    DebugConsole::AddOptionContainer(nullptr);
    EXPECT_EQ(DebugConsole::Containers(),
              (std::vector<std::shared_ptr<DebugOptionContainer>>{prefs, gameplay}));
    EXPECT_EQ(DebugConsole::FindContainer("Gameplay"), gameplay);

    EXPECT_TRUE(DebugConsole::RemoveOptionContainer(prefs));
    // The result tells whether the page was there, so removing it again is harmless and gives
    // false.
    EXPECT_FALSE(DebugConsole::RemoveOptionContainer(prefs));
    EXPECT_EQ(DebugConsole::FindContainer("Prefs"), nullptr);
    // "Gameplay" is still held at this point, so the empty list below is the work of the reset.
    DebugConsole::Reset();
    EXPECT_TRUE(DebugConsole::Containers().empty());
}

}  // namespace

// --- Box2dColliderScaler ---

class Box2dColliderScalerTest : public FrameworkFixture {
protected:
    // The scaler and its registry entry come from the build module, the other component types from
    // the registrations before it.
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Modules::RegisterBuildTypes();
    }
};

TEST_F(Box2dColliderScalerTest, ResetFillsItsOwnComponentsAndFollowsTheRectangle) {
    auto object = GameObject::Create("Button");
    auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 100});
    rect->SetPivot({0, 0});
    auto collider = object->AddComponent<BoxCollider2D>();
    auto scaler = object->AddComponent<Box2dColliderScaler>();
    // Looks for the rectangle and the collider on the scaler's own object, stores them as
    // references and applies the size at once, before any frame has run.
    scaler->Reset();
    EXPECT_EQ(scaler->rootTransform.Get(), rect.Get());
    EXPECT_EQ(collider->size(), Vector2(200, 100));
    // The pivot is the lower left corner, so the collider's centre lies half a size away from it:
    // 200 / 2 = 100 and 100 / 2 = 50.
    EXPECT_EQ(collider->offset(), Vector2(100, 50));

    // Changing the rectangle does not touch the collider by itself; the scaler picks it up in the
    // next frame. The new offset is again half the size, 25 and 20.
    rect->SetSizeDelta({50, 40});
    Time::BeginFrame(1.0 / 60.0);
    SceneRuntime::RunFrame();
    EXPECT_EQ(collider->size(), Vector2(50, 40));
    EXPECT_EQ(collider->offset(), Vector2(25, 20));
}

TEST_F(Box2dColliderScalerTest, WithoutBothReferencesNothingChanges) {
    // This object has no RectTransform, so Reset() can find just the collider and must leave its
    // size of 3 x 3 alone.
    auto object = GameObject::Create("Plain");
    auto collider = object->AddComponent<BoxCollider2D>();
    collider->SetSize({3, 3});
    auto scaler = object->AddComponent<Box2dColliderScaler>();
    scaler->Reset();
    EXPECT_EQ(collider->size(), Vector2(3, 3));
    EXPECT_NE(TypeRegistry::FindByFullName("Modules.General.Box2dColliderScaler"), nullptr);
}
