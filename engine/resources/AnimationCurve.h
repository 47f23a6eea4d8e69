#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace Engine {

// One key of a curve: its time and value, and the slopes arriving at and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    bool operator==(const Keyframe&) const = default;
};

// What a curve does before its first key and after its last. Once, Clamp, ClampForever and
// Default all hold the end key's value.
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A curve through keys sorted by time, Hermite-interpolated between them with each key's tangents
// (an infinite tangent holds the left key's value up to the next key).
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Keys are kept sorted by time.
    void SetKeys(std::vector<Keyframe> keys);
    int32_t length() const { return static_cast<int32_t>(keys_.size()); }
    // The time of the last key; 0 for a curve without keys.
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // The index of the new key, or -1 when a key already has that time.
    int32_t AddKey(Keyframe key);
    int32_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int32_t index);

    WrapMode preWrapMode() const { return preWrapMode_; }
    void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::Clamp;
    WrapMode postWrapMode_ = WrapMode::Clamp;
};

// A curve in a data file:
//     {"keys": [[time, value, inTangent, outTangent], [time, value], ...],
//      "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// A key of two numbers has flat tangents; the wrap modes are optional (Clamp).
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const Engine::Json& value, AnimationCurve& out);
    static Engine::Json Write(const AnimationCurve& value);
};

}  // namespace Engine
