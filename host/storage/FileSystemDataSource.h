#pragma once

#include <memory>
#include <string>

#include "host/storage/DataSource.h"
#include "host/storage/FileSystemDataSourceCore.h"

namespace Modules::Tessel::Storage {

// A model of type T in a file, with an optional temporary and backup copy (FileSystemDataSourceCore).
// A rooted path ignores the scope; a relative one lies under the scope's root and may not leave it.
template <class T>
class FileSystemDataSource : public DataSource<T>, public FileSystemDataSourceCore {
public:
    FileSystemDataSource(std::string identifier, std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                         DataSourceBackupMode backupMode)
        : DataSource<T>(std::move(identifier)),
          FileSystemDataSourceCore(std::move(path), std::move(storage), std::move(serializer), scope, backupMode) {}

    FileSystemDataSource(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                         DataSourceBackupMode backupMode)
        : FileSystemDataSource(std::string(), std::move(path), std::move(storage), std::move(serializer), scope,
                               backupMode) {}

    bool IsExists() override { return IsExistsFiles(); }
    bool Exists(DataSourceFileKind kind) { return ExistsFile(kind); }
    void Delete() override { DeleteFiles(); }
    void Delete(DataSourceFileKind kind) { DeleteFile(kind); }

    // The model in that kind's file, detached from this source; none when there is none readable.
    std::shared_ptr<T> Peek(DataSourceFileKind kind) { return this->Detached(PeekFile(kind, this->DataModelType())); }

protected:
    std::shared_ptr<Engine::Object> LoadDataModel() override { return LoadStored(this->DataModelType()); }
    bool SaveDataModel(const T& dataModel) override { return SaveStored(dataModel); }
};

}  // namespace Modules::Tessel::Storage
