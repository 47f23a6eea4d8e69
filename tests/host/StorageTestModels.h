#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "host/storage/DataModel.h"
#include "host/storage/DataModelSingleton.h"

namespace HostTest {

struct Stats {
    int32_t wins = 0;
    Engine::Color best;
    bool operator==(const Stats&) const = default;
};

// A model with every kind of member the serializers map, and a constructor that fills a list.
class Profile : public Modules::Tessel::Storage::DataModel {
public:
    Profile() : items{1, 2, 3} {}

    std::string name = "default";
    int32_t level = 1;
    std::vector<int32_t> items;
    Engine::Color tint;
    Engine::Color32 badge;
    Stats stats;
    Engine::Vector2 offset;
    Engine::Vector3 position;
    int32_t afterLoadCalls = 0;
    int32_t beforeSaveCalls = 0;

    void OnAfterLoad() override { ++afterLoadCalls; }
    void OnBeforeSave() override { ++beforeSaveCalls; }

    bool operator==(const Profile& other) const {
        return name == other.name && level == other.level && items == other.items && tint == other.tint &&
               badge == other.badge && stats == other.stats && offset == other.offset &&
               position == other.position;
    }
};

// A second model type, for type mismatches.
class Settings : public Modules::Tessel::Storage::DataModel {
public:
    int32_t volume = 5;
};

// A process-wide model.
class PlayerData : public Modules::Tessel::Storage::DataModelSingleton<PlayerData> {
public:
    int32_t coins = 0;
};

void RegisterTestModels();

}  // namespace HostTest
