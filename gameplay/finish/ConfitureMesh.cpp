/*
 * Builds the geometry of the sprinkles on the CPU: box templates are copied once per piece,
 * turned, shifted and joined into one set of arrays, which then becomes a mesh.
 * CreateMeshResultInfo does the joining and asks the caller's placement function where each piece
 * goes. Besides the shape, the vertices carry per-piece data, with the piece's position in the
 * sequence in the colour's alpha and the placement's uv in the uv.
 */
#include "gameplay/finish/ConfitureMesh.h"

#include <cmath>

namespace ConfitureMesh {

MeshInfo CreateMeshInfo_Box(Engine::Vector3 size) {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const float hz = size.z * 0.5f;
    MeshInfo box;
    // Eight shared corners, the upper four first. The index list relies on this order.
    box.vertices = {{+hx, +hy, -hz}, {-hx, +hy, -hz}, {-hx, +hy, +hz}, {+hx, +hy, +hz},
                    {-hx, -hy, -hz}, {+hx, -hy, -hz}, {+hx, -hy, +hz}, {-hx, -hy, +hz}};
    // Each corner is shared by three faces, so its normal points diagonally outwards and shading
    // blends across the edges. These normals are about 0.87 long, not unit length.
    box.normals = {{0.5f, 0.5f, -0.5f},   {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},
                   {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    box.colors.assign(box.vertices.size(), Engine::Color::white());
    box.uvs.assign(box.vertices.size(), Engine::Vector2());
    // Two triangles per face, in the order top, bottom, +x, -x, -z, +z, all wound the same way as
    // seen from outside. Swapping two indices would turn a triangle inside out.
    box.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 3, 6, 0, 6, 5,
                   2, 1, 4, 2, 4, 7, 1, 0, 5, 1, 5, 4, 3, 2, 7, 3, 7, 6};
    return box;
}

std::vector<MeshInfo> CreateMeshInfos() {
    return {CreateMeshInfo_Box(kPieceSize)};
}

// Turns about y first and then about x, with angles in radians; the order matters. With both
// angles at a quarter turn, (1, 0, 0) goes to (0, 0, -1) and then to (0, -1, 0).
Engine::Vector3 RotateAround(Engine::Vector3 pnt, float anglex, float angley) {
    const float x = pnt.x * std::cos(angley) + pnt.z * std::sin(angley);
    const float z = pnt.z * std::cos(angley) - pnt.x * std::sin(angley);
    const float y = pnt.y * std::cos(anglex) + z * std::sin(anglex);
    const float z2 = z * std::cos(anglex) - pnt.y * std::sin(anglex);
    return {x, y, z2};
}

MeshInfo CreateMeshResultInfo(const std::vector<MeshInfo>& templates, const std::vector<Engine::Color>& colors,
                              int32_t pieceCount, const std::function<PiecePlacement(int32_t)>& placement) {
    MeshInfo result;
    // Returning early also keeps the modulo in templateOf from dividing by zero.
    if (templates.empty() || pieceCount <= 0) {
        return result;
    }
    const auto templateOf = [&templates](int32_t piece) -> const MeshInfo& {
        return templates[static_cast<size_t>(piece) % templates.size()];
    };
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (int32_t piece = 0; piece < pieceCount; ++piece) {
        vertexCount += templateOf(piece).vertices.size();
        indexCount += templateOf(piece).indices.size();
    }
    result.vertices.reserve(vertexCount);
    result.normals.reserve(vertexCount);
    result.colors.reserve(vertexCount);
    result.uvs.reserve(vertexCount);
    result.indices.reserve(indexCount);

    for (int32_t piece = 0; piece < pieceCount; ++piece) {
        const MeshInfo& shape = templateOf(piece);
        // Without authored colours the pieces are white; the alpha still carries the index fraction.
        const Engine::Color color =
            colors.empty() ? Engine::Color::white() : colors[static_cast<size_t>(piece) % colors.size()];
        // Runs from 0 for the first piece to 1 for the last, so with 50 pieces, piece 10 gets
        // 10/49, about 0.204. It replaces the alpha of the configured colour. A single piece gets
        // 0, which avoids dividing by zero.
        const float alpha = pieceCount > 1 ? static_cast<float>(piece) / static_cast<float>(pieceCount - 1) : 0.0f;
        // Called exactly once per piece: a placement may draw random numbers, and a second call
        // would give the same piece different values.
        const PiecePlacement place = placement(piece);
        // Taken before this piece's vertices are added. For piece 3 of 8-vertex boxes it is 24, so
        // template index 6 becomes 30.
        const int32_t firstVertex = static_cast<int32_t>(result.vertices.size());
        for (size_t v = 0; v < shape.vertices.size(); ++v) {
            // Turning before shifting spins the piece about its own centre, not about the mesh
            // origin.
            result.vertices.push_back(RotateAround(shape.vertices[v], place.anglex, place.angley) + place.offset);
            // A template with too few normals gets zero vectors, which keeps the arrays equal in
            // length.
            const Engine::Vector3 normal = v < shape.normals.size() ? shape.normals[v] : Engine::Vector3();
            result.normals.push_back(RotateAround(normal, place.anglex, place.angley));
            result.colors.push_back(Engine::Color(color.r, color.g, color.b, alpha));
            result.uvs.push_back(place.uv);
        }
        for (const int32_t index : shape.indices) {
            result.indices.push_back(index + firstVertex);
        }
    }
    return result;
}

std::shared_ptr<Engine::Mesh> CreateResultMesh(const MeshInfo& info) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(info.vertices);
    mesh->SetNormals(info.normals);
    mesh->SetColors(info.colors);
    mesh->SetUVs(info.uvs);
    // Set last, since the indices refer to the vertices given above.
    mesh->SetTriangles(info.indices);
    return mesh;
}

}  // namespace ConfitureMesh
