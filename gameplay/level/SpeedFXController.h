#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ParticleSystemRenderer.h"
#include "engine/scene/Behaviour.h"

// The speed lines around the belt: they grow stage by stage with a run of good chunks, drop back on any miss,
// peak in fever, and take the fever colour there. The shown values trail the stage by a tenth of the way
// each frame.
class SpeedFXController : public Engine::Behaviour {
public:
    static constexpr float ChangingSpeed = 0.1f;

    // The particle values of one stage, and the system and renderer they are written to.
    class ParticlesState {
    public:
        ParticlesState(Engine::Ref<Engine::ParticleSystem> system, Engine::Ref<Engine::ParticleSystemRenderer> renderer,
                       float startSpeed, float rateOverTime, float lengthScale);
        ParticlesState(const ParticlesState& other) = default;

        void Init(Engine::Ref<Engine::ParticleSystem> system, Engine::Ref<Engine::ParticleSystemRenderer> renderer,
                  float startSpeed, float rateOverTime, float lengthScale);
        // Moves each value that share of the way to the other state's.
        void MoveTo(const ParticlesState& to, float speed);
        static float MoveFloat(float from, float to, float speed) { return to * speed + (1.0f - speed) * from; }
        // Writes the values to the system (start speed, emission rate) and the renderer (length scale).
        void RefreshParticles() const;

        Engine::Ref<Engine::ParticleSystem> ownParticleSystem;
        Engine::Ref<Engine::ParticleSystemRenderer> ownParticleSystemRenderer;
        float startSpeed = 0.0f;
        float rateOverTime = 0.0f;
        float lengthScale = 0.0f;
    };

    void SetNormalColor() { SetColor(baseColor); }
    void SetFeverColor() { SetColor(feverColor); }
    void SetColor(Engine::Color color);
    void SetMax();
    void TryToIncrease();
    void TryToDecrease();

    int32_t CurrentStage() const { return currentStage; }
    int32_t MaxStage() const { return maxStage; }
    // The values shown now; none until the controller found its particle system.
    const std::optional<ParticlesState>& CurrentState() const { return currentState; }

    Engine::Color baseColor = Engine::Color::white();
    Engine::Color feverColor = Engine::Color::white();
    Engine::Ref<Engine::ParticleSystem> ownParticleSystem;
    Engine::Ref<Engine::ParticleSystemRenderer> ownParticleSystemRenderer;

protected:
    void Awake() override;
    void Update() override;

private:
    // Builds the stage table from the particle system; false while there is none.
    bool TryInit();

    std::map<int32_t, std::shared_ptr<ParticlesState>> stages;
    std::optional<ParticlesState> currentState;
    int32_t currentStage = 0;
    int32_t maxStage = 0;
};
