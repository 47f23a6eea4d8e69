#pragma once

#include <string>

#include "engine/scene/Transform.h"

namespace Modules::General {

// Sets one coordinate of a transform's position, keeping the other two.
class TransformExtension {
public:
    // Relative to the parent.
    static void SetLocalPositionX(Engine::Transform& transform, float x);
    static void SetLocalPositionY(Engine::Transform& transform, float y);
    static void SetLocalPositionZ(Engine::Transform& transform, float z);
    // In world space.
    static void SetGlobalPositionX(Engine::Transform& transform, float x);
    static void SetGlobalPositionY(Engine::Transform& transform, float y);
    static void SetGlobalPositionZ(Engine::Transform& transform, float z);

    // "/" + name for every object from the root down to t ("/Root/Leaf"); "" for none.
    static std::string FullTransformName(const Engine::Transform* t);
};

}  // namespace Modules::General
