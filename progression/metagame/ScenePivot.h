#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// A marker placed in a scene where an on-screen bubble should appear.
class ScenePivot : public Engine::Behaviour {
public:
    enum class Subject : int32_t { None = 0, MetaPersBubble = 1, MetaPiggyBubble = 2 };

    // The first active marker under parent, in hierarchy order, for that subject; none when absent.
    static Engine::Ref<ScenePivot> Find(const Engine::Transform& parent, Subject subject);
    // The marker's position in the viewport (0..1 across the screen, z the depth) of the current room's
    // scene camera; none without a marker, a camera, or a room that has one.
    static std::optional<Engine::Vector3> GetPivotViewPoint(const Engine::Transform& parent, Subject subject);

    Subject PivotSubject = Subject::None;
};
