/*
 * Keeps a mesh's vertex data and index lists, and derives its bounds and normals from them. Bounds
 * are calculated at once, whereas normals are only flagged as pending and worked out by
 * CalculateNormals through SettleNormals. Code that changes vertices or indices must therefore
 * settle the normals first, or drop the request when the old ones are no longer wanted. Index
 * lists pass through IndicesFit before they are stored.
 */
#include "engine/rendering/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Mesh> Mesh::CopyOf(const Mesh& source) {
    auto copy = std::make_shared<Mesh>();
    copy->SetName(source.name());
    copy->vertices_ = source.vertices_;
    copy->normals_ = source.normals_;
    // The pending flag goes along with the old normals, so the copy works out its own from the
    // same geometry.
    copy->normalsPending_ = source.normalsPending_;
    copy->uv_ = source.uv_;
    copy->colors_ = source.colors_;
    copy->subMeshes_ = source.subMeshes_;
    copy->bounds_ = source.bounds_;
    copy->dynamic_ = source.dynamic_;
    return copy;
}

std::vector<int32_t> Mesh::triangles() const {
    // Builds a new list on each call; GetTriangles reads a single sub-mesh without copying.
    std::vector<int32_t> all;
    for (const auto& indices : subMeshes_) {
        all.insert(all.end(), indices.begin(), indices.end());
    }
    return all;
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const {
    // Throws where SetTriangles only logs, because a reference to an existing list has to be
    // returned.
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        throw IndexOutOfRangeException("Mesh.GetTriangles: no sub-mesh " + std::to_string(subMesh));
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::span<const int32_t> value, int32_t subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh.SetTriangles: no sub-mesh " + std::to_string(subMesh));
        return;
    }
    if (!IndicesFit(value)) {
        return;
    }
    // Settles only after both checks, so a refused call changes nothing and leaves the normals
    // pending. It must come before the assignment, or the pending normals would be worked out from
    // the new indices.
    SettleNormals();
    subMeshes_[static_cast<size_t>(subMesh)].assign(value.begin(), value.end());
    if (calculateBounds) {
        RecalculateBounds();
    }
}

bool Mesh::IndicesFit(std::span<const int32_t> value) const {
    // An empty list passes, since 0 is a multiple of 3, and so empties the sub-mesh.
    if (value.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: the index count " + std::to_string(value.size()) +
                   " is not a multiple of 3");
        return false;
    }
    // With 4 vertices, indices 0 to 3 fit and 4 is refused.
    const auto outside = [count = vertexCount()](int32_t index) { return index < 0 || index >= count; };
    if (std::any_of(value.begin(), value.end(), outside)) {
        Log::Error("Mesh.SetTriangles: some indices refer to vertices outside the " +
                   std::to_string(vertexCount()) + " vertices");
        return false;
    }
    return true;
}

void Mesh::SwapInGeometry(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<int32_t>& indices) {
    // The normals are recalculated from the new data below, so those still to be worked out from the old
    // data can no longer be read: they are dropped, not worked out.
    vertices_.swap(vertices);
    uv_.swap(uv);
    // front() needs at least one sub-mesh, which SetSubMeshCount and Clear both preserve.
    std::vector<int32_t>& first = subMeshes_.front();
    // Checked after the vertex swap, so the indices are measured against the new vertices. When
    // refused, they stay in the caller's vector.
    if (IndicesFit(indices)) {
        first.swap(indices);
    } else {
        first.clear();
    }
    RecalculateBounds();
    RecalculateNormals();
}

void Mesh::SetSubMeshCount(int32_t value) {
    SettleNormals();
    // Zero and negative counts become 1, which also keeps the cast to size_t from wrapping.
    subMeshes_.resize(static_cast<size_t>(std::max(value, 1)));
}

void Mesh::Clear() {
    normalsPending_ = false;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.resize(1);
    subMeshes_.front().clear();
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a vertex, not from zero, so the box does not stretch to the origin: x values 5
    // and 7 give 5 to 7.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& vertex : vertices_) {
        lo = Vector3::Min(lo, vertex);
        hi = Vector3::Max(hi, vertex);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::CalculateNormals() const {
    normalsPending_ = false;
    normals_.assign(vertices_.size(), Vector3::zero());
    for (const auto& indices : subMeshes_) {
        // Comparing i + 2 avoids subtracting from an unsigned size, which would wrap for an empty
        // list.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto a = static_cast<size_t>(indices[i]);
            const auto b = static_cast<size_t>(indices[i + 1]);
            const auto c = static_cast<size_t>(indices[i + 2]);
            // The cross product's length is twice the triangle's area, which weights the sum.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // A vertex shared by triangles of area 1 and 3 receives vectors of length 2 and 6, so
            // the larger one counts three times as much.
            normals_[a] += face;
            normals_[b] += face;
            normals_[c] += face;
        }
    }
    for (Vector3& normal : normals_) {
        // Normalising waits until the sums are complete; doing it per face would lose the area
        // weights.
        normal = normal.normalized();
    }
}

}  // namespace Engine
