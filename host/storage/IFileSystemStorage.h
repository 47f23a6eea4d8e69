#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Object.h"
#include "host/storage/StorageScope.h"

namespace Modules::Tessel::Storage {

// A file being written. Nothing written counts until Close has returned: it flushes the data and syncs it
// to the disk, and throws Io::IOException when either fails. Dropping a file without Close closes it
// without the sync.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual std::ostream& Stream() = 0;
    virtual void Close() = 0;
};

// The file API the file sources use. Failures are Io::IOException.
class IFileSystemStorage : public virtual Engine::Object {
public:
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates the file, or empties an existing one, for writing.
    virtual std::unique_ptr<OutputFile> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<std::istream> OpenFile(const std::string& path) = 0;
    // A missing file in an existing folder is no error.
    virtual void DeleteFile(const std::string& path) = 0;
    // Both fail when the destination exists.
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
    // Puts `source` in the place of `destination` in one step: at every moment the destination is either
    // the old file or the new one.
    virtual void ReplaceFile(const std::string& source, const std::string& destination) = 0;
};

class IHierarchicalFileSystemStorage : public virtual IFileSystemStorage {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates missing parents too.
    virtual void CreateDirectory(const std::string& path) = 0;
    // With everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
};

// A store of texts by key.
class IKeyValueStorage : public virtual Engine::Object {
public:
    virtual bool ContainsKey(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual std::optional<std::string> TryGetValue(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual std::string Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

}  // namespace Modules::Tessel::Storage
