#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Tessel {

// A dotted version number. Ordered by the numbers first (1.9 < 1.10); equal by the text of each
// component, so 1.02 and 1.2 are different versions (and 1.02 comes first).
class ExtendedVersion {
public:
    static constexpr std::string_view VersionSeparator = ".";

    // ArgumentException for no numbers, ArgumentOutOfRangeException for a negative one.
    explicit ExtendedVersion(std::vector<int32_t> versionNumbers);
    // Each part between dots is a 32-bit number (white space around it and a sign allowed) kept with its
    // own text. ArgumentException for a blank text or a part that does not parse,
    // ArgumentOutOfRangeException for a negative part.
    explicit ExtendedVersion(std::string_view version);

    const std::string& ToString() const;
    const std::vector<int32_t>& Numbers() const { return intRepresentation; }

    int CompareTo(const ExtendedVersion& version) const;
    bool Equals(const ExtendedVersion& version) const;
    // Wrapping sum of the components' text hashes.
    int32_t GetHashCode() const;
    // From the numbers alone: a clone of 1.02 reads 1.2.
    ExtendedVersion Clone() const { return ExtendedVersion(intRepresentation); }

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend bool operator<(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const ExtendedVersion& a, const ExtendedVersion& b) { return b < a; }
    friend bool operator>=(const ExtendedVersion& a, const ExtendedVersion& b) { return b <= a; }

private:
    std::vector<std::string> splitStringRepresentation;
    std::vector<int32_t> intRepresentation;
    mutable std::optional<std::string> stringRepresentation;
};

}  // namespace Modules::Tessel
