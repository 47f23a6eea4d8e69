/*
 * Static helpers for time, language codes, messages through the static registry, rich text,
 * loosely typed dictionaries and translation. Missing input often gets a fallback instead of an
 * error: an unreadable language becomes Afrikaans, a missing number 0, and an untranslated key is
 * returned itself. Event differs and throws when no sender is there. The changeable state is the
 * cached clock, which CurrentTime refreshes when the frame time changes, and TranslateIndex, which
 * steers Translate; neither is locked.
 */
#include "shell/vorn/ExtensionsBase.h"

#include <array>
#include <cctype>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/runtime/Time.h"
#include "framework/extensions/ColorExtension.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ILocalization.h"

namespace Vorn {
namespace {

// The languages whose file code is not their lower-case name. Latin-American Spanish is carried by
// Catalan and Brazilian Portuguese by Unknown.
constexpr std::array<std::pair<DeviceLanguage, std::string_view>, 14> languageCodes{{
    {DeviceLanguage::Catalan, "ES-LATAM"},
    {DeviceLanguage::English, "EN"},
    {DeviceLanguage::French, "FR"},
    {DeviceLanguage::German, "DE"},
    {DeviceLanguage::Italian, "IT"},
    {DeviceLanguage::Japanese, "JA"},
    {DeviceLanguage::Korean, "KO"},
    {DeviceLanguage::Portuguese, "PT-EU"},
    {DeviceLanguage::Russian, "RU"},
    {DeviceLanguage::Spanish, "ES-EU"},
    {DeviceLanguage::Thai, "TH"},
    {DeviceLanguage::Turkish, "TR"},
    {DeviceLanguage::ChineseSimplified, "ZN"},
    {DeviceLanguage::Unknown, "PT-BR"},
}};

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Empty parts are kept and there is at least one part: "a;;b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Pads a single digit, so 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int32_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The sender or subscriber interface of the object registered under the kind, or none.
template <class I>
std::shared_ptr<I> RegisteredAs(Vorn::StaticType staticType) {
    // The cast gives null both when nothing is registered and when the object lacks the interface,
    // so callers cannot tell the two apart.
    return std::dynamic_pointer_cast<I>(StaticContainer::Get(staticType));
}

}  // namespace

const Engine::DateTime ExtensionsBase::epochStart(1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
// The value -1 means that nothing is cached yet; it relies on frame times not being negative.
float ExtensionsBase::lastTimeGet = -1.0f;
double ExtensionsBase::lastTime = 0.0;
int32_t ExtensionsBase::TranslateIndex = 1;

Engine::DateTime ExtensionsBase::ToDateTime(double seconds) {
    // The seconds are added in UTC and converted to local time last, so 0 is midnight of 1 January
    // 1970 UTC as the local clock shows it.
    return epochStart.AddSeconds(seconds).ToLocalTime();
}

Engine::DateTime ExtensionsBase::ToDateTime(int64_t seconds) {
    return ToDateTime(static_cast<double>(seconds));
}

double ExtensionsBase::CurrentTime() {
    const float frameTime = Engine::Time::time();
    // The exact comparison is deliberate: the system clock is read again only when the frame time
    // differs, so calls within one frame get the same timestamp.
    if (frameTime != lastTimeGet) {
        lastTimeGet = frameTime;
        lastTime = GetTimestamp(Engine::DateTime::UtcNow());
    }
    return lastTime;
}

double ExtensionsBase::GetTimestamp(Engine::DateTime date) {
    return (date - epochStart).TotalSeconds();
}

std::string ExtensionsBase::GetTimeString(Engine::DateTime dateTime) {
    return TwoDigits(dateTime.Hour()) + ":" + TwoDigits(dateTime.Minute()) + ":" +
           TwoDigits(dateTime.Second());
}

void ExtensionsBase::ResetCachedTime() {
    lastTimeGet = -1.0f;
    lastTime = 0.0;
}

// Codes from the table come back as written there, other languages as their lower-case name:
// English gives "EN" and Polish gives "polish".
std::string ExtensionsBase::ToSmall(DeviceLanguage language) {
    for (const auto& [value, code] : languageCodes) {
        if (value == language) {
            return std::string(code);
        }
    }
    return ToLower(ToString(language));
}

DeviceLanguage ExtensionsBase::ToLanguage(const std::optional<std::string>& text) {
    if (!text) {
        return DeviceLanguage::Afrikaans;
    }
    // Codes are compared with their case, names without it. "EN" matches here and "english" in the
    // parser below, but "en" matches neither and ends as Afrikaans.
    for (const auto& [value, code] : languageCodes) {
        if (code == *text) {
            return value;
        }
    }
    return ParseDeviceLanguage(*text).value_or(DeviceLanguage::Afrikaans);
}

std::shared_ptr<IStatic> ExtensionsBase::Instance(Vorn::StaticType staticType) {
    return StaticContainer::Get(staticType);
}

bool ExtensionsBase::Exists(Vorn::StaticType staticType) {
    const std::shared_ptr<IStatic> registered = StaticContainer::Get(staticType);
    // An object that reports itself empty counts as absent, although Instance still returns it.
    return registered != nullptr && !registered->IsEmpty();
}

// The exception also comes when the registered object is not a sender. Unlike the three methods
// below, this one does not ask whether the object is empty.
void ExtensionsBase::Event(Vorn::StaticType staticType, int32_t message, const Parameters& parameters) {
    const auto sender = RegisteredAs<ISender>(staticType);
    if (sender == nullptr) {
        throw Engine::InvalidOperationException("No sender is registered under the static type " +
                                                ToString(staticType) + ".");
    }
    sender->Event(message, parameters);
}

// The message is dropped silently when the receiver is absent, empty or not a subscriber.
void ExtensionsBase::Reaction(Vorn::StaticType staticType, int32_t message, const Parameters& parameters) {
    if (Exists(staticType)) {
        if (const auto subscriber = RegisteredAs<ISubscriber>(staticType)) {
            subscriber->Reaction(message, parameters);
        }
    }
}

// A subscription made before the sender is registered is lost, not queued, so the sender has to be
// registered first.
void ExtensionsBase::AddSubscriber(Vorn::StaticType staticType, const Engine::Ref<ISubscriber>& subscriber) {
    if (Exists(staticType)) {
        if (const auto sender = RegisteredAs<ISender>(staticType)) {
            sender->AddSubscriber(subscriber);
        }
    }
}

// Does nothing when the sender has already gone, so the order of shutdown does not matter to the
// caller.
void ExtensionsBase::RemoveSubscriber(Vorn::StaticType staticType,
                                      const Engine::Ref<ISubscriber>& subscriber) {
    if (Exists(staticType)) {
        if (const auto sender = RegisteredAs<ISender>(staticType)) {
            sender->RemoveSubscriber(subscriber);
        }
    }
}

std::string ExtensionsBase::Color(const std::string& need, Engine::Color color) {
    return Color(need, Modules::General::ColorExtension::ToHex(color));
}

std::string ExtensionsBase::Color(const std::string& need, const std::string& color) {
    return "<color=" + color + ">" + need + "</color>";
}

std::string ExtensionsBase::Size(const std::string& need, float size) {
    return "<size=" + Engine::Format::Shortest(size) + ">" + need + "</size>";
}

// Reads a text such as "color:red;size:20;style:b,i". Keys ignore case but spaces are not trimmed,
// unknown keys are skipped, and a repeated key keeps its last value.
std::string ExtensionsBase::FormatString(const std::string& need, const std::string& format) {
    std::map<TextParameter, std::string> parameters;
    for (const std::string_view part : Split(format, ';')) {
        // Only the first colon separates, so a value may itself contain colons.
        const size_t colon = part.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string key = ToLower(part.substr(0, colon));
        const std::string value(part.substr(colon + 1));
        if (key == "color") {
            parameters[TextParameter::Color] = value;
        } else if (key == "size") {
            parameters[TextParameter::Size] = value;
        } else if (key == "style") {
            parameters[TextParameter::Style] = value;
        }
    }
    return FormatString(need, parameters);
}

std::string ExtensionsBase::FormatString(const std::string& need,
                                         const std::map<TextParameter, std::string>& parameters) {
    std::string result = need;
    // The nesting is fixed here and does not follow the order in the format text: colour is
    // innermost, then size, then the styles. Each style wraps the ones before it, so "b,i" puts i
    // outermost.
    if (const auto color = parameters.find(TextParameter::Color); color != parameters.end()) {
        result = "<color=" + color->second + ">" + result + "</color>";
    }
    if (const auto size = parameters.find(TextParameter::Size); size != parameters.end()) {
        result = "<size=" + size->second + ">" + result + "</size>";
    }
    if (const auto style = parameters.find(TextParameter::Style); style != parameters.end()) {
        for (const std::string_view tag : Split(style->second, ',')) {
            result = "<" + std::string(tag) + ">" + result + "</" + std::string(tag) + ">";
        }
    }
    return result;
}

double ExtensionsBase::ExtractNumber(const Dictionary* dictionary, const std::string& key) {
    const Boxed* value = Lookup(dictionary, key, Engine::LogLevel::Error);
    if (value == nullptr) {
        return 0.0;
    }
    // Numbers stored as text are accepted too, and a text that does not parse counts as 0.
    if (const std::string* text = value->AsText()) {
        return Engine::Format::ParseDouble(*text).value_or(0.0);
    }
    // Enumerations are left out although they have a NumberValue; like the other remaining kinds
    // they give 0 without a log entry.
    if (value->kind() == Boxed::Kind::Integer || value->kind() == Boxed::Kind::Floating) {
        return *value->NumberValue();
    }
    return 0.0;
}

// The caller picks the log level for a missing dictionary, while a missing key is always a
// warning. The result points into the dictionary, so it must not be used after the entry is
// removed.
const Boxed* ExtensionsBase::Lookup(const Dictionary* dictionary, const std::string& key,
                                    Engine::LogLevel noDictionaryLevel) {
    if (dictionary == nullptr) {
        Engine::Log::Write(noDictionaryLevel, "Dictionary is null! '" + key + "'");
        return nullptr;
    }
    const Boxed* value = dictionary->Find(key);
    if (value == nullptr) {
        Engine::Log::Warning("Key was not found '" + key + "'");
    }
    return value;
}

void ExtensionsBase::LogCannotConvert(const std::string& key, const std::string& typeName,
                                      const Boxed& value) {
    Engine::Log::Warning("Can't convert '" + key + "' to format '" + typeName + "', it '" + value.TypeName() +
                         "'");
}

// Names are tried before numbers and ignore case. A number is returned without checking that a
// member has it, so callers may get a value that names none.
std::optional<int64_t> ExtensionsBase::ParseEnumMember(const Engine::TypeInfo* type, std::string_view text) {
    if (type == nullptr) {
        return std::nullopt;
    }
    const std::string lower = ToLower(text);
    for (const auto& [name, value] : type->EnumValues()) {
        if (ToLower(name) == lower) {
            return value;
        }
    }
    if (const auto number = Engine::Format::ParseInt64(text, Engine::Culture::Invariant())) {
        return number;
    }
    return std::nullopt;
}

// Mind the direction: this is true when the target type is the object's own type or derives from
// it, not when the object derives from the target. A type missing from the registry gives false.
bool ExtensionsBase::IsBaseOf(const Engine::Object& object, std::type_index target) {
    const Engine::TypeInfo* own = Engine::TypeRegistry::Of(&object);
    const Engine::TypeInfo* wanted = Engine::TypeRegistry::Find(target);
    return own != nullptr && wanted != nullptr && own->IsAssignableFrom(*wanted);
}

bool ExtensionsBase::IsNullOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

Engine::Vector2 ExtensionsBase::XZ(Engine::Vector3 vector) {
    return {vector.x, vector.z};
}

void ExtensionsBase::SetGlobalScale(Engine::Transform& transform, Engine::Vector3 scale) {
    SetGlobalScale(transform, scale, Engine::Vector3::one());
}

void ExtensionsBase::SetGlobalScale(Engine::Transform& transform, Engine::Vector3 scale,
                                    Engine::Vector3 globalscale) {
    const Engine::Matrix4x4& matrix = transform.worldToLocalMatrix();
    const float length0 = matrix.GetColumn(0).magnitude() * globalscale.x;
    const float length1 = matrix.GetColumn(1).magnitude() * globalscale.y;
    const float length2 = matrix.GetColumn(2).magnitude() * globalscale.z;
    transform.SetLocalScale({length0 * scale.x, length1 * scale.y, length2 * scale.z});
}

// Goes through the cached accessor, so the registry is searched only until a service has been
// found.
std::shared_ptr<ILocalization> ExtensionsBase::Localization() {
    return BehaviourBase::Localizator();
}

// Tries the plain key, then the key with TranslateIndex, then the key with 1. With an index of 3,
// "hello" is looked up as "hello", "hello.3" and "hello.1" before the key itself is returned. A
// caller can therefore recognise a missing translation by getting its key back, though a
// translation equal to its key looks the same.
std::string ExtensionsBase::Translate(const std::string& key) {
    const std::shared_ptr<ILocalization> localization = Localization();
    if (localization == nullptr) {
        return key;
    }
    std::string value;
    if (localization->TryLocalize(key, value)) {
        return value;
    }
    if (localization->TryLocalize(key + "." + std::to_string(TranslateIndex), value)) {
        return value;
    }
    if (localization->TryLocalize(key + ".1", value)) {
        return value;
    }
    return key;
}

}  // namespace Vorn
