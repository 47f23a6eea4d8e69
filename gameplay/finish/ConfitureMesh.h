#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"

// The sprinkle meshes of the finish: many small boxes combined into one mesh, so that each sprinkle effect
// is one draw. Every vertex carries its piece's index fraction in the colour's alpha, for the material to
// animate the pieces one by one.
namespace ConfitureMesh {

// One piece template or the combined result.
struct MeshInfo {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<int32_t> indices;
};

// Where one piece goes: its two turning angles (radians), the offset added to its turned vertices and the
// uv every vertex of it gets.
struct PiecePlacement {
    float anglex = 0.0f;
    float angley = 0.0f;
    Engine::Vector3 offset;
    Engine::Vector2 uv;
};

// The size of the one sprinkle template.
inline constexpr Engine::Vector3 kPieceSize{0.14f, 0.03f, 0.03f};

// A box of eight shared corners with diagonal normals of components 0.5, and twelve triangles.
MeshInfo CreateMeshInfo_Box(Engine::Vector3 size);
// The templates the sprinkles are made of.
std::vector<MeshInfo> CreateMeshInfos();
// Turns the point about the vertical axis by angley, then about the x axis by anglex.
Engine::Vector3 RotateAround(Engine::Vector3 pnt, float anglex, float angley);
// Combines pieceCount pieces: piece i is template i mod the template count, turned and placed as
// placement(i) says, coloured with colour i mod the colour count (white without colours) and alpha
// i / (pieceCount - 1).
MeshInfo CreateMeshResultInfo(const std::vector<MeshInfo>& templates, const std::vector<Engine::Color>& colors,
                              int32_t pieceCount, const std::function<PiecePlacement(int32_t)>& placement);
std::shared_ptr<Engine::Mesh> CreateResultMesh(const MeshInfo& info);

}  // namespace ConfitureMesh
