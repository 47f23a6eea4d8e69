#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// Named variants of the local poses of a whole object tree: how the level scene keeps its camera layouts.
class TransformsTreeSerializer : public Engine::Behaviour {
public:
    // The local pose of one object of the tree.
    struct TransformInfo {
        Engine::Ref<Engine::Transform> Transform;
        Engine::Vector3 LocalPosition;
        Engine::Quaternion LocalRotation = Engine::Quaternion::identity();
        Engine::Vector3 LocalScale = Engine::Vector3::one();
    };
    struct TransformVariant {
        std::string Name = "noname";
        std::vector<TransformInfo> Data;
    };

    // The first variant of exactly that name; nullptr when there is none.
    const TransformVariant* FindByName(const std::string& name) const;
    // Records root and its whole subtree, each node before its children, in child order.
    static void FillVariantByCurrentState(TransformVariant& variant, Engine::Transform& rootTransform);
    static TransformInfo GetTransformInfo(Engine::Transform& transform);

    std::vector<TransformVariant> Variants;
};

// Applies the variant named by the stored camera view when the scene starts, and stores the name of every
// variant it applies as the player's camera view.
class TransformsTreeSerializerComponent : public TransformsTreeSerializer {
public:
    void ApplyVariant(const std::string& variantName);
    // None: the first variant. Nothing without variants.
    void ApplyVariant(const TransformVariant* variant);
    // The variant after the current one, wrapping; the first when there is no current one.
    void ApplyNextVariant();

    std::string CurrentVariantName;

protected:
    void Start() override;
};
