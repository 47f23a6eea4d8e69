#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

// How a texture is sampled outside its edges, numbered as engines number it.
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// A texture headless: a named image of a size in pixels and how it is sampled, with no pixels kept.
class Texture2D : public Object {
public:
    Texture2D() = default;
    Texture2D(int32_t width, int32_t height) : width_(width), height_(height) {}

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode value) { wrapMode_ = value; }

    // Kept out of saved scenes.
    bool dontSave() const { return dontSave_; }
    void SetDontSave(bool value) { dontSave_ = value; }

    // Takes the size of a PNG image from its header; false, leaving the texture as it was, for bytes that
    // are not one.
    bool LoadImage(std::span<const uint8_t> data);

private:
    friend void RegisterUiTypes();

    int32_t width_ = 0;
    int32_t height_ = 0;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    bool dontSave_ = false;
};

// A part of a texture that images show. Sizes are in pixels; the pivot is a fraction of the sprite's
// rectangle; the border (left, bottom, right, top, in pixels) is the frame that a sliced image keeps
// unscaled.
class Sprite : public Object {
public:
    Sprite() = default;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The sprite's place in its texture.
    Rect rect() const { return {offset_, size_}; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }

private:
    friend void RegisterUiTypes();

    std::shared_ptr<Texture2D> texture_;
    Vector2 offset_;
    Vector2 size_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

// A font as the headless text layout measures it: every character is `characterWidth` font sizes wide
// and a line is `lineHeight` font sizes high.
class Font : public Object {
public:
    static constexpr float kDefaultCharacterWidth = 0.5f;
    static constexpr float kDefaultLineHeight = 1.2f;

    Font() = default;
    Font(float characterWidth, float lineHeight) : characterWidth_(characterWidth), lineHeight_(lineHeight) {}

    float characterWidth() const { return characterWidth_; }
    float lineHeight() const { return lineHeight_; }

private:
    friend void RegisterUiTypes();

    float characterWidth_ = kDefaultCharacterWidth;
    float lineHeight_ = kDefaultLineHeight;
};

}  // namespace Engine
