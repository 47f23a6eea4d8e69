#pragma once

#include <atomic>
#include <cstdint>

#include "engine/scene/Behaviour.h"

// Marks the sprite of a screen's top header in the editor data; it has no behaviour.
//
// It counts the markers that exist (in a scene or not, destroyed ones until they are released), so that
// a search for one can be skipped while there is none. The count follows the objects' lives, so it is
// not part of any fresh start.
class TopHeaderSprite : public Engine::Behaviour {
public:
    TopHeaderSprite() { live.fetch_add(1, std::memory_order_relaxed); }
    ~TopHeaderSprite() override { live.fetch_sub(1, std::memory_order_relaxed); }

    [[nodiscard]] static int64_t LiveCount() { return live.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> live{0};
};
