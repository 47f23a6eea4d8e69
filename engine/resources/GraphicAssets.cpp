/*
 * Reads the width and height of a PNG from the fixed start of its data, without decoding the
 * image, and builds sprites from a texture and a rectangle in it.
 */
#include "engine/resources/GraphicAssets.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Engine {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 4> kHeaderChunk = {'I', 'H', 'D', 'R'};
// Signature, chunk length, chunk type, then the width and the height.
constexpr size_t kHeaderChunkOffset = 12;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;
constexpr size_t kSizeEnd = 24;

// Four bytes, highest first: 00 00 01 00 gives 256. Each byte is widened to uint32_t before its
// shift, since a promoted int could not hold 0x80 << 24. The caller makes sure that offset + 3 is
// inside the data.
uint32_t BigEndian(std::span<const uint8_t> data, size_t offset) {
    return uint32_t{data[offset]} << 24 | uint32_t{data[offset + 1]} << 16 | uint32_t{data[offset + 2]} << 8 |
           uint32_t{data[offset + 3]};
}

}  // namespace

bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    // The length test comes first: it keeps the comparisons and the two reads, which end at byte
    // 24, inside the data.
    if (data.size() < kSizeEnd || !std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin()) ||
        !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), data.begin() + kHeaderChunkOffset)) {
        return false;
    }
    const uint32_t width = BigEndian(data, kWidthOffset);
    const uint32_t height = BigEndian(data, kHeightOffset);
    constexpr uint32_t kLargest = std::numeric_limits<int32_t>::max();
    // The size is kept as int32_t, where anything above 2147483647 would not fit.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return false;
    }
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    return true;
}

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
