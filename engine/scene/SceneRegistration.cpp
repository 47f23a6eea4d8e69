/*
 * Describes the scene classes to the type registry, each base declared ahead of the classes here
 * that derive from it. Only the two transforms are given a constructor.
 */
#include "engine/scene/SceneRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

void RegisterSceneTypes() {
    TypeRegistry::Register<GameObject>("Engine", "GameObject").Base<Object>();
    TypeRegistry::Register<Component>("Engine", "Component").Base<Object>();
    TypeRegistry::Register<Behaviour>("Engine", "Behaviour")
        .Base<Component>()
        .Field("enabled", &Behaviour::enabled_);
    // The strings are the registered field names, separate from the member names, so renaming a
    // member leaves them as they are.
    TypeRegistry::Register<Transform>("Engine", "Transform")
        .Base<Component>()
        .Constructor<>()
        .Field("localPosition", &Transform::localPosition_)
        .Field("localRotation", &Transform::localRotation_)
        .Field("localScale", &Transform::localScale_);
    // Lists only the five fields this class adds; position, rotation and scale are declared on its
    // base above.
    TypeRegistry::Register<RectTransform>("Engine", "RectTransform")
        .Base<Transform>()
        .Constructor<>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("pivot", &RectTransform::pivot_);
}

}  // namespace Engine
