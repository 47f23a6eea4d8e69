#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Modules::General {

// A version number major.minor[.build[.revision]]; a component that was not given is -1.
class Version {
public:
    constexpr Version() = default;
    constexpr Version(int32_t majorPart, int32_t minorPart, int32_t buildPart = -1, int32_t revisionPart = -1)
        : major_(majorPart), minor_(minorPart), build_(buildPart), revision_(revisionPart) {}

    // Two to four dot-separated decimal components, each non-negative. Throws ArgumentException for a
    // wrong count of components, FormatException for one that is not a number and
    // ArgumentOutOfRangeException for a negative one.
    static Version Parse(std::string_view text);

    constexpr int32_t Major() const { return major_; }
    constexpr int32_t Minor() const { return minor_; }
    constexpr int32_t Build() const { return build_; }
    constexpr int32_t Revision() const { return revision_; }

    // The components that were given, joined by dots.
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;

private:
    int32_t major_ = 0;
    int32_t minor_ = 0;
    int32_t build_ = -1;
    int32_t revision_ = -1;
};

}  // namespace Modules::General
