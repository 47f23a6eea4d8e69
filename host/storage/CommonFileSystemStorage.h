/*
 * Declares file and folder access on the local platform. The class keeps no state of its own, so
 * separate instances are interchangeable.
 */
#pragma once

#include "host/storage/IFileSystemStorage.h"

namespace Modules::Tessel::Storage {

// The platform's files. Roots come from the attached application host's storage service.
class CommonFileSystemStorage : public virtual IHierarchicalFileSystemStorage {
public:
    // Needs an attached host. The other methods use paths as given and do not add this root.
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<OutputFile> CreateFile(const std::string& path) override;
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    // Refuses a destination that is an existing file, whereas ReplaceFile overwrites it.
    void MoveFile(const std::string& source, const std::string& destination) override;
    void ReplaceFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

}  // namespace Modules::Tessel::Storage
