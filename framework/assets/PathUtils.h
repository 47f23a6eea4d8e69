#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::General {

// String rules for file paths and the addresses of streaming-asset files.
class PathUtils {
public:
    static constexpr std::string_view CSV_EXTENSION = "csv";
    static constexpr std::string_view PNG_EXTENSION = "png";
    static constexpr std::string_view CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr std::string_view WWW_FILE_PREFIX = "file://";
    static constexpr std::string_view WWW_JAR_PREFIX = "jar:";
    static constexpr std::string_view FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr std::string_view FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr std::string_view FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr std::string_view PATH_SEPARATORS = "/\\";

    enum class PathPatternType : int32_t { File = 1, Directory = 2 };

    PathUtils() = delete;

    // The device's streaming-assets folder.
    static std::string GetDataRoot();
    // The file in the streaming-assets folder, with the extension appended when one is given.
    static std::string GetStreamingAssetsFile(std::string_view fileName,
                                              const std::optional<std::string>& extension);
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);

    // The platform's join: a component that is itself absolute replaces the first part.
    static std::string AppendPathComponent(std::string_view str, std::string_view pathComponent);
    static std::string AppendPathExtension(std::string_view str, std::string_view pathExtension);
    // str unchanged when it already holds the prefix anywhere, else the prefix in front.
    static std::string AppendWwwFilePrefix(std::string_view str);
    static std::string AppendWwwJarPrefix(std::string_view str);
    // The text before the last '.', searched from the second-to-last character backwards; the empty
    // text when there is none past the first character.
    static std::string RemovePathExtension(std::string_view str);
    // The same rule with the directory separator.
    static std::string RemoveLastPathComponent(std::string_view str);
    static std::string ShellString(std::string_view str);
    // The pieces between '/' and '\', empty ones dropped, joined with the directory separator.
    static std::string ValidatePathSeparators(std::string_view s);

    // A development-time search below the project's data folder: the full path of the first directory
    // or file matching the pattern, or the empty text. The last component of the pattern may hold the
    // wildcards '*' and '?'.
    static std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
    // True when the pattern's components, from the last, equal the directory's name and those of its
    // parents upward; an empty pattern matches any directory.
    static bool IsDirectoryInDirectoriesPattern(std::string_view directory,
                                                std::string_view directoriesPattern);
};

}  // namespace Modules::General
