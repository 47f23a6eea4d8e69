#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/FrameworkState.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {

// A settings asset that exists once per process: loaded on first use from the top level of the packaged
// resources under the simple name of T, or, when the package holds none, a fresh T with its code
// defaults. T derives from AssetSingleton<T> and is registered with the type registry. Main thread only.
template <class T>
class AssetSingleton : public Engine::ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;

    // The loaded asset, else the default instance made on first use; never none.
    static std::shared_ptr<T> Instance() {
        LoadCachedInstance();
        if (cachedInstance == nullptr) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cachedInstance = Engine::ScriptableObject::CreateInstance<T>();
        }
        return cachedInstance;
    }

    // Whether the package holds the asset, or Instance already made the default one. Never makes it.
    static bool DoesInstanceExist() {
        LoadCachedInstance();
        return cachedInstance != nullptr;
    }

    // T's type name without its namespace: types of the same name in two namespaces share one asset.
    static std::string FileName() { return Engine::TypeRegistry::Require<T>().Name(); }

    // Forgets the asset; the next use loads or makes it again. Part of ResetFrameworkState.
    static void Reset() { cachedInstance = nullptr; }

private:
    static void LoadCachedInstance() {
        static const bool added = (PerTypeState::AddReset(&Reset), true);
        (void)added;
        if (cachedInstance == nullptr) {
            cachedInstance = Engine::Resources::Load<T>(FileName());
        }
    }

    // Kept until Reset once set.
    static inline std::shared_ptr<T> cachedInstance;
};

}  // namespace Modules::General
