#pragma once

#include <cstdint>
#include <unordered_set>

#include "framework/extensions/NullableList.h"

namespace Modules::General {

// A hash set with no behaviour of its own.
template <class T>
class HashSet_Flash : public std::unordered_set<T> {
public:
    using std::unordered_set<T>::unordered_set;
};

// Operations on sets (any container with insert and contains, such as std::unordered_set).
class HashSetExtensions {
public:
    // Adds the item unless present; true when it was added.
    template <class S>
    static bool AddIfNotContains(S& set, const typename S::value_type& item) {
        return set.insert(item).second;
    }

    template <class S, class R>
    static void AddRange(S& set, const R& range) {
        for (const auto& item : range) {
            set.insert(item);
        }
    }

    // The same as AddRange: the set keeps one of each element either way.
    template <class S, class R>
    static void AddRangeIfNotContains(S& set, const R& range) {
        AddRange(set, range);
    }

    template <class S>
    static bool IsNullOrEmpty(const S& set) {
        return IsUnsetOrEmpty(set);
    }

    // The element at that position of the set's iteration order, counted by walking the set; the default
    // value for an unset or empty set and for an index outside [0, count).
    template <class S>
    static ListItem<S> ItemAtIndexLinear(const S& set, int32_t index) {
        const auto* items = ListOrNull(set);
        if (items == nullptr || index < 0) {
            return ListItem<S>{};
        }
        int32_t position = 0;
        for (const auto& item : *items) {
            if (position++ == index) {
                return item;
            }
        }
        return ListItem<S>{};
    }
};

}  // namespace Modules::General
