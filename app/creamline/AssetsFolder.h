#pragma once

#include <string>

namespace Creamline {

// The game's data folder when none is given: the first folder with Scenes/ in it among `assets` beside the
// runner or in a folder above it (a build tree inside the source tree), `share/creamline/assets` beside an
// installed runner's bin/, the source tree's assets, and ./assets.
std::string DefaultAssetsDir();

}  // namespace Creamline
