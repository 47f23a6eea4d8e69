/*
 * Drives a particle system from a stage number. The public calls only change currentStage; Update
 * then blends currentState toward that stage's entry in the table and writes the blended values to
 * the particles. Nothing is shown until TryInit finds a particle system, so Update retries it each
 * frame.
 */
#include "gameplay/level/SpeedFXController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

SpeedFXController::ParticlesState::ParticlesState(Engine::Ref<Engine::ParticleSystem> system,
                                                  Engine::Ref<Engine::ParticleSystemRenderer> renderer,
                                                  float startSpeed, float rateOverTime, float lengthScale) {
    Init(std::move(system), std::move(renderer), startSpeed, rateOverTime, lengthScale);
}

void SpeedFXController::ParticlesState::Init(Engine::Ref<Engine::ParticleSystem> system,
                                             Engine::Ref<Engine::ParticleSystemRenderer> renderer, float speed,
                                             float rate, float length) {
    ownParticleSystem = std::move(system);
    ownParticleSystemRenderer = std::move(renderer);
    startSpeed = speed;
    rateOverTime = rate;
    lengthScale = length;
}

void SpeedFXController::ParticlesState::MoveTo(const ParticlesState& to, float speed) {
    startSpeed = MoveFloat(startSpeed, to.startSpeed, speed);
    rateOverTime = MoveFloat(rateOverTime, to.rateOverTime, speed);
    lengthScale = MoveFloat(lengthScale, to.lengthScale, speed);
}

void SpeedFXController::ParticlesState::RefreshParticles() const {
    if (ownParticleSystem) {
        ownParticleSystem->main().startSpeed = startSpeed;
        ownParticleSystem->SetEmissionRate(rateOverTime);
    }
    if (ownParticleSystemRenderer) {
        ownParticleSystemRenderer->SetLengthScale(lengthScale);
    }
}

void SpeedFXController::Awake() {
    TryInit();
}

bool SpeedFXController::TryInit() {
    // A filled currentState marks the setup as done, so repeated calls neither rebuild the table
    // nor reset the stage and colour.
    if (currentState) {
        return true;
    }
    if (!ownParticleSystem) {
        ownParticleSystem = GetComponent<Engine::ParticleSystem>();
    }
    if (!ownParticleSystemRenderer) {
        ownParticleSystemRenderer = GetComponent<Engine::ParticleSystemRenderer>();
    }
    // Only the particle system is required; without a renderer the length scale is simply not
    // written.
    if (!ownParticleSystem) {
        return false;
    }
    const auto still = std::make_shared<ParticlesState>(ownParticleSystem, ownParticleSystemRenderer, 0.0f, 0.0f, 0.0f);
    const auto fast = std::make_shared<ParticlesState>(ownParticleSystem, ownParticleSystemRenderer, 5.0f, 20.0f, 40.0f);
    const auto fastest =
        std::make_shared<ParticlesState>(ownParticleSystem, ownParticleSystemRenderer, 20.0f, 60.0f, 80.0f);
    // Stages 1 and 3 hold the same values as the stage below them, so one good chunk changes nothing visible.
    stages = {{0, still}, {1, still}, {2, fast}, {3, fast}, {4, fastest}};
    maxStage = stages.rbegin()->first;
    currentStage = 0;
    // This is a copy, because MoveTo overwrites the values it is called on and would otherwise
    // alter the table's entry for stage 0.
    currentState.emplace(*stages.at(0));
    SetColor(baseColor);
    return true;
}

void SpeedFXController::Update() {
    if (!TryInit()) {
        return;
    }
    // The lookup cannot miss: currentStage stays between 0 and maxStage, and the table has an
    // entry for each number in between. From stage 0 to 2 the start speed goes 0, 0.5, 0.95 and so
    // on toward 5.
    currentState->MoveTo(*stages.at(currentStage), ChangingSpeed);
    currentState->RefreshParticles();
}

void SpeedFXController::SetColor(Engine::Color color) {
    if (ownParticleSystem) {
        ownParticleSystem->main().startColor = color;
    }
}

void SpeedFXController::SetMax() {
    currentStage = maxStage;
}

void SpeedFXController::TryToIncrease() {
    // Before setup maxStage is 0, so neither this nor SetMax can leave stage 0.
    currentStage = std::min(currentStage + 1, maxStage);
}

void SpeedFXController::TryToDecrease() {
    // Falls straight to the bottom from whichever stage was reached; the visible values still sink
    // gradually through Update.
    currentStage = 0;
}
