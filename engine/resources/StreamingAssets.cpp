/*
 * Finds and reads files below the StreamingAssets folder of the resource root. Every lookup goes
 * through FindFile, which checks the path before touching the disk; the text and byte readers
 * share one read and differ only in the type they return.
 */
#include "engine/resources/StreamingAssets.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// A refused path logs an error, but a file that just isn't there gives nullopt silently, which
// lets Exists probe for optional files without filling the log.
std::optional<std::filesystem::path> FindFile(std::string_view relativePath, const char* operation) {
    std::optional<std::string> normalised = AssetPath::Normalise(relativePath);
    if (!normalised) {
        Log::Error(std::string(operation) + ": refused the path '" + std::string(relativePath) +
                   "': a streaming file path is relative and stays inside the StreamingAssets folder");
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = AssetPath::Resolve(StreamingAssets::path(), *normalised);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> Read(std::string_view relativePath, const char* operation) {
    std::optional<std::filesystem::path> file = FindFile(relativePath, operation);
    return file ? AssetPath::ReadFile(*file) : std::nullopt;
}

}  // namespace

std::filesystem::path StreamingAssets::path() {
    return Resources::root() / "StreamingAssets";
}

std::optional<std::string> StreamingAssets::ReadAllText(std::string_view relativePath) {
    return Read(relativePath, "StreamingAssets.ReadAllText");
}

std::optional<std::vector<uint8_t>> StreamingAssets::ReadAllBytes(std::string_view relativePath) {
    std::optional<std::string> text = Read(relativePath, "StreamingAssets.ReadAllBytes");
    if (!text) {
        return std::nullopt;
    }
    // Converts char by char, keeping the bit pattern: a byte 0xFF, which is -1 where char is
    // signed, becomes 255.
    return std::vector<uint8_t>(text->begin(), text->end());
}

// True only for a regular file, so a folder gives false. A refused path also gives false, and is
// logged.
bool StreamingAssets::Exists(std::string_view relativePath) {
    return FindFile(relativePath, "StreamingAssets.Exists").has_value();
}

}  // namespace Engine
