/*
 * Describes the asset types to the engine's type registry in one pass, with the engine's own types
 * first and each base or enclosing type before those that refer to it.
 */
#include "framework/assets/AssetRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/Disposable.h"
#include "engine/core/TypeInfo.h"
#include "framework/assets/Asset.h"
#include "framework/assets/AssetLink.h"
#include "framework/assets/AsyncOperationExtension.h"
#include "framework/assets/PathUtils.h"
#include "framework/assets/StreamingDownload.h"

namespace Modules {

void RegisterAssetTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General;
    const char* ns = "Modules.General";

    // Behaviour, named as a base below, belongs to the engine, so the engine's registration runs
    // before it is used.
    Engine::RegisterTypes();
    TypeRegistry::Register<Asset>(ns, "Asset", ns).Interface<Engine::IDisposable>();
    // The GUID is the one field listed; the cached paths and the loaded objects are run-time state
    // and stay out of the registry.
    TypeRegistry::Register<AssetLink>(ns, "AssetLink", ns)
        .Base<Asset>()
        .Constructor<>()
        .Field("assetGUID", &AssetLink::assetGUID);
    TypeRegistry::Register<StreamingDownload>(ns, "StreamingDownload", ns).Interface<Engine::IDisposable>();
    TypeRegistry::Register<AsyncOperationBehaviour>(ns, "AsyncOperationBehaviour", ns)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<PathUtils>(ns, "PathUtils", ns);
    // The enum is nested in PathUtils, which is registered just above.
    TypeRegistry::RegisterNested<PathUtils::PathPatternType, PathUtils>("PathPatternType")
        .Value("File", PathUtils::PathPatternType::File)
        .Value("Directory", PathUtils::PathPatternType::Directory);
}

}  // namespace Modules
