/*
 * Keeps the player's save as typed values by key and exchanges it with the Java bridge as one JSON
 * object. Initialize registers the two result callbacks once a player is signed in, and until then
 * Save, LoadGameProgress and DeleteGameProgress return without a Java call. The setters and
 * getters work on the local map only, with conversion on reading, while a save sends the whole map
 * and a successful load replaces it. The map is guarded by progressMutex_, which is not recursive,
 * so it is released before anything that saves or raises an event. The initialised and loaded
 * flags are atomics outside that lock.
 */
#include "host/gpgs/SavedGamesGpgs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

using Abstraction::GooglePlayGameServices::GooglePermission;
using Sdk::Java::JavaString;
using Values = Engine::OrderedMap<std::string, SavedGameValue>;

// The kinds by the names the conversion messages use; the order matches SavedGameValue.
constexpr const char* kKindNames[] = {"Boolean", "Int32",    "Int64",  "Single",
                                      "Double",  "DateTime", "String", "Object"};

// The variant's index picks the name, so a kind added to SavedGameValue needs its name at the same
// place in kKindNames.
const char* KindOf(const SavedGameValue& value) {
    return kKindNames[value.index()];
}

// Date-times count as primitive here, although NumberOf refuses them. That is why a date-time read
// as a number throws, while a text or a JSON value gives the getter's default.
bool IsPrimitive(const SavedGameValue& value) {
    return !std::holds_alternative<std::string>(value) && !std::holds_alternative<Engine::Json>(value);
}

[[noreturn]] void InvalidCast(const SavedGameValue& from, const char* to) {
    throw Engine::InvalidCastException(std::string("Invalid cast from '") + KindOf(from) + "' to '" + to +
                                       "'.");
}

[[noreturn]] void OutOfRange(const char* to) {
    throw Engine::InvalidCastException(std::string("Value was either too large or too small for an ") + to +
                                       ".");
}

// A primitive value as a double; a date-time has no number.
double NumberOf(const SavedGameValue& value, const char* to) {
    // The caller passes the target's name only for the error message. The bool branch must come
    // before the arithmetic one, since bool is an arithmetic type as well; texts and JSON values
    // would throw just like date-times.
    return std::visit(
        [&](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? 1.0 : 0.0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(v);
            } else {
                InvalidCast(value, to);
            }
        },
        value);
}

// Whole numbers are compared as they are, without a detour through double. Any other number goes
// through NumberOf, so 0.5 gives true.
bool ToBool(const SavedGameValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const int64_t* n = std::get_if<int64_t>(&value)) {
        return *n != 0;
    }
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
        return *n != 0;
    }
    return NumberOf(value, "Boolean") != 0.0;  // NaN counts as true, being not zero
}

int32_t ToInt32(const SavedGameValue& value) {
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
        return *n;
    }
    if (const int64_t* n = std::get_if<int64_t>(&value)) {
        // Checked before the cast, so 3000000000 throws instead of wrapping to a negative number.
        if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
            OutOfRange("Int32");
        }
        return static_cast<int32_t>(*n);
    }
    // Fractions round to the nearest whole number, halves to the even one.
    const double rounded = std::nearbyint(NumberOf(value, "Int32"));
    // The test is written as "not inside" because NaN makes both comparisons false and so is
    // refused too. It looks at the rounded value: 2147483647.4 becomes 2147483647 and passes,
    // while 2147483647.5 becomes 2147483648 and throws. With the usual rounding mode 2.5 gives 2
    // and 3.5 gives 4.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        OutOfRange("Int32");
    }
    return static_cast<int32_t>(rounded);
}

float ToFloat(const SavedGameValue& value) {
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    // Saves read back from JSON hold doubles, so after a load this is the usual path for a value
    // stored by SetFloat.
    const double number = NumberOf(value, "Single");
    // A double beyond the float range becomes an infinity rather than an undefined conversion.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        return number > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
}

std::string ToText(const SavedGameValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Engine::DateTime>) {
                return v.ToString();
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Engine::Json>) {
                return "";  // not reached: only primitives are converted
            } else {
                return Engine::Format::Compose("{0}", v);
            }
        },
        value);
}

// A float written with the digits that read back as that float (0.1f as 0.1), not its double expansion.
double ShortestDouble(float value) {
    char text[32];
    // One byte of the buffer is held back for the terminator that strtod needs, as to_chars does
    // not write one.
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// The counterpart of FromJsonValue. Date-times are written in the "o" format because that is the
// format tried when a text is read back; the two must change together. The kinds without a branch
// of their own are stored by JSON as they are.
Engine::Json ToJsonValue(const SavedGameValue& value) {
    return std::visit(
        [](const auto& v) -> Engine::Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return ShortestDouble(v);
            } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
                return v.ToString("o");
            } else {
                return v;
            }
        },
        value);
}

