/*
 * Turns comma-separated text into a grid of optional cells, and writes key and value lines to
 * files. Text is cut into lines, each line into fields, and the longest line sets the width of the
 * grid that receives them. The JSON escaping is the counterpart of the line splitter: it produces
 * the doubled quotes and quoted commas that the splitter undoes, so the two have to change
 * together. No state is kept between calls.
 */
#include "host/misc/CSVReader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

namespace {

constexpr std::string_view kLineEnd = "\n";
constexpr std::string_view kQuotedComma = "\",\"";

// Goes from left to right and does not search the inserted text again, so three quotes with pairs
// replaced by one become two. The search moves on by the length of `find`, which therefore must
// not be empty.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replace) {
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    while (true) {
        const size_t at = text.find(find, from);
        if (at == std::string_view::npos) {
            result.append(text.substr(from));
            return result;
        }
        result.append(text.substr(from, at - from));
        result.append(replace);
        from = at + find.size();
    }
}

void WriteLine(std::ofstream& file, const std::string& key, const std::string& value) {
    // Key and value are written as given; a value with commas has to be escaped by the caller to
    // read back as one field.
    file << key << ',' << value << kLineEnd;
}

void ThrowFileError(const std::filesystem::path& path, const char* what) {
    // Callers clear errno before opening the file, so a value found here dates from the file work.
    // EIO is used when the library set none.
    const int error = errno != 0 ? errno : EIO;
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace

size_t CsvGrid::IndexOf(int32_t column, int32_t row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    // Cells lie row by row: with 4 columns, column 1 of row 2 is at index 2 * 4 + 1 = 9.
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
}

const std::optional<std::string>& CsvGrid::At(int32_t column, int32_t row) const {
    return cells_[IndexOf(column, row)];
}

std::optional<std::string>& CsvGrid::At(int32_t column, int32_t row) {
    return cells_[IndexOf(column, row)];
}

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view csvText) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t end = csvText.find('\n', from);
        const std::string_view line =
            csvText.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        // The key drops the line wherever it stands in it, not only at the start.
        if (line.find(COMMENT_KEY) == std::string_view::npos) {
            lines.emplace_back(line);
        }
        // The piece after the last line feed counts as a line even when empty, so "a\n" gives "a"
        // and "", and an empty text gives one empty line.
        if (end == std::string_view::npos) {
            return lines;
        }
        from = end + 1;
    }
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    const std::string text = ReplaceAll(line, "\"\"", "\"");
    std::vector<std::string> fields;
    if (text.empty()) {
        return fields;
    }
    size_t start = 0;
    size_t count = 0;
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A comma after a quote belongs to the field. The line x,a","b is cut at its first comma
        // only and gives x and a","b, which the loop below turns into a,b.
        const bool separator = text[i] == ',' && (i == 0 || text[i - 1] != '"');
        if (i == last) {
            // The last field runs to the end of the line, a trailing separator included.
            fields.push_back(text.substr(start, count + 1));
        } else if (separator) {
            fields.push_back(text.substr(start, count));
            start = i + 1;
            count = 0;
        } else {
            ++count;
        }
    }
    // Quoted commas are restored only after the cutting; done earlier, they would be bare commas
    // and split the field.
    for (std::string& field : fields) {
        if (field.find(kQuotedComma) != std::string::npos) {
            field = ReplaceAll(field, kQuotedComma, ",");
        }
    }
    return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
    const std::vector<std::string> lines = SplitCsvGridByRows(csvText);
    std::vector<std::vector<std::string>> fields;
    fields.reserve(lines.size());
    size_t width = 0;
    for (const std::string& line : lines) {
        fields.push_back(SplitCsvLine(line));
        width = std::max(width, fields.back().size());
    }
    // Lines "a,b" and "c" give a grid of 3 columns and 3 rows, in which column 1 of row 1 is none
    // because the second line is shorter.
    CsvGrid grid(static_cast<int32_t>(width + 1), static_cast<int32_t>(lines.size() + 1));
    for (size_t row = 0; row < fields.size(); ++row) {
        for (size_t column = 0; column < fields[row].size(); ++column) {
            grid.At(static_cast<int32_t>(column), static_cast<int32_t>(row)) = std::move(fields[row][column]);
        }
    }
    return grid;
}

void CSVReader::DebugOutputGrid(const CsvGrid& grid) {
    for (int32_t row = 0; row < grid.Rows(); ++row) {
        const auto& first = grid.At(0, row);
        if (!first || first->empty()) {
            continue;
        }
        std::string text;
        for (int32_t column = 0; column < grid.Columns() - 1; ++column) {
            const auto& cell = grid.At(column, row);
            // A cell that is none adds empty text but still gets its separator, so later cells
            // keep their place in the output.
            text += cell ? *cell : std::string();
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    // For example {"a":1,"b":2} becomes {""a"":1","""b"":2}. Line feeds pass through unchanged, so
    // the JSON must be on a single line, or SplitCsvGridByRows cuts it apart.
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", kQuotedComma);
}

void CSVReader::SaveCSV(const Engine::OrderedMap<std::string, std::string>& keysData,
                        const std::filesystem::path& path) {
    // Clears a value left by some earlier call, which ThrowFileError would otherwise report as the
    // cause.
    errno = 0;
    // Binary mode keeps a line end a single line feed on Windows too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        ThrowFileError(path, "Could not create the CSV file");
    }
    for (const auto& [key, value] : keysData) {
        WriteLine(file, key, value);
    }
    // Text may still sit in the stream's buffer. Without this flush a failed write would show up
    // only in the destructor, which reports nothing.
    file.flush();
    if (!file) {
        ThrowFileError(path, "Could not write the CSV file");
    }
}

void CSVReader::SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName) {
    // Both kinds of slash are refused on every platform. A NUL is refused because system calls
    // would end the path there and lose the extension.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find('\0') != std::string::npos) {
        throw Engine::ArgumentException("The file name must name a file inside the texts folder.", "fileName");
    }
    const std::filesystem::path path = std::filesystem::path("Assets/Resources/Texts") / (fileName + ".csv");
    errno = 0;
    // Append mode creates a missing file but not a missing folder, which ends in the exception
    // below.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) {
        ThrowFileError(path, "Could not open the CSV file");
    }
    WriteLine(file, key, value);
    file.flush();
    if (!file) {
        ThrowFileError(path, "Could not write the CSV file");
    }
}

}  // namespace Modules::General::HelperClasses
