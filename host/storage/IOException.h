#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace Modules::Tessel::Io {

// A failure of the file system: a file that cannot be opened, read, written, synced or moved.
class IOException : public Engine::Exception {
public:
    explicit IOException(const std::string& message) : Engine::Exception(message) {}
};

// A stream that ended where more data was needed.
class EndOfStreamException : public IOException {
public:
    explicit EndOfStreamException(const std::string& message = "Unable to read beyond the end of the stream.")
        : IOException(message) {}
};

}  // namespace Modules::Tessel::Io