// JSON does not record the width of a number, so an int32_t comes back as int64_t and a float as
// double. The getters convert, which hides the difference from the game.
SavedGameValue FromJsonValue(const Engine::Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Tested before the signed case, because the JSON library reports unsigned numbers as integers
    // as well. Above the int64_t maximum, 9223372036854775807, the value becomes a double and
    // loses its last digits.
    if (json.is_number_unsigned()) {
        const auto number = json.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return static_cast<double>(number);
        }
        return static_cast<int64_t>(number);
    }
    if (json.is_number_integer()) {
        return json.get<int64_t>();
    }
    if (json.is_number_float()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (auto date = Engine::DateTime::TryParseExact(text, "o")) {
            return *date;
        }
        return text;
    }
    // Null, lists and nested objects stay as JSON, so ToJson writes them back unchanged in the
    // next save, although the typed getters can't read them.
    return json;
}

// The values of a loaded save: none for no text, a text that is not JSON or JSON that is no object.
std::optional<Values> ReadSave(const JavaString& json) {
    // The missing text must be tested first, as the arrow may not be used on an empty optional.
    if (!json || json->empty()) {
        return std::nullopt;
    }
    Engine::Json object;
    try {
        object = Engine::Json::parse(*json);
    } catch (const Engine::Json::exception& e) {
        Engine::Log::Warning(
            std::string("The loaded game progress is not JSON; the local values are kept: ") + e.what());
        return std::nullopt;
    }
    if (!object.is_object()) {
        if (!object.is_null()) {
            Engine::Log::Warning(std::string("The loaded game progress is a JSON ") + object.type_name() +
                                 ", not an object; the local values are kept.");
        }
        return std::nullopt;
    }
    // The new values are collected apart from the live map, so this runs without the lock, and the
    // caller can swap in a finished set.
    Values values;
    for (const auto& [key, member] : object.items()) {
        values[key] = FromJsonValue(member);
    }
    return values;
}

// The argument types are deduced from the action, so the same helper serves the bool report of a
// save and the text report of a load.
template <class... A>
auto Proxy(Engine::Action<A...> callback) {
    return ZqAndroidJavaCallback::ProxyCallback(std::move(callback), -1.0f);
}

}  // namespace

// The class is looked up once, when the object is made, and the handle is reused for each call.
SavedGamesGpgs::ActualAndroidJavaClass::ActualAndroidJavaClass(std::string className)
    : javaClass_(Sdk::Java::VirtualMachine::FindClass(std::move(className))) {}

void SavedGamesGpgs::ActualAndroidJavaClass::CallStatic(std::string_view methodName,
                                                        Sdk::Java::JavaArguments args) {
    javaClass_.CallStatic(methodName, std::move(args));
}

SavedGamesGpgs::SavedGamesGpgs(std::shared_ptr<ISocialGpgs> socialGpgs)
    : socialGpgs_(std::move(socialGpgs)) {}

SavedGamesGpgs::IAndroidJavaClass& SavedGamesGpgs::AndroidJavaClass() {
    // Made on first use, which may come from the game's thread and the Java thread at once;
    // call_once lets one of them build it while the other waits. If the lookup throws, the next
    // call tries again.
    std::call_once(javaClassOnce_, [this] {
        androidJavaClass_ = std::make_unique<ActualAndroidJavaClass>(std::string(kJavaClass));
    });
    return *androidJavaClass_;
}

bool SavedGamesGpgs::IsAuthenticated() {
    // The order matters: the null check guards the two permission calls, and before initialisation
    // the social service isn't asked at all. Both permissions are required.
    return isInitialized_ && socialGpgs_ && socialGpgs_->HasPermission(GooglePermission::DriveAppFolder) &&
           socialGpgs_->HasPermission(GooglePermission::GamesLite);
}

