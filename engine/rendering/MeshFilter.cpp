/*
 * Switches a filter between a mesh it shares and one it owns; mesh() copies only while ownsMesh_
 * is false.
 */
#include "engine/rendering/MeshFilter.h"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    sharedMesh_ = std::move(value);
    ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownsMesh_) {
        sharedMesh_ = sharedMesh_ ? Mesh::CopyOf(*sharedMesh_) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return sharedMesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    sharedMesh_ = std::move(value);
    // Null is not owned, so mesh() then creates an empty mesh.
    ownsMesh_ = static_cast<bool>(sharedMesh_);
}

}  // namespace Engine
