#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/SortingLayer.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

// What draws an object: its materials, its place in the sorting order and its world bounds. Reading
// material() or materials() gives this renderer its own copies of the shared materials the first time
// (named "<name> (Instance)"), so that changing them leaves other renderers alone; sharedMaterial() and
// sharedMaterials() never copy.
class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Enabled on an object active in the hierarchy.
    bool isVisible() const;

    // The sorting layer by name and by id; an unknown name or id is refused with a warning.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view value);
    int32_t sortingLayerID() const;
    void SetSortingLayerID(int32_t value);
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t value) { sortingOrder_ = value; }

    // The first material slot; none when there is no slot.
    std::shared_ptr<Material> sharedMaterial() const;
    // Puts the material in the first slot (adding the slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);

    // The first slot as this renderer's own material, copied from the shared one on first access.
    std::shared_ptr<Material> material();
    // Puts a material that this renderer then treats as its own in the first slot.
    void SetMaterial(std::shared_ptr<Material> value);
    // Every slot as this renderer's own material.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> value);

    // The world-space box around what the renderer draws; an empty box at the object's position when it
    // draws nothing.
    Bounds bounds() const;

    void OnAfterDeserialize() override;

protected:
    Renderer() = default;

    // The drawn shape's box in the object's local space; none when nothing is drawn.
    virtual std::optional<Bounds> localBounds() const = 0;

private:
    friend void RegisterRenderingTypes();

    // The material of the slot, copied first unless this renderer owns it.
    std::shared_ptr<Material> OwnMaterial(size_t slot);

    bool enabled_ = true;
    std::string sortingLayerName_{SortingLayer::kDefault};
    int32_t sortingOrder_ = 0;
    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    // The materials this renderer made or was given as its own.
    std::vector<std::shared_ptr<Material>> ownMaterials_;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

protected:
    std::optional<Bounds> localBounds() const override;
};

// Draws a mesh deformed by a list of bone transforms.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> value) { sharedMesh_ = std::move(value); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> value) { bones_ = std::move(value); }
    const Ref<Transform>& rootBone() const { return rootBone_; }
    void SetRootBone(Ref<Transform> value) { rootBone_ = std::move(value); }

protected:
    std::optional<Bounds> localBounds() const override;

private:
    friend void RegisterRenderingTypes();

    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

// Draws a sprite, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite_ = std::move(value); }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }

protected:
    // The sprite's rectangle in world units around its pivot, mirrored by the flips.
    std::optional<Bounds> localBounds() const override;

private:
    friend void RegisterRenderingTypes();

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
