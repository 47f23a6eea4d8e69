#include "sdk/journal/Journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

class JournalTest : public SdkFixture {
protected:
    // Closes whatever journal file is open after the base set-up, so a test writes only to a file
    // it opens itself. The process id in the directory name keeps test processes running side by
    // side apart.
    void SetUp() override {
        SdkFixture::SetUp();
        Journal::CloseFile();
        directory_ = fs::temp_directory_path() / ("h-sdk-journal-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override {
        SdkFixture::TearDown();
        // The file is closed before its directory is removed.
        Journal::CloseFile();
        fs::remove_all(directory_);
    }

    // Opens the file anew on each call, so it sees only what has reached the file and nothing
    // still buffered in the journal. A file that cannot be opened gives an empty list.
    static std::vector<std::string> LinesOf(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path directory_;
};

}  // namespace

TEST_F(JournalTest, KeepsRecordsInOrderWithTheFrameAndGameTimeTheyHappenedIn) {
    // Leaving out the arguments stores an empty object, not null.
    Journal::Append("mediation", "InitializeSdk");
    Engine::Time::BeginFrame(1.0 / 60.0);
    // Two frames of 1/60 second make 0.0333..., which the records hold rounded to six decimals as
    // 0.033333. No Tick is needed for records of the main thread.
    Engine::Time::BeginFrame(1.0 / 60.0);
    Journal::Append("attribution", "SendEvent", {{"eventName", "start"}});
    Journal::Append("mediation", "LoadInterstitial", {{"adUnitId", "unit"}});

    EXPECT_THAT(Journal::Records(),
                ElementsAre(JournalRecord{0, "mediation", "InitializeSdk", Engine::Json::object(), 0.0},
                            JournalRecord{2, "attribution", "SendEvent", {{"eventName", "start"}}, 0.033333},
                            JournalRecord{2, "mediation", "LoadInterstitial", {{"adUnitId", "unit"}}, 0.033333}));
    EXPECT_THAT(Journal::Records("mediation"), ElementsAre(Field(&JournalRecord::call, "InitializeSdk"),
                                                           Field(&JournalRecord::call, "LoadInterstitial")));
    EXPECT_THAT(Journal::CallsOf("mediation", "LoadInterstitial"),
                ElementsAre(Field(&JournalRecord::frame, 2)));
    // A polling reader picks up where it left off.
    EXPECT_THAT(Journal::RecordsFrom(1), ElementsAre(Field(&JournalRecord::call, "SendEvent"),
                                                     Field(&JournalRecord::call, "LoadInterstitial")));
    // Three records have the indices 0 to 2, so reading from 3 gives an empty list and no error. A
    // poller can pass the count it has already seen.
    EXPECT_THAT(Journal::RecordsFrom(3), IsEmpty());

    // Removes the records of one SDK and keeps those of the others; Clear removes them all.
    Journal::Forget("mediation");
    EXPECT_THAT(Journal::Records(), ElementsAre(Field(&JournalRecord::sdk, "attribution")));
    Journal::Clear();
    EXPECT_THAT(Journal::Records(), IsEmpty());
}

TEST_F(JournalTest, RecordsFromOtherThreadsCarryTheFrameTheMainThreadLastReported) {
    for (int i = 0; i < 5; ++i) {
        Engine::Time::BeginFrame(1.0 / 60.0);
    }
    // Hands the current frame, 5, to the other threads. Their records below carry it without
    // reading the main thread's clock.
    Journal::Tick();

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i) {
                Journal::Append("attribution", "SendEvent", {{"thread", t}, {"index", i}});
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    const std::vector<JournalRecord> records = Journal::Records();
    // Four threads with 25 records each; a smaller number would mean that simultaneous appends
    // lost some.
    ASSERT_EQ(records.size(), 100u);
    for (const JournalRecord& record : records) {
        EXPECT_EQ(record.frame, 5);
    }
}

TEST_F(JournalTest, TheFileHoldsOneFlushedJsonObjectPerLine) {
    const fs::path path = directory_ / "journal.jsonl";
    { std::ofstream(path) << "left from an earlier run\n"; }
    // Appended before the file is opened, so it stays in memory and is not written to the file
    // later.
    Journal::Append("mediation", "BeforeTheFile");
    // The default mode replaces the file, so the line from the earlier run is gone and only two
    // lines are found below.
    ASSERT_TRUE(Journal::OpenFile(path));
    Engine::Time::BeginFrame(1.0 / 60.0);
    Journal::Append("mediation", "ShowRewardedAd", {{"adUnitId", "unit"}, {"placement", "shop"}});
    // Text that is not UTF-8 still makes a valid line.
    Journal::Append("analytics", "SendEvent", {{"name", std::string("caf\xe9")}, {"values", {{"a", "1"}}}});

    // Each line is on disk as soon as it is appended.
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 2u);
    // Compared as raw text, which also fixes the key order and the rounding: 1/60 second is
    // written as 0.016667.
    EXPECT_EQ(
        lines[0],
        R"({"frame":1,"time":0.016667,"sdk":"mediation","call":"ShowRewardedAd","args":{"adUnitId":"unit","placement":"shop"}})");
    const Engine::Json second = Engine::Json::parse(lines[1]);
    // The lone byte E9 is not valid UTF-8 and comes back as EF BF BD, the replacement character
    // U+FFFD.
    EXPECT_EQ(second["args"]["name"], "caf\xef\xbf\xbd");
    EXPECT_EQ(second["args"]["values"], (Engine::Json{{"a", "1"}}));
    // Record 0 came before the file, so record 1 is the one on the first line.
    EXPECT_EQ(Journal::ToJson(Journal::Records()[1]), Engine::Json::parse(lines[0]));

