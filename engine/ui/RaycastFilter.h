#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A component that may veto a pointer hit on the graphics at and below its object (a mask outside its
// rectangle, a canvas group that lets the pointer through).
class ICanvasRaycastFilter : public virtual Object {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace Engine
