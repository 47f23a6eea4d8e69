#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/vorn/Boxed.h"
#include "shell/vorn/StaticBehaviour.h"

namespace Vorn {

// The kinds of save files.
enum class FileType : int32_t { None = 0, Profile = 1, Localization = 2, Debug = 3 };

[[nodiscard]] std::string ToString(FileType type);

// One save file: its name under the save folder, and what was last read from or written to it.
class FileSettings {
public:
    FileSettings() = default;
    FileSettings(std::string path, FileType type) : path(std::move(path)), type(type) {}

    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] FileType Type() const { return type; }
    [[nodiscard]] const std::optional<std::string>& Text() const { return text; }
    [[nodiscard]] const std::optional<Vorn::Dictionary>& Dictionary() const { return dictionary; }

    // Reads basePath + "/" + path into text and dictionary; a missing file logs the warning "File
    // '{fullPath}' is not found!" and keeps what was read before.
    void Load(const std::string& basePath, const std::string& phSec);
    // Writes the dictionary as indented JSON text to basePath + "/" + path, replacing the file as a whole
    // (a temporary file renamed into place). A path that is not a plain relative name inside basePath is
    // refused, with an error, here and in Load.
    void Save(const std::string& basePath, const std::string& phSec);
    void Save(const std::string& basePath, Vorn::Dictionary data, const std::string& phSec);

    std::string path;
    FileType type = FileType::None;
    std::optional<std::string> text;
    std::string fullPath;
    std::optional<Vorn::Dictionary> dictionary;
};

// The save-file service: JSON files in the persistent-data folder + subFolder, one per file type listed
// in settings. Registered under the kind Files.
class Files : public StaticBehaviour {
public:
    [[nodiscard]] Vorn::StaticType StaticType() const override { return Vorn::StaticType::Files; }

    // The file's dictionary (of an earlier load when the file is missing), or none; an unlisted type logs
    // the error "File '{type}' does not exist!".
    [[nodiscard]] std::optional<Dictionary> GetFromFile(FileType type);
    // Writes the data to the type's file; an unlisted type logs the error above and writes nothing.
    void PutIntoFile(FileType type, Dictionary data);
    // Whether the type is listed and its file is there.
    [[nodiscard]] bool Exists(FileType type);
    // Creates the save folder when it is missing.
    void CheckFolder();
    // Empties settings (the map already built is kept).
    void Reset();
    // Only looks whether the save folder exists.
    void Clear();
    [[nodiscard]] std::string ToJSON(const Dictionary& dictionary) const;
    [[nodiscard]] std::optional<Dictionary> FromJSON(const std::string& json) const;
    // The listed files by type, built from settings on first use (a later entry of a type wins).
    [[nodiscard]] std::map<FileType, FileSettings>& AllFiles();
    void RequestPermission() {}

    // The save folder: the persistent-data folder followed directly by subFolder.
    [[nodiscard]] std::string SaveFolder() const;

    std::vector<FileSettings> settings;
    bool debug = false;
    std::string phSec;
    std::string subFolder = "/Saves/";

protected:
    void Start() override;

private:
    // Whether subFolder names a folder inside the data folder; when not, the refusal is logged.
    bool SaveFolderIsInside(bool logRefusal = true) const;
    // The entry of the type, or nullptr with the error logged when `logMissing`.
    FileSettings* Entry(FileType type, bool logMissing);

    std::optional<std::map<FileType, FileSettings>> allFiles;
};

}  // namespace Vorn
