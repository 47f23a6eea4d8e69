#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

std::vector<std::string> JournalLines(const TempFolder& data) {
    std::vector<std::string> lines;
    std::ifstream journal(data.path() / "journal.jsonl");
    std::string line;
    while (std::getline(journal, line)) {
        lines.push_back(line);
    }
    return lines;
}

Engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Engine::Json::parse(in, nullptr, false);
}

Engine::Json StoredInventory(const TempFolder& data) {
    Engine::SqlitePrefsStore store(data.path());
    return Engine::Json::parse(store.GetString("inventory", "null"));
}

// The runner as a child process whose output is read as it comes, so that a test can signal it mid-run.
class RunningCreamline {
public:
    explicit RunningCreamline(const std::vector<std::string>& arguments) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            std::string runner = CREAMLINE_RUNNER;
            argv.push_back(runner.data());
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(runner.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        output_ = ::fdopen(fds[0], "r");
    }
    ~RunningCreamline() {
        if (output_ != nullptr) {
            std::fclose(output_);
        }
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningCreamline(const RunningCreamline&) = delete;
    RunningCreamline& operator=(const RunningCreamline&) = delete;

    // Reads lines until one starts with `prefix`; false at the end of the output.
    bool ReadUntil(const std::string& prefix) {
        char buffer[4096];
        while (output_ != nullptr && std::fgets(buffer, sizeof(buffer), output_) != nullptr) {
            output += buffer;
            if (std::string(buffer).rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // Reads the rest and waits for the end; the exit code, or -1 when a signal ended the process.
    int Finish() {
        ReadUntil("\x01never");
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool waited_ = false;
};

// Two runs with one seed and one clock write one journal, apart from the header's date and data folder; a
// third run in the same folder adds its own header and records after the first's.
TEST(Journal, OneSeedAndOneClockWriteOneJournal) {
    TempFolder first, second;
    const std::vector<std::string> common = {"run", "--seed", "11", "--frames", "900", "--clock",
                                             "2026-03-01T09:30:00Z", "--assets", Assets()};
    std::vector<std::string> a = common, b = common;
    a.insert(a.end(), {"--data-dir", first.str()});
    b.insert(b.end(), {"--data-dir", second.str()});
    const RunResult runA = RunCreamline(a);
    const RunResult runB = RunCreamline(b);
    ASSERT_EQ(runA.exitCode, 0) << runA.output;
    ASSERT_EQ(runB.exitCode, 0) << runB.output;

    std::vector<std::string> linesA = JournalLines(first), linesB = JournalLines(second);
    ASSERT_GT(linesA.size(), 30u);
    ASSERT_EQ(linesA.size(), linesB.size());
    // The header: how the run was started.
    Engine::Json headerA = Engine::Json::parse(linesA[0]), headerB = Engine::Json::parse(linesB[0]);
    EXPECT_EQ(headerA["sdk"], "runner");
    EXPECT_EQ(headerA["call"], "RunStarted");
    EXPECT_EQ(headerA["args"]["seed"], 11);
    EXPECT_EQ(headerA["args"]["fps"], 60);
    EXPECT_EQ(headerA["args"]["clock"], "2026-03-01T09:30:00.0000000Z");
    EXPECT_EQ(headerA["args"]["data"], first.str());
    EXPECT_FALSE(headerA["args"]["version"].get<std::string>().empty());
    EXPECT_TRUE(headerA["args"].contains("date"));
    for (Engine::Json* header : {&headerA, &headerB}) {
        (*header)["args"].erase("date");
        (*header)["args"].erase("data");
    }
    EXPECT_EQ(headerA, headerB);
    // Everything after it, byte for byte; among it the attribution SDK's callback from its own thread.
    bool conversion = false;
    for (size_t i = 1; i < linesA.size(); ++i) {
        ASSERT_EQ(linesA[i], linesB[i]) << "line " << i + 1;
        const Engine::Json record = Engine::Json::parse(linesA[i]);
        ASSERT_TRUE(record.contains("time")) << linesA[i];
        EXPECT_NEAR(record["time"].get<double>(), record["frame"].get<double>() / 60.0, 1.0 / 60.0 + 1e-6)
            << linesA[i];
        conversion = conversion || record["call"] == "onConversionDataSuccess";
    }
    EXPECT_TRUE(conversion);

    // A second run in a folder appends to its journal.
    const RunResult again = RunCreamline({"run", "--frames", "200", "--assets", Assets(), "--data-dir", first.str()});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::vector<std::string> appended = JournalLines(first);
    ASSERT_GT(appended.size(), linesA.size());
    EXPECT_TRUE(std::equal(linesA.begin(), linesA.end(), appended.begin()));
    EXPECT_EQ(Engine::Json::parse(appended[linesA.size()])["call"], "RunStarted");
}

TEST(Summary, TheSummaryTellsTheRunAndItsInventoryIsTheStoredOne) {
    TempFolder data;
    const std::filesystem::path file = data.path() / "summary.json";
    const RunResult run = RunCreamline({"run", "--seed", "5", "--levels", "1", "--frames", "20000", "--assets",
                                        Assets(), "--data-dir", data.str(), "--summary", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Json summary = ReadJson(file);
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary["seed"], 5);
    EXPECT_EQ(summary["exitStatus"], 0);
    EXPECT_EQ(summary["levelsEnded"], 1);
    EXPECT_GT(summary["frames"].get<int64_t>(), 0);
    EXPECT_NEAR(summary["gameSeconds"].get<double>(), summary["frames"].get<double>() / 60.0, 1e-9);
    EXPECT_EQ(summary["roomsEntered"][0], "PreloadRoom");
    EXPECT_EQ(summary["errorsLogged"], 0);
    EXPECT_EQ(summary["exceptionsLogged"], 0);
    EXPECT_EQ(summary["consent"], (Engine::Json{{"answer", "accept"}, {"given", true}}));
    EXPECT_GT(summary["analyticsEvents"]["technical"].get<int>(), 0);
    EXPECT_GT(summary["adRequests"].size(), 0u) << summary.dump(2);
    // The inventory is the one the next run finds: the level played moved its index on.
    EXPECT_EQ(summary["inventory"], StoredInventory(data));
    EXPECT_GT(summary["inventory"]["CurrentLevelIndex"].get<int>(), 0) << summary.dump(2);
}

// SIGTERM in the middle of a level ends the run as quitting would: the closing lines, the quit notifications
// and the flush of the preferences, so the progress is kept.
TEST(Signals, SigtermMidRunEndsTheRunAsQuittingWould) {
    TempFolder data;
    const std::filesystem::path file = data.path() / "summary.json";
    RunningCreamline run({"run", "--seed", "5", "--frames", "10000000", "--assets", Assets(), "--data-dir",
                          data.str(), "--summary", file.string()});
    ASSERT_TRUE(run.ReadUntil("level ended:")) << run.output;
    run.Signal(SIGTERM);
    const int code = run.Finish();
    EXPECT_EQ(code, 128 + SIGTERM) << run.output;
    EXPECT_NE(run.output.find("stopped by SIGTERM at frame "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nframes: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\ntime: "), std::string::npos) << run.output;
    const Engine::Json summary = ReadJson(file);
    EXPECT_EQ(summary["exitStatus"], 128 + SIGTERM);
    EXPECT_EQ(summary["inventory"], StoredInventory(data));
    EXPECT_GT(StoredInventory(data)["CurrentLevelIndex"].get<int>(), 0);
}

}  // namespace
