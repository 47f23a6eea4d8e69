#pragma once

#include "engine/scene/RectTransform.h"

namespace Engine {

// Applies layouts. Every frame, after LateUpdate, the UI rebuilds each layout root: an object with a layout
// group or size fitter whose parent has no layout group. A rebuild first computes the layout sizes from the
// children up and then sets the rectangles from the root down, horizontally for the whole tree and then
// vertically.
class LayoutRebuilder {
public:
    // Rebuilds the layout of `layoutRoot` and of the layouts below it now, so code can read the result.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

}  // namespace Engine
