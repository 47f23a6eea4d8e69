/*
 * Turns the JSON that the play-games bridge sends into achievement, score and player records, and
 * formats those records as text. A text goes through ParseJson first, and the resulting value
 * through one of the ReadNative functions, which asks IsRecord whether there is an object to read
 * and then fills a default record member by member. The Read overloads are picked by the target's
 * type, and both integer overloads end in ReadInteger, where range and kind are checked. Failures
 * surface as Engine::FormatException, so a caller gets a whole record, none, or an exception, but
 * not a half-filled record.
 */
#include "host/gpgs/NativeRecords.h"

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

using Engine::Json;

// Names the JSON kind that was found but not its value, so a wrong "rank" gives: The member "rank"
// is string, not a whole number.
[[noreturn]] void WrongKind(const char* member, const char* expected, const Json& value) {
    throw Engine::FormatException(std::string("The member \"") + member + "\" is " + value.type_name() +
                                  ", not " + expected + ".");
}

// Brings the three JSON number forms (signed, unsigned, floating) to int64_t and then applies the
// caller's limits, which are inclusive. The cast of max to uint64_t below relies on max not being
// negative.
int64_t ReadInteger(const char* member, const Json& value, int64_t min, int64_t max) {
    int64_t result = 0;
    // The JSON library counts unsigned numbers as integers too, so they are excluded here and get
    // their own check before the conversion to a signed type.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        result = value.get<int64_t>();
    } else if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<uint64_t>();
        // Compared while still unsigned: 18446744073709551615 cast to int64_t first would turn
        // into -1 and pass the range check at the end.
        if (unsignedValue > static_cast<uint64_t>(max)) {
            WrongKind(member, "a whole number in range", value);
        }
        result = static_cast<int64_t>(unsignedValue);
    } else if (value.is_number_float()) {
        // A whole number written with a fraction part ("5.0") reads as that number.
        const double number = value.get<double>();
        // The limits are -2^63, which int64_t can hold, and 2^63, which it can't, hence < on one
        // side and >= on the other. They must be tested before the cast, which is undefined
        // outside them. NaN fails the floor comparison, as it equals nothing, and an infinity
        // fails the limits.
        if (std::floor(number) != number || number < -9.2233720368547758e18 ||
            number >= 9.2233720368547758e18) {
            WrongKind(member, "a whole number", value);
        }
        result = static_cast<int64_t>(number);
    } else {
        WrongKind(member, "a whole number", value);
    }
    // Narrows to the target's own range: 3000000000 fits int64_t but is refused for an int32_t
    // member.
    if (result < min || result > max) {
        WrongKind(member, "a whole number in range", value);
    }
    return result;
}

// Each Read leaves the target as it was for a missing member or a JSON null.
void Read(const Json& object, const char* member, std::string& target) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) {
        return;
    }
    // Numbers are not turned into text: an "id" of 5 throws, while "5" is read.
    if (!it->is_string()) {
        WrongKind(member, "a text", *it);
    }
    target = it->get<std::string>();
}

void Read(const Json& object, const char* member, int64_t& target) {
    const auto it = object.find(member);
    if (it != object.end() && !it->is_null()) {
        target = ReadInteger(member, *it, std::numeric_limits<int64_t>::min(),
                             std::numeric_limits<int64_t>::max());
    }
}

void Read(const Json& object, const char* member, int32_t& target) {
    const auto it = object.find(member);
    if (it != object.end() && !it->is_null()) {
        // The cast can't lose anything, because ReadInteger has already held the result to the
        // int32_t limits.
        target = static_cast<int32_t>(ReadInteger(member, *it, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
    }
}

// An enumeration as its number or its name.
template <class E, size_t N>
void ReadEnum(const Json& object, const char* member, E& target, const char* const (&names)[N]) {
    // Names are matched exactly, including case, and an unknown one throws. The position in the
    // table becomes the enumerator's value, so for kStateNames "Hidden" at index 2 gives
    // AchievementState::Hidden.
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (name == names[i]) {
                target = static_cast<E>(i);
                return;
            }
        }
        WrongKind(member, "a known name", *it);
    }
    // The number is limited only to int32_t, not to the known enumerators: a state of 7 is kept as
    // 7, and NameOf later prints it as "7".
    int32_t number = 0;
    Read(object, member, number);
    target = static_cast<E>(number);
}

// The order of both tables must follow the enumerators' values, since ReadEnum and NameOf use the
// index as the value. The spellings are also what ReadEnum accepts from the JSON.
constexpr const char* kStateNames[] = {"Unlocked", "Revealed", "Hidden"};
constexpr const char* kTypeNames[] = {"Standart", "Incremental"};

// The enumerator's name, or its number when it has none.
template <size_t N>
std::string NameOf(int32_t value, const char* const (&names)[N]) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : std::to_string(value);
}

