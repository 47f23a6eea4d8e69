#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/debug/CustomDebug.h"

namespace Modules::General {

// Grows and shrinks arrays held in a variable, as editor code does with serialized arrays.
class ArrayHelper {
public:
    // Appends a default-constructed element and returns it.
    template <class T>
    static T AddArrayElement(std::vector<T>& array) {
        return array.emplace_back();
    }

    // Appends elToAdd and returns it.
    template <class T>
    static T AddArrayElement(std::vector<T>& array, std::type_identity_t<T> elToAdd) {
        array.push_back(elToAdd);
        return elToAdd;
    }

    // Removes the element at index; an index out of range leaves the array and logs a warning.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= array.size()) {
            CustomDebug::LogWarning("invalid index in DeleteArrayElement: " + std::to_string(index));
            return;
        }
        array.erase(array.begin() + index);
    }
};

}  // namespace Modules::General
