/*
 * Models an effect as a list of remaining lifetimes, a play state and a cycle clock. Update passes
 * the frame time to Simulate, which first ages and removes particles, then emits new ones and
 * moves the clock if playing. New particles thus start ageing in the next step.
 */
#include "engine/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"

namespace Engine {

void ParticleSystem::Play() {
    // Resuming from a pause skips this and keeps the clock and the owed emission.
    if (state_ == State::Stopped) {
        time_ = 0.0f;
        pendingEmission_ = 0.0f;
    }
    state_ = State::Playing;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    state_ = State::Stopped;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void ParticleSystem::Clear() {
    lifetimes_.clear();
}

void ParticleSystem::Emit(int32_t count) {
    // Never negative, even if maxParticles was lowered below the live count, as std::clamp needs
    // ordered limits.
    const int32_t room = std::max(main_.maxParticles - particleCount(), 0);
    lifetimes_.insert(lifetimes_.end(), static_cast<size_t>(std::clamp(count, 0, room)), main_.startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
    if (state_ == State::Paused || seconds <= 0.0f) {
        return;
    }
    for (float& left : lifetimes_) {
        left -= seconds;
    }
    std::erase_if(lifetimes_, [](float left) { return left <= 0.0f; });
    if (state_ != State::Playing) {
        return;
    }
    if (emitting_) {
        // A one-shot at 4.75 of 5 seconds emits for only 0.25 of a 1 second step.
        const float emitFor =
            main_.loop ? seconds : std::min(seconds, std::max(main_.duration - time_, 0.0f));
        // At 10 per second, a 0.25 second step owes 2.5: 2 are emitted and 0.5 carries over, so
        // the next emits 3.
        pendingEmission_ += emissionRate_ * emitFor;
        const float whole = std::floor(pendingEmission_);
        pendingEmission_ -= whole;
        Emit(static_cast<int32_t>(whole));
    }
    time_ += seconds;
    if (time_ >= main_.duration) {
        if (main_.loop) {
            // Keeps the overshoot, and avoids fmod by zero, which gives NaN.
            time_ = main_.duration > 0.0f ? std::fmod(time_, main_.duration) : 0.0f;
        } else {
            time_ = main_.duration;
            emitting_ = false;
        }
    }
    // A finished one-shot effect stops once its last particle is gone.
    if (!emitting_ && lifetimes_.empty()) {
        state_ = State::Stopped;
    }
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace Engine