// Whether the value is an object to read; none for a JSON null; anything else is the wrong kind.
bool IsRecord(const Json& json, const char* record) {
    // Null is separated from other non-objects, so that "nothing reported" gives none while a list
    // or a number throws.
    if (json.is_null()) {
        return false;
    }
    if (!json.is_object()) {
        throw Engine::FormatException(std::string("A ") + record + " is a JSON object, not " +
                                      json.type_name() + ".");
    }
    return true;
}

}  // namespace

// 86400000 gives 1970-01-02 00:00 UTC, and a negative count lies before 1970. The double carries
// whole milliseconds exactly up to 2^53.
Engine::DateTime FromUnixMilliseconds(int64_t milliseconds) {
    return Engine::DateTime(1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc)
        .AddMilliseconds(static_cast<double>(milliseconds));
}

Engine::DateTime NativeAchievement::LastReportedDate() const {
    return FromUnixMilliseconds(lastUpdatedTimestamp);
}

std::string NativeAchievement::ToString() const {
    return "LNativeAchievement] id=" + id + ", name=" + name + ", description=" + description + ", " +
           Engine::Format::Compose("{0}={1}, {2}={3}, {4}={5}, ", "xpValue", xpValue, "state",
                                   NameOf(static_cast<int32_t>(state), kStateNames), "type",
                                   NameOf(static_cast<int32_t>(type), kTypeNames)) +
           Engine::Format::Compose("{0}={1}, steps={2}/{3}, ", "lastUpdatedTimestamp", lastUpdatedTimestamp,
                                   currentSteps, totalSteps) +
           "revealedImageUri=" + revealedImageUri + ", unlockedImageUri=" + unlockedImageUri + ".";
}

Engine::DateTime NativeScore::Date() const {
    return FromUnixMilliseconds(timestampMillis);
}

std::string NativeScore::ToString() const {
    return "[NativeScore] " +
           Engine::Format::Compose("{0}={1}, {2}={3}, ", "score", score, "timestampMillis", timestampMillis) +
           Engine::Format::Compose("{0}={1}, {2}={3}, {4}={5}.", "displayScore", displayScore, "playerId",
                                   playerId, "rank", rank);
}

std::string NativeUserProfile::ToString() const {
    return "[NativeUserProfile] id = " + id + ", name = " + name + ", displayName = " + displayName +
           ", title = " + title + ", iconImageUri = " + iconImageUri + ", hiResImageUri = " + hiResImageUri +
           ".";
}

// A new member of the record needs its own Read line here; without one it silently keeps its
// default, as unknown JSON members raise no error.
std::optional<NativeAchievement> ReadNativeAchievement(const Engine::Json& json) {
    if (!IsRecord(json, "NativeAchievement")) {
        return std::nullopt;
    }
    NativeAchievement a;
    Read(json, "id", a.id);
    Read(json, "name", a.name);
    Read(json, "description", a.description);
    Read(json, "xpValue", a.xpValue);
    ReadEnum(json, "state", a.state, kStateNames);
    ReadEnum(json, "type", a.type, kTypeNames);
    Read(json, "lastUpdatedTimestamp", a.lastUpdatedTimestamp);
    Read(json, "currentSteps", a.currentSteps);
    Read(json, "totalSteps", a.totalSteps);
    Read(json, "revealedImageUri", a.revealedImageUri);
    Read(json, "unlockedImageUri", a.unlockedImageUri);
    return a;
}

std::optional<NativeScore> ReadNativeScore(const Engine::Json& json) {
    if (!IsRecord(json, "NativeScore")) {
        return std::nullopt;
    }
    NativeScore s;
    Read(json, "score", s.score);
    Read(json, "timestampMillis", s.timestampMillis);
    Read(json, "displayScore", s.displayScore);
    Read(json, "playerId", s.playerId);
    Read(json, "rank", s.rank);
    return s;
}

std::optional<NativeUserProfile> ReadNativeUserProfile(const Engine::Json& json) {
    if (!IsRecord(json, "NativeUserProfile")) {
        return std::nullopt;
    }
    NativeUserProfile p;
    Read(json, "id", p.id);
    Read(json, "name", p.name);
    Read(json, "displayName", p.displayName);
    Read(json, "title", p.title);
    Read(json, "iconImageUri", p.iconImageUri);
    Read(json, "hiResImageUri", p.hiResImageUri);
    return p;
}

Engine::Json ParseJson(const std::string& text) {
    try {
        // The parser's own exception type is translated here, so callers need to catch only
        // Engine::FormatException for both bad text and bad members.
        return Engine::Json::parse(text);
    } catch (const Engine::Json::exception& e) {
        throw Engine::FormatException(std::string("The text is not JSON: ") + e.what());
    }
}

}  // namespace Modules::General::GooglePlayGameServices
