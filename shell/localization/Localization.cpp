/*
 * Turns the list of translated items into a flat key-to-text table for one language and answers
 * lookups from it. Start and the ProfileLoaded reaction pick a language and rebuild the table
 * through Init; SetSystemLanguage also sends TranslateAll so that subscribers fetch their texts
 * again. A separate index from key to position in items lets Deserealize merge a saved dictionary
 * into the list. Changes to items reach lookups only at the next Init.
 */
#include "shell/localization/Localization.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "shell/storage/Files.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

constexpr const char* kFilesResource = "SystemInstantiator/Files";

// The save-file service of the packaged resources, or none.
Engine::Ref<Vorn::Files> FilesAsset() {
    const auto object = Engine::Resources::Load<Engine::GameObject>(kFilesResource);
    return object != nullptr ? object->GetComponent<Vorn::Files>() : Engine::Ref<Vorn::Files>();
}

// "[EN: Play, RU: Играть]": a key's translations as they read in a report.
std::string Describe(const std::vector<TranslatedValue>& values) {
    std::string text = "[";
    for (const TranslatedValue& each : values) {
        // The opening bracket alone has size 1, so the first translation gets no comma before it.
        if (text.size() > 1) {
            text += ", ";
        }
        text += Vorn::ExtensionsBase::ToSmall(each.language) + ": " + each.value;
    }
    return text + "]";
}

}  // namespace

void Localization::OnCreate() {
    StaticBehaviour::OnCreate();
    Engine::Log::Info(name() + " created, language " + Vorn::ToString(language));
}

void Localization::Start() {
    language = StartLanguage();
    Init(language);
    // The UI service is the sender here: subscribing to it is how this object comes to receive
    // messages in Reaction.
    Vorn::ExtensionsBase::AddSubscriber(Vorn::StaticType::UI,
                                        Engine::Ref<Vorn::ISubscriber>(Engine::RefTo(this)));
    // An unknown device language ends in English even where the editor language was chosen above,
    // and this path also sends TranslateAll.
    if (Engine::Application::systemLanguage() == DeviceLanguage::Unknown) {
        SetSystemLanguage(DeviceLanguage::English);
    }
}

DeviceLanguage Localization::StartLanguage() const {
    if (Engine::Application::platform() == Engine::RuntimePlatform::WindowsPlayer) {
        return DeviceLanguage::English;
    }
    return Engine::Application::isEditor() ? editorLanguage : Engine::Application::systemLanguage();
}

void Localization::Reaction(int32_t message, const Vorn::Parameters&) {
    if (message != static_cast<int32_t>(Vorn::Message::ProfileLoaded)) {
        return;
    }
    language = Engine::Application::isEditor() ? editorLanguage : Engine::Application::systemLanguage();
    Init(language);
}

// Writes value on every path: "none" for an absent or empty key, the translation for a known key,
// and an empty text for a key the table lacks. Only a known key returns true; before the first
// Init there is no table, so each lookup fails.
bool Localization::TryLocalize(const std::optional<std::string>& key, std::string& value) {
    if (!key || key->empty()) {
        value = "none";
        return false;
    }
    if (localizedKeys) {
        if (const auto found = localizedKeys->find(*key); found != localizedKeys->end()) {
            value = found->second;
            return true;
        }
    }
    value.clear();
    return false;
}

void Localization::SetSystemLanguage(DeviceLanguage newLanguage) {
    language = newLanguage;
    // The table has to be rebuilt before the event, because a subscriber that translates in its
    // reaction reads from it.
    Init(newLanguage);
    Event(static_cast<int32_t>(Vorn::Message::TranslateAll), {});
}

