/*
 * Finds and strips the common start of a list of lines, and sorts files by where they lie relative
 * to a directory. Cutting relies on the prefix search, which tests one column at a time across all
 * lines. Sorting splits each path into parts first, so that directories are compared by whole
 * names and not by characters.
 */
#include "shell/vorn/StringUtils.h"

#include <algorithm>

#include "shell/vorn/CommonUtils.h"

namespace Vorn {

bool StringUtils::IsLinesHasChar(const std::vector<std::string>& lines, char chr, int32_t index) {
    // The sign is tested before the casts, since a negative index would turn into a huge size_t. A
    // line too short to have the column counts as a mismatch.
    return index >= 0 && std::ranges::all_of(lines, [chr, index](const std::string& line) {
               return static_cast<size_t>(index) < line.size() && line[static_cast<size_t>(index)] == chr;
           });
}

std::string StringUtils::FindCommonLinesStarting(const std::vector<std::string>& lines,
                                                 std::string_view lastRequiredChars) {
    if (lines.empty()) {
        return "";
    }
    const std::string& first = lines.front();
    size_t common = 0;
    while (common < first.size() && IsLinesHasChar(lines, first[common], static_cast<int32_t>(common))) {
        ++common;
    }
    // The shared part may stop in the middle of a name, so it is cut back to a separator: "a/bc/x"
    // and "a/bd/y" share "a/b", and with '/' the result is "a/".
    const size_t last = std::string_view(first).substr(0, common).find_last_of(lastRequiredChars);
    return last == std::string_view::npos ? "" : first.substr(0, last + 1);
}

std::vector<std::string> StringUtils::CutCommonStartingLines(const std::vector<std::string>& lines,
                                                             std::string& commonLinesPart,
                                                             std::string_view lastRequiredChars) {
    commonLinesPart = FindCommonLinesStarting(lines, lastRequiredChars);
    std::vector<std::string> cut;
    cut.reserve(lines.size());
    for (const std::string& line : lines) {
        // The prefix is common to all lines, so it is never longer than one of them and substr
        // cannot throw.
        cut.push_back(line.substr(commonLinesPart.size()));
    }
    return cut;
}

std::vector<std::string> StringUtils::SeparatePath(std::string_view fullPath, bool removeFileName) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= fullPath.size()) {
        // Without a further '/', find gives npos and min turns it into the path's end. For "a//b"
        // the parts are "a" and "b": the empty stretch at index 2 has end equal to start.
        const size_t end = std::min(fullPath.find('/', start), fullPath.size());
        if (end > start) {
            parts.emplace_back(fullPath.substr(start, end - start));
        }
        start = end + 1;
    }
    if (removeFileName && !parts.empty()) {
        parts.pop_back();
    }
    return parts;
}

void StringUtils::SeparateParentChildPaths(std::string_view currentDirectory,
                                           const std::vector<std::string>& allFiles,
                                           std::vector<std::string>& childrenFiles,
                                           std::vector<std::string>& parentFiles,
                                           std::vector<std::string>& externalFiles,
                                           std::optional<std::string>& ownFile,
                                           std::optional<std::string>& nearestParentFile) {
    const std::vector<std::string> directory = SeparatePath(currentDirectory, false);
    for (const std::string& file : allFiles) {
        // The file name is dropped so that directory is compared with directory. From "a/b", the
        // file "a/b/c/f" is a child, "a/f" a parent, "a/b/f" the own file and "x/f" external.
        // Results are added to what the caller passed in; nothing is cleared first.
        switch (CommonUtils::GetListsElementsEntry(directory, SeparatePath(file, true))) {
            case CommonUtils::ElementsEntry::None:
                externalFiles.push_back(file);
                break;
            case CommonUtils::ElementsEntry::FirstIsAPartOfSecond:
                childrenFiles.push_back(file);
                break;
            case CommonUtils::ElementsEntry::SecondIsAPartOfFirst:
                parentFiles.push_back(file);
                if (!nearestParentFile || file.size() < nearestParentFile->size()) {
                    nearestParentFile = file;
                }
                break;
            case CommonUtils::ElementsEntry::Equals:
                ownFile = file;
                break;
        }
    }
}

}  // namespace Vorn
