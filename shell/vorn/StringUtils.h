#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// Helpers on lists of text lines and on paths.
class StringUtils {
public:
    StringUtils() = delete;

    // Every line has the character chr at index (true for no lines).
    [[nodiscard]] static bool IsLinesHasChar(const std::vector<std::string>& lines, char chr, int32_t index);
    // The longest prefix of the first line that every line shares, cut after its last occurrence of any
    // of lastRequiredChars (for '/' the common directory part); empty when none occurs, and for no lines.
    [[nodiscard]] static std::string FindCommonLinesStarting(const std::vector<std::string>& lines,
                                                             std::string_view lastRequiredChars);
    // The lines without their common start (FindCommonLinesStarting, given back in commonLinesPart).
    [[nodiscard]] static std::vector<std::string> CutCommonStartingLines(
        const std::vector<std::string>& lines, std::string& commonLinesPart,
        std::string_view lastRequiredChars);
    // The parts of a path between directory separators, empty parts dropped; without the last part when
    // removeFileName.
    [[nodiscard]] static std::vector<std::string> SeparatePath(std::string_view fullPath,
                                                               bool removeFileName);
    // Sorts files by where their directory lies from currentDirectory: below it (children), above it
    // (parents, with the nearest one: the shortest path, the first among equals), elsewhere (external), or
    // in it (ownFile, the last such file).
    static void SeparateParentChildPaths(std::string_view currentDirectory,
                                         const std::vector<std::string>& allFiles,
                                         std::vector<std::string>& childrenFiles,
                                         std::vector<std::string>& parentFiles,
                                         std::vector<std::string>& externalFiles,
                                         std::optional<std::string>& ownFile,
                                         std::optional<std::string>& nearestParentFile);
};

}  // namespace Vorn
