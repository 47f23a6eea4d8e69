/*
 * Builds tube meshes from an ordered list of rings. Each ring adds its profile vertices plus a
 * copy of the first one for the texture seam, and strips of triangles then join neighbouring rings
 * in the list. A strip depends only on the list position and the segment count, so strips are kept
 * in static caches, one for each builder class and shared by its instances. The two generators
 * refill their own buffers and hand them to Apply, while the static builder allocates a new mesh
 * for each call.
 */
#include "gameplay/cream/CreamSkinMeshGenerator.h"

#include "gameplay/cream/CreamParticle.h"

namespace {

constexpr int32_t kCylinderSegs = 12;
constexpr int32_t kStarsSegs = 48;

// The key is the list position alone, so one cache must serve a single radialSegs: after a strip
// for 12 segments is stored, asking for 48 at that position would still return the one for 12. The
// returned reference survives later insertions, but not a clear of the cache.
const std::vector<int32_t>& CachedStrip(std::unordered_map<int32_t, std::vector<int32_t>>& cache, int32_t lengthIndex,
                                        int32_t radialSegs, std::vector<int32_t> (*make)(int32_t, int32_t)) {
    auto found = cache.find(lengthIndex);
    if (found == cache.end()) {
        found = cache.emplace(lengthIndex, make(lengthIndex, radialSegs)).first;
    }
    return found->second;
}

// The four vertices of the segment from a to b of a star ring, the middle two pulled by `pull` toward c.
void StarSegment(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, float pull, Engine::Vector3 out[4]) {
    out[0] = a * 0.93f + b * 0.07f;
    out[1] = c * pull + (a * 0.55f + b * 0.45f) * (1.0f - pull);
    out[2] = c * pull + (a * 0.45f + b * 0.55f) * (1.0f - pull);
    out[3] = a * 0.07f + b * 0.93f;
}

// Texture positions of the four vertices within one segment, in units of a segment; they differ
// slightly from the geometric fractions in StarSegment.
constexpr float kStarU[4] = {0.05f, 0.48f, 0.52f, 0.95f};

}  // namespace

const std::array<int32_t, 3> CreamSkinMeshGenerator::ZeroIndices = {0, 0, 0};

// References obtained earlier from GenerateIndices are invalid after this; the strips are made
// again on demand.
void CreamSkinMeshGenerator::ResetCaches() {
    CreamSkinMeshGenerator_Cylinder::cachedIndices().clear();
    CreamSkinMeshGenerator_Stars::cachedIndices().clear();
    CreamMesh::cachedIndices().clear();
}

std::vector<int32_t> CreamSkinMeshGenerator::MakeStrip(int32_t lengthIndex, int32_t radialSegs) {
    std::vector<int32_t> strip;
    strip.reserve(static_cast<size_t>(6 * radialSegs));
    // Each ring takes radialSegs + 1 vertices because of the seam. For ring 1 with 12 segments b
    // is 13, and the first two triangles are (13, 14, 27) and (13, 27, 26), where 26 is the first
    // vertex of ring 2.
    const int32_t b = lengthIndex * (radialSegs + 1);
    for (int32_t j = 0; j < radialSegs; ++j) {
        strip.insert(strip.end(), {b + j, b + j + 1, b + j + radialSegs + 2});
        strip.insert(strip.end(), {b + j, b + j + radialSegs + 2, b + j + radialSegs + 1});
    }
    return strip;
}

void CreamSkinMeshGenerator::AppendTriangles(IndexCache& cache, const std::vector<CreamParticle*>& parts,
                                             int32_t radialSegs, std::vector<int32_t>& indices) {
    // Writing k + 1 < size, not k < size - 1, keeps an empty list from wrapping around. Strips
    // join list neighbours without looking at which ring the link names, so a ring's next must
    // directly follow it in the list.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        if (!parts[k]->HasConnectionToNext()) {
            continue;
        }
        const std::vector<int32_t>& strip = CachedStrip(cache, static_cast<int32_t>(k), radialSegs, &MakeStrip);
        indices.insert(indices.end(), strip.begin(), strip.end());
    }
}

void CreamSkinMeshGenerator::Apply(Engine::Mesh& mesh, Buffers& buffers, bool empty) {
    if (empty) {
        if (mesh.vertexCount() > 0) {
            // Triangles go first, so that no index refers to a vertex already removed.
            mesh.SetTriangles({}, 0, false);
            mesh.SetVertices({});
            mesh.SetUVs({});
        }
        return;
    }
    // The strips only join rings of the list, so the indices always fit the new vertices.
    mesh.SwapInGeometry(buffers.vertices, buffers.uv, buffers.indices);
}

CreamSkinMeshGenerator::IndexCache& CreamSkinMeshGenerator_Cylinder::cachedIndices() {
    static IndexCache cache;
    return cache;
}

const std::vector<int32_t>& CreamSkinMeshGenerator_Cylinder::GenerateIndices(int32_t lengthIndex, int32_t radialSegs) {
    return CachedStrip(cachedIndices(), lengthIndex, radialSegs, &MakeStrip);
}

