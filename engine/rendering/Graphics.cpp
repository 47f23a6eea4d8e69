/*
 * Records immediate draws in one shared journal instead of drawing them. Material::SetPass reaches
 * SetActiveMaterial, which stores a snapshot of the material in the Device; DrawMeshNow then
 * appends an entry carrying that snapshot. Reset replaces the whole Device, so a pass must be set
 * again before the next draw.
 */
#include "engine/rendering/Graphics.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"

namespace Engine {

namespace {

// Name and shader are held by value, so changing the material after SetPass does not affect later
// draws until the next SetPass.
struct ActivePass {
    std::string materialName;
    std::shared_ptr<Shader> shader;
};

struct Device {
    std::optional<ActivePass> active;
    std::vector<DrawCall> journal;
};

Device& TheDevice() {
    static Device device;
    return device;
}

}  // namespace

void Graphics::DrawMeshNow(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& matrix,
                           int32_t subMeshIndex) {
    Device& device = TheDevice();
    if (!device.active) {
        Log::Error("Graphics.DrawMeshNow: no material pass is active (call Material.SetPass first)");
        return;
    }
    if (!mesh || subMeshIndex < 0 || subMeshIndex >= mesh->subMeshCount()) {
        Log::Error("Graphics.DrawMeshNow: the mesh is none or has no sub-mesh " +
                   std::to_string(subMeshIndex));
        return;
    }
    // The entry shares the mesh, so later edits to it show through the journal.
    device.journal.push_back(
        {mesh, subMeshIndex, matrix, device.active->materialName, device.active->shader});
}

const std::vector<DrawCall>& Graphics::drawCalls() {
    return TheDevice().journal;
}

void Graphics::Reset() {
    TheDevice() = Device{};
}

void Graphics::SetActiveMaterial(const Material& material) {
    TheDevice().active = ActivePass{material.name(), material.shader()};
}

}  // namespace Engine
