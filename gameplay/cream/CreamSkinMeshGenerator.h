#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"

class CreamParticle;

// Turns the live rings of the cream, in creation order, into one triangle mesh; the mesh is rebuilt from
// scratch every frame. A ring linked to a next ring is joined to the ring after it in the list by a strip
// of triangles; a ring without a next link ends its strand, so consecutive strands are separate tubes.
class CreamSkinMeshGenerator : public Engine::Behaviour {
public:
    // A single degenerate triangle.
    static const std::array<int32_t, 3> ZeroIndices;

    virtual void CreateCreamMesh(Engine::Mesh& mesh, const std::vector<CreamParticle*>& parts) {}

    // Drops the index strips cached by every generator.
    static void ResetCaches();

    // The strip between ring lengthIndex and the next: for j in [0, S) the triangles (b+j, b+j+1, b+j+S+2)
    // and (b+j, b+j+S+2, b+j+S+1), b = lengthIndex * (S + 1).
    static std::vector<int32_t> MakeStrip(int32_t lengthIndex, int32_t radialSegsCount);

protected:
    // The vertex, texture-coordinate and index lists of one rebuild, kept to reuse their storage.
    struct Buffers {
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Vector2> uv;
        std::vector<int32_t> indices;
    };

    using IndexCache = std::unordered_map<int32_t, std::vector<int32_t>>;

    // Appends the strips of every ring that has a next link and a ring after it in the list.
    static void AppendTriangles(IndexCache& cache, const std::vector<CreamParticle*>& parts, int32_t radialSegs,
                                std::vector<int32_t>& indices);
    // Puts the lists into the mesh (exchanging them for the mesh's previous ones, whose storage the next
    // rebuild reuses), then recomputes bounds and normals; an empty ring list clears a mesh that has
    // vertices.
    static void Apply(Engine::Mesh& mesh, Buffers& buffers, bool empty);

    Buffers buffers_;
};

// A smooth tube through the ring perimeters: 13 vertices a ring (the perimeter and a seam).
class CreamSkinMeshGenerator_Cylinder : public CreamSkinMeshGenerator {
public:
    void CreateCreamMesh(Engine::Mesh& mesh, const std::vector<CreamParticle*>& parts) override;
    static const std::vector<int32_t>& GenerateIndices(int32_t lengthIndex, int32_t radialSegsCount);

private:
    friend class CreamSkinMeshGenerator;
    static IndexCache& cachedIndices();
};

// A ridged, star-shaped tube: 49 vertices a ring, each segment pulled 17 % toward the centre in its middle.
class CreamSkinMeshGenerator_Stars : public CreamSkinMeshGenerator {
public:
    void CreateCreamMesh(Engine::Mesh& mesh, const std::vector<CreamParticle*>& parts) override;
    static const std::vector<int32_t>& GenerateIndices(int32_t lengthIndex, int32_t radialSegsCount);

private:
    friend class CreamSkinMeshGenerator;
    static IndexCache& cachedIndices();
};

// The star profile as a static builder with a 7 % pull, unscaled texture coordinates, and a new mesh
// for every call.
class CreamMesh {
public:
    // An empty ring list gives an empty mesh.
    static void CreateCreamMesh(const std::vector<CreamParticle*>& parts, std::shared_ptr<Engine::Mesh>& mesh);
    static const std::vector<int32_t>& GenerateIndices(int32_t lengthIndex, int32_t radialSegsCount);

private:
    friend class CreamSkinMeshGenerator;
    static std::unordered_map<int32_t, std::vector<int32_t>>& cachedIndices();
};
