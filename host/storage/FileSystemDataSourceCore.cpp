/*
 * Stores one object in a file so that an interrupted save leaves something to load. SaveStored has
 * WriteFile fill a temporary file and swaps it in only once that has succeeded. LoadStored passes
 * its candidate files to ReadFile in turn and has KeepAside rename a damaged one. Errors met while
 * reading or writing contents are logged and turned into a result, whereas errors from the later
 * copy, delete and replace calls reach the caller. Path, scope and mode are settled in the
 * constructor, and the file names follow from them.
 */
#include "host/storage/FileSystemDataSourceCore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ios>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "host/storage/DataSourceUtilities.h"
#include "host/storage/IOException.h"
#include "host/storage/StorageLog.h"

namespace Modules::Tessel::Storage {

namespace fs = std::filesystem;

namespace {

// Empty text counts as blank, because all_of holds over no characters. The unsigned char parameter
// matters: isspace is undefined for negative values, which plain char can give for bytes above
// 127.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

const char* KindName(DataSourceFileKind kind) {
    switch (kind) {
        case DataSourceFileKind::Actual:
            return "Actual";
        case DataSourceFileKind::Backup:
            return "Backup";
        case DataSourceFileKind::Temp:
            return "Temp";
    }
    // Reached when the enum holds a number outside the named values. NameOr then prints that
    // number, so a kind of 7 appears as '7' in the exception text.
    return nullptr;
}

const char* ModeName(DataSourceBackupMode mode) {
    switch (mode) {
        case DataSourceBackupMode::Disabled:
            return "Disabled";
        case DataSourceBackupMode::KeepPreviousCopy:
            return "KeepPreviousCopy";
    }
    return nullptr;
}

std::string NameOr(const char* name, int32_t value) {
    return name != nullptr ? std::string(name) : std::to_string(value);
}

// dir/name_suffix.ext
std::string WithSuffix(const std::string& path, std::string_view suffix) {
    // The suffix goes before the last extension and the folder stays: "data/user.dat" with "bak"
    // gives "data/user_bak.dat". A name without an extension just gains the suffix at its end.
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "_" + std::string(suffix) + p.extension().string())).string();
}

}  // namespace

FileSystemDataSourceCore::FileSystemDataSourceCore(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                                                   std::shared_ptr<Serialization::ISerializer> serializer,
                                                   StorageScope scope, DataSourceBackupMode backupMode)
    : path_(std::move(path)),
      scope_(scope),
      backupMode_(backupMode),
      serializer_(std::move(serializer)),
      storage_(std::move(storage)) {
    // The checks read the members, not the parameters, which have already been moved from.
    if (IsBlank(path_)) {
        throw Engine::ArgumentNullException("path");
    }
    if (storage_ == nullptr) {
        throw Engine::ArgumentNullException("storage");
    }
    if (serializer_ == nullptr) {
        throw Engine::ArgumentNullException("serializer");
    }
    const fs::path given(path_);
    // Clearing the scope makes GetAbsolutePath use the path as given, and Scope() reports
    // Undefined whatever the caller passed.
    if (given.is_absolute()) {
        scope_ = StorageScope::Undefined;
        return;
    }
    // A relative path belongs to a scope and stays under its root.
    if (scope_ == StorageScope::Undefined) {
        throw Engine::ArgumentException("The relative path '" + path_ + "' needs a storage scope.", "path");
    }
    // Normalising first exposes climbs hidden inside the path: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes. "a/.." becomes ".", the root itself and not
    // a file in it. The emptiness test must stay first, since begin() of an empty path can't be
    // dereferenced.
    const fs::path normal = given.lexically_normal();
    if (normal.empty() || *normal.begin() == ".." || normal == ".") {
        throw Engine::ArgumentException("The path '" + path_ + "' leaves the root of its storage scope.", "path");
    }
}

void FileSystemDataSourceCore::CheckBackupMode() const {
    if (backupMode_ != DataSourceBackupMode::Disabled && backupMode_ != DataSourceBackupMode::KeepPreviousCopy) {
        throw Engine::NotSupportedException("Backup mode '" + NameOr(ModeName(backupMode_), static_cast<int32_t>(backupMode_)) +
                                            "' is not supported.");
    }
}

