/*
 * Keyframed curves are built, edited, evaluated and converted to and from JSON here. Evaluation
 * searches the keys by binary search, so they must stay sorted by time: SetKeys sorts a whole list
 * and AddKey inserts at the right place. A time outside the keys is first wrapped into their
 * range, then the two surrounding keys are blended by a cubic Hermite segment. The JSON reader
 * collects all keys before handing them to SetKeys, so their order in the data does not matter.
 */
#include "engine/resources/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// Tangents are slopes per unit of time, so they are scaled by the span to fit the 0 to 1 parameter
// s. With zero tangents and values 0 and 10, s = 0.25 gives 0.15625 * 10 = 1.5625. The span must
// be above zero, which the search in Evaluate ensures.
float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    const float m0 = left.outTangent * span;
    const float m1 = right.inTangent * span;
    // A non-finite tangent turns the segment into a step that holds the left value until the next
    // key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return left.value;
    }
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * right.value + (s3 - s2) * m1;
}

// A time outside [start, end] brought back inside by the wrap mode of that side.
float Wrap(float time, float start, float end, WrapMode mode) {
    // For keys from 1 to 3, time 3.5 is 2.5 past the start with a span of 2: Loop gives 1.5 and
    // PingPong 2.5. Other modes hold the nearest end.
    const float span = end - start;
    switch (mode) {
        case WrapMode::Loop:
            return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, span);
        default:
            return Mathf::Clamp(time, start, end);
    }
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key with the start value is made and valueEnd
    // is dropped.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    // With both inner tangents equal to the slope, the cubic becomes a straight line: from (0, 0)
    // to (2, 10) the slope is 5, and time 1 gives 5.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    // When all keys share one time there is no span to wrap or interpolate over, so the first
    // value stands for the whole curve.
    if (keys_.size() == 1 || !(end > start)) {
        return keys_.front().value;
    }
    if (time < start) {
        time = Wrap(time, start, end, preWrapMode_);
    } else if (time > end) {
        time = Wrap(time, start, end, postWrapMode_);
    }
    // The first key after `time`; the segment is the key before it and that one.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    // Reached at exactly the end time, which is not wrapped even in Loop mode, so the last key's
    // value is returned.
    if (right == keys_.end()) {
        return keys_.back().value;
    }
    if (right == keys_.begin()) {
        return keys_.front().value;
    }
    // Where several keys share a time, the search passes all of them, so the last one begins the
    // segment and the curve jumps there.
    return Hermite(*std::prev(right), *right, time);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A stable sort keeps keys of equal time in their given order, which decides the values on
    // either side of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

// Gives the index the key landed at, or -1 with the curve unchanged if that time is taken: adding
// 1.5 to keys at 0, 1 and 2 gives 2. Later keys move up by one, so indices held from before may be
// stale.
int32_t AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int32_t>(index);
}

void AnimationCurve::RemoveKey(int32_t index) {
    if (index < 0 || index >= length()) {
        throw ArgumentOutOfRangeException("index");
    }
    keys_.erase(keys_.begin() + index);
}

void FieldCodec<AnimationCurve>::Read(const Engine::Json& value, AnimationCurve& out) {
    if (!value.is_object()) {
        Detail::WrongKind("a curve object with \"keys\"", value);
    }
    // Everything is read into a local curve, so `out` keeps its old value if an error is thrown.
    // Fields that are absent leave an empty key list or the default wrap modes.
    AnimationCurve curve;
    std::vector<Keyframe> keys;
    for (const auto& [name, item] : value.items()) {
        try {
            if (name == "keys") {
                if (!item.is_array()) {
                    Detail::WrongKind("a list of keys", item);
                }
                for (size_t i = 0; i < item.size(); ++i) {
                    const Engine::Json& key = item[i];
                    if (!key.is_array() || (key.size() != 2 && key.size() != 4) ||
                        !std::all_of(key.begin(), key.end(), [](const auto& n) { return n.is_number(); })) {
                        throw SerializationError(
                            "[" + std::to_string(i) + "]",
                            "expected [time, value] or [time, value, inTangent, outTangent], "
                            "found " +
                                Detail::JsonKind(key));
                    }
                    keys.emplace_back(key[0].get<float>(), key[1].get<float>(),
                                      key.size() == 4 ? key[2].get<float>() : 0.0f,
                                      key.size() == 4 ? key[3].get<float>() : 0.0f);
                }
            } else if (name == "preWrapMode" || name == "postWrapMode") {
                WrapMode mode = WrapMode::Clamp;
                FieldCodec<WrapMode>::Read(item, mode);
                if (name == "preWrapMode") {
                    curve.SetPreWrapMode(mode);
                } else {
                    curve.SetPostWrapMode(mode);
                }
            } else {
                throw SerializationError(
                    "", "unknown field of a curve (it has keys, preWrapMode and postWrapMode)");
            }
        } catch (const SerializationError& e) {
            // Adds the field name to the error's path, so that a bad key's "[2]" is reported as
            // lying within "keys".
            throw e.Within(name);
        }
    }
    curve.SetKeys(std::move(keys));
    out = std::move(curve);
}

Engine::Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& value) {
    Engine::Json keys = Engine::Json::array();
    for (const Keyframe& key : value.keys()) {
        // All four numbers are written, even for zero tangents, though Read also takes the
        // two-number form.
        keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    return {{"keys", std::move(keys)},
            {"preWrapMode", FieldCodec<WrapMode>::Write(value.preWrapMode())},
            {"postWrapMode", FieldCodec<WrapMode>::Write(value.postWrapMode())}};
}

}  // namespace Engine
