#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "shell/vorn/Boxed.h"
#include "shell/vorn/DeviceLanguage.h"
#include "shell/vorn/StaticContainer.h"
#include "shell/vorn/StaticInterfaces.h"

class ILocalization;

namespace Vorn {

// The parts of a rich-text format.
enum class TextParameter : int32_t { Color = 0, Size = 1, Style = 2 };

// Static helpers of the game's framework: time since the epoch, language codes, short cuts to the static
// registry's messages, rich-text tags, typed reads from loosely typed data and translation. Their
// warnings and errors go to the engine's log. Main thread only.
class ExtensionsBase {
public:
    ExtensionsBase() = delete;

    // --- Time ---

    // 1970-01-01 00:00:00 UTC.
    static const Engine::DateTime epochStart;
    // The epoch plus the seconds, as local time.
    [[nodiscard]] static Engine::DateTime ToDateTime(double seconds);
    [[nodiscard]] static Engine::DateTime ToDateTime(int64_t seconds);
    // Seconds from the epoch to now (UTC), computed at most once per frame: while the engine's scaled
    // frame time is the one of the last computation, that result is returned again.
    [[nodiscard]] static double CurrentTime();
    // Seconds from the epoch to the date-time (not cached).
    [[nodiscard]] static double GetTimestamp(Engine::DateTime date);
    // "HH:MM:SS" on the 24-hour clock.
    [[nodiscard]] static std::string GetTimeString(Engine::DateTime dateTime);
    // Forgets the cached CurrentTime, so that the next call computes it. For test fixtures.
    static void ResetCachedTime();

    // The frame time of the last CurrentTime computation (never computed: negative).
    static float lastTimeGet;
    static double lastTime;
    // The suffix of the fallback translation keys (key + ".1").
    static int32_t TranslateIndex;

    // --- Language codes ---

    // The code of the language in the translation files ("EN", "PT-BR" for Unknown, "ES-LATAM" for
    // Catalan, ...); a language without a code gives its member name in lower case.
    [[nodiscard]] static std::string ToSmall(DeviceLanguage language);
    // A code exactly as ToSmall writes it, else a member name or number ignoring case; anything else,
    // and none, gives Afrikaans (0).
    [[nodiscard]] static DeviceLanguage ToLanguage(const std::optional<std::string>& text);

    // --- The static registry ---

    [[nodiscard]] static std::shared_ptr<IStatic> Instance(Vorn::StaticType staticType);
    // The object registered under the kind as a T, through the registry's counted typed lookup.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Instance(Vorn::StaticType staticType) {
        return StaticContainer::Get<T>(staticType);
    }
    // Something is registered under the kind and it is not empty.
    [[nodiscard]] static bool Exists(Vorn::StaticType staticType);
    // Sends the message through the sender registered under the kind, which must be there (an
    // InvalidOperationException otherwise).
    static void Event(Vorn::StaticType staticType, int32_t message, const Parameters& parameters = {});
    // When the kind exists, hands the message to its subscriber interface.
    static void Reaction(Vorn::StaticType staticType, int32_t message, const Parameters& parameters = {});
    // When the kind exists, subscribes to (or unsubscribes from) its sender; otherwise nothing.
    static void AddSubscriber(Vorn::StaticType staticType, const Engine::Ref<ISubscriber>& subscriber);
    static void RemoveSubscriber(Vorn::StaticType staticType, const Engine::Ref<ISubscriber>& subscriber);

    // --- Rich text ---

    // "<color=#RRGGBBAA>need</color>".
    [[nodiscard]] static std::string Color(const std::string& need, Engine::Color color);
    // "<color=color>need</color>" with a colour given as text (a name or a code).
    [[nodiscard]] static std::string Color(const std::string& need, const std::string& color);
    // "<size=size>need</size>", the size in its short text form.
    [[nodiscard]] static std::string Size(const std::string& need, float size);
    // format: parts "key:value" separated by ';' with the keys color, size and style (any case); other
    // keys, and parts without a ':', are ignored; a key given twice keeps its last value.
    [[nodiscard]] static std::string FormatString(const std::string& need, const std::string& format);
    // Colour innermost, then size, then each style of the comma-separated list, the last outermost.
    [[nodiscard]] static std::string FormatString(const std::string& need,
                                                  const std::map<TextParameter, std::string>& parameters);

