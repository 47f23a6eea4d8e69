/*
 * Samples keyframe curves at times whose values can be worked out by hand, then checks how the key
 * list is edited and how a curve is read and written as JSON. The sampling tests cover the stretch
 * between keys, the wrap modes outside them and infinite tangents.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/EngineRegistration.h"
#include "engine/resources/AnimationCurve.h"

using namespace Engine;

TEST(AnimationCurve, LinearEaseAndConstantCurvesPassThroughTheirKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.0f), 1.0f);
    // The line climbs 4 over 2 seconds, so 0.5 gives 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 4.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 5.0f);

    // Flat tangents make the segment a smoothstep.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);

    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 3.0f, 7.0f).Evaluate(1.3f), 7.0f);
    // Both ends fall at time 1, and a time holds one key.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).length(), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(3.0f, 4.0f)}).Evaluate(-10.0f), 4.0f);
}

TEST(AnimationCurve, WrapModesDecideTheValueOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 2.0f);

    curve.SetPostWrapMode(WrapMode::Loop);
    // The keys span 1 to 3 and the value is time - 1. Time 3.5 lies 2.5 past the first key, which
    // wraps to 0.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(6.0f), 1.0f);
    curve.SetPreWrapMode(WrapMode::Loop);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.5f);

    curve.SetPostWrapMode(WrapMode::PingPong);
    // The same 2.5 now turns back at the end: 0.5 before the last key, so 1.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.5f), 0.5f);
}

TEST(AnimationCurve, KeysStaySortedAndInfiniteTangentsStep) {
    AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    // The time is taken, so the key is refused; the length of 2 after one removal confirms it.
    EXPECT_EQ(curve.AddKey(1.0f, 6.0f), -1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(2), ArgumentOutOfRangeException);

    const float inf = std::numeric_limits<float>::infinity();
    // The infinite tangents face the segment between the keys, which holds 1 until the second
    // key's time.
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, inf, 0.0f)});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, ReadsAndWritesItsDataForm) {
    Engine::RegisterTypes();
    AnimationCurve curve;
    // The keys come out of order, one without tangents, and postWrapMode is absent, so sorting and
    // defaults are tested too.
    FieldCodec<AnimationCurve>::Read(
        Engine::Json::parse(R"({"keys": [[1, 2], [0, 0, 1, 1]], "preWrapMode": "PingPong"})"), curve);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0], Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(curve.preWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(curve.postWrapMode(), WrapMode::Clamp);

    const Engine::Json written = FieldCodec<AnimationCurve>::Write(curve);
    EXPECT_EQ(written["postWrapMode"], "Clamp");
    AnimationCurve again;
    FieldCodec<AnimationCurve>::Read(written, again);
    EXPECT_EQ(again, curve);

    struct Case {
        const char* json;
        const char* path;
    };
    for (const Case& c : {Case{R"({"keys": [[0, 1, 2]]})", "keys[0]"}, Case{R"({"keys": {}})", "keys"},
                          Case{R"({"wrap": 1})", "wrap"},
                          Case{R"({"postWrapMode": "Sideways"})", "postWrapMode"}, Case{"[[0, 1]]", ""}}) {
        SCOPED_TRACE(c.json);
        try {
            FieldCodec<AnimationCurve>::Read(Engine::Json::parse(c.json), curve);
            // Reached only if bad data was accepted; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const SerializationError& e) {
            EXPECT_EQ(e.path, c.path);
        }
    }
}
