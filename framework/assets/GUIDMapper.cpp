/*
 * Turns a JSON file of GUIDs into an in-memory map and answers path lookups from it. A lookup
 * calls Parse, which fetches the text through ReadFile, hands it to ReadMap for checking and
 * stores the result in the one static state object. The flag in that state lets later calls return
 * at once, whatever the first attempt gave. Reset replaces the state, after which the next lookup
 * starts over.
 */
#include "framework/assets/GUIDMapper.h"

#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/runtime/Application.h"
#include "framework/assets/PathUtils.h"
#include "framework/assets/StreamingDownload.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {
namespace {

constexpr const char* kFileName = "guids";

struct MapperState {
    std::unordered_map<std::string, std::string> guidMap;
    bool isParse = false;
};

MapperState& State() {
    static MapperState state;
    return state;
}

// The file's text, or nullopt when it cannot be read. Inside the app package the file is only reachable
// through a download; elsewhere it is a plain file of the streaming-assets folder.
std::optional<std::string> ReadFile(const std::string& path) {
    // The prefix selects the branch: with it the path itself is the address to download, without
    // it the file is read by its bare name.
    if (path.find(PathUtils::WWW_FILE_PREFIX) == std::string::npos) {
        return Engine::StreamingAssets::ReadAllText(kFileName);
    }
    const auto download = StreamingDownload::Start(path);
    // Blocks the calling thread, for about the download's time-out at most, because the lookup
    // needs its answer now.
    download->WaitUntilDone();
    std::optional<std::string> text;
    if (download->error().empty()) {
        // The text has to be copied out before Dispose, which empties the bytes. An empty file
        // still gives a text here, so it fails later in ReadMap as unparsable and not as missing.
        text = download->text();
    }
    download->Dispose();
    return text;
}

// A project path that is relative and already in its plain form, so that every part of it taken behind a
// folder marker stays inside the folder it is resolved in.
bool IsPlainProjectPath(const std::string& path) {
    // Comparing with the input refuses a path that normalising would change, instead of quietly
    // storing the changed form.
    const std::optional<std::string> normalised = Engine::AssetPath::Normalise(path);
    return normalised && *normalised == path;
}

std::unordered_map<std::string, std::string> ReadMap(const std::string& text, const std::string& path) {
    std::unordered_map<std::string, std::string> map;
    // With exceptions switched off, a syntax error gives a discarded value, which is not an object
    // and so takes the same exit as a document like [1, 2].
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        CustomDebug::LogError("GUIDMapper.Error can't parse file : " + path);
        return map;
    }
    for (const auto& [guid, value] : document.items()) {
        if (!value.is_string()) {
            Engine::Log::Error("GUIDMapper: refused the entry of GUID '" + guid + "' in " + path +
                               ": its path is not a text");
            continue;
        }
        std::string assetPath = value.get<std::string>();
        if (!IsPlainProjectPath(assetPath)) {
            Engine::Log::Error("GUIDMapper: refused the path '" + assetPath + "' of GUID '" + guid + "' in " +
                               path + ": a project path is relative, without '.', '..' or empty segments");
            continue;
        }
        map.emplace(guid, std::move(assetPath));
    }
    return map;
}

}  // namespace

void GUIDMapper::Parse() {
    MapperState& state = State();
    if (state.isParse) {
        return;
    }
    const std::string path =
        PathUtils::AppendPathComponent(Engine::Application::streamingAssetsPath(), kFileName);
    const auto started = std::chrono::steady_clock::now();
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
        // Set on failure too; otherwise each lookup would read, and perhaps block, again.
        state.isParse = true;
        return;
    }
    state.guidMap = ReadMap(*text, path);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    CustomDebug::Log("GUIDMapper.Parse by : " + Engine::Format::ToString(elapsed.count(), "f10") +
                     " milliseconds for " + std::to_string(state.guidMap.size()));
    state.isParse = true;
}

void GUIDMapper::RuntimeInitialize() {
    if (!State().isParse) {
        Parse();
    }
}

std::string GUIDMapper::GUIDToAssetPath(std::string_view guid) {
    Parse();
    const auto& map = State().guidMap;
    if (const auto found = map.find(std::string(guid)); found != map.end()) {
        return found->second;
    }
    CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + std::string(guid));
    return "";
}

bool GUIDMapper::isParse() {
    return State().isParse;
}

// The map is empty until a Parse has run, since this accessor does not start one. The reference
// stays bound to the static state, so a Reset empties it for its holders too.
const std::unordered_map<std::string, std::string>& GUIDMapper::guidMap() {
    return State().guidMap;
}

void GUIDMapper::Reset() {
    State() = MapperState{};
}

}  // namespace Modules::General
