#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The persisted set of item names the player has already seen, so that screens can mark owned items
// that are new. Stored under "NewItemsDetection" as each name followed by a line feed, in the order the
// names were first added. Main thread only.
class NewItemsDetectionHelper {
public:
    static constexpr std::string_view PREFS_KEY = "NewItemsDetection";
    static constexpr std::string_view PREFS_KEY_SEPARATOR = "\n";

    // Reads the stored set.
    NewItemsDetectionHelper();

    // Adds the stored names to the set; nothing when the key is absent.
    void ReadKnownKeys();
    // True when some value is not known; false for no values.
    bool IsHasUnknowns(const std::vector<std::string>& values) const;
    // Adds every value; true when at least one was not known.
    bool AddKnown(const std::vector<std::string>& values);
    // Writes the set under the key and flushes the preferences store at once.
    void SaveKnownKeys() const;

    // The known names in the order they were first added.
    const std::vector<std::string>& knownValues() const { return ordered_; }

private:
    bool Add(const std::string& value);

    std::vector<std::string> ordered_;
    std::unordered_set<std::string> known_;
};
