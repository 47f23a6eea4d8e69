#pragma once

#include <array>
#include <string>
#include <string_view>

// Converts Devanagari text into the character codes of the legacy Kruti Dev 010 font, whose glyphs are
// not Unicode: the font draws the short-i sign before its consonant cluster and the reph after its
// syllable, so those are moved first, then every sequence is replaced by the font's codes.
class UnicodeToKruti {
public:
    static constexpr size_t kRowCount = 170;

    // Parallel tables: each Devanagari sequence and the Kruti Dev codes it becomes, longer sequences before
    // their parts.
    static const std::array<std::string_view, kRowCount> array_one;
    static const std::array<std::string_view, kRowCount> array_two;

    static std::string Convert(std::string_view unicode_substring);
    // The source with its first occurrence of `Find` replaced; unchanged when there is none.
    static std::string ReplaceFirstOccurrence(std::string_view Source, std::string_view Find,
                                              std::string_view Replace);
};
