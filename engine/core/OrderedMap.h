#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <optional>
#include <ostream>
#include <ranges>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine {

namespace detail {

// The key as an error message shows it, when its type can be printed.
template <class K>
std::optional<std::string> DescribeKey(const K& key) {
    if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_same_v<K, signed char> || std::is_same_v<K, unsigned char>) {
        return std::to_string(static_cast<int>(key));
    } else if constexpr (requires(std::ostream & out, const K& k) { out << k; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return std::nullopt;
    }
}

}  // namespace detail

// A dictionary that keeps insertion order, for the places where the order of a dictionary shows.
// Lookups go through a hash index; the entries live in a list, so a reference to a value stays valid until
// its entry is removed. Assigning to a key that is present keeps its place; a key that was removed and is
// added again goes to the end.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;

    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            Add(entry.first, entry.second);
        }
    }

    // The index points into the entries, so a copy builds its own.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) {
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            index_.emplace(it->first, it);
        }
    }

    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    // Moving a list keeps its elements, so the moved index stays valid.
    OrderedMap(OrderedMap&&) = default;
    OrderedMap& operator=(OrderedMap&&) = default;

    // Inserts when the key is absent; returns the key's entry and whether it was inserted.
    template <class... A>
    std::pair<iterator, bool> emplace(const K& key, A&&... args) {
        auto [slot, inserted] = index_.try_emplace(key);
        if (!inserted) {
            return {slot->second, false};
        }
        try {
            slot->second =
                entries_.emplace(entries_.end(), std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(std::forward<A>(args)...));
        } catch (...) {
            index_.erase(slot);
            throw;
        }
        return {slot->second, true};
    }

    // Adds an entry whose key must be new, as a dictionary's Add does.
    void Add(const K& key, V value) {
        if (!emplace(key, std::move(value)).second) {
            const auto shown = detail::DescribeKey(key);
            throw ArgumentException(shown ? "An item with the same key has already been added. Key: " + *shown
                                          : "An item with the same key has already been added.");
        }
    }

    // The key's value, added with a default value when the key is absent.
    V& operator[](const K& key) { return emplace(key).first->second; }

    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        const auto shown = detail::DescribeKey(key);
        throw KeyNotFoundException(shown ? "The given key '" + *shown + "' was not present in the dictionary."
                                         : "The given key was not present in the dictionary.");
    }

    // The key's value, or nullptr when the key is absent.
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(const K& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }

    // Copies the key's value into `value`; when the key is absent `value` becomes a default value.
    bool TryGetValue(const K& key, V& value) const {
        if (const V* found = Find(key)) {
            value = *found;
            return true;
        }
        value = V{};
        return false;
    }

    bool ContainsKey(const K& key) const { return index_.contains(key); }

    // Removes the key's entry and keeps the order of the others; false when the key is absent.
    bool Remove(const K& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            return false;
        }
        entries_.erase(found->second);
        index_.erase(found);
        return true;
    }

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    void Clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Views in insertion order, live like the map's own iteration.
    auto Keys() const { return std::views::keys(entries_); }
    auto Values() const { return std::views::values(entries_); }

private:
    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Hash, KeyEqual> index_;
};

}  // namespace Engine
