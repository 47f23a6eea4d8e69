#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "framework/extensions/NullableList.h"
#include "framework/extensions/ObjectExtension.h"

namespace Modules::General {

// Operations on lists and arrays (both std::vector). Arrays that an operation "replaces" are taken and
// returned by value; the arguments that may be unset accept a holder (pointer, shared_ptr, optional).
class ArrayExtension {
public:
    // Draws an index in [min, maxExclusive); the default is the engine's seeded generator.
    using RandomFactory = std::function<int32_t(int32_t min, int32_t maxExclusive)>;

    // Adds the element unless the list already holds an equal one.
    template <class T>
    static bool AddExclusive(std::vector<T>& list, const std::type_identity_t<T>& element) {
        if (std::ranges::find(list, element) != list.end()) {
            return false;
        }
        list.push_back(element);
        return true;
    }

    template <class T, class R>
    static void AddRangeExclusive(std::vector<T>& list, const R& elements) {
        for (const auto& element : elements) {
            AddExclusive(list, element);
        }
    }

    // Inserts the element unless present; the index is clamped into [0, count].
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int32_t index, const std::type_identity_t<T>& element) {
        if (std::ranges::find(list, element) != list.end()) {
            return false;
        }
        const auto at = static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), element);
        return true;
    }

    // Whether an array of object references holds the value, by the engine's object equality.
    template <class L, class V>
    static bool ArrayContains(const L& array, const V& value) {
        const auto* items = ListOrNull(array);
        if (items == nullptr || ObjectExtension::IsNull(value)) {
            return false;
        }
        return std::ranges::any_of(
            *items, [&value](const auto& item) { return ObjectExtension::ObjectEquals(item, value); });
    }

    // Equal counts, and the engine's object equality wherever the first list holds a live object.
    template <class L1, class L2>
    static bool ArrayEqual(const L1& list1, const L2& list2) {
        const auto* first = ListOrNull(list1);
        const auto* second = ListOrNull(list2);
        if (first == nullptr || second == nullptr || first->size() != second->size()) {
            return false;
        }
        for (size_t i = 0; i < first->size(); ++i) {
            const auto& item = (*first)[i];
            if (!ObjectExtension::IsNull(item) && !ObjectExtension::ObjectEquals(item, (*second)[i])) {
                return false;
            }
        }
        return true;
    }

    // The elements of list1 missing from list2, then those of list2 missing from list1; duplicates stay.
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::vector<T> result;
        const auto appendMissing = [&result](const std::vector<T>& from, const std::vector<T>& other) {
            for (const T& item : from) {
                if (std::ranges::find(other, item) == other.end()) {
                    result.push_back(item);
                }
            }
        };
        appendMissing(list1, list2);
        appendMissing(list2, list1);
        return result;
    }

    // The array itself when it is long enough (ensureAtLeast) or exactly that long; otherwise a new array
    // of desiredLength default elements (nothing is copied over).
    template <class T>
    static std::vector<T> EnsureLength(std::vector<T> array, int32_t desiredLength, bool ensureAtLeast) {
        if (desiredLength < 0) {
            throw Engine::ArgumentOutOfRangeException("desiredLength", "The length must not be negative.");
        }
        const auto length = static_cast<size_t>(desiredLength);
        if (ensureAtLeast ? array.size() >= length : array.size() == length) {
            return array;
        }
        return std::vector<T>(length);
    }

    // Sets every element to a value, to a factory's result, or to the result of a factory given the index.
    template <class T, class W>
    static std::vector<T>& FillWith(std::vector<T>& array, const W& with) {
        for (size_t i = 0; i < array.size(); ++i) {
            array[i] = Produce<T>(with, static_cast<int32_t>(i));
        }
        return array;
    }

    // The same for a grid (rows of the first index); an index factory gets (first, second) and the
    // second index runs in the outer loop.
    template <class T, class W>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& grid, const W& with) {
        size_t columns = 0;
        for (const auto& row : grid) {
            columns = std::max(columns, row.size());
        }
        for (size_t j = 0; j < columns; ++j) {
            for (size_t i = 0; i < grid.size(); ++i) {
                if (j < grid[i].size()) {
                    grid[i][j] = Produce<T>(with, static_cast<int32_t>(i), static_cast<int32_t>(j));
                }
            }
        }
        return grid;
    }

    // Clears the list, then adds count elements made as FillWith makes them.
    template <class T, class W>
    static std::vector<T>& InitWith(std::vector<T>& list, const W& with, int32_t count) {
        list.clear();
        for (int32_t i = 0; i < count; ++i) {
            list.push_back(Produce<T>(with, i));
        }
        return list;
    }

    template <class L>
    static ListItem<L> FirstObject(const L& list) {
        return std::ranges::empty(list) ? ListItem<L>{} : list[0];
    }

    template <class L>
    static ListItem<L> LastObject(const L& list) {
        return std::ranges::empty(list) ? ListItem<L>{} : list[std::ranges::size(list) - 1];
    }

    template <class L>
    static ListItem<L> RandomObject(const L& list) {
        return RandomObject(list, PlatformRandom());
    }

    template <class L>
    static ListItem<L> RandomObject(const L& list, const RandomFactory& randomFactory) {
        if (std::ranges::empty(list)) {
            return ListItem<L>{};
        }
        return list[CheckedIndex(randomFactory(0, Count(list)), std::ranges::size(list))];
    }

    // elementsCount distinct elements (clamped into [1, count]) in a random order: each element gets a
    // random 128-bit key and the elements with the smallest keys are taken. The keys come from the
    // engine's seeded generator, so that a run repeats.
    template <class R>
    static std::vector<std::ranges::range_value_t<R>> RandomObjects(const R& sequence,
                                                                    int32_t elementsCount) {
        using Item = std::ranges::range_value_t<R>;
        const std::vector<Item> items(std::ranges::begin(sequence), std::ranges::end(sequence));
        if (items.empty()) {
            return {};
        }
        std::vector<std::array<uint32_t, 4>> keys(items.size());
        for (auto& key : keys) {
            for (auto& word : key) {
                word = Engine::Random::Shared().NextUInt32();
            }
        }
        std::vector<size_t> order(items.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::ranges::stable_sort(order, [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        const auto taken = static_cast<size_t>(std::clamp<int64_t>(elementsCount, 1, Count(items)));
        std::vector<Item> result;
        result.reserve(taken);
        for (size_t i = 0; i < taken; ++i) {
            result.push_back(items[order[i]]);
        }
        return result;
    }

    // The array without the element at index; the array unchanged for an index out of range.
    template <class T>
    static std::vector<T> RemoveAt(std::vector<T> array, int32_t index) {
        if (index >= 0 && static_cast<size_t>(index) < array.size()) {
            array.erase(array.begin() + index);
        }
        return array;
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, PlatformRandom());
    }

    // Fisher-Yates from the end: for i from count - 1 down to 1, swap i with randomFactory(0, i + 1).
    template <class T>
    static void Shuffle(std::vector<T>& list, const RandomFactory& randomFactory) {
        for (int32_t i = Count(list) - 1; i >= 1; --i) {
            const size_t j = CheckedIndex(randomFactory(0, i + 1), static_cast<size_t>(i) + 1);
            std::swap(list[static_cast<size_t>(i)], list[j]);
        }
    }

    // Calls breakFunc on each element in order until it returns true; an unset breakFunc does nothing.
    template <class R>
    static void ForEach(const R& sequence,
                        const std::function<bool(const std::ranges::range_value_t<R>&)>& breakFunc) {
        if (!breakFunc) {
            return;
        }
        for (const auto& item : sequence) {
            if (breakFunc(item)) {
                return;
            }
        }
    }

private:
    static RandomFactory PlatformRandom() {
        return [](int32_t min, int32_t maxExclusive) { return Engine::Random::Range(min, maxExclusive); };
    }

    template <class L>
    static int32_t Count(const L& list) {
        return static_cast<int32_t>(std::ranges::size(list));
    }

    static size_t CheckedIndex(int32_t index, size_t count) {
        if (index < 0 || static_cast<size_t>(index) >= count) {
            throw Engine::IndexOutOfRangeException("The random factory gave index " + std::to_string(index) +
                                                   " outside a list of " + std::to_string(count) + ".");
        }
        return static_cast<size_t>(index);
    }

    // A value, a factory's result, or the result of a factory given the indices.
    template <class T, class W, class... Index>
    static T Produce(const W& with, Index... index) {
        if constexpr (std::is_invocable_v<const W&, Index...>) {
            return static_cast<T>(std::invoke(with, index...));
        } else if constexpr (std::is_invocable_v<const W&>) {
            return static_cast<T>(std::invoke(with));
        } else {
            return static_cast<T>(with);
        }
    }
};

}  // namespace Modules::General
