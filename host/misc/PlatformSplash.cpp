/*
 * Builds a readable label from the description, the fixed size and the orientation, leaving out
 * parts that say nothing.
 */
#include "host/misc/PlatformSplash.h"

#include <algorithm>
#include <cctype>

namespace Modules::Tessel::Utilities {

std::string PlatformSplash::ToString() const {
    std::string text;
    // Also true for an empty description, which is therefore skipped like a blank one.
    if (!std::all_of(Description.begin(), Description.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        text = Description + " ";
    }
    bool opened = false;
    if (HasFixedSize()) {
        text += "(" + std::to_string(Width) + "x" + std::to_string(Height);
        opened = true;
    }
    if (Orientation != PlatformSplashOrientation::Universal) {
        // A fixed 100x200 portrait splash gives "(100x200, Portrait)", without a size
        // "(Portrait)".
        text += opened ? ", " : "(";
        text += Orientation == PlatformSplashOrientation::Portrait ? "Portrait" : "Landscape";
        opened = true;
    }
    if (opened) {
        text += ")";
    }
    return text;
}

}  // namespace Modules::Tessel::Utilities
