/*
 * Walks object hierarchies to set layers and sorting, to draw them immediately at a given pose,
 * and to step up to parents. The two setters recurse from an object to its children and stop at
 * one that is none. Render gathers the parts into shared static lists, then hands each to
 * RenderPart, which builds a matrix and draws the mesh one sub-mesh at a time.
 */
#include "framework/extensions/SceneObjectExtension.h"

#include "engine/math/Matrix4x4.h"
#include "engine/rendering/Graphics.h"
#include "engine/ui/Canvas.h"

namespace Modules::General {

void SceneObjectExtension::SetLayerRecursively(GameObject* go, int32_t newLayer) {
    if (ObjectExtension::IsNull(go)) {
        return;
    }
    go->SetLayer(newLayer);
    const Engine::Transform& transform = go->transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        SetLayerRecursively(&transform.GetChild(i)->gameObject(), newLayer);
    }
}

// Shared by all calls: Render clears each list before filling it, because FindComponentsInChildren
// only appends.
std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> SceneObjectExtension::smrList;
std::vector<Engine::Ref<Engine::MeshFilter>> SceneObjectExtension::mfList;
std::shared_ptr<Engine::Shader> SceneObjectExtension::replaceShader;

void SceneObjectExtension::SetSortingLayerRecursively(GameObject* go, std::string_view newLayer,
                                                      std::optional<int32_t> newOrder) {
    if (ObjectExtension::IsNull(go)) {
        return;
    }
    if (const auto renderer = go->GetComponent<Engine::Renderer>()) {
        renderer->SetSortingLayerName(newLayer);
        // Tests for presence, not for zero: an order of 0 is applied, while nullopt leaves the
        // existing order as it is.
        if (newOrder) {
            renderer->SetSortingOrder(*newOrder);
        }
    }
    if (const auto canvas = go->GetComponent<Engine::Canvas>(); canvas && newOrder) {
        canvas->SetSortingOrder(*newOrder);
    }
    const Engine::Transform& transform = go->transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        SetSortingLayerRecursively(&transform.GetChild(i)->gameObject(), newLayer, newOrder);
    }
}

void SceneObjectExtension::Render(GameObject* go, Engine::Vector3 position, Engine::Quaternion rotation,
                                  Engine::Vector3 scale) {
    if (ObjectExtension::IsNull(go)) {
        return;
    }
    smrList.clear();
    FindComponentsInChildren(go, smrList);
    mfList.clear();
    FindComponentsInChildren(go, mfList);
    const Engine::Transform& root = go->transform();
    for (const auto& skinned : smrList) {
        RenderPart(root, skinned->transform(), *skinned, skinned->sharedMesh(), position, rotation, scale);
    }
    for (const auto& filter : mfList) {
        // A mesh filter supplies only the mesh; the materials come from the renderer on the same
        // object, so a filter without one draws nothing.
        if (const auto renderer = filter->GetComponent<Engine::Renderer>()) {
            RenderPart(root, filter->transform(), *renderer, filter->sharedMesh(), position, rotation, scale);
        }
    }
}

void SceneObjectExtension::RenderPart(const Engine::Transform& root, const Engine::Transform& part,
                                      Engine::Renderer& renderer, const std::shared_ptr<Engine::Mesh>& mesh,
                                      Engine::Vector3 position, Engine::Quaternion rotation,
                                      Engine::Vector3 scale) {
    if (!mesh) {
        return;
    }
    // The offset is a difference of world positions: with the root at x = 1, a part at x = 3 and
    // position x = 10, the part is drawn at x = 12. The part's own rotation applies first, then
    // the given one.
    const Engine::Matrix4x4 matrix =
        Engine::Matrix4x4::TRS(position + (part.position() - root.position()), rotation * part.rotation(),
                               Engine::Vector3::Scale(scale, part.lossyScale()));
    const auto& materials = renderer.sharedMaterials();
    for (size_t index = 0; index < materials.size(); ++index) {
        const std::shared_ptr<Engine::Material>& material = materials[index];
        // A material's index is also its sub-mesh index, so with three materials and two
        // sub-meshes the third is skipped, as is an empty slot.
        if (!material || static_cast<int32_t>(index) >= mesh->subMeshCount()) {
            continue;
        }
        // These are the renderer's shared materials, so the shader is remembered and put back
        // after the draw; otherwise the replacement would stay on everything that uses the
        // material.
        std::shared_ptr<Engine::Shader> remembered = material->shader();
        if (replaceShader) {
            material->SetShader(replaceShader);
        }
        // Must follow the shader change and precede the draw, so that the pass belongs to the
        // shader in use.
        material->SetPass(0);
        Engine::Graphics::DrawMeshNow(mesh, matrix, static_cast<int32_t>(index));
        material->SetShader(std::move(remembered));
    }
}

// Returns nullptr for a root, which ends the loop in FindInActiveAncestors; that loop starts from
// this result, leaving the object itself out.
const Engine::GameObject* SceneObjectExtension::ParentOf(const GameObject* go) {
    if (ObjectExtension::IsNull(go)) {
        return nullptr;
    }
    const Engine::Transform* parent = go->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace Modules::General
