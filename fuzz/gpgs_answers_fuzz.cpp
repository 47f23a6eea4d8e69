// Feeds arbitrary text to the readers of the play-games bridge's Java answers: the achievement, score and
// player records and the cloud save. Bad text may only be refused with the engine's errors; a cloud save
// that loads is written back as a text that loads again to the same text, and its getters fail, if at
// all, only with an invalid cast.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "host/gpgs/GpgsObjects.h"
#include "host/gpgs/LocalUserGpgs.h"
#include "host/gpgs/NativeRecords.h"
#include "host/gpgs/SavedGamesGpgs.h"

namespace Gpgs = Modules::General::GooglePlayGameServices;

namespace {

// Reads every record kind from the text and builds the objects the platform would hand out.
void ReadRecords(const std::string& text) {
    Engine::Json json;
    try {
        json = Gpgs::ParseJson(text);
    } catch (const Engine::FormatException&) {
        return;
    }
    const Engine::Json one = json.is_array() && !json.empty() ? json[0] : json;
    try {
        if (const auto achievement = Gpgs::ReadNativeAchievement(one)) {
            const Gpgs::AchievementGpgs made(*achievement, nullptr);
            (void)made.percentCompleted();
            (void)achievement->ToString();
        }
    } catch (const Engine::Exception&) {
    }
    try {
        if (const auto score = Gpgs::ReadNativeScore(one)) {
            const Gpgs::ScoreGpgs made("board", *score, nullptr);
            (void)score->ToString();
        }
    } catch (const Engine::Exception&) {
    }
    try {
        if (const auto profile = Gpgs::ReadNativeUserProfile(one)) {
            const Gpgs::UserProfileGpgs made(*profile);
            (void)profile->ToString();
        }
    } catch (const Engine::Exception&) {
    }
}

void ReadAllValues(Gpgs::SavedGamesGpgs& save, const Engine::Json& object) {
    for (const auto& [key, value] : object.items()) {
        (void)value;
        (void)save.GetString(key, std::nullopt);
        (void)save.HasKey(key);
        try {
            (void)save.GetInt(key, 0);
        } catch (const Engine::InvalidCastException&) {
        }
        try {
            (void)save.GetFloat(key, 0.0f);
            (void)save.GetDouble(key, 0.0);
            (void)save.GetBool(key, false);
        } catch (const Engine::InvalidCastException&) {
        }
        try {
            (void)save.GetDateTime(key, {});
        } catch (const Engine::InvalidCastException&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text(Fuzz::Text(data, size));
    ReadRecords(text);

    const auto save = std::make_shared<Gpgs::SavedGamesGpgs>(nullptr);
    save->OnJsonGameProgressLoaded(text);
    if (!save->IsLoaded()) {
        return 0;
    }
    const std::string written = save->ToJson();
    ReadAllValues(*save, Engine::Json::parse(written));
    const auto again = std::make_shared<Gpgs::SavedGamesGpgs>(nullptr);
    again->OnJsonGameProgressLoaded(written);
    FUZZ_CHECK(again->IsLoaded(), written);
    FUZZ_CHECK(again->ToJson() == written, written);
    return 0;
}
