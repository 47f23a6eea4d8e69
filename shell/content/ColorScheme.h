#pragma once

#include "engine/math/Color.h"

// The two colours of a level's background gradient. Levels list their own schemes; the scene visual of the
// level scene holds the regular ones and the fever one.
struct ColorScheme {
    Engine::Color BackgroundBright = Engine::Color::white();
    Engine::Color BackgroundDark = Engine::Color::white();

    bool operator==(const ColorScheme&) const = default;
};
