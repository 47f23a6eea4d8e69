#pragma once

#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/extensions/NullableList.h"

namespace Modules::General {

// Growable lists used as queues and read at their ends. A list that may be unset is passed as a holder
// (pointer, shared_ptr, optional); an unset one reads as empty.
class ListExtensions {
public:
    template <class L>
    static bool IsNullOrEmpty(const L& list) {
        return IsUnsetOrEmpty(list);
    }

    // The first element, or the default value for an unset or empty list.
    template <class L>
    static ListItem<L> First(const L& list) {
        return IsUnsetOrEmpty(list) ? ListItem<L>{} : ListOrNull(list)->front();
    }

    // The last element, or the default value for an unset or empty list.
    template <class L>
    static ListItem<L> Last(const L& list) {
        return IsUnsetOrEmpty(list) ? ListItem<L>{} : ListOrNull(list)->back();
    }

    template <class T>
    static void Enqueue(std::vector<T>& list, std::type_identity_t<T> obj) {
        list.push_back(std::move(obj));
    }

    // Removes and returns the first element; the list must not be empty.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        T first = std::move(Front(list));
        list.erase(list.begin());
        return first;
    }

    // The first element; the list must not be empty.
    template <class T>
    static const T& Peek(const std::vector<T>& list) {
        return Front(list);
    }

private:
    template <class V>
    static auto& Front(V& list) {
        if (list.empty()) {
            throw Engine::InvalidOperationException("The list is empty.");
        }
        return list.front();
    }
};

}  // namespace Modules::General
