#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

// A PNG the runner wrote, read back pixel by pixel.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {}

    bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    // 0xRRGGBB of an opaque pixel.
    uint32_t At(int x, int y) const {
        cairo_surface_flush(surface_.get());
        const unsigned char* row =
            cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

inline int Distance(uint32_t a, uint32_t b) {
    int total = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        total += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
    return total;
}

// The share of a rectangle's pixels that differ clearly from the colour most of them have (its background).
// The rectangle is in screen pixels from the bottom left: x, y, width, height.
inline double InkShare(const Picture& picture, double rx, double ry, double rw, double rh) {
    const int left = static_cast<int>(rx);
    const int top = picture.height() - static_cast<int>(ry + rh);
    const int right = static_cast<int>(rx + rw);
    const int bottom = picture.height() - static_cast<int>(ry);
    std::map<uint32_t, int> counts;
    for (int y = std::max(0, top); y < std::min(picture.height(), bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(picture.width(), right); ++x) {
            ++counts[picture.At(x, y)];
        }
    }
    uint32_t background = 0;
    int most = 0, total = 0;
    for (const auto& [colour, count] : counts) {
        total += count;
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    int ink = 0;
    for (const auto& [colour, count] : counts) {
        if (Distance(colour, background) > 200) {
            ink += count;
        }
    }
    return total == 0 ? 0.0 : static_cast<double>(ink) / total;
}

