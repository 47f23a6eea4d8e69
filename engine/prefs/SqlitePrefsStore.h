#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

// The preferences store on disk: one SQLite file, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL,
// value) with type 'int', 'float' or 'string'. Everything is read at open; each Save() writes the pending
// changes in one durable transaction (WAL, synchronous=FULL), so a crash loses at most what was not saved.
// A row this store does not write (another type, a value out of range, a key that is not a text) is moved
// to the table prefs_set_aside and logged; the other rows are read. A file that SQLite finds damaged is
// moved aside whole to "<file>.corrupt-<UTC time>" and a fresh store starts. A file that can be read but
// not written (a read-only or full data folder) is read, and each save tries to open it for writing again;
// a file that cannot be opened at all leaves the store in memory only. Unsaved writes are dropped when
// the store is destroyed.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr std::string_view DefaultFileName = "prefs.sqlite3";

    // When saves reach the disk. Always: each save is synced before it returns. AfterStartUp: until
    // EndStartUp, saves are written to the file at once but synced together by EndStartUp, so that the
    // many small saves of an app's start cost one disk sync; a killed process loses nothing saved, only a
    // power cut during the start can lose the start's saves, and the file stays sound either way.
    enum class Sync { Always, AfterStartUp };

    // Creates the folder when it is missing.
    explicit SqlitePrefsStore(const std::filesystem::path& dataFolder,
                              std::string_view fileName = DefaultFileName, Sync sync = Sync::Always);
    ~SqlitePrefsStore() override;

    // The start-up is over: what was saved so far is synced, and every later save is synced before it
    // returns. Does nothing for a store that syncs always, or the second time.
    void EndStartUp() override;

    const std::filesystem::path& Path() const { return path; }
    // False when the store could not open its file and keeps its values in memory only.
    bool IsPersistent() const { return database != nullptr; }
    // False while the file is open for reading only, so that saves do not reach it.
    bool IsWritable() const;

protected:
    bool Flush(const PrefsImage& image, const PrefsChanges& changes) override;

private:
    class Database;
    struct UnreadableRow;

    void Open();
    bool OpenForReading(std::string_view reason);
    void SetAside(Database& opened, const std::vector<UnreadableRow>& rows) const;
    bool MoveAside(std::string_view reason) const;

    std::filesystem::path path;
    // Saves are not synced until EndStartUp.
    bool deferSync = false;
    std::unique_ptr<Database> database;
};

}  // namespace Engine
