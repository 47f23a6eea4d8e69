/*
 * Pins down how CSVReader cuts text into rows and fields and writes key and value lines to files,
 * and how CallbackCache calls and forgets its callbacks. A line is split on its own first; the
 * grid then combines the row split with the line split, and the JSON tests send escaped text
 * through the same split to get the original back. The file tests share a fixture that owns a
 * scratch folder and restores the working directory, because SaveLineToCSV works from a relative
 * path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"
#include "host/misc/CSVReader.h"
#include "host/misc/CallbackCache.h"

namespace {

using Modules::General::HelperClasses::CallbackCache;
using Modules::General::HelperClasses::CSVReader;
using Fields = std::vector<std::string>;

struct LineCase {
    const char* line;
    Fields fields;
};

TEST(CsvReader, SplitsLinesByTheFrameworkGrammar) {
    // Quotes do not enclose a field as in common CSV: a quote guards just the comma after it, so
    // "a",b stays one field with its quotes.
    const std::vector<LineCase> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,b,", {"a", "b,"}},               // the trailing comma stays on the last field
        {",", {","}},                        // a lone comma is the last character: one field
        {",a", {"", "a"}},                   // a leading comma gives an empty first field
        {"a,,b", {"a", "", "b"}},            // an empty field between separators
        {"", {}},                            // an empty line has no fields
        {"\"a\",b", {"\"a\",b"}},            // a comma right after a quote never splits
        {"\"\"x\"\",y", {"\"x\",y"}},        // doubled quotes become one, then that quote guards
        {"a\",\"b,c", {"a,b", "c"}},         // a quoted comma reads as a literal comma
        {"x,y\r", {"x", "y\r"}},             // a carriage return stays with its field
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << "line: " << c.line;
    }
}

TEST(CsvReader, RowsSplitAtLineFeedsOnlyAndDropCommentLines) {
    // The three line feeds make four rows, and the marked one is dropped whole, with the text
    // before the mark.
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\r\n\nb [@comment] x\nc"), (Fields{"a\r", "", "c"}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows(""), (Fields{""}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\n"), (Fields{"a", ""}));
}

TEST(CsvReader, GridHasASpareColumnAndRowAndNoneForMissingCells) {
    // At takes the column first. The longest line has three fields, so there are four columns, and
    // the comment line leaves no gap in the rows.
    const auto grid = CSVReader::SplitCsvGrid("k1,v1,x\n[@comment] note\nk2,v2");
    ASSERT_EQ(grid.Columns(), 4);
    ASSERT_EQ(grid.Rows(), 3);  // two lines plus the spare row
    EXPECT_EQ(grid.At(0, 0), "k1");
    EXPECT_EQ(grid.At(2, 0), "x");
    EXPECT_EQ(grid.At(1, 1), "v2");
    // A line shorter than the widest one leaves its cells without a value, which is not the same
    // as an empty field.
    EXPECT_EQ(grid.At(2, 1), std::nullopt);
    EXPECT_EQ(grid.At(3, 0), std::nullopt);
    EXPECT_EQ(grid.At(0, 2), std::nullopt);
    EXPECT_THROW((void)grid.At(4, 0), Engine::IndexOutOfRangeException);
}

TEST(CsvReader, DebugOutputWritesEachKeyedRowWithoutTheSpareColumn) {
    std::vector<std::string> lines;
    // The sink holds lines by reference, so it is taken off again before the test ends.
    Modules::General::CustomDebug::SetSink(
        [&](Engine::LogLevel, std::string_view text, const Engine::Object*) { lines.emplace_back(text); });
    // A row with an empty first cell is passed over, and k2 gets its missing second cell written
    // as empty text.
    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("k1,v1\n,skipped\nk2"));
    Modules::General::CustomDebug::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"k1, v1, ", "k2, , "}));
}

TEST(CsvReader, EscapedJsonReadsBackAsOneField) {
    const std::string json = R"({"name":"cream, extra","list":[1,2,3],"empty":""})";
    // Escaping doubles each quote and puts quotes around each comma, which keeps SplitCsvLine from
    // cutting there; the split undoes both.
    const std::string escaped = CSVReader::GetJsonStringWithCsvFormat(json);
    EXPECT_EQ(CSVReader::GetJsonStringWithCsvFormat(R"({"a":1,"b":2})"), R"({""a"":1","""b"":2})");
    EXPECT_EQ(CSVReader::SplitCsvLine(escaped), Fields{json});
    EXPECT_EQ(CSVReader::SplitCsvLine("key," + escaped), (Fields{"key", json}));
}

class CsvFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The name can repeat between runs, so leftovers are removed before the folder is made.
        folder = std::filesystem::temp_directory_path() /
                 ("csv_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
    }
    void TearDown() override {
        // The working directory belongs to the whole process, and a test may have moved it into
        // the folder about to be removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(CsvFiles, SaveWritesEntriesInOrderAndOverwrites) {
    const auto path = folder / "keys.csv";
    CSVReader::SaveCSV({{"zeta", "1"}, {"alpha", "two"}}, path);
    EXPECT_EQ(Read(path), "zeta,1\nalpha,two\n");
    CSVReader::SaveCSV({{"only", "x"}}, path);
    EXPECT_EQ(Read(path), "only,x\n");
    EXPECT_THROW(CSVReader::SaveCSV({{"a", "b"}}, folder / "missing" / "keys.csv"),
                 std::filesystem::filesystem_error);
}

TEST_F(CsvFiles, SaveLineAppendsUnderTheTextsFolderAndRefusesOtherPaths) {
    // SaveLineToCSV looks for Assets/Resources/Texts below the working directory and fails while
    // that folder is absent.
    std::filesystem::current_path(folder);
    EXPECT_THROW(CSVReader::SaveLineToCSV("k", "v", "Strings"), std::filesystem::filesystem_error);
    std::filesystem::create_directories("Assets/Resources/Texts");
    CSVReader::SaveLineToCSV("k1", "v1", "Strings");
    CSVReader::SaveLineToCSV("k2", CSVReader::GetJsonStringWithCsvFormat("{\"a\":1}"), "Strings");
    const std::string text = Read("Assets/Resources/Texts/Strings.csv");
    EXPECT_EQ(text, "k1,v1\nk2,{\"\"a\"\":1}\n");
    const auto grid = CSVReader::SplitCsvGrid(text);
    EXPECT_EQ(grid.At(1, 1), "{\"a\":1}");
    // The name ../Escape would end up as Assets/Resources/Escape.csv, one level above Texts, which
    // the last check looks for. A backslash is refused too, even where it is an ordinary file name
    // character.
    for (const char* name : {"../Escape", "sub/File", "..", "", "a\\b"}) {
        EXPECT_THROW(CSVReader::SaveLineToCSV("k", "v", name), Engine::ArgumentException) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("Assets/Resources/Escape.csv"));
}

TEST(CallbackCache, EachKeyIsCalledOnceWithItsCallbacksInOrderAndNoDuplicates) {
    CallbackCache<int> cache;
    std::vector<std::string> calls;
    // Kept in a variable so that the same action can be added twice; the second time has no effect
    // and 7 reaches it once.
    Engine::Action<int> first = [&](int v) { calls.push_back("first " + std::to_string(v)); };
    cache.AddCallback("k", first);
    cache.AddCallback("k", [&](int v) { calls.push_back("second " + std::to_string(v)); });
    cache.AddCallback("k", first);
    cache.AddCallback("other", [&](int v) { calls.push_back("other"); });

    EXPECT_TRUE(cache.Call("k", 7));
    // The first Call used up the key, so this one finds nothing and returns false.
    EXPECT_FALSE(cache.Call("k", 8));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
    EXPECT_TRUE(cache.DoesCallersExist("other"));
    cache.RemoveAll("other");
    EXPECT_FALSE(cache.DoesCallersExist("other"));
    EXPECT_FALSE(cache.Call("other", 1));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(CallbackCache, AThrowingCallbackStopsTheCallsAndKeepsTheKey) {
    CallbackCache<std::string> cache;
    int later = 0;
    cache.AddCallback("k", [](const std::string&) { throw std::runtime_error("boom"); });
    cache.AddCallback("k", [&](const std::string&) { ++later; });
    // The exception reaches the caller and the key stays, unlike after a completed Call.
    EXPECT_THROW(cache.Call("k", "x"), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(cache.DoesCallersExist("k"));
}

}  // namespace
