#include <gtest/gtest.h>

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
