/*
 * Turns languages into names and back through one table. Both directions walk it from the top and
 * take the first match, so the order of the rows settles ties. A value without a row is written as
 * its number, and the parser falls back to numbers, so such a value can still be read back.
 */
#include "shell/vorn/DeviceLanguage.h"

#include <array>
#include <cctype>

#include "engine/core/Format.h"

namespace Vorn {
namespace {

// Hungarian has to stay before Hugarian, since both have the same value and ToString returns the
// first name. The size must equal the number of rows: a larger one would leave an entry with an
// empty name, which an empty text would match.
constexpr std::array<std::pair<std::string_view, DeviceLanguage>, 44> members{{
    {"Afrikaans", DeviceLanguage::Afrikaans},
    {"Arabic", DeviceLanguage::Arabic},
    {"Basque", DeviceLanguage::Basque},
    {"Belarusian", DeviceLanguage::Belarusian},
    {"Bulgarian", DeviceLanguage::Bulgarian},
    {"Catalan", DeviceLanguage::Catalan},
    {"Chinese", DeviceLanguage::Chinese},
    {"Czech", DeviceLanguage::Czech},
    {"Danish", DeviceLanguage::Danish},
    {"Dutch", DeviceLanguage::Dutch},
    {"English", DeviceLanguage::English},
    {"Estonian", DeviceLanguage::Estonian},
    {"Faroese", DeviceLanguage::Faroese},
    {"Finnish", DeviceLanguage::Finnish},
    {"French", DeviceLanguage::French},
    {"German", DeviceLanguage::German},
    {"Greek", DeviceLanguage::Greek},
    {"Hebrew", DeviceLanguage::Hebrew},
    {"Hungarian", DeviceLanguage::Hungarian},
    {"Hugarian", DeviceLanguage::Hugarian},
    {"Icelandic", DeviceLanguage::Icelandic},
    {"Indonesian", DeviceLanguage::Indonesian},
    {"Italian", DeviceLanguage::Italian},
    {"Japanese", DeviceLanguage::Japanese},
    {"Korean", DeviceLanguage::Korean},
    {"Latvian", DeviceLanguage::Latvian},
    {"Lithuanian", DeviceLanguage::Lithuanian},
    {"Norwegian", DeviceLanguage::Norwegian},
    {"Polish", DeviceLanguage::Polish},
    {"Portuguese", DeviceLanguage::Portuguese},
    {"Romanian", DeviceLanguage::Romanian},
    {"Russian", DeviceLanguage::Russian},
    {"SerboCroatian", DeviceLanguage::SerboCroatian},
    {"Slovak", DeviceLanguage::Slovak},
    {"Slovenian", DeviceLanguage::Slovenian},
    {"Spanish", DeviceLanguage::Spanish},
    {"Swedish", DeviceLanguage::Swedish},
    {"Thai", DeviceLanguage::Thai},
    {"Turkish", DeviceLanguage::Turkish},
    {"Ukrainian", DeviceLanguage::Ukrainian},
    {"Vietnamese", DeviceLanguage::Vietnamese},
    {"ChineseSimplified", DeviceLanguage::ChineseSimplified},
    {"ChineseTraditional", DeviceLanguage::ChineseTraditional},
    {"Unknown", DeviceLanguage::Unknown},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::span<const std::pair<std::string_view, DeviceLanguage>> DeviceLanguageMembers() {
    // The table lives as long as the program, so the returned view does not expire.
    return members;
}

std::string ToString(DeviceLanguage language) {
    for (const auto& [name, value] : members) {
        if (value == language) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int32_t>(language));
}

std::optional<DeviceLanguage> ParseDeviceLanguage(std::string_view text) {
    for (const auto& [name, value] : members) {
        if (EqualsIgnoringCase(name, text)) {
            return value;
        }
    }
    // Tried after the names and not checked against the table: "18" gives Hungarian, while "999"
    // gives a value without a name, which ToString writes as "999" again. The invariant culture
    // keeps the result independent of the device's settings.
    if (const auto number = Engine::Format::ParseInt(text, Engine::Culture::Invariant())) {
        return static_cast<DeviceLanguage>(*number);
    }
    return std::nullopt;
}

}  // namespace Vorn
