#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace Engine {

class Material;
class Mesh;
class Shader;

// One immediate draw as the headless graphics device records it.
struct DrawCall {
    std::shared_ptr<const Mesh> mesh;
    int32_t subMeshIndex = 0;
    Matrix4x4 matrix;
    // The material made active by its SetPass and the shader it had at that moment.
    std::string materialName;
    std::shared_ptr<Shader> shader;
};

// Immediate drawing. Nothing reaches a screen headless: each draw is kept in a journal that tests read.
class Graphics {
public:
    // Draws a sub-mesh with the material last made active by Material::SetPass; refused with an error
    // when no material is active, the mesh is none or the sub-mesh does not exist.
    static void DrawMeshNow(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& matrix,
                            int32_t subMeshIndex = 0);

    static const std::vector<DrawCall>& drawCalls();
    // Empties the journal and forgets the active material.
    static void Reset();

private:
    friend class Material;

    static void SetActiveMaterial(const Material& material);
};

}  // namespace Engine
