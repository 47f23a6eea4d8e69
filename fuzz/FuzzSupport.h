#pragma once

// Shared by the fuzz targets: the input as text, a check that stops the run with a message (libFuzzer
// then saves the input), and a quiet log so that the expected warnings of bad input do not flood the
// output.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "fuzz property broken: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)          \
    do {                                       \
        if (!(condition)) {                    \
            ::Fuzz::Fail(#condition, (detail)); \
        }                                      \
    } while (false)

// Drops every log line; the log is still reached, so its formatting is exercised.
inline void QuietLog() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

}  // namespace Fuzz

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Fuzz {

// A folder of this process under the temporary folder, made once; the targets that read files write each
// input into it.
inline const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("creamline-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Fuzz
