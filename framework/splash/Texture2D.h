#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Object.h"

namespace Modules::General {

// How a texture is sampled outside its edges, numbered as engines number it.
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// A 2D RGBA32 texture as the framework hands it to the UI: its pixel size and how it is sampled. Nothing
// is drawn headless, so the pixels are not kept; loading an image takes the size from its header.
class Texture2D : public Engine::Object {
public:
    Texture2D(int32_t width, int32_t height);

    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }

    [[nodiscard]] TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode value) { wrapMode_ = value; }

    // Kept out of saved scenes.
    [[nodiscard]] bool dontSave() const { return dontSave_; }
    void SetDontSave(bool value) { dontSave_ = value; }

    // Takes the size of a PNG image; false, leaving the texture as it was, for bytes that are not one.
    bool LoadImage(std::span<const uint8_t> data);

private:
    int32_t width_;
    int32_t height_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    bool dontSave_ = false;
};

}  // namespace Modules::General
