/*
 * Builds, cuts and cleans path texts, and searches the data folder for a file or directory by
 * pattern. The text helpers work on characters alone and do not touch the disk; the
 * streaming-assets getters chain them, joining folder and name first and adding the extension
 * last. The search cleans its pattern, lets ListBelow collect the entries whose name fits the last
 * component, and then keeps those whose folders fit the pattern. No state is kept between calls.
 */
#include "framework/assets/PathUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/runtime/Application.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {
namespace {

namespace fs = std::filesystem;

constexpr char kDirectorySeparator = '/';

// The text before `separator` found by searching backwards from the second-to-last character; empty when
// it is absent or only at index 0.
std::string RemoveLastPart(std::string_view str, char separator) {
    if (str.size() < 2) {
        return "";
    }
    // Starting at the second-to-last character steps over a trailing separator: for "a/b/" the
    // search begins at index 2, finds the '/' at index 1 and gives "a". The size test above keeps
    // size - 2 from wrapping round.
    const size_t found = str.rfind(separator, str.size() - 2);
    if (found == std::string_view::npos || found == 0) {
        return "";
    }
    return std::string(str.substr(0, found));
}

bool IsSeparator(char c) {
    return PathUtils::PATH_SEPARATORS.find(c) != std::string_view::npos;
}

std::string_view TrimSeparators(std::string_view text) {
    while (!text.empty() && IsSeparator(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSeparator(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A file-name pattern with '*' (any run of characters) and '?' (any one character).
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // The match remembers just the latest '*': starAt is its place in the pattern, starMatch the
    // name index up to which it has swallowed characters. A mismatch returns to that star and lets
    // it take one more. Name "abcb" with "*b": the star takes "a", the first 'b' matches too
    // early, so the star grows to "abc" and the last 'b' ends both texts.
    size_t n = 0;
    size_t p = 0;
    size_t starAt = std::string_view::npos;
    size_t starMatch = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starMatch = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++starMatch;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern must be stars, which match an empty run.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Every directory (or regular file) below `root` at any depth whose name matches `namePattern`, in
// path order so that the search gives the same answer on every machine.
std::vector<fs::path> ListBelow(const fs::path& root, std::string_view namePattern, bool directories) {
    std::vector<fs::path> found;
    std::error_code error;
    // Errors end the walk instead of throwing, so a missing root gives an empty list. Links to
    // directories are not entered, as the option to follow them is not set.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const bool isDirectory = it->is_directory(error);
        const bool wanted = directories ? isDirectory : it->is_regular_file(error);
        if (wanted && MatchesWildcard(it->path().filename().string(), namePattern)) {
            found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string PathUtils::GetDataRoot() {
    return Engine::Application::streamingAssetsPath();
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName,
                                              const std::optional<std::string>& extension) {
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    return extension ? AppendPathExtension(path, *extension) : path;
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, std::string(CSV_EXTENSION));
}

std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, std::string(PNG_EXTENSION));
}

std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, std::string(CAF_EXTENSION));
}

std::string PathUtils::AppendPathComponent(std::string_view str, std::string_view pathComponent) {
    if (pathComponent.empty()) {
        return std::string(str);
    }
    // A rooted component wins outright: "/data" with "/tmp/x" gives "/tmp/x", while "/data" and
    // "/data/" with "x" both give "/data/x". A backslash in front does not count as rooted.
    if (str.empty() || pathComponent.front() == kDirectorySeparator) {
        return std::string(pathComponent);
    }
    std::string joined(str);
    if (joined.back() != kDirectorySeparator) {
        joined += kDirectorySeparator;
    }
    joined += pathComponent;
    return joined;
}

std::string PathUtils::AppendPathExtension(std::string_view str, std::string_view pathExtension) {
    return std::string(str) + CHAR_DOT + std::string(pathExtension);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view str) {
    if (str.find(WWW_FILE_PREFIX) != std::string_view::npos) {
        return std::string(str);
    }
    return std::string(WWW_FILE_PREFIX) + std::string(str);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view str) {
    if (str.find(WWW_JAR_PREFIX) != std::string_view::npos) {
        return std::string(str);
    }
    return std::string(WWW_JAR_PREFIX) + std::string(str);
}

std::string PathUtils::RemovePathExtension(std::string_view str) {
    return RemoveLastPart(str, CHAR_DOT);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view str) {
    return RemoveLastPart(str, kDirectorySeparator);
}

std::string PathUtils::ShellString(std::string_view str) {
    return "\"" + std::string(str) + "\"";
}

// Leading and trailing separators vanish with the empty pieces, so "\a//b/" gives "a/b" and an
// absolute path comes back relative.
std::string PathUtils::ValidatePathSeparators(std::string_view s) {
    std::string joined;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = start;
        while (end < s.size() && !IsSeparator(s[end])) {
            ++end;
        }
        if (end > start) {
            if (!joined.empty()) {
                joined += kDirectorySeparator;
            }
            joined += s.substr(start, end - start);
        }
        start = end + 1;
    }
    return joined;
}

std::string PathUtils::FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    const std::string validated = ValidatePathSeparators(pathPattern);
    const std::string pattern(TrimSeparators(validated));
    if (pattern.empty()) {
        return "";
    }
    const fs::path dataRoot = Engine::Application::dataPath();
    const size_t lastSeparator = pattern.rfind(kDirectorySeparator);
    const std::string lastComponent =
        lastSeparator == std::string::npos ? pattern : pattern.substr(lastSeparator + 1);

    std::vector<fs::path> matches;
    if (pathPatternType == PathPatternType::Directory) {
        for (const fs::path& directory : ListBelow(dataRoot, lastComponent, true)) {
            if (IsDirectoryInDirectoriesPattern(directory.string(), pattern)) {
                matches.push_back(directory);
            }
        }
    } else if (pathPatternType == PathPatternType::File) {
        const std::string directoryPattern =
            lastSeparator == std::string::npos || lastSeparator == 0 ? "" : pattern.substr(0, lastSeparator);
        for (const fs::path& file : ListBelow(dataRoot, lastComponent, false)) {
            if (IsDirectoryInDirectoriesPattern(file.parent_path().string(), directoryPattern)) {
                matches.push_back(file);
            }
        }
    } else {
        CustomDebug::LogWarning("Unknown path pattern type!");
        return "";
    }

    if (matches.empty()) {
        return "";
    }
    // Several hits are not an error: the front one is taken, and the sorting in ListBelow makes
    // that the first in path order.
    if (matches.size() > 1) {
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
    }
    std::error_code error;
    const fs::path full = fs::absolute(matches.front(), error);
    return (error ? matches.front() : full).string();
}

bool PathUtils::IsDirectoryInDirectoriesPattern(std::string_view directory,
                                                std::string_view directoriesPattern) {
    if (directoriesPattern.empty()) {
        return true;
    }
    std::vector<std::string_view> components;
    size_t start = 0;
    while (true) {
        const size_t end = directoriesPattern.find(kDirectorySeparator, start);
        components.push_back(
            directoriesPattern.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }

    fs::path current = fs::path(directory).lexically_normal();
    // Normalising keeps a trailing slash, and such a path has an empty file name; one step to the
    // parent turns "/p/Sounds/" into "/p/Sounds".
    if (!current.has_filename()) {
        current = current.parent_path();
    }
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        // The climb ends at the root, which has no file name, so a pattern deeper than the path
        // fails. "/p/Assets/Sounds" fits "Assets/Sounds" in two steps and "Sounds" in one.
        if (!current.has_filename() || current.filename() != *component) {
            return false;
        }
        current = current.parent_path();
    }
    return true;
}

}  // namespace Modules::General
