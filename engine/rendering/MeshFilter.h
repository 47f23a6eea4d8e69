#pragma once

#include <memory>

#include "engine/rendering/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Holds the mesh that the MeshRenderer of its object draws. mesh() gives this filter its own copy of the
// shared mesh on first access, as engines do, so that editing it leaves other filters alone.
class MeshFilter : public Component {
public:
    MeshFilter() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    // The filter's own mesh: a new empty one when there is none, a copy of the shared one the first time.
    std::shared_ptr<Mesh> mesh();
    // Puts a mesh the filter then treats as its own.
    void SetMesh(std::shared_ptr<Mesh> value);

private:
    friend void RegisterRenderingTypes();

    std::shared_ptr<Mesh> sharedMesh_;
    bool ownsMesh_ = false;
};

}  // namespace Engine