// Runs in up to two passes. With a signed-in player it registers the callbacks at once; otherwise
// it starts a sign-in and returns, and a successful sign-in calls it again. A failed one leaves
// isInitialized_ false, so a later call can start over.
void SavedGamesGpgs::Initialize() {
    if (isInitialized_) {
        return;
    }
    // Sent on each pass that finds the flag unset, so an Initialize that has to sign in first
    // sends it again when it is re-entered.
    AndroidJavaClass().CallStatic("ZqSavedGamesGPGSInit", {});
    const auto localUser = socialGpgs_ ? socialGpgs_->localUser() : nullptr;
    if (!localUser) {
        return;  // a platform without a player has nobody to sign in
    }
    if (localUser->authenticated()) {
        // A sign-in reported on the Java thread may get here at the same time: the callbacks go once.
        bool expected = false;
        if (!isInitialized_.compare_exchange_strong(expected, true)) {
            return;
        }
        CustomDebug::Log("SavedGamesGpgs initialized.");
        // Needs an object already owned by a shared_ptr; on any other, shared_from_this throws.
        const auto self = shared_from_this();
        AndroidJavaClass().CallStatic(
            "ZqSavedGamesGPGSSetCallbacks",
            {Proxy(Engine::Action<bool>::BindStrong(self, &SavedGamesGpgs::OnGameProgressSaved)),
             Proxy(Engine::Action<JavaString>::BindStrong(self, &SavedGamesGpgs::OnJsonGameProgressLoaded))});
        return;
    }
    CustomDebug::Log("Try authenticate for initialize SavedGamesGpgs");
    // The lambda holds a shared_ptr to this object, so it outlives a sign-in whose answer comes
    // after the game has let go of it.
    localUser->Authenticate(Engine::Action<bool>([self = shared_from_this()](bool success) {
        if (success) {
            self->Initialize();
        }
    }));
}

// The inner block ends the lock before Save runs, because Save takes the same mutex again in
// ToJson and would block forever. Setting an existing key replaces both its value and its kind.
void SavedGamesGpgs::Set(const std::string& key, SavedGameValue value, bool shouldSaveImmediately) {
    {
        std::lock_guard lock(progressMutex_);
        gameProgress_[key] = std::move(value);
    }
    if (shouldSaveImmediately) {
        Save();
    }
}

// The argument's own type selects the kind that is stored, so until a load replaces the map the
// matching getter returns the value without conversion.
void SavedGamesGpgs::SetBool(const std::string& key, bool value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}
void SavedGamesGpgs::SetFloat(const std::string& key, float value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}
void SavedGamesGpgs::SetDouble(const std::string& key, double value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}
void SavedGamesGpgs::SetInt(const std::string& key, int32_t value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}
void SavedGamesGpgs::SetDateTime(const std::string& key, Engine::DateTime value, bool shouldSaveImmediately) {
    Set(key, value, shouldSaveImmediately);
}
void SavedGamesGpgs::SetString(const std::string& key, std::optional<std::string> value,
                               bool shouldSaveImmediately) {
    // A none text is kept as a JSON null.
    Set(key, value ? SavedGameValue(std::move(*value)) : SavedGameValue(Engine::Json()),
        shouldSaveImmediately);
}

// Returns a copy taken under the lock. A pointer into the map could dangle as soon as a load on
// the Java thread replaces it.
std::optional<SavedGameValue> SavedGamesGpgs::Find(const std::string& key) {
    std::lock_guard lock(progressMutex_);
    if (const SavedGameValue* value = gameProgress_.Find(key)) {
        return *value;
    }
    return std::nullopt;
}

bool SavedGamesGpgs::GetBool(const std::string& key, bool defaultValue) {
    const auto value = Find(key);
    return value && IsPrimitive(*value) ? ToBool(*value) : defaultValue;
}

float SavedGamesGpgs::GetFloat(const std::string& key, float defaultValue) {
    const auto value = Find(key);
    return value && IsPrimitive(*value) ? ToFloat(*value) : defaultValue;
}

// Whole numbers beyond 2^53 may be rounded, as a double can't hold each of them.
double SavedGamesGpgs::GetDouble(const std::string& key, double defaultValue) {
    const auto value = Find(key);
    return value && IsPrimitive(*value) ? NumberOf(*value, "Double") : defaultValue;
}

// The default covers a missing key, a text or a JSON value only. A stored 3000000000 or a
// date-time throws, so callers can't count on the default for numbers that don't fit.
int32_t SavedGamesGpgs::GetInt(const std::string& key, int32_t defaultValue) {
    const auto value = Find(key);
    return value && IsPrimitive(*value) ? ToInt32(*value) : defaultValue;
}

Engine::DateTime SavedGamesGpgs::GetDateTime(const std::string& key, Engine::DateTime defaultValue) {
    const auto value = Find(key);
    if (!value || !IsPrimitive(*value)) {
        return defaultValue;
    }
    if (const Engine::DateTime* date = std::get_if<Engine::DateTime>(&*value)) {
        return *date;
    }
    // Reached for booleans and numbers, which have no date-time form. Texts have already given the
    // default above.
    InvalidCast(*value, "DateTime");
}

