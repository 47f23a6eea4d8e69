#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>

// Checks of a name the player types: which characters and spacing are allowed, and the name to keep.
class FeedbackValidator {
public:
    enum class Error : int32_t { None = 0, TooShort = 1, IsEmpty = 2, BadFormat = 3 };

    static constexpr size_t MaxInputLength = 1000;

    // Latin letters, digits, '-' and '_', with single spaces between words (a trailing one allowed); at most
    // 1000 characters. The empty text is valid.
    [[nodiscard]] static bool IsInputValid(const std::string& inputText);
    // outputText is inputText with every run of two or more white-space characters found in it replaced,
    // wherever that run's text occurs, by one space. True when there was such a run.
    static bool TryDeleteMultipleSpaces(const std::string& inputText, std::string& outputText);
    // The trimmed name with its runs of spaces closed up, when it is well-formed and longer than two
    // characters; otherwise why not (correctName is then none).
    static Error TryGetName(const std::string& inputText, std::optional<std::string>& correctName);

    static const std::regex InputValidateRegex;
    static const std::regex MultipleSpacesRegex;
    static const std::regex FinalNameRegex;
};
