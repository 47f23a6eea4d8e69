#include "engine/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An SQLite failure with its result code, so that damage can be told apart from a busy or full disk.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// Busy, locked, out of memory, I/O and permission failures say nothing about the file's content.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

void Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) {
        throw SqliteError(rc, sqlite3_errmsg(db));
    }
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    Statement statement(raw);
    Check(db, rc);
    return statement;
}

// Steps a statement that returns no rows, then makes it ready for the next use.
void Run(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        throw SqliteError(rc, message);
    }
    sqlite3_reset(statement);
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    Check(db, sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

constexpr std::array<std::string_view, 3> TypeNames{"int", "float", "string"};

// Reads one row's value, or none when its type and storage class are not a pair this store writes.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const std::string_view type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const int64_t value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(value);
        }
    } else if (type == "float" && storage == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(value);
    } else if (type == "float" && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    } else if (type == "string" && storage == SQLITE_TEXT) {
        return PrefsValue(std::string(ColumnText(row, 2)));
    }
    return std::nullopt;
}

// How a row that cannot be read is named in the log: its key when it has a text one.
std::string DescribeRow(sqlite3_stmt* row) {
    const int keyStorage = sqlite3_column_type(row, 0);
    const std::string key = keyStorage == SQLITE_TEXT ? "'" + std::string(ColumnText(row, 0)) + "'"
                            : keyStorage == SQLITE_NULL ? std::string("with no key")
                                                        : std::string("with a key that is not a text");
    const auto kind = [row](int column) -> std::string {
        switch (sqlite3_column_type(row, column)) {
            case SQLITE_INTEGER: return "an integer";
            case SQLITE_FLOAT: return "a real";
            case SQLITE_TEXT: return "'" + std::string(ColumnText(row, column)) + "'";
            case SQLITE_BLOB: return "a blob";
            default: return "null";
        }
    };
    return "the row " + key + " of type " + kind(1) + " holding " + kind(2);
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%S", &utc);
    std::snprintf(text.data() + length, text.size() - length, ".%03dZ", static_cast<int>(millis));
    return text.data();
}

constexpr std::array<std::string_view, 3> SideFileSuffixes{"-wal", "-shm", "-journal"};

// How a connection opens its file: for writing, or only for reading when the file or its folder cannot
// be written (a read-only or full data folder). Immutable reads a file whose folder does not even allow
// the shared-memory side file; it sees only what was checkpointed into the main file.
enum class OpenMode { ReadWrite, ReadOnly, Immutable };

}  // namespace

// A row that the store does not write (a newer build's kind of value, a hand edit), kept out of the image.
struct SqlitePrefsStore::UnreadableRow {
    int64_t rowid;
    std::string description;
};

