/*
 * Turns version text into its numeric components and back. Parse splits at the dots, checks the
 * number of parts, then converts them from left to right, so a wrong count is reported before any
 * bad number.
 */
#include "framework/extensions/Version.h"

#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

namespace Modules::General {

Version Version::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t dot = text.find('.', begin);
        // The last part has no dot after it and runs to the end of the text. Neighbouring dots
        // give an empty part that still counts: "1..2" has three parts.
        parts.push_back(
            text.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin));
        if (dot == std::string_view::npos) {
            break;
        }
        begin = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw Engine::ArgumentException("Version string portion was too short or too long.", "input");
    }
    std::vector<int32_t> numbers;
    for (const std::string_view part : parts) {
        const auto number = Engine::Format::ParseInt(part, Engine::Culture::Invariant());
        if (!number) {
            throw Engine::FormatException("Input string was not in a correct format.");
        }
        if (*number < 0) {
            throw Engine::ArgumentOutOfRangeException(
                "version", "Version's parameters must be greater than or equal to zero.");
        }
        numbers.push_back(*number);
    }
    // Omitted parts become -1, which ToString reads as not given: "1.2" is stored as 1, 2, -1, -1.
    return Version(numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : -1,
                   numbers.size() > 3 ? numbers[3] : -1);
}

std::string Version::ToString() const {
    std::string text = std::to_string(major_) + "." + std::to_string(minor_);
    // A revision is written only after a build, so 1, 2, -1, 5 gives "1.2".
    if (build_ >= 0) {
        text += "." + std::to_string(build_);
        if (revision_ >= 0) {
            text += "." + std::to_string(revision_);
        }
    }
    return text;
}

}  // namespace Modules::General
