/*
 * Describes the storage types to the type registry: their names, bases, constructors and the
 * fields it may reach. The types they build on are registered first, through RegisterVornTypes.
 */
#include "shell/storage/StorageRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/storage/Files.h"
#include "shell/storage/Timer.h"
#include "shell/vorn/VornRegistration.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterStorageTypes() {
    using Engine::TypeRegistry;
    using namespace Vorn;
    const char* ns = "Vorn";

    RegisterVornTypes();

    TypeRegistry::Register<FileType>(ns, "FileType", kGameAssembly)
        .Value("None", FileType::None)
        .Value("Profile", FileType::Profile)
        .Value("Localization", FileType::Localization)
        .Value("Debug", FileType::Debug);
    // Only the path and type are registered; text, fullPath and dictionary hold the results of
    // loading and saving and stay out.
    TypeRegistry::Register<FileSettings>(ns, "FileSettings", kGameAssembly)
        .Field("path", &FileSettings::path)
        .Field("type", &FileSettings::type);
    // The map behind AllFiles is left out because it is built from settings on first use.
    TypeRegistry::Register<Files>(ns, "Files", kGameAssembly)
        .Base<StaticBehaviour>()
        .Constructor<>()
        .Field("settings", &Files::settings)
        .Field("debug", &Files::debug)
        .Field("phSec", &Files::phSec)
        .Field("subFolder", &Files::subFolder);
    // onFinish is not registered, so the callback has to be set in code, as
    // AutonomousTimer::Create does.
    TypeRegistry::Register<AutonomousTimer>(ns, "AutonomousTimer", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("totalSeconds", &AutonomousTimer::totalSeconds)
        .Field("currentSeconds", &AutonomousTimer::currentSeconds)
        .Field("isStarted", &AutonomousTimer::isStarted);
}
