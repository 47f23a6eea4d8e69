#pragma once

#include <list>

#include "framework/extensions/NullableList.h"

namespace Modules::General {

class LinkedListExtensions {
public:
    // Appends each element of the range at the end, in order.
    template <class T, class R>
    static void AddRangeAsLast(std::list<T>& list, const R& range) {
        for (const auto& item : range) {
            list.push_back(item);
        }
    }

    template <class L>
    static bool IsNullOrEmpty(const L& list) {
        return IsUnsetOrEmpty(list);
    }
};

}  // namespace Modules::General
