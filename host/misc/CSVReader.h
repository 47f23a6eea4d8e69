#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace Modules::General::HelperClasses {

// A grid of CSV cells indexed [column, row]. Cells that no field filled are none, distinct from "".
class CsvGrid {
public:
    CsvGrid() = default;
    CsvGrid(int32_t columns, int32_t rows)
        : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}

    [[nodiscard]] int32_t Columns() const { return columns_; }
    [[nodiscard]] int32_t Rows() const { return rows_; }

    // Throws IndexOutOfRangeException outside the grid.
    [[nodiscard]] const std::optional<std::string>& At(int32_t column, int32_t row) const;
    std::optional<std::string>& At(int32_t column, int32_t row);

private:
    [[nodiscard]] size_t IndexOf(int32_t column, int32_t row) const;

    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<std::optional<std::string>> cells_;  // row by row
};

// The framework's own comma-separated text: one record a line, lines holding the comment key dropped,
// and a comma right after a double quote kept inside its field (so `","` stands for a literal comma).
// Quotes are not stripped around fields. Main thread only.
class CSVReader {
public:
    static constexpr std::string_view COMMENT_KEY = "[@comment]";

    CSVReader() = delete;

    // The lines of the text split at line feeds only (a carriage return stays at the end of its line),
    // empty lines kept, comment lines dropped.
    [[nodiscard]] static std::vector<std::string> SplitCsvGridByRows(std::string_view csvText);
    // The fields of one line; none for an empty line.
    [[nodiscard]] static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Field j of line i at [j, i], with one spare column and one spare row, both left none.
    [[nodiscard]] static CsvGrid SplitCsvGrid(std::string_view csvText);
    // Writes each row whose first cell is set, its cells (without the spare column) each followed by
    // ", ", to the framework's log facade.
    static void DebugOutputGrid(const CsvGrid& grid);

    // A JSON text escaped so that it reads back as one field: quotes doubled, then commas quoted.
    [[nodiscard]] static std::string GetJsonStringWithCsvFormat(std::string_view json);

    // Creates or overwrites the file with one "key,value" line per entry, in the map's order, UTF-8
    // without a byte-order mark. A file that cannot be written throws std::filesystem::filesystem_error.
    static void SaveCSV(const Engine::OrderedMap<std::string, std::string>& keysData,
                        const std::filesystem::path& path);
    // Appends one such line to "Assets/Resources/Texts/<fileName>.csv" under the working directory,
    // creating the file when missing. A file name that would leave that folder (a path separator, "."
    // or "..") is refused with ArgumentException.
    static void SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName);
};

}  // namespace Modules::General::HelperClasses
