/*
 * Keeps a duplicate-free collection of names and moves it to and from one preferences string. The
 * vector holds the order for writing and the hash set answers lookups; both change only in Add, so
 * they hold the same names. Adding changes memory alone, and names reach the store when
 * SaveKnownKeys runs.
 */
#include "shell/prizes/NewItemsDetectionHelper.h"

#include "engine/prefs/PlayerPrefs.h"

NewItemsDetectionHelper::NewItemsDetectionHelper() {
    ReadKnownKeys();
}

void NewItemsDetectionHelper::ReadKnownKeys() {
    if (!Engine::PlayerPrefs::HasKey(PREFS_KEY)) {
        return;
    }
    const std::string text = Engine::PlayerPrefs::GetString(PREFS_KEY);
    size_t start = 0;
    while (start <= text.size()) {
        // For "a\nb\n" the pieces end at 1 and 3; the search from 4 finds nothing, giving an empty
        // piece that is skipped.
        size_t end = text.find(PREFS_KEY_SEPARATOR, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            Add(text.substr(start, end - start));
        }
        start = end + PREFS_KEY_SEPARATOR.size();
    }
}

bool NewItemsDetectionHelper::IsHasUnknowns(const std::vector<std::string>& values) const {
    for (const std::string& value : values) {
        if (known_.count(value) == 0) {
            return true;
        }
    }
    return false;
}

bool NewItemsDetectionHelper::AddKnown(const std::vector<std::string>& values) {
    bool added = false;
    for (const std::string& value : values) {
        // Add stands first so that short-circuiting cannot skip a value once added is true.
        added = Add(value) || added;
    }
    return added;
}

void NewItemsDetectionHelper::SaveKnownKeys() const {
    std::string text;
    for (const std::string& value : ordered_) {
        text += value;
        text += PREFS_KEY_SEPARATOR;
    }
    Engine::PlayerPrefs::SetString(PREFS_KEY, text);
    Engine::PlayerPrefs::Save();
}

bool NewItemsDetectionHelper::Add(const std::string& value) {
    if (!known_.insert(value).second) {
        return false;
    }
    ordered_.push_back(value);
    return true;
}
