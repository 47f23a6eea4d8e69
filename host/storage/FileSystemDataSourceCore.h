#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "host/storage/IFileSystemStorage.h"
#include "host/storage/ISerializer.h"
#include "host/storage/StorageScope.h"

namespace Modules::Tessel::Storage {

// The files of one file source: where they lie, how one is read or written, and the save that keeps a
// readable version at every moment.
//
// A save writes the temporary file and syncs it, copies the actual file to the backup, then puts the
// temporary file in the actual file's place in one rename: the actual file is never missing or torn. A
// load reads the actual file, else a complete temporary file (a newer version whose save stopped before
// its rename), else the backup. A file that exists but cannot be deserialized is kept aside under a name
// with "_unreadable" before anything can be written over it.
class FileSystemDataSourceCore {
public:
    FileSystemDataSourceCore(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                             std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                             DataSourceBackupMode backupMode);

    const std::string& Path() const { return path_; }
    StorageScope Scope() const { return scope_; }
    DataSourceBackupMode BackupMode() const { return backupMode_; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const { return serializer_; }
    const std::shared_ptr<IFileSystemStorage>& Storage() const { return storage_; }

    std::string GetAbsolutePath(DataSourceFileKind kind);
    bool IsExistsFiles();
    bool ExistsFile(DataSourceFileKind kind);
    void DeleteFiles();
    void DeleteFile(DataSourceFileKind kind);
    std::shared_ptr<Engine::Object> LoadStored(const Engine::TypeInfo& type);
    std::shared_ptr<Engine::Object> PeekFile(DataSourceFileKind kind, const Engine::TypeInfo& type);
    bool SaveStored(const Engine::Object& data);

private:
    struct ReadResult {
        std::shared_ptr<Engine::Object> data;
        bool unreadable = false;  // the file exists and holds no object of the type
    };

    void CheckBackupMode() const;
    ReadResult ReadFile(const std::string& path, const Engine::TypeInfo& type);
    bool WriteFile(const std::string& path, const Engine::Object& data);
    void KeepAside(const std::string& path);

    std::string path_;
    StorageScope scope_;
    DataSourceBackupMode backupMode_;
    std::shared_ptr<Serialization::ISerializer> serializer_;
    std::shared_ptr<IFileSystemStorage> storage_;
    std::optional<std::string> absolutePath_;
};

}  // namespace Modules::Tessel::Storage