// One open connection with the statements a flush uses. Opening checks the file without writing to it
// (beyond creating the table), so that a damaged file is moved aside as it was found.
class SqlitePrefsStore::Database {
public:
    // With deferSync, commits reach the disk only once EndDeferredSync runs (see SqlitePrefsStore).
    Database(const std::filesystem::path& path, OpenMode mode, bool deferSync = false) : mode(mode) {
        sqlite3* raw = nullptr;
        int rc = SQLITE_OK;
        if (mode == OpenMode::ReadWrite) {
            rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else {
            // The path goes into a URI, so the characters that have a meaning there are escaped.
            std::string uri = "file:";
            for (const unsigned char c : path.string()) {
                if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
                    uri += static_cast<char>(c);
                } else {
                    char escaped[4];
                    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                    uri += escaped;
                }
            }
            uri += mode == OpenMode::Immutable ? "?immutable=1" : "?mode=ro";
            rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
        connection.reset(raw);
        Check(db(), rc);
        CheckIntegrity();
        if (mode != OpenMode::ReadWrite) {
            return;
        }
        // A new file is put in WAL mode before its table is made, so that the table is one WAL commit
        // instead of rollback-journal commits and a conversion; while syncs wait for the start-up's end,
        // neither is synced, as a new file holds nothing yet that a power cut could take. A file that
        // exists is left as found until it has been read.
        createdFresh = IsEmptyFile();
        if (createdFresh) {
            if (deferSync) {
                Exec("PRAGMA synchronous=OFF");
            }
            Exec("PRAGMA journal_mode=WAL");
        }
        Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        if (createdFresh) {
            MakeDurable(deferSync);
        }
        begin = Prepare(db(), "BEGIN IMMEDIATE");
        commit = Prepare(db(), "COMMIT");
        rollback = Prepare(db(), "ROLLBACK");
        clear = Prepare(db(), "DELETE FROM prefs");
        erase = Prepare(db(), "DELETE FROM prefs WHERE key = ?1");
        upsert = Prepare(db(),
                         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    }

    bool Writable() const { return mode == OpenMode::ReadWrite; }

    // Every row this store can read; the others are listed in `unreadable`.
    PrefsImage ReadAll(std::vector<UnreadableRow>& unreadable) {
        const Statement select = Prepare(db(), "SELECT key, type, value, rowid FROM prefs");
        PrefsImage image;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            auto value = ReadValue(select.get());
            if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT || !value) {
                unreadable.push_back({sqlite3_column_int64(select.get(), 3), DescribeRow(select.get())});
                continue;
            }
            image.emplace(ColumnText(select.get(), 0), std::move(*value));
        }
        if (rc != SQLITE_DONE) {
            throw SqliteError(rc, sqlite3_errmsg(db()));
        }
        return image;
    }

    // Moves the rows to the table prefs_set_aside, as they were, so that no write of this store replaces
    // them and a build that knows their kind can still read them.
    void SetAside(const std::vector<UnreadableRow>& rows) {
        Exec("CREATE TABLE IF NOT EXISTS prefs_set_aside(key, type, value, set_aside_at TEXT NOT NULL)");
        const Statement copy = Prepare(db(),
                                       "INSERT INTO prefs_set_aside(key, type, value, set_aside_at) "
                                       "SELECT key, type, value, ?2 FROM prefs WHERE rowid = ?1");
        const Statement remove = Prepare(db(), "DELETE FROM prefs WHERE rowid = ?1");
        const std::string stamp = UtcStamp();
        Run(db(), begin.get());
        try {
            for (const UnreadableRow& row : rows) {
                Check(db(), sqlite3_bind_int64(copy.get(), 1, row.rowid));
                BindText(db(), copy.get(), 2, stamp);
                Run(db(), copy.get());
                Check(db(), sqlite3_bind_int64(remove.get(), 1, row.rowid));
                Run(db(), remove.get());
            }
            Run(db(), commit.get());
        } catch (const SqliteError&) {
            RollBack();
            throw;
        }
    }

    // A commit is on disk when it returns, and a crash can lose only the transaction in progress. With
    // deferSync a commit is written to the WAL file at once but not synced: a killed process loses
    // nothing, a power cut may lose the commits since the last sync, and the file stays sound either way.
    void MakeDurable(bool deferSync = false) {
        Exec("PRAGMA journal_mode=WAL");
        Exec(deferSync ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    }

    // Every commit so far reaches the disk, and each later one before it returns.
    void EndDeferredSync(const std::filesystem::path& path) {
        Exec("PRAGMA synchronous=FULL");
        // The commits written so far are all in the WAL file; a file made during the start-up also needs
        // its main file, with the WAL flag in its header, and the folder's entries for both.
        if (createdFresh) {
            SyncFile(path, false);
        }
        SyncFile(path.string() + "-wal", true);
        if (createdFresh) {
            SyncFile(path.parent_path(), false);
            createdFresh = false;
        }
    }

    void Write(const PrefsChanges& changes) {
        Run(db(), begin.get());
        try {
            if (changes.clearAll) {
                Run(db(), clear.get());
            }
            for (const auto& [key, value] : changes.entries) {
                if (value) {
                    BindText(db(), upsert.get(), 1, key);
                    BindText(db(), upsert.get(), 2, TypeNames[value->index()]);
                    BindValue(*value);
                    Run(db(), upsert.get());
                } else {
                    BindText(db(), erase.get(), 1, key);
                    Run(db(), erase.get());
                }
            }
            Run(db(), commit.get());
        } catch (const SqliteError&) {
            RollBack();
            throw;
        }
    }

private:
    sqlite3* db() const { return connection.get(); }

    void RollBack() {
        if (!sqlite3_get_autocommit(db())) {
            sqlite3_step(rollback.get());
            sqlite3_reset(rollback.get());
        }
    }

    void Exec(const char* sql) { Check(db(), sqlite3_exec(db(), sql, nullptr, nullptr, nullptr)); }

    // The file holds no page yet: it was just created.
    bool IsEmptyFile() {
        const Statement count = Prepare(db(), "PRAGMA page_count");
        return sqlite3_step(count.get()) == SQLITE_ROW && sqlite3_column_int64(count.get(), 0) == 0;
    }

    void CheckIntegrity() {
        const Statement check = Prepare(db(), "PRAGMA quick_check");
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            throw SqliteError(rc, sqlite3_errmsg(db()));
        }
        if (ColumnText(check.get(), 0) != "ok") {
            throw SqliteError(SQLITE_CORRUPT,
                              "integrity check failed: " + std::string(ColumnText(check.get(), 0)));
        }
    }

