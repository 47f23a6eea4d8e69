// The inventory record: a stored text is either read or refused with a format error; a record that was
// read has every count in its range and writes a text that reads back as the same record.
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "shell/inventory/Inventory.h"

// The highest level index the inventory reads from a stored record.
constexpr int32_t kMaxLevelIndex = 1'000'000'000;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    Inventory::Data record;
    try {
        record = Inventory::Data::FromJson(text);
    } catch (const Engine::FormatException&) {
        return 0;
    }
    FUZZ_CHECK(record.CurrentLevelIndex >= 0 && record.CurrentLevelIndex <= kMaxLevelIndex, text);
    FUZZ_CHECK(record.Coins >= 0 && record.Stars >= 0 && record.CoinsBox >= 0 && record.InteriorLevel >= 0, text);
    FUZZ_CHECK(record.Cakes >= 0 && record.Cakes <= 3, text);
    const std::string written = record.ToJson();
    Inventory::Data back;
    try {
        back = Inventory::Data::FromJson(written);
    } catch (const Engine::FormatException& e) {
        Fuzz::Fail("the record's own text is refused", written + ": " + e.what());
    }
    FUZZ_CHECK(back.ToJson() == written, written);
    return 0;
}
