// Feeds arbitrary bytes to the CSV reader: splitting into rows, fields and the grid, and escaping a
// line as a JSON value, must never crash, and the grid must hold every row and field it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/misc/CSVReader.h"

using Modules::General::HelperClasses::CSVReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto grid = CSVReader::SplitCsvGrid(text);
    size_t lines = 0;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(text)) {
        const auto fields = CSVReader::SplitCsvLine(row);
        if (static_cast<int32_t>(fields.size()) >= grid.Columns()) {
            std::abort();
        }
        ++lines;
    }
    if (static_cast<int32_t>(lines) + 1 != grid.Rows()) {
        std::abort();
    }

    if (text.find('\n') == std::string_view::npos) {
        (void)CSVReader::SplitCsvLine(CSVReader::GetJsonStringWithCsvFormat(text));
    }
    return 0;
}