    void BindValue(const PrefsValue& value) {
        sqlite3_stmt* statement = upsert.get();
        if (const auto* number = std::get_if<int32_t>(&value)) {
            Check(db(), sqlite3_bind_int(statement, 3, *number));
        } else if (const auto* real = std::get_if<float>(&value)) {
            Check(db(), sqlite3_bind_double(statement, 3, *real));
        } else {
            BindText(db(), statement, 3, std::get<std::string>(value));
        }
    }

    // Syncs a file or folder; one that is not there (a WAL not made yet) is skipped when `mayBeMissing`.
    static void SyncFile(const std::filesystem::path& file, bool mayBeMissing) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (mayBeMissing && errno == ENOENT) {
                return;
            }
            throw SqliteError(SQLITE_IOERR_FSYNC, "cannot open '" + file.string() + "' to sync it");
        }
        const int synced = ::fsync(fd);
        ::close(fd);
        if (synced != 0) {
            throw SqliteError(SQLITE_IOERR_FSYNC, "cannot sync '" + file.string() + "'");
        }
    }

    OpenMode mode;
    // The file was empty when opened: this connection made it, and its first syncs wait (EndDeferredSync).
    bool createdFresh = false;
    // The connection is declared first so that it is closed after its statements are finalized.
    Connection connection;
    Statement begin, commit, rollback, clear, erase, upsert;
};

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataFolder, std::string_view fileName,
                                   Sync sync)
    : path(dataFolder / fileName), deferSync(sync == Sync::AfterStartUp) {
    const std::string memoryOnly = "; preferences are kept in memory only";
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        Log::Error("Preferences store: cannot create the folder '" + dataFolder.string() + "' (" +
                   error.message() + ")" + memoryOnly);
        return;
    }
    try {
        Open();
        return;
    } catch (const SqliteError& failure) {
        // A file that can be read but not written (a read-only or full data folder) keeps the player's
        // progress readable; saving is tried again at each save.
        const int primary = failure.code & 0xff;
        const bool cannotWrite = !IsDamage(failure.code) || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
        if (cannotWrite && OpenForReading(failure.what())) {
            return;
        }
        if (!IsDamage(failure.code) || !MoveAside(failure.what())) {
            Log::Error("Preferences store: cannot open '" + path.string() + "' (" + failure.what() + ")" +
                       memoryOnly);
            return;
        }
    }
    try {
        Open();
    } catch (const SqliteError& failure) {
        Log::Error("Preferences store: cannot create '" + path.string() + "' (" + failure.what() + ")" +
                   memoryOnly);
    }
}

SqlitePrefsStore::~SqlitePrefsStore() = default;

