/*
 * Checks that an AnimationCurve finds its latest key by time, and that a Material stores float
 * arrays by name and hands its copies their own data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/rendering/Material.h"
#include "engine/resources/AnimationCurve.h"

namespace {

TEST(AnimationCurveLastKey, IsTheTimeOfTheLatestKeyOrZero) {
    EXPECT_EQ(Engine::AnimationCurve().LastKeyTime(), 0.0f);
    // The keys are out of order on purpose: 2.5 stands in the middle, so neither the first nor the
    // last entry given would do.
    Engine::AnimationCurve curve({{0.5f, 1.0f}, {2.5f, 0.0f}, {1.0f, 3.0f}});
    EXPECT_EQ(curve.LastKeyTime(), 2.5f);
}

TEST(MaterialFloatArrays, AreKeptByNameAndCopied) {
    Engine::Material material;
    EXPECT_TRUE(material.GetFloatArray("_Amps").empty());
    const std::vector<float> amps = {0.1f, 0.2f, 0.3f};
    material.SetFloatArray("_Amps", amps);
    EXPECT_TRUE(material.HasProperty("_Amps"));
    EXPECT_EQ(material.GetFloatArray("_Amps"), amps);
    const auto copy = Engine::Material::CopyOf(material);
    // Overwriting the original after copying shows that the copy does not share its array.
    material.SetFloatArray("_Amps", std::vector<float>{1.0f});
    EXPECT_EQ(copy->GetFloatArray("_Amps"), amps);
    EXPECT_EQ(material.GetFloatArray("_Amps"), std::vector<float>{1.0f});
}

}  // namespace
