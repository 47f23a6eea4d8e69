#include "shell/storage/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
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
    return std::to_string(static_cast<int32_t>(type));
}

void FileSettings::Load(const std::string& basePath, const std::string&) {
    fullPath = basePath + "/" + path;
    std::ifstream file(fullPath, std::ios::binary);
    if (!std::filesystem::is_regular_file(fullPath) || !file) {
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
    std::ofstream file(fullPath, std::ios::binary | std::ios::trunc);
    file << JsonHelper::ToJSON(dictionary ? &*dictionary : nullptr);
    if (!file) {
        Engine::Log::Error("File '" + fullPath + "' could not be written.");
    }
}

void FileSettings::Save(const std::string& basePath, Vorn::Dictionary data, const std::string& phSec) {
    dictionary = std::move(data);
    Save(basePath, phSec);
}

std::optional<Dictionary> Files::GetFromFile(FileType type) {
    CheckFolder();
    FileSettings* entry = Entry(type, true);
    if (entry == nullptr) {
        return std::nullopt;
    }
    entry->Load(SaveFolder(), phSec);
    return entry->dictionary;
}

void Files::PutIntoFile(FileType type, Dictionary data) {
    CheckFolder();
    FileSettings* entry = Entry(type, true);
    if (entry == nullptr) {
        return;
    }
    if (debug) {
        Engine::Log::Info("Save " + ToString(type) + " tp " + SaveFolder() + "/" + entry->path);
    }
    entry->Save(SaveFolder(), std::move(data), phSec);
}

bool Files::Exists(FileType type) {
    CheckFolder();
    const FileSettings* entry = Entry(type, debug);
    return entry != nullptr && std::filesystem::exists(SaveFolder() + "/" + entry->path);
}

void Files::CheckFolder() {
    const std::string folder = SaveFolder();
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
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

std::map<FileType, FileSettings>& Files::AllFiles() {
    if (!allFiles) {
        allFiles.emplace();
        for (const FileSettings& entry : settings) {
            (*allFiles)[entry.type] = entry;
        }
    }
    return *allFiles;
}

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
    return &found->second;
}

}  // namespace Vorn
