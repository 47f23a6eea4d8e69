#pragma once

#include <string>
#include <typeindex>

#include "engine/core/TypeInfo.h"

namespace Engine {

// Display names of types in messages: C# aliases for the built-in types ("int", "string"),
// full names with "+" before nested types, generics as "Name<A, B>", arrays as "T[]" or "T[,]".
class TypeNameHelper {
public:
    static std::string GetTypeDisplayName(const TypeInfo& type, bool fullName = true,
                                          bool includeGenericParameterNames = false);
    // A type that was never registered shows its demangled C++ name.
    static std::string GetTypeDisplayName(std::type_index type, bool fullName = true,
                                          bool includeGenericParameterNames = false);
    template <class T>
    static std::string GetTypeDisplayName(bool fullName = true, bool includeGenericParameterNames = false) {
        return GetTypeDisplayName(std::type_index(typeid(T)), fullName, includeGenericParameterNames);
    }

    // The demangled C++ name of a type.
    static std::string Demangle(std::type_index type);
};

}  // namespace Engine
