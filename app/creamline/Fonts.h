#pragma once

namespace Creamline {

// Hands back what pango, cairo and fontconfig keep for the process once pictures were drawn, so that a
// run ends with nothing left allocated. Called once, at the end of the process, after the last picture.
void ReleaseFontCaches();

}  // namespace Creamline
