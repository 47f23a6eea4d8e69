#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

// The records in which the Android side of the play-games bridge reports achievements, scores and the
// current player as JSON; the field names are the member names of that wire format.
namespace Modules::General::GooglePlayGameServices {

enum class AchievementState : int32_t { Unlocked = 0, Revealed = 1, Hidden = 2 };
enum class AchievementType : int32_t { Standart = 0, Incremental = 1 };

struct NativeAchievement {
    std::string id;
    std::string name;
    std::string description;
    int64_t xpValue = 0;
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    int64_t lastUpdatedTimestamp = 0;  // milliseconds since 1970-01-01 UTC
    int32_t currentSteps = 0;
    int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    [[nodiscard]] Engine::DateTime LastReportedDate() const;
    [[nodiscard]] std::string ToString() const;
};

struct NativeScore {
    int64_t score = 0;
    int64_t timestampMillis = 0;  // milliseconds since 1970-01-01 UTC
    std::string displayScore;
    std::string playerId;
    int64_t rank = 0;

    [[nodiscard]] Engine::DateTime Date() const;
    [[nodiscard]] std::string ToString() const;
};

struct NativeUserProfile {
    std::string id;
    std::string name;
    std::string displayName;
    std::string title;
    std::string iconImageUri;
    std::string hiResImageUri;

    [[nodiscard]] std::string ToString() const;
};

// Milliseconds since 1970-01-01 00:00 UTC as a UTC date-time.
[[nodiscard]] Engine::DateTime FromUnixMilliseconds(int64_t milliseconds);

// Readers of the Java side's texts. A member missing from an object keeps its default, a member the
// record does not know is ignored, and a JSON null reads as the default. A text that is not JSON, or a
// member of the wrong kind, throws Engine::FormatException. A text that reads as nothing (JSON null)
// gives none.
[[nodiscard]] std::optional<NativeAchievement> ReadNativeAchievement(const Engine::Json& json);
[[nodiscard]] std::optional<NativeScore> ReadNativeScore(const Engine::Json& json);
[[nodiscard]] std::optional<NativeUserProfile> ReadNativeUserProfile(const Engine::Json& json);
// Parses the text; throws Engine::FormatException when it is not JSON.
[[nodiscard]] Engine::Json ParseJson(const std::string& text);

}  // namespace Modules::General::GooglePlayGameServices
