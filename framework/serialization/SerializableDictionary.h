#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeInfo.h"

namespace Modules::General {

// Marks a field holding a SerializableDictionary, for editors that draw it as a table (see
// SerializeUtility::MarkField).
class SerializableDictionaryAttribute : public Engine::Attribute {};

// A dictionary stored as two parallel lists. The lists hold what the data file gave; after loading they
// are turned into the live map, which every dictionary operation works on. Changes made at run time stay
// in the map: the lists are not rebuilt from it before saving.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    auto Keys() const { return dictionary.Keys(); }
    auto Values() const { return dictionary.Values(); }
    int32_t Count() const { return dictionary.Count(); }

    // The value of a present key; throws KeyNotFoundException for a missing one.
    const TValue& at(const TKey& key) const { return dictionary.at(key); }
    // The key's value for assignment, added with a default value when missing.
    TValue& operator[](const TKey& key) { return dictionary[key]; }
    // The value of the key when present, else defaultValue (nothing is added).
    TValue Get(const TKey& key, TValue defaultValue) const {
        const TValue* found = dictionary.Find(key);
        return found != nullptr ? *found : defaultValue;
    }

    bool TryGetValue(const TKey& key, TValue& value) const { return dictionary.TryGetValue(key, value); }
    // Throws ArgumentException when the key is present.
    void Add(const TKey& key, TValue value) { dictionary.Add(key, std::move(value)); }
    void Clear() { dictionary.Clear(); }
    bool Remove(const TKey& key) { return dictionary.Remove(key); }
    bool ContainsKey(const TKey& key) const { return dictionary.ContainsKey(key); }
    bool ContainsValue(const TValue& value) const {
        for (const auto& entry : dictionary) {
            if (entry.second == value) {
                return true;
            }
        }
        return false;
    }

    auto begin() const { return dictionary.begin(); }
    auto end() const { return dictionary.end(); }

    // A new map from the lists, pair by pair: a later equal key overwrites an earlier one, and keys or
    // values without a partner are ignored.
    void OnAfterDeserialize() {
        dictionary = Engine::OrderedMap<TKey, TValue>();
        for (size_t i = 0; i < keysList.size() && i < valuesList.size(); ++i) {
            dictionary[keysList[i]] = valuesList[i];
        }
    }

    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;

private:
    Engine::OrderedMap<TKey, TValue> dictionary;
};

}  // namespace Modules::General

// Reads and writes the two lists ({"keysList": [...], "valuesList": [...]}; a missing list stays empty),
// building the live map after reading.
template <class TKey, class TValue>
struct Engine::FieldCodec<Modules::General::SerializableDictionary<TKey, TValue>> {
    using Dictionary = Modules::General::SerializableDictionary<TKey, TValue>;

    static void Read(const nlohmann::json& value, Dictionary& out) {
        if (!value.is_object()) {
            Detail::WrongKind("an object", value);
        }
        for (const auto& [key, item] : value.items()) {
            if (key != "keysList" && key != "valuesList") {
                throw SerializationError(key, "unknown field of SerializableDictionary");
            }
            try {
                if (key == "keysList") {
                    FieldCodec<std::vector<TKey>>::Read(item, out.keysList);
                } else {
                    FieldCodec<std::vector<TValue>>::Read(item, out.valuesList);
                }
            } catch (const SerializationError& error) {
                throw error.Within(key);
            }
        }
        out.OnAfterDeserialize();
    }

    static nlohmann::json Write(const Dictionary& value) {
        return {{"keysList", FieldCodec<std::vector<TKey>>::Write(value.keysList)},
                {"valuesList", FieldCodec<std::vector<TValue>>::Write(value.valuesList)}};
    }
};
