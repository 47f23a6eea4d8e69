/*
 * Parses, orders and prints dotted versions using two parallel lists, one with each component's
 * number and one with its text. Both constructors either fill the lists to equal length with
 * non-negative numbers or throw, and comparison relies on this when it uses one index for both.
 * Numbers decide the order and text breaks ties, so CompareTo gives 0 exactly when Equals is true.
 */
#include "host/misc/ExtendedVersion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "engine/core/Exceptions.h"

namespace Modules::Tessel {

namespace {

// Returns a view into the caller's text, without a copy. The casts matter because std::isspace is
// undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole trimmed text must be one number: "12a" leaves characters over and 2147483648
// overflows, so both give none. "-5" does parse, which lets the constructor report it as negative.
std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is removed here. The second sign check
    // stops "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ExtendedVersion::ExtendedVersion(std::vector<int32_t> versionNumbers) : intRepresentation(std::move(versionNumbers)) {
    if (intRepresentation.empty()) {
        throw Engine::ArgumentException("At least one version number must be specified!");
    }
    for (const int32_t number : intRepresentation) {
        if (number < 0) {
            throw Engine::ArgumentOutOfRangeException(
                "versionNumbers", "Negative version numbers like " + std::to_string(number) + " are not allowed!");
        }
        // The text is generated from the number, so it has no leading zeros: {1, 2} becomes "1"
        // and "2".
        splitStringRepresentation.push_back(std::to_string(number));
    }
}

ExtendedVersion::ExtendedVersion(std::string_view version) {
    // Checked ahead of the loop so that a blank text gets its own message instead of a parse
    // failure on an empty part.
    if (Trim(version).empty()) {
        throw Engine::ArgumentException("Empty version string is not allowed!");
    }
    size_t start = 0;
    for (;;) {
        const size_t dot = version.find(VersionSeparator, start);
        const std::string part(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        const std::optional<int32_t> value = ParseInt(part);
        if (!value) {
            throw Engine::ArgumentException("Can't parse version " + part + "!");
        }
        if (*value < 0) {
            throw Engine::ArgumentOutOfRangeException("subversion",
                                                      "Negative version numbers like " + part + " are not allowed!");
        }
        intRepresentation.push_back(*value);
        // Keeps the part untrimmed, so "1. 2" stores the number 2 with the text " 2" and differs
        // from "1.2".
        splitStringRepresentation.push_back(part);
        if (dot == std::string_view::npos) {
            break;
        }
        // After a trailing dot, as in "1.", start equals the length; the next part is then empty
        // and fails to parse.
        start = dot + 1;
    }
}

// Joined on the first call and cached in a mutable member. The returned reference stays tied to
// this object.
const std::string& ExtendedVersion::ToString() const {
    if (!stringRepresentation) {
        std::string joined;
        for (size_t i = 0; i < splitStringRepresentation.size(); ++i) {
            if (i > 0) {
                joined += VersionSeparator;
            }
            joined += splitStringRepresentation[i];
        }
        stringRepresentation = std::move(joined);
    }
    return *stringRepresentation;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& version) const {
    const size_t shared = std::min(intRepresentation.size(), version.intRepresentation.size());
    for (size_t i = 0; i < shared; ++i) {
        if (intRepresentation[i] != version.intRepresentation[i]) {
            return intRepresentation[i] < version.intRepresentation[i] ? -1 : 1;
        }
        // The numbers are equal here but the spelling may differ: for 1.02 and 1.2, '0' sorts
        // before '2', so 1.02 comes first.
        const std::string& mine = splitStringRepresentation[i];
        const std::string& theirs = version.splitStringRepresentation[i];
        if (mine == theirs) {
            continue;
        }
        const size_t length = std::min(mine.size(), theirs.size());
        for (size_t c = 0; c < length; ++c) {
            if (mine[c] != theirs[c]) {
                return static_cast<unsigned char>(mine[c]) < static_cast<unsigned char>(theirs[c]) ? -1 : 1;
            }
        }
        return mine.size() < theirs.size() ? -1 : 1;
    }
    // All shared components match, so the version with fewer components comes first: 1.2 is less
    // than 1.2.0.
    if (intRepresentation.size() == version.intRepresentation.size()) {
        return 0;
    }
    return intRepresentation.size() < version.intRepresentation.size() ? -1 : 1;
}

bool ExtendedVersion::Equals(const ExtendedVersion& version) const {
    return splitStringRepresentation == version.splitStringRepresentation;
}

// Hashes the same texts that Equals compares, so equal versions get equal hashes. Addition ignores
// order, so 1.2 and 2.1 also share one. Unsigned arithmetic keeps the wrap-around well defined.
int32_t ExtendedVersion::GetHashCode() const {
    uint32_t sum = 0;
    for (const std::string& part : splitStringRepresentation) {
        sum += static_cast<uint32_t>(std::hash<std::string>{}(part));
    }
    return static_cast<int32_t>(sum);
}

}  // namespace Modules::Tessel