// Sends no message itself, so labels that are already set keep their text until something
// translates them again. When two items share a key, the later one in the list supplies the text.
void Localization::Init(DeviceLanguage newLanguage) {
    if (localizedKeys) {
        localizedKeys->clear();
    } else {
        localizedKeys.emplace();
    }
    // A language outside availableLanguages puts the whole table in English, even for keys that
    // have a translation in it. With Russian offered, a key that has only English still gets its
    // English text, while its neighbours appear in Russian.
    const bool offered = std::find(availableLanguages.begin(), availableLanguages.end(), newLanguage) !=
                         availableLanguages.end();
    for (const LocalizedItem& item : items) {
        const auto& translations = item.LocalizedValues();
        const DeviceLanguage use =
            offered && translations.contains(newLanguage) ? newLanguage : DeviceLanguage::English;
        if (const auto found = translations.find(use); found != translations.end()) {
            (*localizedKeys)[item.key] = found->second.value;
        }
    }
    Engine::Log::Info(name() + " inited: " + Vorn::ToString(newLanguage));
}

// The match is exact, so a name in different letter case falls through to English.
DeviceLanguage Localization::GetSystemLanguage(const std::string& language) {
    for (const auto& [name, value] : Vorn::DeviceLanguageMembers()) {
        if (name == language) {
            return value;
        }
    }
    return DeviceLanguage::English;
}

void Localization::SetItems(std::vector<LocalizedItem> value) {
    items = std::move(value);
    // The index holds positions in the old list, so it is dropped and built again on the next use.
    // The lookup table is left as it was until Init runs.
    localizedItems.reset();
}

// Stores positions rather than pointers, so entries stay valid when Deserealize appends and the
// vector reallocates.
std::unordered_map<std::string, size_t>& Localization::LocalizedItems() {
    if (!localizedItems) {
        localizedItems.emplace();
        for (size_t i = 0; i < items.size(); ++i) {
            (*localizedItems)[items[i].key] = i;
        }
    }
    return *localizedItems;
}

Vorn::Dictionary Localization::Serialize() const {
    // Reports each pair of equal keys: three items with one key give three errors here. The loop
    // below then reports the second and third again with their translations, and the result keeps
    // those of the third.
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (items[i].key == items[j].key) {
                Engine::Log::Error("Localization/Serialize It Is contains equal keys in dictionary: " +
                                   items[i].key);
            }
        }
    }
    Vorn::Dictionary result;
    for (const LocalizedItem& item : items) {
        if (result.ContainsKey(item.key)) {
            Engine::Log::Error("Localization/Serialize double key! " + item.key + " value " +
                               Describe(item.values));
        }
        result[item.key] = item.Serialize();
    }
    return result;
}

// Merges into the list: known keys are updated in place, new ones are appended, and items the
// dictionary doesn't mention stay. Lookups see the outcome after the next Init.
void Localization::Deserealize(const Vorn::Dictionary& dictionary) {
    for (const auto& [key, entry] : dictionary) {
        // An entry that isn't a dictionary counts as one without translations: a known item stays
        // unchanged and a new key gets an item with no values.
        const Vorn::Dictionary* translations = entry.AsDictionary();
        const Vorn::Dictionary empty;
        const Vorn::Dictionary& map = translations != nullptr ? *translations : empty;
        auto& byKey = LocalizedItems();
        if (const auto found = byKey.find(key); found != byKey.end()) {
            items[found->second].Deserealize(map);
        } else {
            items.emplace_back(key, map);
            // Keeps the index in step with the list: with five items before the append, the new
            // key gets position 5.
            byKey[key] = items.size() - 1;
        }
    }
}

void Localization::Save() const {
    const Engine::Ref<Vorn::Files> files = FilesAsset();
    if (!files) {
        Engine::Log::Info("file == null");
        return;
    }
    files->PutIntoFile(Vorn::FileType::Localization, Serialize());
}

void Localization::Load() {
    const Engine::Ref<Vorn::Files> files = FilesAsset();
    if (!files) {
        Engine::Log::Info("file == null");
        return;
    }
    // When no dictionary comes back, the items in memory stay as they are.
    if (const auto dictionary = files->GetFromFile(Vorn::FileType::Localization)) {
        Deserealize(*dictionary);
    }
}