void SqlitePrefsStore::EndStartUp() {
    if (!deferSync) {
        return;
    }
    deferSync = false;
    if (database == nullptr || !database->Writable()) {
        return;
    }
    try {
        database->EndDeferredSync(path);
    } catch (const SqliteError& failure) {
        Log::Error("Preferences store: cannot sync '" + path.string() + "' (" + failure.what() +
                   "); the next save syncs it");
    }
}

bool SqlitePrefsStore::IsWritable() const {
    return database != nullptr && database->Writable();
}

void SqlitePrefsStore::Open() {
    auto opened = std::make_unique<Database>(path, OpenMode::ReadWrite, deferSync);
    std::vector<UnreadableRow> unreadable;
    PrefsImage image = opened->ReadAll(unreadable);
    SetAside(*opened, unreadable);
    opened->MakeDurable(deferSync);
    Reset(std::move(image));
    database = std::move(opened);
}

bool SqlitePrefsStore::OpenForReading(std::string_view reason) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        try {
            auto opened = std::make_unique<Database>(path, mode);
            std::vector<UnreadableRow> unreadable;
            PrefsImage image = opened->ReadAll(unreadable);
            for (const UnreadableRow& row : unreadable) {
                Log::Warning("Preferences store: '" + path.string() + "': " + row.description +
                             " is not a value this store reads; it is skipped");
            }
            Reset(std::move(image));
            database = std::move(opened);
            Log::Error("Preferences store: '" + path.string() + "' cannot be written (" + std::string(reason) +
                       "); it was read, but progress cannot be saved until it can be written. Each save "
                       "tries again");
            return true;
        } catch (const SqliteError&) {
        }
    }
    return false;
}

void SqlitePrefsStore::SetAside(Database& opened, const std::vector<UnreadableRow>& rows) const {
    if (rows.empty()) {
        return;
    }
    opened.SetAside(rows);
    for (const UnreadableRow& row : rows) {
        Log::Warning("Preferences store: '" + path.string() + "': " + row.description +
                     " is not a value this store reads; it was moved to the table prefs_set_aside");
    }
}

bool SqlitePrefsStore::MoveAside(std::string_view reason) const {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return false;
    }
    const std::string target = path.string() + ".corrupt-" + UtcStamp();
    std::filesystem::rename(path, target, error);
    // A side file left behind would be replayed into the fresh database.
    for (const auto suffix : SideFileSuffixes) {
        const std::filesystem::path side = path.string() + std::string(suffix);
        if (!error && std::filesystem::exists(side, error)) {
            std::filesystem::rename(side, target + std::string(suffix), error);
        }
    }
    if (error) {
        Log::Error("Preferences store: cannot move the unreadable '" + path.string() + "' aside (" +
                   error.message() + ")");
        return false;
    }
    Log::Error("Preferences store: '" + path.string() + "' is unreadable (" + std::string(reason) +
               "); moved it aside to '" + target + "' and started a fresh store");
    return true;
}

bool SqlitePrefsStore::Flush(const PrefsImage&, const PrefsChanges& changes) {
    // A memory-only store has nowhere to write; its open already said so.
    if (!database) {
        return false;
    }
    if (!database->Writable()) {
        // The file was opened for reading only; once it can be written, this save goes through.
        try {
            auto reopened = std::make_unique<Database>(path, OpenMode::ReadWrite, deferSync);
            std::vector<UnreadableRow> unreadable;
            reopened->ReadAll(unreadable);
            SetAside(*reopened, unreadable);
            reopened->MakeDurable(deferSync);
            database = std::move(reopened);
            Log::Info("Preferences store: '" + path.string() + "' can be written again");
        } catch (const SqliteError& failure) {
            Log::Error("Preferences store: '" + path.string() + "' still cannot be written (" +
                       failure.what() + "); progress is not saved, the changes stay pending for the next save");
            return false;
        }
    }
    try {
        database->Write(changes);
        return true;
    } catch (const SqliteError& failure) {
        Log::Error("Preferences store: saving to '" + path.string() + "' failed (" + failure.what() +
                   "); the changes stay pending for the next save");
        return false;
    }
}

}  // namespace Engine