void CreamSkinMeshGenerator_Cylinder::CreateCreamMesh(Engine::Mesh& mesh, const std::vector<CreamParticle*>& parts) {
    Buffers& b = buffers_;
    // After Apply the buffers hold the mesh's previous geometry, so they must be emptied before
    // refilling.
    b.vertices.clear();
    b.uv.clear();
    b.indices.clear();
    if (!parts.empty()) {
        b.vertices.reserve(parts.size() * (kCylinderSegs + 1) + 100);
        b.uv.reserve(parts.size() * (kCylinderSegs + 1) + 100);
        // The subtraction is valid only because the list is not empty here.
        b.indices.reserve(static_cast<size_t>(6 * kCylinderSegs) * (parts.size() - 1));
        for (const CreamParticle* part : parts) {
            const float g = static_cast<float>(part->Generation());
            const CreamSkinAsset* skin = part->Skin().Get();
            const float twist = skin ? skin->TextureTwistingAngle * g : 0.0f;
            // Follows the generation and not the list position, so the texture stays in place on a
            // ring when others leave the list.
            const float v = skin ? skin->TextureLengthScale * g : 0.0f;
            for (int32_t j = 0; j < kCylinderSegs; ++j) {
                b.vertices.push_back(part->perimeterPoints[static_cast<size_t>(j)]);
                b.uv.emplace_back(twist + static_cast<float>(j) / 12.0f, v);
            }
            b.vertices.push_back(part->perimeterPoints[0]);
            // The seam repeats point 0 with u one full turn on. With the u of point 0 instead, the
            // last segment would run backward through the texture, from 11/12 to 0.
            b.uv.emplace_back(twist + 1.0f, v);
        }
        AppendTriangles(cachedIndices(), parts, kCylinderSegs, b.indices);
    }
    Apply(mesh, b, parts.empty());
}

CreamSkinMeshGenerator::IndexCache& CreamSkinMeshGenerator_Stars::cachedIndices() {
    static IndexCache cache;
    return cache;
}

const std::vector<int32_t>& CreamSkinMeshGenerator_Stars::GenerateIndices(int32_t lengthIndex, int32_t radialSegs) {
    return CachedStrip(cachedIndices(), lengthIndex, radialSegs, &MakeStrip);
}

void CreamSkinMeshGenerator_Stars::CreateCreamMesh(Engine::Mesh& mesh, const std::vector<CreamParticle*>& parts) {
    Buffers& b = buffers_;
    b.vertices.clear();
    b.uv.clear();
    b.indices.clear();
    if (!parts.empty()) {
        b.vertices.reserve(parts.size() * (kStarsSegs + 1) + 100);
        b.uv.reserve(parts.size() * (kStarsSegs + 1) + 100);
        b.indices.reserve(static_cast<size_t>(6 * kStarsSegs) * (parts.size() - 1));
        // The first ring's width scale is used for the whole mesh.
        const float w = parts.front()->GetTextureUScale();
        for (const CreamParticle* part : parts) {
            const float v = part->GetGenerationTextureV();
            const Engine::Vector3 c = part->Position();
            Engine::Vector3 quad[4];
            for (size_t i = 0; i < 12; ++i) {
                // The modulo closes the ring: the last segment runs from point 11 back to point 0.
                StarSegment(part->perimeterPoints[i], part->perimeterPoints[(i + 1) % 12], c, 0.17f, quad);
                for (size_t q = 0; q < 4; ++q) {
                    b.vertices.push_back(quad[q]);
                    // With w = 12, segment 2 and its second vertex give u = 2.48.
                    b.uv.emplace_back(w / 12.0f * (static_cast<float>(i) + kStarU[q]), v);
                }
            }
            // The ring has just added 48 vertices, so this index is its first one.
            b.vertices.push_back(b.vertices[b.vertices.size() - kStarsSegs]);
            b.uv.emplace_back(w, v);
        }
        AppendTriangles(cachedIndices(), parts, kStarsSegs, b.indices);
    }
    Apply(mesh, b, parts.empty());
}

std::unordered_map<int32_t, std::vector<int32_t>>& CreamMesh::cachedIndices() {
    static std::unordered_map<int32_t, std::vector<int32_t>> cache;
    return cache;
}

const std::vector<int32_t>& CreamMesh::GenerateIndices(int32_t lengthIndex, int32_t radialSegs) {
    return CachedStrip(cachedIndices(), lengthIndex, radialSegs, &CreamSkinMeshGenerator::MakeStrip);
}

void CreamMesh::CreateCreamMesh(const std::vector<CreamParticle*>& parts, std::shared_ptr<Engine::Mesh>& mesh) {
    // Replaced before the empty check, so the caller's old mesh is let go even when there are no
    // rings.
    mesh = std::make_shared<Engine::Mesh>();
    if (parts.empty()) {
        return;
    }
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int32_t> indices;
    vertices.reserve(parts.size() * (kStarsSegs + 1) + 100);
    uv.reserve(vertices.capacity());
    for (const CreamParticle* part : parts) {
        const Engine::Vector3 c = part->Position();
        Engine::Vector3 quad[4];
        for (size_t i = 0; i < 12; ++i) {
            StarSegment(part->perimeterPoints[i], part->perimeterPoints[(i + 1) % 12], c, 0.07f, quad);
            for (size_t q = 0; q < 4; ++q) {
                vertices.push_back(quad[q]);
                uv.emplace_back(static_cast<float>(i) + kStarU[q], 0.0f);
            }
        }
        vertices.push_back(vertices[vertices.size() - kStarsSegs]);
        uv.emplace_back(12.0f, 0.0f);
    }
    // Follows the same joining rule as AppendTriangles, which is protected and so out of reach
    // here, but with this class's own cache.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        if (parts[k]->HasConnectionToNext()) {
            const std::vector<int32_t>& strip = GenerateIndices(static_cast<int32_t>(k), kStarsSegs);
            indices.insert(indices.end(), strip.begin(), strip.end());
        }
    }
    // Vertices go in before the triangles that index them.
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
}
