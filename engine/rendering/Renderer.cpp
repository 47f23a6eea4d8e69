/*
 * Materials, sorting layer and world bounds are resolved here for the renderers. Slots live in
 * sharedMaterials_, while ownMaterials_ records which materials this renderer may hand out for
 * editing; reading through material() or materials() swaps a foreign material in a slot for a
 * copy, so the shared getters return that copy from then on. The sorting layer is kept by name and
 * looked up in the SortingLayer table when its id is asked for. World bounds start from the
 * localBounds() of the concrete class and are then moved into world space.
 */
#include "engine/rendering/Renderer.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace Engine {

bool Renderer::isVisible() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Renderer::SetSortingLayerName(std::string_view value) {
    // NameToID gives 0 both for the default layer and for an unknown name, so the default name is
    // let through before 0 can count as a failure.
    if (value != SortingLayer::kDefault && SortingLayer::NameToID(value) == 0) {
        Log::Warning("Renderer: there is no sorting layer named '" + std::string(value) + "'");
        return;
    }
    sortingLayerName_ = value;
}

int32_t Renderer::sortingLayerID() const {
    return SortingLayer::NameToID(sortingLayerName_);
}

void Renderer::SetSortingLayerID(int32_t value) {
    // IDToName gives an empty string for an unknown id, so the check must come first or that empty
    // name would be stored.
    if (!SortingLayer::IsValid(value)) {
        Log::Warning("Renderer: there is no sorting layer with id " + std::to_string(value));
        return;
    }
    sortingLayerName_ = SortingLayer::IDToName(value);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(std::move(value));
    } else {
        sharedMaterials_.front() = std::move(value);
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    sharedMaterials_ = std::move(value);
}

std::shared_ptr<Material> Renderer::material() {
    return sharedMaterials_.empty() ? nullptr : OwnMaterial(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    // An empty pointer still goes into the slot, but is not recorded as owned.
    if (value) {
        ownMaterials_.push_back(value);
    }
    SetSharedMaterial(std::move(value));
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t slot = 0; slot < sharedMaterials_.size(); ++slot) {
        OwnMaterial(slot);
    }
    return sharedMaterials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> value) {
    for (const auto& material : value) {
        if (material) {
            ownMaterials_.push_back(material);
        }
    }
    sharedMaterials_ = std::move(value);
}

std::shared_ptr<Material> Renderer::OwnMaterial(size_t slot) {
    std::shared_ptr<Material>& current = sharedMaterials_[slot];
    // An empty slot stays empty. When two slots share one material, each gets a separate copy,
    // because the second slot still holds the original.
    if (!current || std::find(ownMaterials_.begin(), ownMaterials_.end(), current) != ownMaterials_.end()) {
        return current;
    }
    // `current` refers to the slot itself, so this assignment already puts the copy in place, and
    // the clean-up below sees the slots as they are now.
    current = Material::CopyOf(*current);
    current->SetName(current->name() + " (Instance)");
    // Copies of materials no slot holds any more are of no use to keep.
    std::erase_if(ownMaterials_, [this](const auto& own) {
        return std::find(sharedMaterials_.begin(), sharedMaterials_.end(), own) == sharedMaterials_.end();
    });
    ownMaterials_.push_back(current);
    return current;
}

Bounds Renderer::bounds() const {
    const std::optional<Bounds> local = localBounds();
    if (!local) {
        return Bounds(transform().position(), Vector3::zero());
    }
    return TransformBounds(transform(), *local);
}

void Renderer::OnAfterDeserialize() {
    // Deserialization writes the field directly, without the check in SetSortingLayerName, so a
    // stale name is caught here.
    if (sortingLayerName_ != SortingLayer::kDefault && SortingLayer::NameToID(sortingLayerName_) == 0) {
        Log::Warning("Renderer: there is no sorting layer named '" + sortingLayerName_ +
                     "'; the default layer is used");
        sortingLayerName_ = SortingLayer::kDefault;
    }
}

std::optional<Bounds> MeshRenderer::localBounds() const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        return std::nullopt;
    }
    return filter->sharedMesh()->bounds();
}

std::optional<Bounds> SkinnedMeshRenderer::localBounds() const {
    return sharedMesh_ ? std::optional<Bounds>(sharedMesh_->bounds()) : std::nullopt;
}

std::optional<Bounds> SpriteRenderer::localBounds() const {
    if (!sprite_ || sprite_->pixelsPerUnit() <= 0.0f) {
        return std::nullopt;
    }
    // A 200 by 100 pixel sprite at 100 pixels per unit is 2 by 1 units; with pivot (0, 0.5) its
    // centre lies at (1, 0), and flipX moves it to (-1, 0).
    const Vector2 size = sprite_->rect().size() / sprite_->pixelsPerUnit();
    Vector3 center((0.5f - sprite_->pivot().x) * size.x, (0.5f - sprite_->pivot().y) * size.y, 0.0f);
    if (flipX_) {
        center.x = -center.x;
    }
    if (flipY_) {
        center.y = -center.y;
    }
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

}  // namespace Engine
