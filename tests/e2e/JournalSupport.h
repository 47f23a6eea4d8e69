#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace E2E {

// The analytics events of a run's journal, in order, each with "event" and "params".
inline std::vector<Engine::Json> AnalyticsEvents(const std::filesystem::path& journalFile) {
    std::vector<Engine::Json> events;
    std::ifstream journal(journalFile);
    std::string line;
    while (std::getline(journal, line)) {
        const Engine::Json record = Engine::Json::parse(line);
        if (record["sdk"] == "product_analytics" && record["call"] == "ReportEvent" &&
            !record["args"].contains("dropped")) {
            events.push_back(record["args"]);
        }
    }
    return events;
}

// The parameters of the events of that name, in order.
inline std::vector<Engine::Json> Named(const std::vector<Engine::Json>& events, const std::string& name) {
    std::vector<Engine::Json> found;
    for (const Engine::Json& event : events) {
        if (event["event"] == name) {
            found.push_back(event["params"]);
        }
    }
    return found;
}

// The inventory record stored in the data folder's preferences.
inline Engine::Json StoredInventory(const std::filesystem::path& data) {
    Engine::SqlitePrefsStore store(data);
    return Engine::Json::parse(store.GetString("inventory", "null"));
}

}  // namespace E2E
