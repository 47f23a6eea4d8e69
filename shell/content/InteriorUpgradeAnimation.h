#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

// How an interior piece appears and disappears: it stretches vertically about the height pivot.y along
// its scale curves while a white overlay of its materials fades out (appearing) or in (disappearing).
class InteriorUpgradeAnimation : public Engine::Behaviour {
public:
    enum class State : int32_t { Creating = 0, Staying = 1, Destroying = 2 };

    // One material instance of a renderer; made with a white overlay colour.
    class MaterialDescription {
    public:
        static constexpr std::string_view OVERLAPPED_COLOR_FIELD_NAME = "_OverlapedColor";
        static constexpr std::string_view OVERLAPPED_POWER_FIELD_NAME = "_OverlapedPower";
        static Engine::Color OVERLAPPED_COLOR() { return Engine::Color::white(); }

        explicit MaterialDescription(std::shared_ptr<Engine::Material> material);

        std::shared_ptr<Engine::Material> Material;
    };

    struct RendererDescription {
        Engine::Ref<Engine::MeshRenderer> MRenderer;
        std::vector<MaterialDescription> Materials;
    };

    // Sets the state, the timer to 0 and the callback; Creating collapses the piece at once.
    void Play(State newState, Engine::Action<> onFinish);
    // The overlay power of every material: step squared.
    void SetStepValues(float step);
    void ReadMaterials();

    Engine::Vector3 pivot;
    Engine::AnimationCurve CreatingScaleCurve;
    Engine::AnimationCurve DestroyScaleCurve;

    State state = State::Staying;
    float timer = 0.0f;
    float scale = 1.0f;
    Engine::Action<> onFinish;
    // Read on the first animated frame; empty before.
    std::map<const Engine::MeshRenderer*, RendererDescription> renderers;
    bool renderersRead = false;

    float creatingAnimationLength = 0.0f;
    float un_creatingAnimationLength = 0.0f;
    float destroyingAnimationLength = 0.0f;
    float un_destroyingAnimationLength = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    // One animated frame along the curve; true when its end was reached.
    bool Advance(const Engine::AnimationCurve& curve, float length, float reciprocal, bool growing);
};
