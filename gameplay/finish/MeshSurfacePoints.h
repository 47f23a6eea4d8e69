#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"

// Points on the surface of the piped cream, where sprinkles and topping pieces land: the centroid of every
// triangle of the cream mesh, with the bounds of its vertices to pick them by height and width.
class MeshSurfacePoints {
public:
    explicit MeshSurfacePoints(const Engine::Mesh& mesh);
    // From the vertices and the triangle index list; a trailing incomplete triangle is ignored.
    MeshSurfacePoints(std::span<const Engine::Vector3> vertices, std::span<const int32_t> indices);

    Engine::Vector3 GetCenter() const;
    float GetPercentHeight(float percents) const;
    // The points, in order, at or above that share of the height.
    std::vector<Engine::Vector3> GetPoints(float higherThanPart) const;
    // Those points whose x also lies between the two shares of the width, both ends included.
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, float minPartX, float maxPartX) const;
    // count random draws of those points, none repeated before every one was used; one zero point when no
    // point qualifies.
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, int32_t count) const;
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, float minPartX, float maxPartX, int32_t count) const;

    float MinX() const { return minX; }
    float MaxX() const { return maxX; }
    float MinY() const { return minY; }
    float MaxY() const { return maxY; }
    float MinZ() const { return minZ; }
    float MaxZ() const { return maxZ; }
    const std::vector<Engine::Vector3>& Points() const { return points; }

private:
    static std::vector<Engine::Vector3> Sample(const std::vector<Engine::Vector3>& candidates, int32_t count);

    float minX;
    float maxX;
    float minY;
    float maxY;
    float minZ;
    float maxZ;
    std::vector<Engine::Vector3> points;
};
