#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// The content of a resource file that is not an asset file (".txt", ".csv", ".bytes", ...): its
// bytes, and the same bytes as text.
class TextAsset : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    std::vector<uint8_t> bytes() const { return {text_.begin(), text_.end()}; }

private:
    std::string text_;
};

}  // namespace Engine