std::string FileSystemDataSourceCore::GetAbsolutePath(DataSourceFileKind kind) {
    // Resolved on first use and then kept for the life of the object, so the storage is asked for
    // its root at most once after a successful call. Path and scope don't change after
    // construction.
    if (!absolutePath_) {
        absolutePath_ = scope_ == StorageScope::Undefined
                            ? path_
                            : (fs::path(storage_->GetRootPath(scope_)) / path_).lexically_normal().string();
    }
    // Without backups every kind means the actual file, so ExistsFile or DeleteFile with Backup or
    // Temp acts on the actual file too.
    if (backupMode_ == DataSourceBackupMode::Disabled) {
        return *absolutePath_;
    }
    switch (kind) {
        case DataSourceFileKind::Actual:
            return *absolutePath_;
        case DataSourceFileKind::Backup:
            return WithSuffix(*absolutePath_, "bak");
        case DataSourceFileKind::Temp:
            return WithSuffix(*absolutePath_, "tmp");
    }
    throw Engine::NotSupportedException("File kind '" + NameOr(KindName(kind), static_cast<int32_t>(kind)) +
                                        "' is not supported.");
}

bool FileSystemDataSourceCore::IsExistsFiles() {
    CheckBackupMode();
    if (storage_->FileExists(GetAbsolutePath(DataSourceFileKind::Actual))) {
        return true;
    }
    // A backup alone counts as existing, because LoadStored can still deliver a model from it.
    return backupMode_ == DataSourceBackupMode::KeepPreviousCopy &&
           storage_->FileExists(GetAbsolutePath(DataSourceFileKind::Backup));
}

bool FileSystemDataSourceCore::ExistsFile(DataSourceFileKind kind) {
    return storage_->FileExists(GetAbsolutePath(kind));
}

void FileSystemDataSourceCore::DeleteFile(DataSourceFileKind kind) {
    storage_->DeleteFile(GetAbsolutePath(kind));
}

void FileSystemDataSourceCore::DeleteFiles() {
    CheckBackupMode();
    if (backupMode_ == DataSourceBackupMode::Disabled) {
        DeleteFile(DataSourceFileKind::Actual);
        return;
    }
    // All three have to go, since LoadStored would bring the model back from a temporary or backup
    // file left behind. An exception from one deletion stops the rest.
    DeleteFile(DataSourceFileKind::Temp);
    DeleteFile(DataSourceFileKind::Actual);
    DeleteFile(DataSourceFileKind::Backup);
}

// Gives an object, or nothing with unreadable false (file missing, I/O error, unsupported
// serializer), or nothing with unreadable true. The last case alone lets LoadStored rename the
// file, so a passing I/O error never moves a file that may be intact.
FileSystemDataSourceCore::ReadResult FileSystemDataSourceCore::ReadFile(const std::string& path,
                                                                    const Engine::TypeInfo& type) {
    if (!storage_->FileExists(path)) {
        return {};
    }
    try {
        const auto stream = storage_->OpenFile(path);
        std::shared_ptr<Engine::Object> data;
        if (!DataSourceSerialization::TryDeserializeAsStream(*serializer_, *stream, data, type) &&
            !DataSourceSerialization::TryDeserializeAsString(*serializer_, *stream, data, type)) {
            Engine::Log::Error("Unsupported serializer type: " + DataSourceUtilities::TypeNameOf(*serializer_));
            return {};
        }
        // Deserializing without an error but getting no object also counts as unreadable.
        return {data, data == nullptr};
    } catch (const Io::IOException& error) {
        LogStorageError("Failed to load file '" + path + "'. See below for details.", error);
    } catch (const std::ios_base::failure& error) {
        // This type derives from std::exception, so its handler must come before the general one;
        // otherwise a stream failure would mark the file unreadable.
        LogStorageError("Failed to load file '" + path + "'. See below for details.", error);
    } catch (const std::exception& error) {
        LogStorageError("Failed to deserialize object from file '" + path + "'. See below for details.", error);
        return {nullptr, true};
    }
    return {};
}

bool FileSystemDataSourceCore::WriteFile(const std::string& path, const Engine::Object& data) {
    // Only a hierarchical storage has folders to create; with any other the path goes to
    // CreateFile as it is.
    if (auto* hierarchical = dynamic_cast<IHierarchicalFileSystemStorage*>(storage_.get())) {
        const std::string directory = fs::path(path).parent_path().string();
        if (!directory.empty() && !hierarchical->DirectoryExists(directory)) {
            hierarchical->CreateDirectory(directory);
        }
    }
    try {
        const auto file = storage_->CreateFile(path);
        if (!DataSourceSerialization::TrySerializeAsStream(*serializer_, file->Stream(), data) &&
            !DataSourceSerialization::TrySerializeAsString(*serializer_, file->Stream(), data)) {
            Engine::Log::Error("Unsupported serializer type: " + DataSourceUtilities::TypeNameOf(*serializer_));
            return false;
        }
        // Success may be reported only after Close, because SaveStored renames the file on the
        // strength of it. The early return and the handlers drop the file unclosed and give false.
        file->Close();
        return true;
    } catch (const Io::IOException& error) {
        LogStorageError("Failed to save file '" + path + "'. See below for details.", error);
    } catch (const std::ios_base::failure& error) {
        LogStorageError("Failed to save file '" + path + "'. See below for details.", error);
    } catch (const std::exception& error) {
        LogStorageError("Failed to serialize object to file '" + path + "'. See below for details.", error);
    }
    return false;
}

