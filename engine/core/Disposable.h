#pragma once

#include "engine/core/Object.h"

namespace Engine {

// An object that holds something to release at a known point (a scope's services, a connection)
// rather than whenever its last owner lets go of it.
class IDisposable : public virtual Object {
public:
    virtual void Dispose() = 0;
};

}  // namespace Engine
