// The streaming Base64 reader over arbitrary text must never crash: it gives bytes, the end, or one of
// its two errors. And any bytes written through the writer, with provisional flushes wherever the input
// says, read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "host/misc/Base64Stream.h"
#include "host/storage/IOException.h"

using namespace Modules::Tessel::Io::Base64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    try {
        Base64Reader reader(std::make_shared<std::istringstream>(raw), true);
        while (reader.ReadByte() >= 0) {
        }
    } catch (const Engine::FormatException&) {
    } catch (const Modules::Tessel::Io::EndOfStreamException&) {
    }

    auto encoded = std::make_shared<std::stringstream>();
    {
        Base64Writer writer(encoded, false);
        for (size_t i = 0; i < size; ++i) {
            writer.Write(data[i]);
            if ((data[i] & 3) == 0) {
                writer.Flush();
            }
        }
        writer.Dispose();
    }
    Base64Reader reader(std::make_shared<std::istringstream>(encoded->str()), true);
    std::vector<uint8_t> decoded;
    for (int32_t b = reader.ReadByte(); b >= 0; b = reader.ReadByte()) {
        decoded.push_back(static_cast<uint8_t>(b));
    }
    if (decoded != std::vector<uint8_t>(data, data + size)) {
        std::abort();
    }
    return 0;
}
