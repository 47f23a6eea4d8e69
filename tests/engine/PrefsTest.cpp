/*
 * Checks the preference stores and the PlayerPrefs front that forwards to one of them. A typed
 * suite runs the same contract on the memory store and the SQLite store, each wrapped in a harness
 * whose Reopen acts as a process restart. The SQLite tests then go round the store, using raw
 * connections, planted files and a killed child process, to see what is really on disk and how
 * damage, locks and unwritable folders are handled. Values set are readable at once but reach the
 * backing with Save, so most tests write, save, reopen and compare the whole Image.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X characters, so it needs a buffer of its own,
        // and path is taken from that buffer afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program if it happened in a destructor during unwinding.
        std::error_code error;
        fs::remove_all(path, error);
    }
    // A copy would remove the same folder a second time, under the feet of whoever still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path path;
};

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, and callers pick names by position.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the raw bytes, white space included, so that two files can be compared exactly.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs SQL on a file through a connection of its own, outside the store.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if it is missing, which lets callers build a database from nothing.
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each store under the same contract; Reopen() is a process restart: unsaved writes are gone.
struct MemoryHarness {
    MemoryPrefsStore store;
    PrefsStore& Store() { return store; }
    // The store object stays the same here, while the SQLite harness replaces it. Tests for both
    // must therefore call Store() again after Reopen(), as an older reference may dangle.
    void Reopen() { store.Restart(); }
};

struct SqliteHarness {
    // Declared before the store, whose initializer needs the path. Members are destroyed in
    // reverse, so the database is closed before its folder is removed.
    TempFolder folder;
    std::unique_ptr<SqlitePrefsStore> store = std::make_unique<SqlitePrefsStore>(folder.path);
    PrefsStore& Store() { return *store; }
    void Reopen() {
        // Closes the old connection first. Assigning alone would open the new store while the old
        // one was still open, which is no restart.
        store.reset();
        store = std::make_unique<SqlitePrefsStore>(folder.path);
    }
};

template <class Harness>
class PrefsStoreContract : public testing::Test {
protected:
    PrefsStore& Store() { return harness.Store(); }
    void Reopen() { harness.Reopen(); }

    // Comes before the harness so that messages logged while the store opens are captured too.
    LogCapture log;
    Harness harness;
};

using Harnesses = testing::Types<MemoryHarness, SqliteHarness>;
// Every TYPED_TEST of this suite runs once for each harness.
TYPED_TEST_SUITE(PrefsStoreContract, Harnesses);

}  // namespace

TYPED_TEST(PrefsStoreContract, TypedValuesReadBackAndMissingKeysGiveTheDefault) {
    auto& store = this->Store();
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_EQ(store.GetString("name", "guest"), "guest");
    EXPECT_FALSE(store.HasKey("coins"));

    store.SetInt("coins", 120);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Ada");
    // The first pass reads the values as just set, the second after a save and a reopen. The
    // second Save has nothing new to write and must still succeed.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(this->Store().HasKey("coins"));
        EXPECT_EQ(this->Store().GetInt("coins", 7), 120);
        EXPECT_EQ(this->Store().GetFloat("volume", 0.5f), 0.25f);
        EXPECT_EQ(this->Store().GetString("name", "guest"), "Ada");
        ASSERT_TRUE(this->Store().Save());
        this->Reopen();
    }
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0u);
}

TYPED_TEST(PrefsStoreContract, AWriteOfAnotherKindReplacesTheKeyAndOtherKindsReadAsTheDefault) {
    auto& store = this->Store();
    store.SetInt("level", 3);
    // A key holds one value of one kind, so the text takes the place of the 3 and the image has a
    // single entry. Reading it as a number gives the caller's default; nothing is converted.
    store.SetString("level", "three");
    ASSERT_TRUE(store.Save());
    this->Reopen();
    auto& reopened = this->Store();
    EXPECT_EQ(reopened.GetString("level"), "three");
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
    EXPECT_EQ(reopened.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(reopened.Image().size(), 1u);
}

TYPED_TEST(PrefsStoreContract, SavedWritesSurviveARestartAndUnsavedOnesDoNot) {
    auto& store = this->Store();
    store.SetInt("kept", 1);
    store.SetInt("changed", 1);
    store.SetInt("deleted", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    // One overwrite, one deletion and one new key, none of them saved. The restart must undo all
    // three: "changed" is 1 again, "deleted" is back and "fresh" is gone.
    store.SetInt("changed", 2);
    store.DeleteKey("deleted");
    store.SetString("fresh", "x");
    EXPECT_TRUE(store.HasUnsavedChanges());
    this->Reopen();
    EXPECT_EQ(this->Store().Image(), (PrefsImage{{"changed", 1}, {"deleted", 1}, {"kept", 1}}));
    EXPECT_FALSE(this->Store().HasUnsavedChanges());
}

TYPED_TEST(PrefsStoreContract, DeleteKeyAndDeleteAllReachTheBackingOnSave) {
    auto& store = this->Store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetFloat("c", 3.0f);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    this->Reopen();
    EXPECT_EQ(this->Store().Image(), (PrefsImage{{"b", 2}, {"c", 3.0f}}));

    this->Store().DeleteAll();
    // Set after the clear and before the save, so the two must reach the backing in that order;
    // clearing last would lose this key.
    this->Store().SetString("after", "clear");
    EXPECT_FALSE(this->Store().HasKey("b"));
    ASSERT_TRUE(this->Store().Save());
    this->Reopen();
    EXPECT_EQ(this->Store().Image(), (PrefsImage{{"after", std::string("clear")}}));
}

TYPED_TEST(PrefsStoreContract, TextIsStoredVerbatimAsKeysAndValues) {
    // Quotes, statement ends, parameter marks and wildcards would show any text pasted into SQL,
    // and the others cover multi-byte characters, control characters and length. The accented text
    // is split into two literals because a hex escape swallows every hex digit after it, and the
    // "e" is one.
    const std::vector<std::string> texts{
        "",
        "it's \"quoted\"",
        "'); DROP TABLE prefs; --",
        "a;b;c",
        "% _ ? ?1 :name @x $y",
        "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
        "e \xe2\x98\x85 \xf0\x9f\x8d\xb0",
        "line\nbreak\ttab\\",
        std::string(2048, 'z'),
    };
    // Each text serves once as a key and once as a value. The modulo pairs key 0 with text 1 and
    // so on, and the last of the eight, key 7, with text 0.
    for (size_t i = 0; i < texts.size(); ++i) {
        this->Store().SetString(texts[i], texts[(i + 1) % texts.size()]);
    }
    ASSERT_TRUE(this->Store().Save());
    this->Reopen();
    // An equal count shows that no two keys were merged, for instance by being cut or trimmed.
    EXPECT_EQ(this->Store().Image().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(this->Store().GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    }
}

TYPED_TEST(PrefsStoreContract, NumbersKeepEveryBitIncludingTheExtremes) {
    const std::vector<std::pair<std::string, int32_t>> ints{{"zero", 0},
                                                            {"minus one", -1},
                                                            {"min", std::numeric_limits<int32_t>::min()},
                                                            {"max", std::numeric_limits<int32_t>::max()}};
    // Values that a detour through decimal text or a flush to zero could change: 0.1 has no exact
    // binary form, and the smallest denormal is one step above zero.
    const std::vector<std::pair<std::string, float>> floats{
        {"negative zero", -0.0f},
        {"largest", std::numeric_limits<float>::max()},
        {"smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"tenth", 0.1f}};
    for (const auto& [key, value] : ints) {
        this->Store().SetInt(key, value);
    }
    for (const auto& [key, value] : floats) {
        this->Store().SetFloat(key, value);
    }
    // A NaN equals nothing, itself included, so it is kept out of the list and checked with isnan.
    this->Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(this->Store().Save());
    this->Reopen();
    for (const auto& [key, value] : ints) {
        // The default of 42 is none of the values written, so a lost key cannot pass for a stored
        // one.
        EXPECT_EQ(this->Store().GetInt(key, 42), value) << key;
    }
    for (const auto& [key, value] : floats) {
        // Compared as bits because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(this->Store().GetFloat(key, 42.0f)), std::bit_cast<uint32_t>(value))
            << key;
    }
    EXPECT_TRUE(std::isnan(this->Store().GetFloat("nan", 42.0f)));
}

TEST(MemoryPrefsStore, RecordsTheImageOfEachFlushAndSkipsEmptyOnes) {
    MemoryPrefsStore store;
    // Saving with nothing pending succeeds without counting as a flush.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.FlushCount(), 0u);

    store.SetInt("a", 1);
    store.SetString("b", "x");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    // Deleting an absent key does no harm. The deletion of "a" below is what gives the next Save
    // something to write, and so the second flush.
    store.DeleteKey("missing");
    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());

    ASSERT_EQ(store.FlushCount(), 2u);
    EXPECT_EQ(store.Flushes()[0], (PrefsImage{{"a", 1}, {"b", std::string("x")}}));
    EXPECT_EQ(store.Flushes()[1], (PrefsImage{{"b", std::string("x")}}));
}

TEST(MemoryPrefsStore, RestartBeforeAnyFlushStartsEmpty) {
    MemoryPrefsStore store;
    store.SetInt("a", 1);
    // Goes back to the last flushed image. There is none, so the store is empty and nothing is
    // left pending for the Save below.
    store.Restart();
    EXPECT_TRUE(store.Image().empty());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.FlushCount(), 0u);
}

class SqlitePrefsStoreTest : public testing::Test {
protected:
    fs::path File() const { return folder.path / "prefs.sqlite3"; }

    TempFolder folder;
    LogCapture log;
};

TEST_F(SqlitePrefsStoreTest, CreatesTheFolderAndStoresEachKindWithItsOwnStorageClass) {
    // Neither of the two levels exists yet, so the store has to create both.
    const fs::path data = folder.path / "user" / "data";
    {
        SqlitePrefsStore store(data);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), data / "prefs.sqlite3");
        store.SetInt("i", 5);
        store.SetFloat("f", 1.5f);
        // A text that looks like a number: a column with numeric affinity would turn it into an
        // integer, and it would no longer read back as a string.
        store.SetString("s", "5");
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // typeof tells the storage class SQLite used for each value, whatever the type column claims.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM prefs ORDER BY key", -1, &rows, nullptr),
        SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The text pointers are good only until the next step or finalize, so the row is copied
        // into a string at once.
        seen.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    // The same handle is used for the next statement, and sqlite3_close refuses to close while a
    // statement is open.
    sqlite3_finalize(rows);
    // Write-ahead logging is recorded in the database file itself, so this separate connection
    // sees the mode the store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &rows, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), "wal");
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(seen, (std::vector<std::string>{"f float real", "i int integer", "s string text"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SqlitePrefsStoreTest, UnsavedWritesAreInvisibleToASecondOpenWhileSavedOnesAreSeen) {
    SqlitePrefsStore writer(folder.path);
    writer.SetInt("saved", 1);
    ASSERT_TRUE(writer.Save());
    writer.SetInt("unsaved", 2);
    // Opened while the writer is still alive, so it sees what was committed and not what the
    // writer holds in memory.
    SqlitePrefsStore reader(folder.path);
    EXPECT_EQ(reader.Image(), (PrefsImage{{"saved", 1}}));
}

TEST_F(SqlitePrefsStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        const char* sql;  // none: the file is garbage bytes
    };
    const std::vector<Case> cases{
        {"garbage bytes", nullptr},
        {"other columns", "CREATE TABLE prefs(name TEXT, data BLOB)"},
        {"no primary key", "CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const fs::path file = data.path / "prefs.sqlite3";
        const std::string garbage = "this is not a database, just some bytes\x01\x02\x03";
        if (c.sql) {
            RunSql(file, c.sql);
        } else {
            WriteFile(file, garbage);
        }
        // Taken before the store touches the file, to prove later that moving it aside changed no
        // byte.
        const std::string before = ReadFile(file);
        log.Clear();
        {
            SqlitePrefsStore store(data.path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Image().empty());
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Save());
        }

        // The store is closed by now and SQLite has removed its side files, so two names remain:
        // the new database and, sorted after it for its longer name, the old one.
        const auto names = FileNames(data.path);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.sqlite3");
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        ASSERT_EQ(names[1].rfind("prefs.sqlite3.corrupt-", 0), 0u) << names[1];
        const std::string aside = names[1];
        EXPECT_TRUE(ReadFile(data.path / aside) == before) << "the moved file was changed";
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            log.Contains("moved it aside to '" + (data.path / aside).string() + "'", LogLevel::Error));

        // The fresh file must be accepted as it is: the saved value is there and the error count
        // stays at one.
        SqlitePrefsStore reopened(data.path);
        EXPECT_EQ(reopened.Image(), (PrefsImage{{"fresh", 1}}));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(SqlitePrefsStoreTest, ARowTheStoreDoesNotWriteIsSetAsideAndTheOtherRowsAreRead) {
    // insert adds one odd row to an otherwise good table; logged is a part of the warning that
    // must name it.
    struct Case {
        const char* name;
        const char* insert;
        const char* logged;
    };
    // Each row breaks one rule on kind, range or key. 4294967296 is 2 to the power 32 and would
    // become 0 if cut to 32 bits; 1e300 is far above the largest float, about 3.4e38. SQLite
    // accepts the NULL key because a TEXT primary key does not imply NOT NULL.
    const std::vector<Case> cases{
        {"a double, as a newer build might write", "INSERT INTO prefs VALUES('speed', 'double', 2.5)",
         "the row 'speed' of type 'double' holding a real"},
        {"a bool", "INSERT INTO prefs VALUES('sound', 'bool', 1)", "the row 'sound' of type 'bool'"},
        {"text in an int row", "INSERT INTO prefs VALUES('level', 'int', 'seven')",
         "the row 'level' of type 'int' holding 'seven'"},
        {"an int64 outside int32", "INSERT INTO prefs VALUES('big', 'int', 4294967296)", "the row 'big'"},
        {"a float outside float", "INSERT INTO prefs VALUES('huge', 'float', 1e300)", "the row 'huge'"},
        {"a string stored as a number", "INSERT INTO prefs VALUES('name', 'string', 12)", "the row 'name'"},
        {"a NULL key", "INSERT INTO prefs VALUES(NULL, 'int', 3)", "the row with no key"},
        {"a BLOB key", "INSERT INTO prefs VALUES(x'0102', 'int', 3)", "a key that is not a text"},
        {"a BLOB value", "INSERT INTO prefs VALUES('blob', 'string', x'00ff')", "holding a blob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const fs::path file = data.path / "prefs.sqlite3";
        // The value column has no declared type, so SQLite keeps each value in the class it was
        // inserted with. The two good rows must come through untouched.
        const std::string sql = std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                                            "INSERT INTO prefs VALUES('coins', 'int', 250);"
                                            "INSERT INTO prefs VALUES('consent', 'string', 'accepted');") +
                                c.insert;
        RunSql(file, sql.c_str());
        log.Clear();
        {
            SqlitePrefsStore store(data.path);
            EXPECT_TRUE(store.IsWritable());
            EXPECT_EQ(store.Image(), (PrefsImage{{"coins", 250}, {"consent", std::string("accepted")}}));
            EXPECT_TRUE(log.Contains(c.logged, LogLevel::Warning)) << (log.Lines().empty() ? "" : log.Lines()[0].message);
            EXPECT_TRUE(log.Contains("moved to the table prefs_set_aside", LogLevel::Warning));
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
            // Saving must still work after a row was set aside, and the reopened store below has
            // to show this 300.
            store.SetInt("coins", 300);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(FileNames(data.path).front(), "prefs.sqlite3");
        log.Clear();
        SqlitePrefsStore reopened(data.path);
        EXPECT_EQ(reopened.Image(), (PrefsImage{{"coins", 300}, {"consent", std::string("accepted")}}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the row was set aside once";

        // The row is kept as it was, for a build that can read it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs_set_aside", -1, &rows, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
        // Still one row after the second open, so it was neither dropped nor set aside again.
        EXPECT_EQ(sqlite3_column_int(rows, 0), 1);
        sqlite3_finalize(rows);
        sqlite3_close(db);
    }
}

TEST_F(SqlitePrefsStoreTest, AFileThatCannotBeWrittenIsReadAndSavingIsRetriedUntilItCanBe) {
    {
        // The inner scope closes the store, upon which SQLite removes its own log file and leaves
        // that name free for the directory made below.
        SqlitePrefsStore store(folder.path);
        store.SetInt("coins", 250);
        store.SetString("consent", "accepted");
        ASSERT_TRUE(store.Save());
    }
    // The folder does not let SQLite make its side files (as a read-only or full data folder would not):
    // a directory stands where the write-ahead log goes.
    const fs::path blocker = folder.path / "prefs.sqlite3-wal";
    fs::create_directory(blocker);
    log.Clear();
    SqlitePrefsStore store(folder.path);
    EXPECT_TRUE(store.IsPersistent());
    // The two flags differ here: the store is backed by a file it can read, but cannot write to it
    // for now.
    EXPECT_FALSE(store.IsWritable());
    EXPECT_EQ(store.Image(), (PrefsImage{{"coins", 250}, {"consent", std::string("accepted")}}));
    EXPECT_TRUE(log.Contains("progress cannot be saved until it can be written", LogLevel::Error));
    // The messages for a store without a file and for a damaged file must not appear, as the file
    // itself is good.
    EXPECT_FALSE(log.Contains("kept in memory only"));
    EXPECT_FALSE(log.Contains("moved it aside"));

    store.SetInt("coins", 260);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("still cannot be written", LogLevel::Error));

    // With the obstacle gone, the next Save tries again without the store being reopened. It
    // carries the 260 that failed before as well as the new "stars".
    fs::remove(blocker);
    store.SetInt("stars", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.IsWritable());
    EXPECT_EQ(SqlitePrefsStore(folder.path).Image(),
              (PrefsImage{{"coins", 260}, {"consent", std::string("accepted")}, {"stars", 3}}));
}

TEST_F(SqlitePrefsStoreTest, AFolderThatCannotBeCreatedLeavesTheStoreInMemory) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    WriteFile(folder.path / "plain-file", "x");
    SqlitePrefsStore store(folder.path / "plain-file" / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("kept in memory only", LogLevel::Error));
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // Values can be set and read in memory, but Save reports failure and keeps them pending, so
    // the caller is not told that they are on disk.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(SqlitePrefsStoreTest, AFailedSaveIsReportedAndItsChangesGoOutWithTheNextSave) {
    SqlitePrefsStore store(folder.path);
    store.SetInt("a", 1);
    store.SetString("b", "x");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the database's single write lock at once, without writing anything, so the store's
    // Save cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("changes stay pending", LogLevel::Error));
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed save left "a" and "b" pending. This deletion overrides the pending write of "b",
    // so only "a" is in the file after the retry.
    store.DeleteKey("b");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SqlitePrefsStore(folder.path).Image(), (PrefsImage{{"a", 1}}));
}

// Also while the store holds back its disk syncs for the app's start: a save is written to the file at
// once, so a killed process loses only what was not saved.
TEST_F(SqlitePrefsStoreTest, AProcessKilledBetweenSavesReopensWithTheLastSavedImage) {
    // What the child saves before it dies. "gone" is deleted only after that save, so it must
    // still be there.
    const PrefsImage saved{{"coins", 250}, {"volume", 0.75f}, {"name", std::string("Ada")}, {"gone", 1}};
    for (const auto sync : {SqlitePrefsStore::Sync::Always, SqlitePrefsStore::Sync::AfterStartUp}) {
        SCOPED_TRACE(sync == SqlitePrefsStore::Sync::Always ? "always synced" : "synced after the start-up");
        // A folder for each mode, so the second run does not find the first one's data.
        const fs::path data = folder.path / (sync == SqlitePrefsStore::Sync::Always ? "always" : "start-up");
        // The store is opened after the fork, within the child, because an SQLite connection must
        // not be carried across one.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only touches the store, then dies without any clean-up.
            SqlitePrefsStore store(data, SqlitePrefsStore::DefaultFileName, sync);
            store.SetInt("coins", 250);
            store.SetFloat("volume", 0.75f);
            store.SetString("name", "Ada");
            store.SetInt("gone", 1);
            if (!store.Save()) {
                // Leaves without destructors or exit handlers, which belong to the test runner in
                // the parent. The code 1 tells a failed save from the 2 further down.
                _exit(1);
            }
            // From here on nothing is saved: an overwrite, a new key, a deletion, a clear and a
            // write after it, none of which may show up on reopening.
            store.SetInt("coins", 999);
            store.SetString("unsaved", "x");
            store.DeleteKey("gone");
            store.DeleteAll();
            store.SetInt("coins", 1);
            // This signal cannot be caught, so no destructor gets a chance to save or close
            // anything.
            raise(SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // True only if a signal ended the child. Had it left through _exit, the message would show
        // its code.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        SqlitePrefsStore reopened(data);
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.Image(), saved);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The end of the start-up syncs what was saved; later saves go on as before, and a second end does nothing.
TEST_F(SqlitePrefsStoreTest, EndingTheStartUpKeepsEverySaveBeforeAndAfterIt) {
    {
        SqlitePrefsStore store(folder.path, SqlitePrefsStore::DefaultFileName, SqlitePrefsStore::Sync::AfterStartUp);
        store.SetInt("before", 1);
        ASSERT_TRUE(store.Save());
        store.EndStartUp();
        store.SetInt("after", 2);
        ASSERT_TRUE(store.Save());
        store.EndStartUp();
        // Opened while the store is still alive, so both saves must already be visible to others;
        // the open after the scope repeats the check once the store has closed.
        SqlitePrefsStore reader(folder.path);
        EXPECT_EQ(reader.Image(), (PrefsImage{{"after", 2}, {"before", 1}}));
    }
    SqlitePrefsStore reopened(folder.path);
    EXPECT_EQ(reopened.Image(), (PrefsImage{{"after", 2}, {"before", 1}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

class PlayerPrefsTest : public testing::Test {
protected:
    // The installed store is shared by the whole process, so it is removed to keep one test's
    // values out of the next.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheInstalledStore) {
    auto store = std::make_shared<MemoryPrefsStore>();
    PlayerPrefs::SetStore(store);
    EXPECT_EQ(PlayerPrefs::Store(), store);

    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 2.0f);
    PlayerPrefs::SetString("s", "three");
    PlayerPrefs::SetInt("gone", 4);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "three");
    EXPECT_EQ(PlayerPrefs::GetString("none", "default"), "default");
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(store->FlushCount(), 1u);
    // "gone" was set and deleted before the save, so it leaves no trace in the flushed image.
    EXPECT_EQ(store->Flushes()[0], (PrefsImage{{"f", 2.0f}, {"i", 1}, {"s", std::string("three")}}));

    PlayerPrefs::DeleteAll();
    // Nothing was saved after DeleteAll: Image gives the current values, pending changes included,
    // and not the last flush.
    EXPECT_TRUE(store->Image().empty());
}

TEST_F(PlayerPrefsTest, WithoutAStoreAMemoryStoreIsCreatedOnFirstUse) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("a", 1);
    const auto first = PlayerPrefs::Store();
    // The pointer is to the general store type, so the cast is what shows which kind was created.
    EXPECT_NE(std::dynamic_pointer_cast<MemoryPrefsStore>(first), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    PlayerPrefs::SetStore(nullptr);
    // first still keeps the old store alive, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(PlayerPrefs::Store(), first);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}
