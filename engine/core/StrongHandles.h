#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

// The process-wide table of strong object handles through which native code refers to objects of
// ours: a held handle keeps its object alive and maps to a pointer-sized integer that native code hands
// back later. Handles are never reused, so a stale value resolves to none, never to another object.
// 0 is never a handle. Safe to use from any thread.
class StrongHandles {
public:
    StrongHandles() = delete;

    // A new handle holding the object. A none object throws ArgumentNullException.
    [[nodiscard]] static std::intptr_t Alloc(std::shared_ptr<Object> target);
    // The object of a held handle, or none for 0, a released handle or a value that never was one.
    [[nodiscard]] static std::shared_ptr<Object> Target(std::intptr_t handle);
    [[nodiscard]] static bool IsHeld(std::intptr_t handle);
    // Lets the handle's object go: true when the handle was held.
    static bool Free(std::intptr_t handle);
    // How many handles are held.
    [[nodiscard]] static size_t Count();

    // Releases every handle (between tests).
    static void Reset();
};

}  // namespace Engine