void FileSystemDataSourceCore::KeepAside(const std::string& path) {
    const Engine::DateTime now = Engine::Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string aside = WithSuffix(path, "unreadable_" + std::string(stamp));
    // The stamp is only exact to the second, and MoveFile fails on an existing destination. A
    // second file within the same second therefore gets "_2" after the stamp, the next "_3".
    for (int copy = 2; storage_->FileExists(aside); ++copy) {
        aside = WithSuffix(path, "unreadable_" + std::string(stamp) + "_" + std::to_string(copy));
    }
    try {
        storage_->MoveFile(path, aside);
        Engine::Log::Warning("Kept the unreadable file '" + path + "' as '" + aside + "'.");
    } catch (const std::exception& error) {
        // A failed move is only logged, so the load can still go on to the other copies.
        LogStorageError("Failed to keep the unreadable file '" + path + "' aside. See below for details.", error);
    }
}

std::shared_ptr<Engine::Object> FileSystemDataSourceCore::LoadStored(const Engine::TypeInfo& type) {
    CheckBackupMode();
    const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
    ReadResult read = ReadFile(actual, type);
    // This comes before the return for the mode without backups, so a damaged file is kept aside
    // in both modes. Once it is moved, the next save finds no actual file and leaves the existing
    // backup alone.
    if (read.unreadable) {
        KeepAside(actual);
    }
    if (read.data || backupMode_ == DataSourceBackupMode::Disabled) {
        return read.data;
    }
    const std::string temp = GetAbsolutePath(DataSourceFileKind::Temp);
    // Tried before the backup because it holds newer data. A damaged one isn't kept aside: an
    // interrupted write can leave it incomplete, and the next save empties it anyway.
    read = ReadFile(temp, type);
    if (read.data) {
        Engine::Log::Warning("Loaded the temporary file '" + temp +
                             "' of a save that did not finish, because the actual file '" + actual +
                             "' is missing or unreadable.");
        return read.data;
    }
    const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
    read = ReadFile(backup, type);
    if (read.unreadable) {
        KeepAside(backup);
    }
    if (read.data) {
        Engine::Log::Warning("Loaded the backup file '" + backup + "' because the actual file '" + actual +
                             "' is missing or unreadable.");
    }
    return read.data;
}

std::shared_ptr<Engine::Object> FileSystemDataSourceCore::PeekFile(DataSourceFileKind kind,
                                                                   const Engine::TypeInfo& type) {
    // Reads that one file with no fallback, and drops the unreadable flag so that peeking never
    // renames anything.
    return ReadFile(GetAbsolutePath(kind), type).data;
}

bool FileSystemDataSourceCore::SaveStored(const Engine::Object& data) {
    CheckBackupMode();
    const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
    if (backupMode_ == DataSourceBackupMode::Disabled) {
        // No copy to fall back on: the new version still goes in by rename, never over the old bytes.
        const std::string temp = WithSuffix(actual, "tmp");
        if (!WriteFile(temp, data)) {
            return false;
        }
        storage_->ReplaceFile(temp, actual);
        return true;
    }
    const std::string temp = GetAbsolutePath(DataSourceFileKind::Temp);
    if (!WriteFile(temp, data)) {
        return false;
    }
    // On a first save there is nothing to back up. After saving versions 1, 2 and 3 in turn, the
    // actual file holds 3 and the backup 2.
    if (storage_->FileExists(actual)) {
        const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
        // CopyFile refuses an existing destination, so the old backup has to go first. While there
        // is no backup, the actual file and the finished temporary file are both still in place.
        storage_->DeleteFile(backup);
        storage_->CopyFile(actual, backup);
    }
    // Must come last: once the rename is done, the previous version survives only in the backup
    // made above.
    storage_->ReplaceFile(temp, actual);
    return true;
}

}  // namespace Modules::Tessel::Storage
