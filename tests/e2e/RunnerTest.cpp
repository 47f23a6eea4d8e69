#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RunnerSupport.h"

TEST(Runner, TwoRunsWithTheSameSeedPrintTheSameAccount) {
    TempFolder first, second;
    const RunResult a = RunCreamline({"run", "--seed", "7", "--frames", "300", "--assets", Assets(), "--data-dir", first.str()});
    const RunResult b = RunCreamline({"run", "--seed", "7", "--frames", "300", "--assets", Assets(), "--data-dir", second.str()});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // The accounts name their data folders, which differ; everything else must match.
    std::string accountA = a.WithoutTimings(), accountB = b.WithoutTimings();
    accountA.replace(accountA.find(first.str()), first.str().size(), "DATA");
    accountB.replace(accountB.find(second.str()), second.str().size(), "DATA");
    EXPECT_EQ(accountA, accountB);
    EXPECT_NE(a.output.find("scene loaded: Main"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("frames: 300"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("\ntime: "), std::string::npos) << a.output;
    EXPECT_TRUE(std::filesystem::exists(first.path() / "prefs.sqlite3"));
}

TEST(Runner, BadArgumentsAndMissingDataFailWithAClearMessage) {
    TempFolder data, emptyAssets;
    std::filesystem::create_directories(emptyAssets.path() / "Scenes");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"run", "--frames", "many"}, "--frames"},
        {{"run", "--log-level", "loud"}, "--log-level"},
        {{"run", "--fps", "0"}, "--fps"},
        {{"run", "--consent", "maybe"}, "--consent"},
        {{"fly"}, "subcommand"},
        {{"run", "--assets", data.str() + "/missing", "--data-dir", data.str()}, "no game data at"},
        {{"run", "--assets", emptyAssets.str(), "--data-dir", data.str()}, "cannot read the main scene"},
        // An empty folder name is not the default folder.
        {{"run", "--assets", Assets(), "--data-dir", ""}, "--data-dir names no folder"},
    };
    for (const auto& c : cases) {
        const RunResult result = RunCreamline(c.arguments);
        EXPECT_NE(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(Runner, AnUnreadableMainSceneIsReportedNotCrashedOn) {
    TempFolder data, assets;
    std::filesystem::create_directories(assets.path() / "Scenes");
    FILE* f = fopen((assets.path() / "Scenes" / "Main.json").c_str(), "w");
    fputs("{\"objects\": [", f);
    fclose(f);
    const RunResult result = RunCreamline({"run", "--assets", assets.str(), "--data-dir", data.str()});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_NE(result.output.find("Main.json"), std::string::npos) << result.output;
}

TEST(Runner, ASecondRunnerOnTheSameDataFolderIsRefused) {
    TempFolder data;
    // The first runner holds the lock for as long as it runs; a held lock stands in for it here.
    const int held = ::open((data.path() / "creamline.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const RunResult refused = RunCreamline({"run", "--frames", "10", "--assets", Assets(), "--data-dir", data.str()});
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another runner"), std::string::npos) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "journal.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
    ::close(held);

    const RunResult after = RunCreamline({"run", "--frames", "10", "--assets", Assets(), "--data-dir", data.str()});
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

TEST(Runner, AHugeNumberInTheMainSceneIsReportedNotCrashedOn) {
    TempFolder data, assets;
    std::filesystem::create_directories(assets.path() / "Scenes");
    FILE* f = fopen((assets.path() / "Scenes" / "Main.json").c_str(), "w");
    fputs("{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": [1e400, 0, 0]}}]}", f);
    fclose(f);
    const RunResult result = RunCreamline({"run", "--assets", assets.str(), "--data-dir", data.str()});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_NE(result.output.find("Main.json: malformed JSON"), std::string::npos) << result.output;
}

TEST(Runner, ABrokenSettingsAssetIsNamedAndLeavesNothingBehind) {
    const std::string queue = "{\"type\": \"Modules.General.InitializationQueue.InitializationQueueConfiguration\", "
                              "\"fields\": {\"serviceBindings\": [{\"serviceClass\": \"Nope.Missing, Nope\"}]}}";
    struct Case {
        const char* file;
        std::string content;  // empty: the consent popup template with its controller's fields removed
        const char* message;
    };
    const Case cases[] = {
        {"ZqMaxSettings.json", "[1, 2]",
         "Resources/ZqMaxSettings.json: expected an asset of type Modules.Max.ZqMaxSettings, found a JSON file"},
        {"ZqMaxSettings.json", "{\"type\": \"Modules.Max.ZqMaxSettings\", \"fields\": {}}",
         "the ZqMaxSettings asset has no SdkKey"},
        {"GlobalConfig.json", "[1]", "Resources/GlobalConfig.json: expected an asset of type GlobalConfig"},
        {"InitializationQueueConfiguration.json", queue, "names the service class 'Nope.Missing, Nope'"},
        {"UserConsent/GDPRPopup.json", "", "GDPRWindowController has no accept button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder data, assets;
        std::filesystem::copy(Assets(), assets.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path file = assets.path() / "Resources" / c.file;
        std::string content = c.content;
        if (content.empty()) {
            nlohmann::json popup = nlohmann::json::parse(std::ifstream(file));
            for (auto& object : popup["objects"]) {
                for (auto& component : object["components"]) {
                    if (component.value("type", "") == "GDPRWindowController") {
                        component.erase("fields");
                    }
                }
            }
            content = popup.dump();
        }
        std::ofstream(file) << content;
        const RunResult result =
            RunCreamline({"run", "--frames", "300", "--assets", assets.str(), "--data-dir", data.str()});
        // A leak would make the sanitizer fail the run.
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("Value cannot be null"), std::string::npos) << result.output;
    }
}
