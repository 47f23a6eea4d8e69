#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "framework/extensions/Version.h"

namespace Modules::General {

class BaseExtension {
public:
    // Every member of the registered enumeration T, ordered by numeric value.
    template <class T>
    static std::vector<T> GetEnumValues() {
        static_assert(std::is_enum_v<T>, "GetEnumValues<T> needs an enumeration");
        std::vector<T> values;
        for (const auto& [name, value] : Engine::TypeRegistry::Require<T>().EnumValues()) {
            values.push_back(static_cast<T>(value));
        }
        std::ranges::stable_sort(values);
        return values;
    }

    // The version number written as major.minor[.build[.revision]].
    static Version ToVersion(std::string_view v) { return Version::Parse(v); }
};

}  // namespace Modules::General
