/*
 * Drives the speed lines through their stages and reads the result back from the particle system
 * and its renderer. Raising, dropping or maximising the stage acts at once, while speed, emission
 * and line length follow over the frames. The fever colour is separate from the stage.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ParticleSystemRenderer.h"
#include "gameplay/level/SpeedFXController.h"

namespace {

using Engine::Ref;

// Speed lines on a particle system with its renderer; base colour white, fever colour red.
class SpeedLines : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        const Ref<Engine::GameObject> object = Engine::GameObject::Create("SpeedLines");
        // The object stays inactive until its components and colours are in place, so the
        // controller starts with them; the first test reads the base colour before any frame has
        // run.
        object->SetActive(false);
        particles = object->AddComponent<Engine::ParticleSystem>();
        renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
        speed = object->AddComponent<SpeedFXController>();
        speed->baseColor = Engine::Color(1, 1, 1, 0.5f);
        speed->feverColor = Engine::Color(1, 0, 0, 1);
        object->SetActive(true);
    }

    Ref<Engine::ParticleSystem> particles;
    Ref<Engine::ParticleSystemRenderer> renderer;
    Ref<SpeedFXController> speed;
};

TEST_F(SpeedLines, GoodChunksRaiseTheStageOneByOneUpToFourAndAnyMissDropsItToZero) {
    EXPECT_EQ(speed->MaxStage(), 4);
    EXPECT_EQ(particles->main().startColor, Engine::Color(1, 1, 1, 0.5f));
    std::vector<int> stages;
    for (int chunk = 0; chunk < 5; ++chunk) {
        speed->TryToIncrease();
        stages.push_back(speed->CurrentStage());
    }
    // The fifth good chunk finds the stage already at its maximum and changes nothing.
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 4}));
    speed->TryToDecrease();
    EXPECT_EQ(speed->CurrentStage(), 0);
    speed->SetMax();
    EXPECT_EQ(speed->CurrentStage(), 4);
    speed->TryToDecrease();
    EXPECT_EQ(speed->CurrentStage(), 0);
}

TEST_F(SpeedLines, TheParticlesTrailTheStageByATenthOfTheWayEachFrame) {
    speed->TryToIncrease();
    Frame();
    EXPECT_EQ(particles->main().startSpeed, 0.0f) << "stage 1 looks like stage 0";
    speed->TryToIncrease();
    Frame();
    // Each frame covers a tenth of the remaining distance. Towards a speed of 5 that gives 0.5,
    // then 0.5 + 0.1 * 4.5 = 0.95.
    EXPECT_NEAR(particles->main().startSpeed, 0.5f, 1e-5f);
    EXPECT_NEAR(particles->emissionRate(), 2.0f, 1e-5f);
    EXPECT_NEAR(renderer->lengthScale(), 4.0f, 1e-5f);
    Frame();
    EXPECT_NEAR(particles->main().startSpeed, 0.95f, 1e-5f);
    speed->SetMax();
    // After 200 frames 0.9^200 of the distance is left, far below the tolerance, so these are the
    // values of the top stage.
    Frames(200);
    EXPECT_NEAR(particles->main().startSpeed, 20.0f, 1e-3f);
    EXPECT_NEAR(particles->emissionRate(), 60.0f, 1e-3f);
    EXPECT_NEAR(renderer->lengthScale(), 80.0f, 1e-3f);
}

TEST_F(SpeedLines, TheFeverColourReplacesTheBaseColourUntilItIsSetBack) {
    speed->SetFeverColor();
    // The colour changes without a frame in between, unlike the trailing values.
    EXPECT_EQ(particles->main().startColor, Engine::Color(1, 0, 0, 1));
    speed->SetNormalColor();
    EXPECT_EQ(particles->main().startColor, Engine::Color(1, 1, 1, 0.5f));
}

}  // namespace
