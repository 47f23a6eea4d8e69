#pragma once

#include <cstdint>

namespace Modules::Tessel::Storage {

// Where a relative storage path is rooted.
enum class StorageScope : int32_t { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };

enum class DataSourceFileKind : int32_t { Actual = 0, Backup = 1, Temp = 2 };

enum class DataSourceBackupMode : int32_t { Disabled = 0, KeepPreviousCopy = 1 };

}  // namespace Modules::Tessel::Storage
