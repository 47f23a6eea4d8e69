/*
 * Checks player names at two levels of strictness. IsInputValid judges the raw text and tolerates
 * what an unfinished name may contain, such as nothing at all or a trailing space. TryGetName
 * first trims the text and replaces white-space runs, then applies the stricter pattern and the
 * minimum length. The patterns are static objects built at start-up, so the checks must not be
 * called from another file's static initialisation.
 */
#include "shell/settings/FeedbackValidator.h"

#include <string_view>

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Whether the first match of the pattern in the text is the whole text.
bool FirstMatchIsWhole(const std::string& text, const std::regex& pattern) {
    // A match at position 0 is not enough: for " ab" the optional input pattern matches the empty
    // text there, and length 0 against size 3 refuses it.
    std::smatch match;
    return std::regex_search(text, match, pattern) && match.position(0) == 0 &&
           static_cast<size_t>(match.length(0)) == text.size();
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        return {};
    }
    // For " ab " the first kept index is 1 and the last is 2, so 2 - 1 + 1 = 2 characters are
    // copied.
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Every occurrence of `from`, left to right and not overlapping, replaced by `to`.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // `from` must not be empty, or the search would never advance; the caller passes matches of at
    // least two characters.
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    return result.append(text, start);
}

}  // namespace

const std::regex FeedbackValidator::InputValidateRegex(
    "([a-zA-Z0-9-_]([a-zA-Z0-9-_]| (?! ))*[a-zA-Z0-9-_]*)?");
const std::regex FeedbackValidator::MultipleSpacesRegex("\\s{2,}");
const std::regex FeedbackValidator::FinalNameRegex(
    "[a-zA-Z0-9-_]([a-zA-Z0-9-_]| (?=[a-zA-Z0-9-_]))*[a-zA-Z0-9-_]*");

bool FeedbackValidator::IsInputValid(const std::string& inputText) {
    return FirstMatchIsWhole(inputText, InputValidateRegex) && inputText.size() <= MaxInputLength;
}

bool FeedbackValidator::TryDeleteMultipleSpaces(const std::string& inputText, std::string& outputText) {
    outputText = inputText;
    bool found = false;
    // The iterator walks inputText while outputText is rewritten, so the two must be different
    // strings.
    for (auto match = std::sregex_iterator(inputText.begin(), inputText.end(), MultipleSpacesRegex);
         match != std::sregex_iterator(); ++match) {
        outputText = ReplaceAll(outputText, match->str(), " ");
        found = true;
    }
    return found;
}

FeedbackValidator::Error FeedbackValidator::TryGetName(const std::string& inputText,
                                                       std::optional<std::string>& correctName) {
    correctName.reset();
    std::string name;
    TryDeleteMultipleSpaces(Trim(inputText), name);
    // Tested before the pattern, which needs at least one character and would report blank input
    // as BadFormat.
    if (name.empty()) {
        return Error::IsEmpty;
    }
    if (!FirstMatchIsWhole(name, FinalNameRegex)) {
        return Error::BadFormat;
    }
    // Counts the cleaned name: "  ab  " becomes "ab" and is too short, while "a b" has three
    // characters and passes. Format is judged first, so "!" gives BadFormat.
    if (name.size() <= 2) {
        return Error::TooShort;
    }
    correctName = name;
    return Error::None;
}
