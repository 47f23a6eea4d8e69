#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "shell/content/ContentAsset.h"

// One item carried by the conveyor: a dessert, an obstacle, the fever start plate, or the pre-final or
// final object. It is the behaviour on the root of each shape template; the catalogue knows it as the
// content kind Shape.
class Shape : public ContentAsset {
public:
    // None and Shape share 0: both are an ordinary, scored dessert.
    enum class Type : int32_t {
        None = 0,
        Shape = 0,
        Obstacle = 1,
        FinalObject = 2,
        FeverModeStartPlate = 3,
    };

    // Orders two shapes by their world x, ascending.
    struct ByXPos {
        bool operator()(const Shape& a, const Shape& b) const {
            return a.transform().position().x < b.transform().position().x;
        }
    };

    AssetType GetAssetType() const override { return AssetType::Shape; }

    float WidthHalf() const { return LengthSize * 0.5f; }
    bool HasAnimation() const { return static_cast<bool>(_animator); }
    bool IsAnimating() const { return _animTime > 0.0f; }
    Type GetSelfType() const { return selfType; }
    float ExtraTime() const { return extraTime; }

    // Moves the shape by -delta.
    void Move(Engine::Vector3 delta);
    // Shows the animator's object and notes the length of its current state.
    void Animate();
    // The highest top (world bounds maximum y) of the colliders; false and the lowest float without any.
    bool GetCollidersTopY(float& maxY) const;
    // Sets the caption's text and fires its "Show" trigger.
    void ShowText(const std::string& text);

    bool HasSet = false;
    float LengthSize = 1.0f;
    bool IsFinalShape = false;
    static const int32_t ShowTriggerHash;
    Type selfType = Type::Shape;
    // Every active collider of the shape's hierarchy, collected when the shape is created.
    std::vector<Engine::Ref<Engine::Collider>> Colliders;
    Engine::Ref<Shape> FinalShape;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Transform> CreamSpawnPoint;
    float _animTime = 0.0f;
    float _animTimer = 0.0f;
    int32_t _activatedCount = 0;
    float _scaleIncrement = 0.015f;
    Engine::Ref<Engine::Animator> topTextAnimator;
    Engine::Ref<Engine::Text> topText;

protected:
    // Puts the gameplay room's caption under the shape and collects the colliders.
    void Awake() override;
    void Update() override;

private:
    float extraTime = 0.0f;
};
