#include "app/creamline/Fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace Creamline {

void ReleaseFontCaches() {
    // The default font map holds the fonts and patterns of every layout drawn; without it nothing refers
    // to fontconfig's caches any more.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace Creamline
