#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Vertex data and one index list per sub-mesh. A mesh rebuilt every frame keeps its buffers' capacity:
// the setters copy into the existing storage instead of allocating anew.
//
// RecalculateNormals only notes that the normals are to be worked out; they are worked out on their first
// read, or before the vertices or indices they come from change, so every read sees what an immediate
// calculation would have given, and so does a copy made with CopyOf. A mesh rebuilt every frame whose
// normals nobody reads never pays for them. The serialized fields are the stored lists as they stand: a
// mesh written out field by field (Instantiate on the mesh itself) between RecalculateNormals and the first
// read of its normals shows the normals worked out before.
class Mesh : public Object {
public:
    Mesh() = default;

    // A new mesh with the same name and data.
    [[nodiscard]] static std::shared_ptr<Mesh> CopyOf(const Mesh& source);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::span<const Vector3> value) {
        SettleNormals();
        vertices_.assign(value.begin(), value.end());
    }
    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }

    const std::vector<Vector3>& normals() const {
        SettleNormals();
        return normals_;
    }
    void SetNormals(std::span<const Vector3> value) {
        normalsPending_ = false;
        normals_.assign(value.begin(), value.end());
    }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::span<const Vector2> value) { uv_.assign(value.begin(), value.end()); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::span<const Color> value) { colors_.assign(value.begin(), value.end()); }

    // The indices of every sub-mesh, in sub-mesh order.
    std::vector<int32_t> triangles() const;
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;
    // Sets one sub-mesh's indices, then (by default) the bounds. Refused with an error when the count is
    // not a multiple of three, an index lies outside the vertices, or the sub-mesh does not exist.
    void SetTriangles(std::span<const int32_t> value, int32_t subMesh = 0, bool calculateBounds = true);

    int32_t subMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    // Adds empty sub-meshes or drops the last ones; at least one remains.
    void SetSubMeshCount(int32_t value);

    Bounds bounds() const { return bounds_; }
    void SetBounds(Bounds value) { bounds_ = value; }

    // Empties every buffer (keeping their capacity) and leaves one empty sub-mesh.
    void Clear();
    // The bounds of the vertices (empty at the origin without vertices).
    void RecalculateBounds();
    // Each vertex's normal: the normalised sum of the area-weighted normals of its triangles.
    void RecalculateNormals() { normalsPending_ = true; }
    // A whole rebuild at once, for a mesh remade every frame: takes the vertices, the UVs and sub-mesh 0's
    // indices (handing the previous contents back through the same vectors, whose capacity the caller
    // keeps), then recalculates the bounds and the normals. The same as SetVertices, SetUVs,
    // SetTriangles(indices, 0, false), RecalculateBounds and RecalculateNormals in a row, without copying;
    // indices that do not fit the vertices are refused as SetTriangles refuses them (sub-mesh 0 is then
    // left empty, the rest is taken).
    void SwapInGeometry(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<int32_t>& indices);
    // A hint for meshes that change often; headless it is only kept.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

private:
    friend void RegisterRenderingTypes();

    // Works out the normals asked for by RecalculateNormals, if they are still to be worked out.
    void SettleNormals() const {
        if (normalsPending_) {
            CalculateNormals();
        }
    }
    void CalculateNormals() const;
    // Whether the indices all lie inside the vertices, logging the refusal when not.
    bool IndicesFit(std::span<const int32_t> value) const;

    std::vector<Vector3> vertices_;
    // Worked out late (see above), hence mutable: reading them may complete them.
    mutable std::vector<Vector3> normals_;
    mutable bool normalsPending_ = false;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int32_t>> subMeshes_ = std::vector<std::vector<int32_t>>(1);
    Bounds bounds_;
    bool dynamic_ = false;
};

}  // namespace Engine
