/*
 * Writes a storage failure as two log entries, the caller's sentence and then the error's type and
 * message.
 */
#include "host/storage/StorageLog.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"

namespace Modules::Tessel::Storage {

void LogStorageError(const std::string& line, const std::exception& error) {
    Engine::Log::Error(line);
    // typeid of a polymorphic reference gives the class actually thrown, not std::exception.
    Engine::Log::Exception(Engine::TypeNameHelper::Demangle(std::type_index(typeid(error))) + ": " + error.what(), "");
}

}  // namespace Modules::Tessel::Storage
