#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

// The preferences store on disk: one SQLite file, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL,
// value) with type 'int', 'float' or 'string'. Everything is read at open; each Save() writes the pending
// changes in one durable transaction (WAL, synchronous=FULL), so a crash loses at most what was not saved.
// A damaged file is moved aside to "<file>.corrupt-<UTC time>" and a fresh store starts; a file that cannot
// be opened at all leaves the store in memory only. Unsaved writes are dropped when the store is destroyed.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr std::string_view DefaultFileName = "prefs.sqlite3";

    // Creates the folder when it is missing.
    explicit SqlitePrefsStore(const std::filesystem::path& dataFolder,
                              std::string_view fileName = DefaultFileName);
    ~SqlitePrefsStore() override;

    const std::filesystem::path& Path() const { return path; }
    // False when the store could not open its file and keeps its values in memory only.
    bool IsPersistent() const { return database != nullptr; }

protected:
    bool Flush(const PrefsImage& image, const PrefsChanges& changes) override;

private:
    class Database;

    void Open();
    bool MoveAside(std::string_view reason) const;

    std::filesystem::path path;
    std::unique_ptr<Database> database;
};

}  // namespace Engine
