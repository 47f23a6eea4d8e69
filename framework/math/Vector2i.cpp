/*
 * Reads a grid vector from text, prints it and measures grid distance. The two spaces ToString
 * writes are accepted by the text constructor.
 */
#include "framework/math/Vector2i.h"

#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/math/Mathf.h"

namespace Modules::General {

Vector2i::Vector2i(const std::optional<std::string>& text) {
    if (!text) {
        return;
    }
    std::vector<std::string_view> parts;
    const std::string_view rest(*text);
    size_t begin = 0;
    while (begin < rest.size()) {
        const size_t space = rest.find(' ', begin);
        const size_t end = space == std::string_view::npos ? rest.size() : space;
        // Neighbouring, leading or trailing spaces yield empty pieces, which must not count as
        // parts.
        if (end > begin) {
            parts.push_back(rest.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    if (parts.size() != 2) {
        return;
    }
    // The parts fail separately: "3 x" gives (3, 0).
    x = Engine::Format::ParseInt(parts[0]).value_or(0);
    y = Engine::Format::ParseInt(parts[1]).value_or(0);
}

int32_t Vector2i::Distance(Vector2i v1, Vector2i v2) {
    using namespace Engine::WrappingInt32;
    // From (1, 2) to (4, -2) this is 3 + 4 = 7.
    return Add(Engine::Mathf::Abs(Sub(v1.x, v2.x)), Engine::Mathf::Abs(Sub(v1.y, v2.y)));
}

std::string Vector2i::ToString() const {
    return Engine::Format::Compose("{0}  {1}", x, y);
}

}  // namespace Modules::General
