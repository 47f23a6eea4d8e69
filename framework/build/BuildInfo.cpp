/*
 * Serves build values from a JSON text resource as a table of strings. The first lookup loads and
 * converts the resource, and the table then stays in a static optional until Reset clears it.
 */
#include "framework/build/BuildInfo.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {
namespace {

using Table = std::unordered_map<std::string, std::string>;

std::optional<Table>& Cached() {
    static std::optional<Table> table;
    return table;
}

Table ReadTable(const std::string& text) {
    Table table;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        CustomDebug::LogError("BuildInfo: " + std::string(BuildInfo::BuildInfoFileResourcePath) +
                              " is not a JSON object");
        return table;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else if (value.is_number()) {
            // Numbers are kept as their JSON text, so 42 is stored as "42"; booleans, null, arrays
            // and objects are logged and left out.
            table.emplace(key, value.dump());
        } else {
            CustomDebug::LogError("BuildInfo: the value of '" + key + "' in " +
                                  std::string(BuildInfo::BuildInfoFileResourcePath) + " is not a text");
        }
    }
    return table;
}

}  // namespace

const std::unordered_map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    std::optional<Table>& table = Cached();
    if (!table) {
        const auto resource = Engine::Resources::Load<Engine::TextAsset>(BuildInfoFileResourcePath);
        // A missing resource is cached as an empty table, so it is not loaded again on each lookup
        // and each key gives the empty text.
        table = resource ? ReadTable(resource->text()) : Table{};
    }
    return *table;
}

std::string BuildInfo::GetInfoByKey(std::string_view key) {
    const Table& table = BuildInfoDictionary();
    const auto found = table.find(std::string(key));
    return found != table.end() ? found->second : "";
}

void BuildInfo::Reset() {
    // This destroys the table, so a reference from BuildInfoDictionary must not be kept across it.
    Cached().reset();
}

}  // namespace Modules::General
