/*
 * Drives a valve and its cream creator one frame at a time, where Step(true) is a frame with the
 * player holding and Step(false) one without. A hold starts the press animation, and cream is
 * turned on once that has finished, so tests about flowing cream first step until the creator is
 * on. BuildRig has to come first in each test, because it sets up the valve and creator that the
 * rest reads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameplayTestSupport.h"
#include "engine/haptics/Haptics.h"
#include "gameplay/cream/Valve.h"
#include "shell/env/GameplayRules.h"

namespace {

using namespace GameplayTest;

class ValveSupply : public RigFixture {
protected:
    // Counts over the whole journal, so the result is a running total and not the pulses of the
    // last call. Other haptic types are left out.
    int Selections() const {
        int count = 0;
        for (const auto& pulse : Engine::Haptics::Journal()) {
            count += pulse.type == Engine::HapticType::Selection ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ValveSupply, CreamStartsAfterThePressAnimationAndNeverFromOneFrame) {
    BuildRig();
    Step(true);
    EXPECT_TRUE(valve->IsSupplying());
    EXPECT_FALSE(creator->TurnedOn());
    // A second without touch lets the press go back. The hold that follows needs its full time
    // again, so the single frame above leaves no head start.
    for (int i = 0; i < 60; ++i) {
        Step(false);
    }
    EXPECT_FALSE(creator->TurnedOn());
    EXPECT_EQ(creator->AllParts().size(), 0u);

    int firstOn = 0;
    // The limit of 40 calls ends the loop if cream never starts; firstOn then stays 0 and fails
    // the lower bound.
    for (int call = 1; call <= 40 && firstOn == 0; ++call) {
        Step(true);
        firstOn = creator->TurnedOn() ? call : 0;
    }
    // 0.4 s of press (24 frames), then the call after it.
    EXPECT_GE(firstOn, 25);
    EXPECT_LE(firstOn, 26);
    EXPECT_TRUE(valve->IsSupplyingInProcess());
}

TEST_F(ValveSupply, TheSelectionHapticFiresOnEveryThirdFlowingCall) {
    BuildRig();
    // Vibration has to be on before the cream starts, or the first calls would leave no pulses to
    // count.
    OptionsPanel::SetIsVibroEnabled(true);
    while (!creator->TurnedOn()) {
        Step(true);
    }
    // The call that opened the valve was the first flowing call.
    std::vector<int> counts{Selections()};
    for (int call = 2; call <= 9; ++call) {
        Step(true);
        counts.push_back(Selections());
    }
    // Entry n is the total after flowing call n + 1, so it goes up at calls 3, 6 and 9.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));

    OptionsPanel::SetIsVibroEnabled(false);
    for (int call = 0; call < 30; ++call) {
        Step(true);
    }
    // With vibration off, 30 flowing calls that would have given ten more pulses add none.
    EXPECT_EQ(Selections(), 3);
}

TEST_F(ValveSupply, ReleasingAShortStrandKeepsCreamFlowingUntilItHasSixRings) {
    BuildRig();
    while (creator->LastFamilyLength() < 3) {
        Step(true);
    }
    while (creator->LastFamilyLength() <= 5) {
        // The assertions also end the test if the flow stops early, since the strand would then
        // stop growing and the loop would not finish.
        ASSERT_TRUE(creator->TurnedOn());
        ASSERT_TRUE(valve->IsSupplying());
        Step(false);
    }
    EXPECT_EQ(creator->LastFamilyLength(), 6);
    Step(false);
    EXPECT_FALSE(creator->TurnedOn());
    EXPECT_FALSE(valve->IsSupplying());
}

TEST_F(ValveSupply, TimeScaleZeroFreezesThePressUntilItReturns) {
    BuildRig();
    Step(true);
    valve->SetSupplyAnimationTimeScale(0.0f);
    // 120 frames are two seconds, five times what the press needs at normal speed.
    for (int i = 0; i < 120; ++i) {
        Step(true);
    }
    EXPECT_FALSE(creator->TurnedOn());
    EXPECT_FALSE(valve->GetSupplyAnimation()->Ready());
    valve->SetSupplyAnimationTimeScale(1.0f);
    for (int i = 0; i < 30; ++i) {
        Step(true);
    }
    EXPECT_TRUE(creator->TurnedOn());
}

TEST_F(ValveSupply, ParticlesFollowTheSupplyOnlyWithEffectsOn) {
    BuildRig();
    ASSERT_TRUE(valve->particles);
    Step(true);
    EXPECT_TRUE(valve->particles->activeSelf());
    Env::Instance()->Rules()->Effects.SetValue(false);
    valve->TurnParticles(false);
    // With effects off the call leaves the particles as they are, even when asked to turn them
    // off.
    EXPECT_TRUE(valve->particles->activeSelf());
}

TEST_F(ValveSupply, ForcedDownStaysReadyAndAFailAnimationRestoresThePose) {
    BuildRig();
    SupplyAnimation& animation = *valve->GetSupplyAnimation();
    const Engine::Vector3 position = animation.transform().localPosition();
    const Engine::Quaternion rotation = animation.transform().localRotation();
    // Stopping a fail animation that was not started must not move the nozzle.
    animation.StopFailAnimation();
    EXPECT_EQ(animation.transform().localPosition(), position);
    animation.PlayFailAnimation();
    for (int i = 0; i < 20; ++i) {
        Step(false);
    }
    EXPECT_NE(animation.transform().localRotation(), rotation);
    animation.StopFailAnimation();
    EXPECT_EQ(animation.transform().localPosition(), position);
    EXPECT_EQ(animation.transform().localRotation(), rotation);

    valve->ForcedDownAndStop();
    EXPECT_TRUE(animation.Ready());
    // The animation component is switched off in its finished state, so neither holding nor
    // releasing can move it from here on.
    EXPECT_FALSE(animation.enabled());
    const Engine::Vector3 down = animation.transform().position();
    for (int i = 0; i < 30; ++i) {
        Step(true);
    }
    EXPECT_TRUE(animation.Ready());
    // Not even a release moves the nozzle any more.
    for (int i = 0; i < 30; ++i) {
        Step(false);
    }
    EXPECT_EQ(animation.transform().position(), down);
}

TEST_F(ValveSupply, TheOwnedNozzleSkinIsPlacedUnderThePushAnimation) {
    BuildRig();
    ASSERT_TRUE(valve->Asset());
    EXPECT_EQ(valve->Asset()->Name, "v0");
    EXPECT_EQ(valve->Asset()->transform().parent(), &valve->GetSupplyAnimation()->transform());
    const auto other = Env::Instance()->Content()->LoadContentAsset<ValveAsset>(ContentAsset::AssetType::Valve, "v1");
    valve->SetUnderstudySkin(other);
    ASSERT_TRUE(valve->UnderstudyValveAsset());
    // The second skin is loaded but stays hidden until the swap makes it the current one.
    EXPECT_FALSE(valve->UnderstudyValveAsset()->gameObject().activeSelf());
    valve->SwapToUnderstudySkin();
    EXPECT_EQ(valve->Asset()->Name, "v1");
    EXPECT_TRUE(valve->Asset()->gameObject().activeSelf());
}

}  // namespace
