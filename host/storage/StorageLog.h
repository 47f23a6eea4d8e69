#pragma once

#include <exception>
#include <string>

namespace Modules::Tessel::Storage {

// A storage failure: the line at error level, then the error itself as an exception entry.
void LogStorageError(const std::string& line, const std::exception& error);

}  // namespace Modules::Tessel::Storage
