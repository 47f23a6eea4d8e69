/*
 * Keeps dictionaries as JSON text files in one folder below the application's persistent data
 * path. Files finds the settings entry for a type, checks that the folder stays inside the data
 * path and passes it to the entry, which checks its own file name before it touches the disk. Both
 * names come from data, hence the two checks. Refused names and failed writes are logged and not
 * reported to the caller.
 */
#include "shell/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/runtime/Application.h"
#include "shell/storage/JsonHelper.h"
#include "shell/vorn/ExtensionsBase.h"

namespace Vorn {

std::string ToString(FileType type) {
    switch (type) {
        case FileType::None:
            return "None";
        case FileType::Profile:
            return "Profile";
        case FileType::Localization:
            return "Localization";
        case FileType::Debug:
            return "Debug";
    }
    // A value without a case above is shown by its number.
    return std::to_string(static_cast<int32_t>(type));
}

namespace {

// The file `path` names under `basePath`, or none (logged) when the name, which comes from data, is not a
// plain relative path that stays inside the folder.
std::optional<std::filesystem::path> SaveFilePath(const std::string& basePath, const std::string& path) {
    const std::optional<std::string> normalised = Engine::AssetPath::Normalise(path);
    std::optional<std::filesystem::path> file;
    if (normalised) {
        file = Engine::AssetPath::Resolve(basePath, *normalised);
    }
    if (!file) {
        Engine::Log::Error("The save file name '" + path + "' is not a plain name inside the save folder '" +
                           basePath + "'; the file is not read or written.");
    }
    return file;
}

// Writes the whole text to a temporary file beside the target, flushes it to the disk and renames it into
// place, so that a crash or a kill leaves either the old file or the new one, never a short one.
bool WriteWholeFile(const std::filesystem::path& file, const std::string& text, std::string& problem) {
    // The temporary file has to be in the target's folder because a rename replaces a file in one
    // step only within a single file system. O_TRUNC below discards what an interrupted save may
    // have left under this name.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        // A signal arrived before any byte was written, so the same piece is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        // A write may take less than it was offered: if 4096 of 10000 bytes go out, the next round
        // starts at offset 4096 with 5904 left.
        written += static_cast<size_t>(n);
    }
    // The flush must come before the rename; otherwise the new name could reach the disk ahead of
    // its contents.
    const bool complete = written == text.size() && ::fsync(descriptor) == 0;
    // The error text is taken before close, which may change errno.
    problem = complete ? "" : std::strerror(errno);
    ::close(descriptor);
    std::error_code error;
    if (complete) {
        std::filesystem::rename(temporary, file, error);
        if (!error) {
            return true;
        }
        problem = error.message();
    }
    // Only failures get here. The temporary file is removed and the target still has its former
    // contents.
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace

void FileSettings::Load(const std::string& basePath, const std::string&) {
    // fullPath serves the log messages; the file is opened through the checked path.
    fullPath = basePath + "/" + path;
    const std::optional<std::filesystem::path> checked = SaveFilePath(basePath, path);
    if (!checked) {
        return;
    }
    std::ifstream file(*checked, std::ios::binary);
    // The type is tested as well as the stream, because on some platforms a directory can be
    // opened as a stream.
    if (!std::filesystem::is_regular_file(*checked) || !file) {
        Engine::Log::Warning("File '" + ExtensionsBase::Color(fullPath, std::string("blue")) +
                             "' is not found!");
        return;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    dictionary = JsonHelper::FromJSON(*text);
}

void FileSettings::Save(const std::string& basePath, const std::string&) {
    fullPath = basePath + "/" + path;
    const std::optional<std::filesystem::path> checked = SaveFilePath(basePath, path);
    if (!checked) {
        return;
    }
    std::string problem;
    if (!WriteWholeFile(*checked, JsonHelper::ToJSON(dictionary ? &*dictionary : nullptr), problem)) {
        Engine::Log::Error("File '" + fullPath + "' could not be written: " + problem);
    }
}

void FileSettings::Save(const std::string& basePath, Vorn::Dictionary data, const std::string& phSec) {
    // Replaced before the write, so the entry holds the new data in memory even if the file cannot
    // be written.
    dictionary = std::move(data);
    Save(basePath, phSec);
}

std::optional<Dictionary> Files::GetFromFile(FileType type) {
    CheckFolder();
    FileSettings* entry = Entry(type, true);
    if (entry == nullptr || !SaveFolderIsInside()) {
        return std::nullopt;
    }
    // A load that finds no readable file leaves the dictionary untouched, so the result is then
    // whatever an earlier load or save put there, or none.
    entry->Load(SaveFolder(), phSec);
    return entry->dictionary;
}

void Files::PutIntoFile(FileType type, Dictionary data) {
    CheckFolder();
    FileSettings* entry = Entry(type, true);
    if (entry == nullptr || !SaveFolderIsInside()) {
        return;
    }
    if (debug) {
        Engine::Log::Info("Save " + ToString(type) + " tp " + SaveFolder() + "/" + entry->path);
    }
    entry->Save(SaveFolder(), std::move(data), phSec);
}

bool Files::Exists(FileType type) {
    CheckFolder();
    // Asking about a type that has no entry is an ordinary question here, so it is logged only in
    // debug mode.
    const FileSettings* entry = Entry(type, debug);
    // The refusal is not logged this time because CheckFolder has just done so. A refused folder
    // also ends the expression before the disk is asked.
    return entry != nullptr && SaveFolderIsInside(false) && std::filesystem::exists(SaveFolder() + "/" + entry->path);
}

bool Files::SaveFolderIsInside(bool logRefusal) const {
    // subFolder comes from data: leading and trailing slashes are how it is written, the rest must be a
    // plain relative path that stays inside the data folder.
    std::string_view relative = subFolder;
    // Leading slashes are dropped for the check alone, since a path that starts with one would
    // count as absolute; SaveFolder uses subFolder as written.
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    const std::optional<std::string> normalised = Engine::AssetPath::Normalise(relative, true);
    if (normalised && Engine::AssetPath::Resolve(Engine::Application::persistentDataPath(), *normalised)) {
        return true;
    }
    if (logRefusal) {
        Engine::Log::Error("The save folder '" + subFolder + "' is not a folder inside the data folder '" +
                           Engine::Application::persistentDataPath() + "'; save files are not read or written.");
    }
    return false;
}

void Files::CheckFolder() {
    if (!SaveFolderIsInside()) {
        return;
    }
    const std::string folder = SaveFolder();
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        // Creates missing parent folders too, and reports failure through the error code instead
        // of throwing.
        std::filesystem::create_directories(folder, error);
        if (error) {
            Engine::Log::Error("The save folder '" + folder + "' could not be made: " + error.message());
        }
    }
}

void Files::Reset() {
    settings.clear();
}

void Files::Clear() {
    std::error_code error;
    static_cast<void>(std::filesystem::exists(SaveFolder(), error));
}

std::string Files::ToJSON(const Dictionary& dictionary) const {
    return JsonHelper::ToJSON(dictionary);
}

std::optional<Dictionary> Files::FromJSON(const std::string& json) const {
    return JsonHelper::FromJSON(json);
}

// Built from settings on first use and then kept. The entries are copies, so later changes to
// settings do not reach them, and when a type is listed twice the last entry wins.
std::map<FileType, FileSettings>& Files::AllFiles() {
    if (!allFiles) {
        allFiles.emplace();
        for (const FileSettings& entry : settings) {
            (*allFiles)[entry.type] = entry;
        }
    }
    return *allFiles;
}

// The two parts are joined without a separator, so subFolder has to bring its own slash: "/data"
// and "/saves" give "/data/saves".
std::string Files::SaveFolder() const {
    return Engine::Application::persistentDataPath() + subFolder;
}

void Files::Start() {
    CheckFolder();
}

FileSettings* Files::Entry(FileType type, bool logMissing) {
    auto& files = AllFiles();
    const auto found = files.find(type);
    if (found == files.end()) {
        if (logMissing) {
            Engine::Log::Error("File '" + ToString(type) + "' does not exist!");
        }
        return nullptr;
    }
    // The pointer leads into the map, where elements do not move, so it stays valid while the
    // entry remains there.
    return &found->second;
}

}  // namespace Vorn
