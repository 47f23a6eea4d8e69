/*
 * Builds a sprite that shares ownership of its texture and splits the given rectangle into the
 * offset and size that the type registry exposes as fields.
 */
#include "engine/ui/UiAssets.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->offset_ = rect.position();
    sprite->size_ = rect.size();
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

}  // namespace Engine
