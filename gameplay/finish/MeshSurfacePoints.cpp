/*
 * Reduces a mesh to one point per triangle plus the bounding box of its vertices, then answers
 * queries for points in a part of that box. The constructor does all the mesh work; later queries
 * only read the stored points and bounds. The GetPoints overloads build on each other: height
 * filter first, then width, then a random draw through Sample.
 */
#include "gameplay/finish/MeshSurfacePoints.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// Not an exact third: the points sit where the authored effects expect them.
constexpr float kCentroidFactor = 0.3333f;

}  // namespace

MeshSurfacePoints::MeshSurfacePoints(const Engine::Mesh& mesh) : MeshSurfacePoints(mesh.vertices(), mesh.triangles()) {}

// The bounds start inverted, so the first vertex replaces both ends of each axis. With no vertices
// they stay inverted, no index is valid and there are no points.
MeshSurfacePoints::MeshSurfacePoints(std::span<const Engine::Vector3> vertices, std::span<const int32_t> indices)
    : minX(kFloatMax), maxX(-kFloatMax), minY(kFloatMax), maxY(-kFloatMax), minZ(kFloatMax), maxZ(-kFloatMax) {
    for (const Engine::Vector3& vertex : vertices) {
        minX = Engine::Mathf::Min(minX, vertex.x);
        maxX = Engine::Mathf::Max(maxX, vertex.x);
        minY = Engine::Mathf::Min(minY, vertex.y);
        maxY = Engine::Mathf::Max(maxY, vertex.y);
        minZ = Engine::Mathf::Min(minZ, vertex.z);
        maxZ = Engine::Mathf::Max(maxZ, vertex.z);
    }
    const auto valid = [&vertices](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < vertices.size();
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int32_t a = indices[i];
        const int32_t b = indices[i + 1];
        const int32_t c = indices[i + 2];
        // A triangle with an index outside the vertex list is dropped whole, so the number of
        // points can be lower than the number of triangles.
        if (!valid(a) || !valid(b) || !valid(c)) {
            continue;
        }
        // For corners (0,0,0), (3,0,0) and (0,3,0) the sum is (3,3,0) and the point is (0.9999,
        // 0.9999, 0).
        points.push_back((vertices[static_cast<size_t>(a)] + vertices[static_cast<size_t>(b)] +
                          vertices[static_cast<size_t>(c)]) *
                         kCentroidFactor);
    }
}

Engine::Vector3 MeshSurfacePoints::GetCenter() const {
    return Engine::Vector3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (minZ + maxZ) * 0.5f);
}

// The argument is a fraction, not a number out of 100, and is not clamped: with heights from 1 to
// 3, 0.5 gives 2 and 1.5 gives 4.
float MeshSurfacePoints::GetPercentHeight(float percents) const {
    return minY + (maxY - minY) * percents;
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart) const {
    const float lowest = GetPercentHeight(higherThanPart);
    std::vector<Engine::Vector3> found;
    for (const Engine::Vector3& point : points) {
        if (point.y >= lowest) {
            found.push_back(point);
        }
    }
    return found;
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, float minPartX, float maxPartX) const {
    // With x from -2 to 2, the shares 0.25 and 0.75 keep the points from -1 to 1.
    const float width = maxX - minX;
    const float left = minX + width * minPartX;
    const float right = minX + width * maxPartX;
    std::vector<Engine::Vector3> found;
    for (const Engine::Vector3& point : GetPoints(higherThanPart)) {
        if (point.x >= left && point.x <= right) {
            found.push_back(point);
        }
    }
    return found;
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, int32_t count) const {
    return Sample(GetPoints(higherThanPart), count);
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, float minPartX, float maxPartX,
                                                          int32_t count) const {
    return Sample(GetPoints(higherThanPart, minPartX, maxPartX), count);
}

// Draws from a shrinking copy that is refilled when it runs out: 5 draws from 3 candidates give
// all three once, then two different ones again. A count of zero or less gives an empty list if
// there are candidates.
std::vector<Engine::Vector3> MeshSurfacePoints::Sample(const std::vector<Engine::Vector3>& candidates, int32_t count) {
    if (candidates.empty()) {
        return {Engine::Vector3::zero()};
    }
    std::vector<Engine::Vector3> drawn;
    // A negative count cast straight to size_t would ask for an enormous reservation, hence the
    // floor of zero.
    drawn.reserve(static_cast<size_t>(Engine::Mathf::Max(count, 0)));
    std::vector<Engine::Vector3> remaining;
    for (int32_t i = 0; i < count; ++i) {
        if (remaining.empty()) {
            remaining = candidates;
        }
        const int32_t pick = Engine::Random::Range(0, static_cast<int32_t>(remaining.size()));
        drawn.push_back(remaining[static_cast<size_t>(pick)]);
        remaining.erase(remaining.begin() + pick);
    }
    return drawn;
}