    Journal::CloseFile();
    Journal::Append("mediation", "AfterTheFile");
    EXPECT_EQ(LinesOf(path).size(), 2u);
    // Four records against two lines: those from before the file was opened and after it was
    // closed exist only in memory.
    EXPECT_EQ(Journal::Records().size(), 4u);
}

TEST_F(JournalTest, AnAppendedFileKeepsWhatAnEarlierRunWrote) {
    const fs::path path = directory_ / "journal.jsonl";
    { std::ofstream(path) << "{\"from\":\"an earlier run\"}\n"; }
    // Append mode has to be asked for; the old line stays first and the new record follows it.
    ASSERT_TRUE(Journal::OpenFile(path, Journal::FileMode::Append));
    Journal::Append("runner", "RunStarted");
    Journal::CloseFile();
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"from":"an earlier run"})");
    EXPECT_EQ(Engine::Json::parse(lines[1])["call"], "RunStarted");
}

// Deferred, the records of other threads land where the main thread's tick takes them, with its frame and
// time, in the order they were appended; turned off, what still waits is taken in.
TEST_F(JournalTest, DeferredRecordsOfOtherThreadsLandAtTheNextTick) {
    Journal::DeferOtherThreads(true);
    Engine::Time::BeginFrame(1.0 / 60.0);
    Journal::Append("mediation", "Before");
    // Joined at once, so both records are already waiting when the main thread appends "After".
    std::thread([] {
        Journal::Append("attribution", "First");
        Journal::Append("attribution", "Second");
    }).join();
    Journal::Append("mediation", "After");
    // Records of the main thread are not held back, so "After" overtakes the two that were
    // appended before it.
    EXPECT_THAT(Journal::Records(), ElementsAre(Field(&JournalRecord::call, "Before"), Field(&JournalRecord::call, "After")));

    Engine::Time::BeginFrame(1.0 / 60.0);
    Journal::Tick();
    const std::vector<JournalRecord> records = Journal::Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].call, "First");
    EXPECT_EQ(records[3].call, "Second");
    // The tick's frame, not frame 1, in which the thread appended the record.
    EXPECT_EQ(records[2].frame, 2);
    EXPECT_DOUBLE_EQ(records[3].time, 0.033333);

    std::thread([] { Journal::Append("attribution", "Late"); }).join();
    // No tick comes between, so switching off is what brings "Late" in.
    Journal::DeferOtherThreads(false);
    EXPECT_EQ(Journal::Records().back().call, "Late");
    std::thread([] { Journal::Append("attribution", "AtOnce"); }).join();
    EXPECT_EQ(Journal::Records().back().call, "AtOnce");
}

TEST_F(JournalTest, AFileThatCannotBeOpenedIsAnErrorAndTheRecordsStayInMemory) {
    Engine::LogCapture log;
    // The parent directory is never created, so opening must fail; the last checks show that the
    // journal does not create it and still records.
    const fs::path path = directory_ / "missing" / "journal.jsonl";

    EXPECT_FALSE(Journal::OpenFile(path));
    Journal::Append("mediation", "InitializeSdk");

    EXPECT_TRUE(log.Contains("cannot open", Engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Journal::Records().size(), 1u);
}

TEST_F(JournalTest, ArgumentsMustBeAnObject) {
    // The array is refused before anything is stored, so the failed call leaves no record behind.
    EXPECT_THROW(Journal::Append("mediation", "Call", Engine::Json::array({1, 2})),
                 Engine::ArgumentException);
    EXPECT_THAT(Journal::Records(), IsEmpty());
}

TEST_F(JournalTest, SecretsShowOnlyWhetherTheyWereGivenAndTheirLength) {
    // An empty secret has a text of its own, so a missing key can be told from a hidden one.
    EXPECT_EQ(Journal::Redacted(""), "(empty)");
    EXPECT_EQ(Journal::Redacted("abc123"), "(hidden, 6 characters)");
}

TEST_F(JournalTest, TheJavaVmsCallsAreJournaledToo) {
    // Resets the virtual machine before and after the call; the journal keeps its records through
    // the second reset.
    Java::VirtualMachine::Reset();
    Java::VirtualMachine::FindClass("com.vellumkit.Utilities.Utilities")
        .CallStatic("UtilitiesGetMetaDataInt", {"splash", int32_t{3}});
    Java::VirtualMachine::Reset();

    // Both calls are journaled with the same three keys, left empty where they do not apply. The
    // arguments are joined into one text with strings in quotes and numbers bare, so "splash" and
    // 3 become "splash", 3.
    EXPECT_THAT(Journal::Records("java"),
                ElementsAre(
                    JournalRecord{
                        0,
                        "java",
                        "FindClass",
                        {{"class", "com.vellumkit.Utilities.Utilities"}, {"member", ""}, {"arguments", ""}}},
                    JournalRecord{0,
                                  "java",
                                  "CallStatic",
                                  {{"class", "com.vellumkit.Utilities.Utilities"},
                                   {"member", "UtilitiesGetMetaDataInt"},
                                   {"arguments", "\"splash\", 3"}}}));
}
