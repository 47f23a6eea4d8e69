/*
 * Holds the translations of one key as a list, with a map by language built from it on first use.
 * The list keeps order and duplicates and is what Serialize writes, while the map holds the last
 * translation of each language and serves lookups. Deserealize updates both together, and
 * SetValues drops the map so that it is built anew.
 */
#include "shell/localization/LocalizedItem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

bool IsPlaceholder(const std::string& text) {
    return text.find("TODO") != std::string::npos || text.find("ToDo") != std::string::npos;
}

// The entry's text; the empty text for an entry without one.
std::string TextOf(const Vorn::Boxed& value) {
    if (value.IsNull()) {
        return {};
    }
    // Text is taken as it stands; other kinds of value are converted.
    const std::string* text = value.AsText();
    return text != nullptr ? *text : value.ToText();
}

}  // namespace

// The prefix is one IsPlaceholder recognises, so a value nobody has filled in is skipped when its
// item is serialized.
TranslatedValue::TranslatedValue(DeviceLanguage language)
    : language(language), value("TODO: " + Vorn::ToString(language)) {}

TranslatedValue::TranslatedValue(DeviceLanguage language, std::string value)
    : language(language), value(std::move(value)) {}

// Unlike the item's Serialize, this writes placeholders too.
Vorn::Dictionary TranslatedValue::Serialize() const {
    Vorn::Dictionary result;
    result[Vorn::ExtensionsBase::ToSmall(language)] = value;
    return result;
}

LocalizedItem::LocalizedItem(std::string key, const Vorn::Dictionary& translations) : key(std::move(key)) {
    Deserealize(translations);
}

LocalizedItem::LocalizedItem(std::string key, int32_t, const std::vector<DeviceLanguage>& languages)
    : key(std::move(key)) {
    for (const DeviceLanguage language : languages) {
        values.emplace_back(language);
    }
}

void LocalizedItem::SetValues(std::vector<TranslatedValue> value) {
    values = std::move(value);
    // The map was built from the old list; without the reset, lookups would go on returning old
    // texts.
    localizedValues.reset();
}

const std::map<DeviceLanguage, TranslatedValue>& LocalizedItem::LocalizedValues() const {
    return Translations();
}

// Can fill the map from const methods because the member is mutable. Once built, the map doesn't
// follow direct writes to the public values list.
std::map<DeviceLanguage, TranslatedValue>& LocalizedItem::Translations() const {
    if (!localizedValues) {
        localizedValues.emplace();
        for (const TranslatedValue& each : values) {
            (*localizedValues)[each.language] = each;
        }
    }
    return *localizedValues;
}

// Searches the list, not the map, so with two translations of a language it returns the first
// while LocalizedValues holds the last. The pointer is into values and is invalid once that vector
// reallocates or is replaced.
const TranslatedValue* LocalizedItem::GetValue(DeviceLanguage language) const {
    const auto found = std::find_if(values.begin(), values.end(), [language](const TranslatedValue& each) {
        return each.language == language;
    });
    return found != values.end() ? &*found : nullptr;
}

// The search respects case, and an empty value matches every item.
bool LocalizedItem::Contains(const std::string& value) const {
    const bool inTranslation = std::any_of(
        values.begin(), values.end(),
        [&value](const TranslatedValue& each) { return each.value.find(value) != std::string::npos; });
    return inTranslation || key.find(value) != std::string::npos;
}

Vorn::Dictionary LocalizedItem::Serialize() const {
    Vorn::Dictionary result;
    for (const TranslatedValue& each : values) {
        // Skipped before the duplicate check, so a placeholder neither triggers the error nor
        // overwrites a real translation.
        if (IsPlaceholder(each.value)) {
            continue;
        }
        const std::string code = Vorn::ExtensionsBase::ToSmall(each.language);
        if (result.ContainsKey(code)) {
            Engine::Log::Error("Item " + each.value + " lang " + code + " has double translation! check It!");
        }
        result[code] = each.value;
    }
    return result;
}

// Merges: languages the dictionary doesn't mention keep their text. A null entry does count and
// sets the translation to the empty text.
void LocalizedItem::Deserealize(const Vorn::Dictionary& dictionary) {
    std::map<DeviceLanguage, TranslatedValue>& translations = Translations();
    for (const auto& [code, entry] : dictionary) {
        const DeviceLanguage language = Vorn::ExtensionsBase::ToLanguage(code);
        std::string text = TextOf(entry);
        const auto existing = translations.find(language);
        if (existing != translations.end()) {
            // The map mirrors the last translation of the language in the list: both take the text.
            const auto last =
                std::find_if(values.rbegin(), values.rend(),
                             [language](const TranslatedValue& each) { return each.language == language; });
            if (last != values.rend()) {
                last->value = text;
            }
            existing->second = TranslatedValue(language, std::move(text));
        } else {
            // The list takes a copy first, because the next line moves the text into the map.
            values.emplace_back(language, text);
            translations.emplace(language, TranslatedValue(language, std::move(text)));
        }
    }
}