    // --- Loosely typed data ---

    // The number under the key: a text parsed in the current culture (0 when it is no number), a value
    // of any number type; none for any other value. No dictionary logs the error "Dictionary is null!
    // '{key}'", a missing key the warning "Key was not found '{key}'"; both give 0.
    [[nodiscard]] static double ExtractNumber(const Dictionary* dictionary, const std::string& key);
    // The value under the key as a T, or defaultValue with a warning: no dictionary, a missing key, or a
    // value that is not exactly a T ("Can't convert '{key}' to format '{T}', it '{type}'"). An enumeration
    // T is read from the member name in a text, ignoring case (or from a value of T itself).
    template <class T>
    [[nodiscard]] static T Extract(const Dictionary* dictionary, const std::string& key, T defaultValue);
    // The entry of the argument array that is the index-th (from 0) of those, skipping none entries, whose
    // type is T, derives from T or is a base of T, as a T; T's default value when there is none.
    template <class T>
    [[nodiscard]] static T Get(const Parameters& parameters, int32_t index);

    // --- Other ---

    [[nodiscard]] static bool IsNullOrEmpty(const std::optional<std::string>& text);
    [[nodiscard]] static Engine::Vector2 XZ(Engine::Vector3 vector);
    // Sets the local scale so that each axis is `scale` in the units of the transform's world-to-local
    // matrix (multiplied, in the second form, by the matching component of globalscale).
    static void SetGlobalScale(Engine::Transform& transform, Engine::Vector3 scale);
    static void SetGlobalScale(Engine::Transform& transform, Engine::Vector3 scale,
                               Engine::Vector3 globalscale);

    // The localization service.
    [[nodiscard]] static std::shared_ptr<ILocalization> Localization();
    // The translation of the key, else of key + ".1", else the key itself; the key itself when no
    // localization service is registered.
    [[nodiscard]] static std::string Translate(const std::string& key);

private:
    // Finds the entry under the key, logging (at the given level for a missing dictionary) as Extract
    // and ExtractNumber do.
    static const Boxed* Lookup(const Dictionary* dictionary, const std::string& key,
                               Engine::LogLevel noDictionaryLevel);
    static void LogCannotConvert(const std::string& key, const std::string& typeName, const Boxed& value);
    static std::optional<int64_t> ParseEnumMember(const Engine::TypeInfo* type, std::string_view text);
    // Whether the object's registered type is a base of the registered type `target`.
    static bool IsBaseOf(const Engine::Object& object, std::type_index target);
};

template <class T>
T ExtensionsBase::Extract(const Dictionary* dictionary, const std::string& key, T defaultValue) {
    const Boxed* value = Lookup(dictionary, key, Engine::LogLevel::Warning);
    if (value == nullptr) {
        return defaultValue;
    }
    if constexpr (std::is_enum_v<T>) {
        if (const std::string* text = value->AsText()) {
            if (const auto member = ParseEnumMember(Engine::TypeRegistry::Get<T>(), *text)) {
                return static_cast<T>(*member);
            }
        }
    }
    if (auto typed = value->Cast<T>()) {
        return *typed;
    }
    LogCannotConvert(key, Engine::TypeNameHelper::GetTypeDisplayName<T>(), *value);
    return defaultValue;
}

template <class T>
T ExtensionsBase::Get(const Parameters& parameters, int32_t index) {
    int32_t count = 0;
    for (const Boxed& parameter : parameters) {
        if (parameter.IsNull()) {
            continue;
        }
        const std::optional<T> typed = parameter.Cast<T>();
        bool matches = typed.has_value();
        if constexpr (requires { typename T::element_type; }) {
            if (!matches) {
                const auto object = parameter.AsObject();
                matches = object != nullptr && IsBaseOf(*object, typeid(typename T::element_type));
            }
        }
        if (matches) {
            if (count == index) {
                return typed.value_or(T{});
            }
            ++count;
        }
    }
    return T{};
}

}  // namespace Vorn
