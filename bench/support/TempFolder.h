#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Bench {

// A fresh folder under the system's temporary folder, named after `prefix`, removed with everything in it
// when the object goes. `path` is empty when no folder could be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        // mkdtemp replaces the template's last six characters, which must be 'X', with a unique name.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-")).string() + std::string(6, 'X');
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace Bench