std::optional<std::string> SavedGamesGpgs::GetString(const std::string& key,
                                                     std::optional<std::string> defaultValue) {
    const auto value = Find(key);
    if (!value) {
        return defaultValue;
    }
    // Tested before IsPrimitive, which is false for texts and would send them to the default.
    if (const std::string* text = std::get_if<std::string>(&*value)) {
        return *text;
    }
    return IsPrimitive(*value) ? std::optional<std::string>(ToText(*value)) : defaultValue;
}

bool SavedGamesGpgs::HasKey(const std::string& key) {
    std::lock_guard lock(progressMutex_);
    return gameProgress_.ContainsKey(key);
}

void SavedGamesGpgs::DeleteKey(const std::string& key) {
    bool removed = false;
    {
        std::lock_guard lock(progressMutex_);
        // The outcome is carried out of the block so that the save happens after unlocking, and
        // deleting an absent key costs no Java call.
        removed = gameProgress_.Remove(key);
    }
    if (removed) {
        Save();
    }
}

void SavedGamesGpgs::DeleteAll() {
    bool cleared = false;
    {
        std::lock_guard lock(progressMutex_);
        // The count has to be read before Clear, as it would be zero afterwards.
        cleared = gameProgress_.Count() > 0;
        gameProgress_.Clear();
    }
    if (cleared) {
        // Sends "{}", which overwrites the cloud copy with an empty save. DeleteGameProgress, by
        // contrast, asks the Java side to delete and leaves the local values alone.
        Save();
    }
}

std::string SavedGamesGpgs::ToJson() {
    // Starts as an object rather than a null value, so that an empty map gives "{}" and not
    // "null", which ReadSave would treat as no save.
    Engine::Json object = Engine::Json::object();
    // Held for the whole loop, so the text shows one consistent state of the map and not a mix of
    // before and after a change. Callers must not hold the lock.
    std::lock_guard lock(progressMutex_);
    for (const auto& [key, value] : gameProgress_) {
        object[key] = ToJsonValue(value);
    }
    return object.dump();
}

// Sends a snapshot: a value set after ToJson has returned waits for the next save. The outcome
// arrives later in OnGameProgressSaved.
void SavedGamesGpgs::Save() {
    if (!IsAuthenticated()) {
        return;
    }
    std::string json = ToJson();
    CustomDebug::Log("Save GameProgress " + json);
    AndroidJavaClass().CallStatic("ZqSavedGamesGPGSSaveGameProgress", {std::move(json)});
}

void SavedGamesGpgs::LoadGameProgress() {
    if (!IsAuthenticated()) {
        return;
    }
    CustomDebug::Log("Load GameProgress");
    AndroidJavaClass().CallStatic("ZqSavedGamesGPGSLoadGameProgress", {});
}

// The local map and the loaded flag stay as they are, so a later Save would send the local values
// again.
void SavedGamesGpgs::DeleteGameProgress() {
    if (!IsAuthenticated()) {
        return;
    }
    CustomDebug::Log("Delete GameProgress");
    AndroidJavaClass().CallStatic("ZqSavedGamesGPGSDeleteGameProgress", {});
}

// Listeners are told of success and failure alike, and on failure the reload has been requested
// before they hear of it.
void SavedGamesGpgs::OnGameProgressSaved(bool success) {
    CustomDebug::Log("Gpgs: game progress saved " + Engine::Format::Compose("{0}", success));
    if (!success) {
        // The cloud copy is loaded again and then replaces the local values; until it arrives nothing
        // local is lost.
        isLoaded_ = false;
        LoadGameProgress();
    }
    onProgressSaved_.Invoke(success);
}

void SavedGamesGpgs::OnJsonGameProgressLoaded(const JavaString& json) {
    CustomDebug::Log("Gpgs: json game progress loaded " + json.value_or(""));
    isLoaded_ = false;
    std::optional<Values> loaded = ReadSave(json);
    if (!loaded) {
        // No save, or one that does not read: the local values stay as they are.
        onProgressLoad_.Invoke(false);
        return;
    }
    {
        // The swap is wholesale, not a merge: keys set locally but absent from the loaded save are
        // gone afterwards. The lock ends before the event is raised, so a listener can call the
        // getters and setters without blocking on it.
        std::lock_guard lock(progressMutex_);
        gameProgress_ = std::move(*loaded);
    }
    onProgressLoad_.Invoke(true);
    // Set only after Invoke has returned, so a listener called from there still finds IsLoaded
    // false.
    isLoaded_ = true;
}

}  // namespace Modules::General::GooglePlayGameServices
