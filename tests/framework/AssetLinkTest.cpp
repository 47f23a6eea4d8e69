/*
 * Exercises asset links end to end: a guid is looked up in a parsed map, the project path found
 * there decides between resource and streaming asset, and the link then loads, clones, downloads
 * or unloads it. The later tests cover the path helpers and the frame-driven routines on their
 * own. Much of the state is process-wide (resource root, streaming path, guid map, transport,
 * timeout, log sink), so the fixture and two scoped helpers install and undo it around the tests.
 * Work that spans frames moves on when a test runs a frame itself, which keeps the asynchronous
 * cases repeatable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/FrameworkRegistration.h"
#include "framework/assets/AssetLink.h"
#include "framework/assets/AssetRegistration.h"
#include "framework/assets/AsyncOperationExtension.h"
#include "framework/assets/GUIDMapper.h"
#include "framework/assets/PathUtils.h"
#include "framework/assets/StreamingDownload.h"
#include "framework/debug/CustomDebug.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Engine;
using namespace Modules::General;
namespace fs = std::filesystem;

namespace LinkTest {

// A settings asset that keeps its sound links inline, as the sound module does.
class SoundTable : public ScriptableObject {
public:
    // Held by pointer, so a field can be null, which is a different state from a link whose guid
    // is empty.
    std::shared_ptr<AssetLink> main;
    std::shared_ptr<AssetLink> extra;
    std::vector<std::shared_ptr<AssetLink>> links;
};

}  // namespace LinkTest

namespace {

// Each folder below this one that is passed to UseRoot acts as a complete assets root with its own
// guid map: "assets" is the regular one, the others hold the failure cases.
const fs::path kData = fs::path(CREAMLINE_TEST_DATA) / "links";

constexpr const char* kClick = "4f9c3a1be0d24c7e9a51f0b6d3e2c187";
constexpr const char* kNestedResource = "9b2e7d4c1a3f4e5d8c6b0a1f2e3d4c5b";
constexpr const char* kTemplate = "1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f";
constexpr const char* kTheme = "7a8b9c0d1e2f3a4b5c6d7e8f9a0b1c2d";
// Has an entry in the map but no file behind its path, so the lookup succeeds and the download
// fails.
constexpr const char* kMissingStream = "5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b";
constexpr const char* kAbsentResource = "3d4e5f6a7b8c9d0e1f2a3b4c5d6e7f8a";

// Every message the framework's log facade would have written.
class FacadeLines {
public:
    // The sink captures this object's address, so the object must stay where it is for as long as
    // the sink is installed.
    FacadeLines() {
        CustomDebug::SetSink([this](LogLevel level, std::string_view message, const Object*) {
            // The message arrives as a view, so it is copied into a string to stay readable after
            // the call.
            lines.push_back({level, std::string(message)});
        });
    }
    // Installs no sink rather than the one it found, so keep one FacadeLines alive at a time.
    ~FacadeLines() { CustomDebug::SetSink(nullptr); }

    // Matches a substring, and only at the given level: the same text logged as a warning does not
    // satisfy a check for an error.
    bool Contains(std::string_view text, LogLevel level) const {
        for (const auto& line : lines) {
            if (line.level == level && line.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<LogCapture::Line> lines;
};

// A transport whose answers the test gives, or never gives.
struct ScriptedTransport {
    // Every request gets the task of the same completion source, so one SetResult answers them
    // all, and a request stays open until then.
    ScriptedTransport() {
        previous = StreamingDownload::SetTransport([this](const std::string& url) {
            urls.push_back(url);
            return pending.Task();
        });
    }
    // The destructor body runs before the members are destroyed, so the lambda is uninstalled
    // while the members it uses still exist.
    ~ScriptedTransport() { StreamingDownload::SetTransport(previous); }

    TaskCompletionSource<std::vector<uint8_t>> pending;
    std::vector<std::string> urls;
    StreamingDownload::Transport previous;
};

// Gives each test registered types and the regular assets root. A test may switch root, streaming
// path or timeout in its body, because SetUp chooses the root again and TearDown restores the
// timeout.
class AssetLinkTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Modules::RegisterAssetTypes();
        // Resources can then create the table and fill it by field name;
        // LinksInASettingsAssetAreReadInline depends on these names.
        TypeRegistry::Register<LinkTest::SoundTable>("LinkTest", "SoundTable")
            .Base<ScriptableObject>()
            .Constructor<>()
            .Field("main", &LinkTest::SoundTable::main)
            .Field("extra", &LinkTest::SoundTable::extra)
            .Field("links", &LinkTest::SoundTable::links);
        UseRoot(kData / "assets");
    }

    void TearDown() override {
        FrameworkFixture::TearDown();
        // Some tests set the timeout to zero. Left in place, it would make downloads in later
        // tests give up at once.
        StreamingDownload::SetTimeout(StreamingDownload::kDefaultTimeout);
        Resources::SetRoot({});
    }

    // The assets root, with the device's streaming-assets folder where the host puts it.
    static void UseRoot(const fs::path& root) {
        // The root goes first because the streaming folder on the next line is found from it. The
        // reset goes with them because the map is parsed once and kept, so lookups would otherwise
        // still answer from the previous root.
        Resources::SetRoot(root);
        Application::SetStreamingAssetsPath(StreamingAssets::path().string());
        GUIDMapper::Reset();
    }

    // Sets only the guid. The link looks its path up when first asked, unlike the links below that
    // are built straight from a project path.
    static std::shared_ptr<AssetLink> LinkTo(const char* guid) {
        auto link = std::make_shared<AssetLink>();
        link->assetGUID = guid;
        return link;
    }

    // Advances the clock by a sixtieth of a second before the scene runs, so whatever runs in the
    // frame sees the new time.
    static void Frame() {
        Time::BeginFrame(1.0 / 60.0);
        SceneRuntime::RunFrame();
    }

    // Worked out on each call, so it follows the current root. It does not follow a path that a
    // test gives to Application directly.
    static std::string StreamingFolder() { return StreamingAssets::path().string(); }
};

// --- GUIDMapper ---

TEST_F(AssetLinkTest, MapsGuidsToProjectPathsOnceAndLogsTheParse) {
    // Installed before the first lookup, since that lookup triggers the parse whose messages are
    // checked below.
    FacadeLines facade;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "Assets/Sounds/Resources/Sfx/Click.asset");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kTheme), "Assets/StreamingAssets/Music/Theme.txt");
    EXPECT_TRUE(GUIDMapper::isParse());
    EXPECT_EQ(GUIDMapper::guidMap().size(), 8u);
    EXPECT_TRUE(facade.Contains("GUIDMapper.Parse by : ", LogLevel::Info));
    EXPECT_TRUE(facade.Contains(" milliseconds for 8", LogLevel::Info));
}

TEST_F(AssetLinkTest, LooksGuidsUpExactlyAndCaseSensitively) {
    // Parsing first keeps the parse messages out of the capture, which then holds what the lookups
    // log.
    GUIDMapper::Parse();
    FacadeLines facade;
    // Upper case, a leading space, hyphens and the empty text all miss: a guid is compared as it
    // stands, with no trimming, case folding or reformatting.
    for (const std::string& guid :
         std::vector<std::string>{"4F9C3A1BE0D24C7E9A51F0B6D3E2C187", " 4f9c3a1be0d24c7e9a51f0b6d3e2c187", "",
                                  "4f9c3a1b-e0d2-4c7e-9a51-f0b6d3e2c187", "not-a-guid"}) {
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath(guid), "") << guid;
        EXPECT_TRUE(facade.Contains("GUIDMapper.Log can't find path for Guid : " + guid, LogLevel::Info));
    }
}

TEST_F(AssetLinkTest, RefusesEntriesWhosePathsCouldLeaveTheirFolders) {
    UseRoot(kData / "escaping");
    LogCapture log;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "Assets/Sounds/Resources/Sfx/Click.asset");
    // One entry survives. The six errors are the five paths listed below plus the one value that
    // is not text, so a bad entry is dropped by itself and does not spoil the rest of the file.
    EXPECT_EQ(GUIDMapper::guidMap().size(), 1u);
    // "..", an absolute path, an empty segment, backslashes, "." and a value that is no text.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
    for (const char* refused :
         {"Assets/StreamingAssets/../secret.txt", "/Assets/StreamingAssets/Music/Theme.txt",
          "Assets/StreamingAssets//secret.txt", "Assets\\StreamingAssets\\Music\\Theme.txt",
          "Assets/Resources/./Sfx/Click.asset"}) {
        EXPECT_TRUE(log.Contains(std::string("refused the path '") + refused, LogLevel::Error)) << refused;
    }
    EXPECT_TRUE(log.Contains(
        "ff66778899001122334455aabb66cc77' in " + StreamingFolder() + "/guids: its path is not a text",
        LogLevel::Error));
    // With a single entry left in the map, these guids resolve to no path, so their links are
    // neither streaming assets nor able to start a download.
    for (const char* guid : {"aa11bb22cc33dd44ee55ff6677889900", "cc33dd44ee55ff667788990011223344"}) {
        const auto link = LinkTo(guid);
        EXPECT_FALSE(link->IsStreamingAsset());
        EXPECT_EQ(link->GetWWW(), nullptr);
    }
}

TEST_F(AssetLinkTest, AMissingFileIsLoggedOnceAndLeavesEveryLookupEmpty) {
    UseRoot(kData / "release");
    FacadeLines facade;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kTheme), "");
    EXPECT_TRUE(GUIDMapper::isParse());
    // Two lookups but one error: a failed parse still counts as parsed, so the second lookup does
    // not try the file again.
    size_t errors = 0;
    for (const auto& line : facade.lines) {
        errors += line.level == LogLevel::Error;
    }
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(facade.Contains("GUIDMapper.Error can't find file : " + StreamingFolder() + "/guids",
                                LogLevel::Error));
}

TEST_F(AssetLinkTest, AFileThatIsNoObjectLeavesTheMapEmptyButUsable) {
    // Unlike the "release" root, the file is found here but its content is rejected, hence the
    // different message.
    UseRoot(kData / "broken");
    FacadeLines facade;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "");
    EXPECT_TRUE(GUIDMapper::guidMap().empty());
    EXPECT_TRUE(facade.Contains("GUIDMapper.Error can't parse file : ", LogLevel::Error));
}

TEST_F(AssetLinkTest, ReadsThePackedFileThroughADownloadInsideTheAppPackage) {
    // No such package exists on the host, yet the regular eight entries come back, so the download
    // serves an address inside a package's assets from the host's streaming folder.
    Application::SetStreamingAssetsPath("jar:file:///data/app/com.example.creamline/base.apk!/assets");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "Assets/Sounds/Resources/Sfx/Click.asset");
    EXPECT_EQ(GUIDMapper::guidMap().size(), 8u);
}

TEST_F(AssetLinkTest, ADownloadThatNeverAnswersTimesOutToAnEmptyMap) {
    ScriptedTransport transport;
    // The lookup waits for its download, and the transport is never answered. A zero timeout ends
    // that wait at once instead of stalling the test.
    StreamingDownload::SetTimeout(std::chrono::milliseconds(0));
    Application::SetStreamingAssetsPath("jar:file:///data/app/base.apk!/assets");
    LogCapture log;
    FacadeLines facade;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(kClick), "");
    EXPECT_EQ(transport.urls, std::vector<std::string>{"jar:file:///data/app/base.apk!/assets/guids"});
    EXPECT_TRUE(log.Contains("timed out", LogLevel::Warning));
    // A timeout ends like a missing file: an error naming the address, an empty map, and the parse
    // marked as done.
    EXPECT_TRUE(facade.Contains(
        "GUIDMapper.Error can't find file : jar:file:///data/app/base.apk!/assets/guids", LogLevel::Error));
    EXPECT_TRUE(GUIDMapper::isParse());
}

// --- Paths of a link ---

struct PathCase {
    const char* fullPath;
    const char* resourcePath;
    const char* name;
    const char* streamingPart;  // behind the device's streaming folder; nullptr for none
};

TEST_F(AssetLinkTest, DerivesResourceAndStreamingPathsAndTheNameFromTheProjectPath) {
    // The resource path starts after the first Resources folder and loses its extension, so
    // "Assets/A/Resources/B/Resources/C.asset" gives "B/Resources/C". Without an extension, as in
    // "Assets/Resources/Data/Table", both resource path and name are empty. The streaming part
    // starts behind a StreamingAssets folder at any depth, so a path holding both folders, like
    // the one for Clip.bytes, is a resource and a streaming asset at once.
    const PathCase cases[] = {
        {"Assets/Sounds/Resources/Sfx/Click.asset", "Sfx/Click", "Click", nullptr},
        {"Assets/A/Resources/B/Resources/C.asset", "B/Resources/C", "C", nullptr},
        {"Assets/Resources/Data/Table", "", "", nullptr},
        {"Assets/Resources/Audio/Theme.mp3", "Audio/Theme", "Theme", nullptr},
        {".asset", "", "", nullptr},
        {"Assets/Editor/Icon.png", "", "Icon", nullptr},
        {"Assets/StreamingAssets/Music/Theme.txt", "", "Theme", "/Music/Theme.txt"},
        {"Assets/Resources/StreamingAssets/Clip.bytes", "StreamingAssets/Clip", "Clip", "/Clip.bytes"},
        {"", "", "", nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.fullPath);
        const AssetLink link{std::string(c.fullPath)};
        EXPECT_EQ(link.FullPath(), c.fullPath);
        // True for every non-empty path, even ".asset"; it tells that a path is known, not that a
        // file was found.
        EXPECT_EQ(link.IsAssetExists(), std::string(c.fullPath) != "");
        EXPECT_EQ(link.ResourcePath(), c.resourcePath);
        EXPECT_EQ(link.IsResource(), std::string(c.resourcePath) != "");
        EXPECT_EQ(link.Name(), c.name);
        const std::string streaming = c.streamingPart ? StreamingFolder() + c.streamingPart : "";
        EXPECT_EQ(link.StreamingAssetPath(), streaming);
        EXPECT_EQ(link.IsStreamingAsset(), c.streamingPart != nullptr);
        EXPECT_EQ(link.CachedWWWStreamingAssetPath(), c.streamingPart ? "jar:file://" + streaming : "");
    }
}

TEST_F(AssetLinkTest, APackedStreamingFolderKeepsItsPrefixesInTheDownloadAddress) {
    Application::SetStreamingAssetsPath("jar:file:///data/app/base.apk!/assets");
    const AssetLink packed{std::string("Assets/StreamingAssets/Music/Theme.txt")};
    EXPECT_EQ(packed.CachedWWWStreamingAssetPath(), "jar:file:///data/app/base.apk!/assets/Music/Theme.txt");

    Application::SetStreamingAssetsPath("/data/x");
    const AssetLink plain{std::string("Assets/StreamingAssets/Music/Theme.txt")};
    EXPECT_EQ(plain.CachedWWWStreamingAssetPath(), "jar:file:///data/x/Music/Theme.txt");
}

TEST_F(AssetLinkTest, AnUnknownGuidNamesNothingAndLoadsNothing) {
    const auto link = LinkTo("00000000000000000000000000000000");
    EXPECT_EQ(link->FullPath(), "");
    EXPECT_FALSE(link->IsAssetExists());
    EXPECT_FALSE(link->IsResource());
    EXPECT_FALSE(link->IsStreamingAsset());
    link->Load();
    EXPECT_FALSE(link->IsLoaded());
    EXPECT_EQ(link->GetAsset(), nullptr);
    EXPECT_EQ(link->GetInstance(), nullptr);
    EXPECT_EQ(link->GetWWW(), nullptr);
    EXPECT_FALSE(link->Unload());

    int answers = 0;
    // The callback runs even when there is nothing to load: once, with null, and before the call
    // returns, so a caller can count on an answer.
    link->GetAssetAsync([&answers](const std::shared_ptr<Object>& asset) {
        EXPECT_EQ(asset, nullptr);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
}

TEST_F(AssetLinkTest, KeepsThePathItFoundForItsLifetime) {
    const auto link = LinkTo(kClick);
    EXPECT_EQ(link->ResourcePath(), "Sfx/Click");
    // Switching to a root without a guid file clears the map. The link that has already resolved
    // its path keeps it, while a new link with the same guid finds nothing.
    UseRoot(kData / "release");
    EXPECT_EQ(link->FullPath(), "Assets/Sounds/Resources/Sfx/Click.asset");
    EXPECT_EQ(LinkTo(kClick)->FullPath(), "");
}

// --- Loading ---

TEST_F(AssetLinkTest, LoadsAResourceByGuidAndUnloadsIt) {
    const auto link = LinkTo(kClick);
    const std::shared_ptr<Object> asset = link->GetAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "Click");
    // The link hands out the object the resources hold, not a copy of its own; GetInstance below
    // is the call that clones.
    EXPECT_EQ(asset, Resources::Load("Sfx/Click"));
    EXPECT_TRUE(link->IsLoaded());

    const std::shared_ptr<Object> copy = link->GetInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, asset);
    EXPECT_EQ(copy->name(), "Click(Clone)");

    EXPECT_TRUE(link->Unload());
    EXPECT_FALSE(link->IsLoaded());
    // Nothing is loaded any more, so a second unload reports false.
    EXPECT_FALSE(link->Unload());
    // The variable still owns the old object, so its address cannot be reused and a different
    // pointer proves a fresh load.
    EXPECT_NE(link->GetAsset(), asset) << "the resources read the file again after the unload";
}

TEST_F(AssetLinkTest, ThePathThroughTheFirstResourcesFolderLoads) {
    EXPECT_NE(LinkTo(kNestedResource)->GetAsset(), nullptr);
    const auto absent = LinkTo(kAbsentResource);
    // A load that finds nothing leaves the link unloaded, so IsLoaded tells that something was
    // obtained and not merely that a load was tried.
    EXPECT_EQ(absent->GetAsset(), nullptr);
    EXPECT_FALSE(absent->IsLoaded());
}

TEST_F(AssetLinkTest, UnloadingATemplateOnlyForgetsIt) {
    const auto link = LinkTo(kTemplate);
    const std::shared_ptr<Object> asset = link->GetAsset();
    ASSERT_NE(std::dynamic_pointer_cast<GameObject>(asset), nullptr);
    // False means nothing was released from the resources, not that the call did nothing: the link
    // still drops its reference, as IsLoaded shows next. Compare the Click asset above, whose
    // unload returns true and forces a new read.
    EXPECT_FALSE(link->Unload());
    EXPECT_FALSE(link->IsLoaded());
    EXPECT_FALSE(link->Unload());
    EXPECT_EQ(link->GetAsset(), asset) << "the template stays with the resources";

    const auto instance = std::dynamic_pointer_cast<GameObject>(link->GetInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Pop(Clone)");
    EXPECT_TRUE(instance->activeInHierarchy());
}

TEST_F(AssetLinkTest, DownloadsAStreamingAssetWhileTheCallerWaits) {
    const auto link = LinkTo(kTheme);
    // GetWWW returns once the download has finished, so the text can be read with no frame in
    // between.
    const std::shared_ptr<StreamingDownload> download = link->GetWWW();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->text(), "la la la");
    // A streaming link has a download but no asset object, so both asset getters give null
    // although the link counts as loaded.
    EXPECT_EQ(link->GetAsset(), nullptr);
    EXPECT_EQ(link->GetInstance(), nullptr);
    EXPECT_TRUE(link->IsLoaded());
    EXPECT_TRUE(link->Unload());
    // Unloading disposes the download itself, even for others that still hold a pointer to it.
    EXPECT_TRUE(download->isDisposed());
    EXPECT_FALSE(link->IsLoaded());
}

TEST_F(AssetLinkTest, AFailedDownloadIsLoggedAndLeavesTheLinkUnloaded) {
    FacadeLines facade;
    const auto link = LinkTo(kMissingStream);
    // The caller gets null rather than a download carrying an error, so the reason is found only
    // in the log.
    EXPECT_EQ(link->GetWWW(), nullptr);
    EXPECT_FALSE(link->IsLoaded());
    EXPECT_TRUE(facade.Contains(
        "AssetLink Error WWW :: File not found: jar:file://" + StreamingFolder() + "/Music/Missing.txt",
        LogLevel::Error));
}

TEST_F(AssetLinkTest, LoadsAResourceAsynchronouslyInALaterFrame) {
    const auto link = LinkTo(kClick);
    std::vector<std::shared_ptr<Object>> answers;
    link->GetAssetAsync([&answers](const std::shared_ptr<Object>& asset) { answers.push_back(asset); });
    // Not loaded yet, so the callback must wait for a frame; a link that is already loaded answers
    // inside the call, as the end of this test shows.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(link->IsLoaded());
    // Stops at the first answer and gives up after three frames, so a load that never ends fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 3 && answers.empty(); ++frame) {
        Frame();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Resources::Load("Sfx/Click"));
    EXPECT_TRUE(link->IsLoaded());

    // Loaded: the answer comes before the call returns.
    link->GetInstanceAsync([&answers](const std::shared_ptr<Object>& copy) { answers.push_back(copy); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]->name(), "Click(Clone)");
}

TEST_F(AssetLinkTest, DownloadsAStreamingAssetAsynchronouslyAndIsLoadedMeanwhile) {
    ScriptedTransport transport;
    const auto link = LinkTo(kTheme);
    std::vector<std::shared_ptr<StreamingDownload>> answers;
    link->GetWWWAsync(
        [&answers](const std::shared_ptr<StreamingDownload>& download) { answers.push_back(download); });
    // For a download, loaded means the link holds one, even while it is still running. An
    // asynchronous resource load, by contrast, reports false until it is done.
    EXPECT_TRUE(link->IsLoaded());
    Frame();
    EXPECT_TRUE(answers.empty());

    // Setting the result does not stand in for the frame: the test runs one more so that the
    // waiting routine can notice the finished download and call back.
    transport.pending.SetResult({'h', 'i'});
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->text(), "hi");
    // Comparing the whole list also proves that a single request was made.
    EXPECT_EQ(transport.urls,
              std::vector<std::string>{"jar:file://" + StreamingFolder() + "/Music/Theme.txt"});
}

TEST_F(AssetLinkTest, AnAsynchronousDownloadThatTimesOutAnswersNone) {
    ScriptedTransport transport;
    // With a zero timeout the answer comes inside GetWWWAsync, which is why no frame is run before
    // the checks.
    StreamingDownload::SetTimeout(std::chrono::milliseconds(0));
    LogCapture log;
    FacadeLines facade;
    const auto link = LinkTo(kTheme);
    std::vector<std::shared_ptr<StreamingDownload>> answers;
    link->GetWWWAsync(
        [&answers](const std::shared_ptr<StreamingDownload>& download) { answers.push_back(download); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], nullptr);
    EXPECT_FALSE(link->IsLoaded());
    // The timeout is reported twice: by the download in the engine log, and by the link through
    // the framework's facade with its own prefix.
    EXPECT_TRUE(log.Contains("timed out", LogLevel::Warning));
    EXPECT_TRUE(facade.Contains("AssetLink Error WWW :: The download timed out", LogLevel::Error));
}

TEST_F(AssetLinkTest, LinksInASettingsAssetAreReadInline) {
    const auto table = Resources::Load<LinkTest::SoundTable>("Settings/SoundTable");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->main, nullptr);
    EXPECT_EQ(table->main->assetGUID, kClick);
    EXPECT_EQ(table->main->ResourcePath(), "Sfx/Click");
    // The null field and the last link with its empty guid show the two ways a link can be unset;
    // code that reads such a table has to handle both.
    EXPECT_EQ(table->extra, nullptr);
    ASSERT_EQ(table->links.size(), 2u);
    EXPECT_TRUE(table->links[0]->IsStreamingAsset());
    EXPECT_EQ(table->links[1]->assetGUID, "");
}

// --- Downloads ---

TEST_F(AssetLinkTest, DownloadsReadNothingOutsideTheStreamingFolder) {
    const std::string outside = (kData / "assets" / "secret.txt").string();
    // Covers files beside the streaming folder, ".." inside an otherwise accepted address, a
    // package folder other than assets, a remote scheme and a path with no scheme at all.
    for (const std::string& url :
         std::vector<std::string>{"file://" + outside, "jar:file://" + outside, "file:///etc/passwd",
                                  "jar:file:///data/app/base.apk!/assets/../secret.txt",
                                  "jar:file:///data/app/base.apk!/lib/secret.txt",
                                  "file://" + StreamingFolder() + "/../secret.txt",
                                  "https://example.com/guids", "Music/Theme.txt"}) {
        SCOPED_TRACE(url);
        LogCapture log;
        const auto download = StreamingDownload::Start(url);
        // A refused download must still finish, or callers that wait for it, such as GetWWW, would
        // block.
        download->WaitUntilDone();
        EXPECT_TRUE(download->isDone());
        EXPECT_NE(download->error(), "");
        EXPECT_TRUE(download->bytes().empty());
        EXPECT_TRUE(log.Contains("Refused the address '" + url + "'", LogLevel::Error));
    }
    const auto inside = StreamingDownload::Start("file://" + StreamingFolder() + "/Music/Theme.txt");
    inside->WaitUntilDone();
    EXPECT_EQ(inside->error(), "");
    EXPECT_EQ(inside->text(), "la la la");
}

// --- PathUtils ---

TEST(PathUtils, RemovesTheLastExtensionOrComponentOrGivesTheEmptyText) {
    struct Case {
        const char* text;
        const char* withoutExtension;
        const char* withoutLastComponent;
    };
    // The last dot is searched in the whole text, not just in the last component, so "x.y/z"
    // becomes "x". When nothing would stay in front of the separator, as in ".abc" or "/root", the
    // result is empty, the same as when there is no separator. A trailing slash does not count as
    // a component, so "a/b/" loses "b" and gives "a".
    const Case cases[] = {
        {"a/b/c.txt", "a/b/c", "a/b"},
        {"a.b.c", "a.b", ""},
        {"a/b/", "", "a"},
        {"abc", "", ""},
        {".abc", "", ""},
        {"a.", "", ""},
        {"a", "", ""},
        {"", "", ""},
        {"x.y/z", "x", "x.y"},
        {"/root", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathUtils::RemovePathExtension(c.text), c.withoutExtension) << c.text;
        EXPECT_EQ(PathUtils::RemoveLastPathComponent(c.text), c.withoutLastComponent) << c.text;
    }
}

TEST(PathUtils, JoinsPathsAndBuildsDownloadAddresses) {
    EXPECT_EQ(PathUtils::AppendPathComponent("/data/x", "guids"), "/data/x/guids");
    EXPECT_EQ(PathUtils::AppendPathComponent("/data/x/", "guids"), "/data/x/guids");
    // An absolute second part replaces the first instead of being appended, so callers that need
    // to stay below a folder must check the part beforehand.
    EXPECT_EQ(PathUtils::AppendPathComponent("/data/x", "/etc/guids"), "/etc/guids");
    EXPECT_EQ(PathUtils::AppendPathComponent("", "guids"), "guids");
    EXPECT_EQ(PathUtils::AppendPathComponent("/data/x", ""), "/data/x");
    EXPECT_EQ(PathUtils::AppendPathExtension("a/b", "csv"), "a/b.csv");
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("/data/x"), "file:///data/x");
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("jar:file:///data/x"), "jar:file:///data/x");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("file:///data/x"), "jar:file:///data/x");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("a/jar:b"), "a/jar:b");
    EXPECT_EQ(PathUtils::ShellString("a b"), "\"a b\"");
    // Backslashes become slashes, runs of them shrink to one, and both ends are trimmed, so a text
    // made only of separators ends up empty.
    EXPECT_EQ(PathUtils::ValidatePathSeparators("\\a//b\\c/"), "a/b/c");
    EXPECT_EQ(PathUtils::ValidatePathSeparators("//"), "");
}

TEST(PathUtils, NamesFilesInTheStreamingAssetsFolder) {
    Application::SetStreamingAssetsPath("/data/x");
    EXPECT_EQ(PathUtils::GetDataRoot(), "/data/x");
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("Tables/levels", std::nullopt), "/data/x/Tables/levels");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("Tables/levels"), "/data/x/Tables/levels.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("icon"), "/data/x/icon.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("pop"), "/data/x/pop.caf");
    // These path tests run without the fixture, so each one that changes the application paths has
    // to put them back itself.
    Application::Reset();
}

TEST(PathUtils, MatchesADirectoryAgainstTheTrailingComponentsOfAPattern) {
    // Whole components are compared from the end, with case respected and a trailing slash
    // ignored. An empty pattern matches any directory, and a pattern with more components than the
    // directory cannot match.
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/p/Scripts/Editor", ""));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/p/Scripts/Editor", "Editor"));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/p/Scripts/Editor/", "Scripts/Editor"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/p/Scripts/Editor", "scripts/Editor"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/p/Scripts/Editor", "Tools/Editor"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("Scripts/Editor", "p/Scripts/Editor"));
}

TEST(PathUtils, FindsTheFirstPathMatchingAPatternAndWarnsAboutMore) {
    const fs::path project = kData / "project";
    Application::SetDataPath(project.string());
    FacadeLines facade;

    // Three components single out one folder, so no warning is expected. The outer slashes here
    // and the backslashes in the next pattern are normalised before matching.
    EXPECT_EQ(PathUtils::FindPathByPattern("/Tools/Scripts/Editor/", PathUtils::PathPatternType::Directory),
              (project / "Tools/Scripts/Editor").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Scripts\\Editor\\*.png", PathUtils::PathPatternType::File),
              (project / "Scripts/Editor/Icon.png").string());
    EXPECT_TRUE(facade.lines.empty());

    // Folders under Other, Tools and the project itself all end in Scripts/Editor. The search
    // returns the first it meets, the one under Other, and warns because the choice depends on the
    // search order.
    EXPECT_EQ(PathUtils::FindPathByPattern("Scripts/Editor", PathUtils::PathPatternType::Directory),
              (project / "Other/Scripts/Editor").string());
    EXPECT_TRUE(facade.Contains(
        "Found multiple paths with pattern: Scripts/Editor. It may leads to inconsistent results!",
        LogLevel::Warning));
    EXPECT_EQ(PathUtils::FindPathByPattern("Editor/Build.cs", PathUtils::PathPatternType::File),
              (project / "Other/Scripts/Editor/Build.cs").string());

    EXPECT_EQ(PathUtils::FindPathByPattern("Nowhere", PathUtils::PathPatternType::Directory), "");
    // Nothing is left of this pattern once its separators are trimmed, and an empty pattern finds
    // nothing here, although IsDirectoryInDirectoriesPattern accepts one.
    EXPECT_EQ(PathUtils::FindPathByPattern("//", PathUtils::PathPatternType::File), "");
    EXPECT_EQ(PathUtils::FindPathByPattern("Editor", static_cast<PathUtils::PathPatternType>(3)), "");
    EXPECT_TRUE(facade.Contains("Unknown path pattern type!", LogLevel::Warning));
    Application::Reset();
}

// --- AsyncOperationExtension ---

TEST_F(AssetLinkTest, RoutinesWaitOnAPersistentHiddenHost) {
    int steps = 0;
    int finished = 0;
    // The step returns true to be called again. The counter reaches 1 inside the start, 2 in the
    // first frame and 3 in the second, where 3 < 3 is false, so the routine ends and the finish
    // callback runs in that same frame.
    const auto routine =
        AsyncOperationExtension::StartRoutine([&steps] { return ++steps < 3; }, [&finished] { ++finished; });
    ASSERT_NE(routine, nullptr);
    const auto host = AsyncOperationExtension::asyncOperationBehaviour();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->gameObject().name(), "AsyncOperationExtensionRoutine");
    // Living in the persistent scene keeps the host, and the routines waiting on it, apart from
    // whichever scene is loaded.
    EXPECT_EQ(host->gameObject().scene(), SceneRuntime::persistentScene());
    EXPECT_EQ(AsyncOperationExtension::allRoutines().size(), 1u);
    EXPECT_EQ(steps, 1) << "the first step runs at once";

    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(finished, 0);
    Frame();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(AsyncOperationExtension::allRoutines().empty());

    // Work already done calls back inside the start.
    auto done = std::make_shared<AsyncOperation>();
    done->Complete();
    AsyncOperationExtension::StartRoutine(done, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);
    // The host is created once and reused by later routines.
    EXPECT_EQ(AsyncOperationExtension::asyncOperationBehaviour(), host);
}

TEST_F(AssetLinkTest, AStoppedRoutineNeverCallsBack) {
    auto operation = std::make_shared<AsyncOperation>();
    int finished = 0;
    const auto routine = AsyncOperationExtension::StartRoutine(operation, [&finished] { ++finished; });
    // Lets the routine wait through one frame, so that the stop hits a routine already under way.
    Frame();
    AsyncOperationExtension::StopRoutine(routine);
    EXPECT_TRUE(AsyncOperationExtension::allRoutines().empty());
    // The operation completes only after the stop, and two frames follow, so even a callback
    // delayed by a frame would show up in the count.
    operation->Complete();
    Frame();
    Frame();
    EXPECT_EQ(finished, 0);
}

}  // namespace
