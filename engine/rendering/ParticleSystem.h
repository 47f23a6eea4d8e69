#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// A particle effect as data: it emits at a steady rate while it plays, and each particle lives for the
// start lifetime. Nothing is drawn; the count and the play state are what the game and tests read. The
// effect advances in its Update by the frame's scaled time, or by Simulate.
class ParticleSystem : public Behaviour {
public:
    // The settings every particle starts with.
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        int32_t maxParticles = 1000;
    };

    ParticleSystem() = default;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    // Particles emitted per second while it plays.
    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float value) { emissionRate_ = value; }

    // Emitting, or still showing particles after the duration; false once stopped or paused.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int32_t particleCount() const { return static_cast<int32_t>(lifetimes_.size()); }
    // Seconds of the current cycle played.
    float time() const { return time_; }

    // Starts, or resumes after a pause; a stopped effect starts a new cycle.
    void Play();
    // No new particles; with clear the live ones go too, else they live out their lifetime.
    void Stop(bool clear = false);
    // Freezes the effect as it is.
    void Pause();
    // Removes every live particle.
    void Clear();
    // Emits count particles at once, as far as maxParticles allows, whatever the play state.
    void Emit(int32_t count);
    // Advances a playing effect by seconds (or ages the particles left by a stop).
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    friend void RegisterRenderingTypes();

    enum class State { Stopped, Playing, Paused };

    MainModule main_;
    float emissionRate_ = 10.0f;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    // Emission owed to the next whole particle.
    float pendingEmission_ = 0.0f;
    // The time each live particle has left.
    std::vector<float> lifetimes_;
};

}  // namespace Engine
