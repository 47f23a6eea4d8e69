#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class GameObject;

// A handle to a scene of the runtime (SceneRuntime). A default handle, or one whose scene was unloaded,
// names no loaded scene: it reads as not loaded, nameless and empty.
class Scene {
public:
    Scene() = default;

    int32_t handle() const { return handle_; }
    // True while the scene it names is loaded.
    bool IsValid() const { return isLoaded(); }
    bool isLoaded() const;
    std::string name() const;
    int32_t rootCount() const;
    // The top-level objects in their sibling order.
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    bool operator==(const Scene& other) const = default;

private:
    friend class SceneRuntime;
    friend class GameObject;

    explicit Scene(int32_t handle) : handle_(handle) {}

    int32_t handle_ = 0;
};

}  // namespace Engine
