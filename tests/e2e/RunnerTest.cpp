/*
 * Drives the desktop runner as its users do, as a separate process, and judges it by its exit
 * status, its printed text and the files it leaves. Each test makes its own temporary folders,
 * hands them to RunCreamline on the command line and then searches the combined standard output
 * and error for fragments of messages. The tests share no state, so they can run in any order.
 * Where the game data has to be damaged, a test writes or changes it in a temporary folder before
 * the runner starts, and the source assets stay as they are.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RunnerSupport.h"
#include "app/creamline/ExitCodes.h"

TEST(Runner, TwoRunsWithTheSameSeedPrintTheSameAccount) {
    // Each run gets a folder of its own, so the second starts as fresh as the first and not from
    // the preferences the first one stored.
    TempFolder first, second;
    const RunResult a = RunCreamline({"run", "--seed", "7", "--frames", "300", "--assets", Assets(), "--data-dir", first.str()});
    const RunResult b = RunCreamline({"run", "--seed", "7", "--frames", "300", "--assets", Assets(), "--data-dir", second.str()});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // The accounts name their data folders, which differ; everything else must match.
    std::string accountA = a.WithoutTimings(), accountB = b.WithoutTimings();
    // The account has to print its folder: if the path were absent, find would give npos and
    // replace would throw std::out_of_range. Only the first mention is replaced, so a path printed
    // twice would make the accounts differ.
    accountA.replace(accountA.find(first.str()), first.str().size(), "DATA");
    accountB.replace(accountB.find(second.str()), second.str().size(), "DATA");
    EXPECT_EQ(accountA, accountB);
    EXPECT_NE(a.output.find("scene loaded: Main"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("frames: 300"), std::string::npos) << a.output;
    // This looks in the raw output, because WithoutTimings has dropped the line from the accounts.
    // The leading newline checks that the line starts with "time:", which is the form
    // WithoutTimings strips.
    EXPECT_NE(a.output.find("\ntime: "), std::string::npos) << a.output;
    EXPECT_TRUE(std::filesystem::exists(first.path() / "prefs.sqlite3"));
}

TEST(Runner, BadArgumentsAndMissingDataFailWithAClearMessage) {
    TempFolder data, emptyAssets;
    // A Scenes folder with no Main.json in it tells an assets folder that lacks its scene from one
    // that does not exist; the two have different messages below.
    std::filesystem::create_directories(emptyAssets.path() / "Scenes");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        int exitCode;
    };
    using namespace Creamline;
    // The seeds lie one step outside each end of the range: -1 below 0, and 4294967296 just above
    // 4294967295. The second date is well formed but names a day February does not have.
    // ShellQuote turns the empty folder name into '', so it reaches the runner as an argument of
    // its own and does not vanish from the command.
    const Case cases[] = {
        {{"run", "--frames", "many"}, "--frames", kExitUsage},
        {{"run", "--log-level", "loud"}, "--log-level", kExitUsage},
        {{"run", "--fps", "0"}, "--fps", kExitUsage},
        {{"run", "--consent", "maybe"}, "--consent", kExitUsage},
        {{"run", "--wings"}, "--wings", kExitUsage},
        {{"fly"}, "subcommand", kExitUsage},
        {{}, "subcommand", kExitUsage},
        // Seeds out of the random source's range are refused, not wrapped.
        {{"run", "--seed", "-1"}, "--seed: Value -1 not in range 0 to 4294967295", kExitUsage},
        {{"run", "--seed", "4294967296"}, "--seed: Value 4294967296 not in range", kExitUsage},
        {{"run", "--clock", "2026-03-01 09:30"}, "is not an ISO-8601 date and time", kExitUsage},
        {{"run", "--clock", "2026-02-30T09:30:00Z"}, "is not an ISO-8601 date and time", kExitUsage},
        {{"run", "--assets", data.str() + "/missing", "--data-dir", data.str()}, "no game data at", kExitAssets},
        {{"run", "--assets", emptyAssets.str(), "--data-dir", data.str()}, "cannot read the main scene", kExitAssets},
        // An empty folder name is not the default folder.
        {{"run", "--assets", Assets(), "--data-dir", ""}, "--data-dir names no folder", kExitData},
        {{"run", "--assets", Assets(), "--data-dir", data.str(), "--scenario", data.str() + "/none.json"},
         "cannot read the scenario", kExitData},
    };
    for (const auto& c : cases) {
        const RunResult result = RunCreamline(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(Runner, VersionAndHelpExitWithZeroAndNameTheirValuesInPlainWords) {
    const RunResult version = RunCreamline({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(version.output.rfind("creamline ", 0), 0u) << version.output;
    const RunResult help = RunCreamline({"run", "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.output;
    for (const char* shown : {"--consent ANSWER=accept", "--log-level LEVEL=warning", "--player PLAYER=auto",
                              "--seed N=0", "--clock DATE", "--scenario FILE", "--summary FILE"}) {
        EXPECT_NE(help.output.find(shown), std::string::npos) << shown << "\n" << help.output;
    }
    // No parser internals: neither the enums' numbers nor the validators' names.
    for (const char* hidden : {"ENUM", "->", "INT:", "TEXT:"}) {
        // The whole help text is searched, so an option's description that contains "->" or "ENUM"
        // would fail here too.
        EXPECT_EQ(help.output.find(hidden), std::string::npos) << hidden << "\n" << help.output;
    }
}

TEST(Runner, AnUnreadableMainSceneIsReportedNotCrashedOn) {
    TempFolder data, assets;
    std::filesystem::create_directories(assets.path() / "Scenes");
    FILE* f = fopen((assets.path() / "Scenes" / "Main.json").c_str(), "w");
    fputs("{\"objects\": [", f);
    // Closing the file flushes the buffered text to disk; the runner, being another process, would
    // not see it otherwise.
    fclose(f);
    const RunResult result = RunCreamline({"run", "--assets", assets.str(), "--data-dir", data.str()});
    EXPECT_EQ(result.exitCode, Creamline::kExitAssets) << result.output;
    EXPECT_NE(result.output.find("Main.json"), std::string::npos) << result.output;
}

TEST(Runner, ASecondRunnerOnTheSameDataFolderIsRefused) {
    TempFolder data;
    // The first runner holds the lock for as long as it runs; a held lock stands in for it here.
    const int held = ::open((data.path() / "creamline.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const RunResult refused = RunCreamline({"run", "--frames", "10", "--assets", Assets(), "--data-dir", data.str()});
    EXPECT_EQ(refused.exitCode, Creamline::kExitData) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another runner"), std::string::npos) << refused.output;
    // The refusal has to come before the runner creates its journal or preferences, or it could
    // disturb the files of the run that holds the lock.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "journal.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
    ::close(held);

    // The lock file is still in the folder, so this run shows that the held lock, and not the
    // file's presence, is what refuses a runner.
    const RunResult after = RunCreamline({"run", "--frames", "200", "--assets", Assets(), "--data-dir", data.str()});
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

TEST(Runner, AHugeNumberInTheMainSceneIsReportedNotCrashedOn) {
    TempFolder data, assets;
    std::filesystem::create_directories(assets.path() / "Scenes");
    FILE* f = fopen((assets.path() / "Scenes" / "Main.json").c_str(), "w");
    // The text is valid JSON by its grammar, but 1e400 is beyond the largest double, about
    // 1.8e308, so the failure comes from converting the number and not from the syntax.
    fputs("{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": [1e400, 0, 0]}}]}", f);
    fclose(f);
    const RunResult result = RunCreamline({"run", "--assets", assets.str(), "--data-dir", data.str()});
    EXPECT_EQ(result.exitCode, Creamline::kExitAssets) << result.output;
    EXPECT_NE(result.output.find("Main.json: malformed JSON"), std::string::npos) << result.output;
}

TEST(Runner, ABrokenSettingsAssetIsNamedAndLeavesNothingBehind) {
    // A well-formed queue whose only binding names a class that does not exist. Of the cases
    // below, it is the one where the error is logged and a room is still reached.
    const std::string queue = "{\"type\": \"Modules.General.InitializationQueue.InitializationQueueConfiguration\", "
                              "\"fields\": {\"serviceBindings\": [{\"serviceClass\": \"Nope.Missing, Nope\"}]}}";
    struct Case {
        const char* file;
        std::string content;  // empty: the consent popup template with its controller's fields removed
        const char* message;
        bool reachesARoom;
    };
    // ZqMaxSettings.json is broken in two ways: a bare array fails the check of the asset's type,
    // while an asset of the right type with no fields passes it and fails later for want of its
    // key.
    const Case cases[] = {
        {"ZqMaxSettings.json", "[1, 2]",
         "Resources/ZqMaxSettings.json: expected an asset of type Modules.Max.ZqMaxSettings, found a JSON file", false},
        {"ZqMaxSettings.json", "{\"type\": \"Modules.Max.ZqMaxSettings\", \"fields\": {}}",
         "the ZqMaxSettings asset has no SdkKey", false},
        {"GlobalConfig.json", "[1]", "Resources/GlobalConfig.json: expected an asset of type GlobalConfig", false},
        {"InitializationQueueConfiguration.json", queue, "names the service class 'Nope.Missing, Nope'", true},
        {"UserConsent/GDPRPopup.json", "", "GDPRWindowController has no accept button", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder data, assets;
        // The assets are copied afresh for each case, so the damage done by one does not carry
        // over into the next.
        std::filesystem::copy(Assets(), assets.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path file = assets.path() / "Resources" / c.file;
        std::string content = c.content;
        if (content.empty()) {
            // The template is read before the output stream below opens the same file, since
            // opening it for writing empties it.
            nlohmann::json popup = nlohmann::json::parse(std::ifstream(file));
            for (auto& object : popup["objects"]) {
                for (auto& component : object["components"]) {
                    // The default given to value() lets a component without a "type" be passed
                    // over, where a plain lookup with at() would throw.
                    if (component.value("type", "") == "GDPRWindowController") {
                        component.erase("fields");
                    }
                }
            }
            content = popup.dump();
        }
        // The stream is a temporary, destroyed at the end of this statement, so the content is on
        // disk before the runner starts.
        std::ofstream(file) << content;
        // The errors are allowed here, so that the exit status tells whether a room was reached, and a leak
        // (which makes the sanitizer exit with 1) does not hide behind the errors' own status.
        const RunResult result = RunCreamline(
            {"run", "--frames", "300", "--allow-errors", "--assets", assets.str(), "--data-dir", data.str()});
        EXPECT_EQ(result.exitCode, c.reachesARoom ? Creamline::kExitOk : Creamline::kExitNoRoom) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        // The error has to name the broken asset itself and not surface as a general null failure
        // further on.
        EXPECT_EQ(result.output.find("Value cannot be null"), std::string::npos) << result.output;
    }
}

// A game that logs an error fails the run, and a broken config that stops the start-up is such a game.
TEST(Runner, ABrokenGlobalConfigFailsTheRun) {
    TempFolder data, assets;
    std::filesystem::copy(Assets(), assets.path(), std::filesystem::copy_options::recursive);
    // The JSON breaks off after "fields", so it cannot be parsed, unlike the "[1]" case above,
    // which parses but is no asset.
    std::ofstream(assets.path() / "Resources" / "GlobalConfig.json") << "{\"type\": \"GlobalConfig\", \"fields\": ";
    const RunResult result = RunCreamline({"run", "--frames", "300", "--assets", assets.str(), "--data-dir", data.str()});
    // No room is reached here either, but without --allow-errors the status for logged errors is
    // the one returned, in place of kExitNoRoom.
    EXPECT_EQ(result.exitCode, Creamline::kExitGameErrors) << result.output;
    EXPECT_NE(result.output.find("creamline: the game logged "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("room entered: "), std::string::npos) << result.output;
}
