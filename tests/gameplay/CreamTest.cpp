/*
 * Checks how a cream strand is laid, linked, frozen and recycled. The first two tests call the
 * static rate formulas directly, without a rig. The others build a rig, switch the creator on with
 * Turn, advance it frame by frame with Step, and then read the rings, the mesh or the pool.
 * Generation numbers tell apart the successive lives of a pooled ring, so both the contact and the
 * reuse tests count by generation and not by object. Stored preferences and log captures have to
 * be in place before BuildRig, because the creator picks its form and skin there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/cream/CreamParticle.h"
#include "shell/env/GameplayRules.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;

// The expected count is ten times the speed, rounded to the nearest integer, with ties going to
// the even one: 1.25 gives 12.5 and so 12, 0.45 gives 4.5 and so 4, while 1.35 gives 13.5 and so
// 14. Plain rounding half up would fail the 12 and the 4.
TEST(CreamRules, SubStepsFollowTheSpeedScaleWithHalvesToEven) {
    const std::vector<std::pair<float, int32_t>> cases = {{1.5f, 15}, {1.25f, 12}, {1.0f, 10}, {1.35f, 14}, {0.45f, 4}};
    for (const auto& [speed, steps] : cases) {
        EXPECT_EQ(CreamCreator::SubStepsFor(speed), steps) << speed;
    }
}

TEST(CreamRules, TheOpeningBurstFollowsTheFrameRate) {
    EXPECT_FLOAT_EQ(CreamCreator::RescaleFor(0.0166666f), 1.0f);
    EXPECT_EQ(CreamCreator::BurstCountFor(1.0f, false), 15);
    EXPECT_EQ(CreamCreator::BurstCountFor(1.0f, true), 22);
    EXPECT_FLOAT_EQ(CreamCreator::BurstGravityFor(1.0f), 10.0f);
    const float r = CreamCreator::RescaleFor(1.0f / 30.0f);
    // A frame twice as long as the reference halves the ratio, and the rescale is its square root:
    // sqrt(0.5) = 0.7071.
    EXPECT_NEAR(r, 0.7071f, 1e-4f);
    EXPECT_NEAR(1.0f / std::pow(r, 0.33334f), 1.1225f, 1e-4f);
    EXPECT_NEAR(CreamCreator::BurstGravityFor(r), 6.95f, 0.01f);
    // The burst shrinks on long frames: 15 / 1.1225 = 13.36, which gives 13 whole rings.
    EXPECT_EQ(CreamCreator::BurstCountFor(r, false), 13);
}

class Cream : public RigFixture {
protected:
    // The rings of the current strand from the oldest.
    std::vector<CreamParticle*> Strand() const {
        std::vector<CreamParticle*> rings;
        // PrevPart is the newest ring and PrevItem leads to older ones, so inserting at the front
        // turns the walk into oldest first. Rings of earlier strands are not reached, since the
        // oldest ring of a strand has no link back.
        for (CreamParticle* ring = creator->PrevPart(); ring != nullptr; ring = ring->PrevItem()) {
            rings.insert(rings.begin(), ring);
        }
        return rings;
    }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void ExpectAllFinite() const {
        for (const CreamParticle* part : creator->AllParts()) {
            ASSERT_TRUE(Finite(part->Position()));
            for (const auto& point : part->perimeterPoints) {
                ASSERT_TRUE(Finite(point));
            }
        }
    }
};

TEST_F(Cream, ARingIsLaidEveryPeriodOverTheSpeedScaleSquared) {
    BuildRig();
    creator->Turn(true, false);
    // With no ring laid yet the count starts from -1, so that a first ring of generation 0 still
    // counts as one.
    const int32_t start = creator->PrevPart() ? creator->PrevPart()->Generation() : -1;
    for (int i = 0; i < 600; ++i) {
        Step(true);
    }
    // 10 s at the shipped period / 1.5^2 a ring (0.08 / 2.25 = 0.0356 s).
    EXPECT_NEAR(static_cast<float>(creator->PrevPart()->Generation() - start), 10.0f * 2.25f / creator->newLayerPeriod,
                1.0f);
    EXPECT_LT(creator->newLayerPeriod, 0.5f);
}

TEST_F(Cream, TargetsAndStiffnessRampAlongAStrand) {
    BuildRig();
    creator->Turn(true, false);
    while (Strand().size() < 5) {
        Step(true);
    }
    // Each target closes 40% of the gap to 0.26: from 0.01 the gap is 0.25, so the next is 0.01 +
    // 0.1 = 0.11, then 0.11 + 0.06 = 0.17.
    const std::vector<float> targets = {0.01f, 0.11f, 0.17f, 0.206f, 0.2276f};
    // Each stiffness closes a quarter of the gap to 0.65: 1 - 0.35 / 4 = 0.9125, then 0.9125 -
    // 0.2625 / 4 = 0.846875.
    const std::vector<float> stiffness = {1.0f, 0.9125f, 0.846875f, 0.79765625f, 0.7607422f};
    const auto strand = Strand();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(strand[i]->targetScale, targets[i], 1e-5f) << i;
        EXPECT_NEAR(strand[i]->strFunction, stiffness[i], 1e-5f) << i;
    }
    // The oldest ring has no predecessor and already moves freely, while the newest one is still
    // held.
    EXPECT_FALSE(strand.front()->HasConnectionToPrev());
    EXPECT_TRUE(strand.front()->IsFree());
    EXPECT_FALSE(strand.back()->IsFree());
}

TEST_F(Cream, TheStrandCannotCloseWithOneToFiveRings) {
    BuildRig();
    EXPECT_TRUE(creator->CanTurnedOff());
    creator->Turn(true, false);
    // Running up to length 7 takes the check past the change from 5 to 6, and the limit of 200
    // frames ends the loop if no rings come.
    for (int frame = 0; frame < 200 && creator->LastFamilyLength() < 7; ++frame) {
        const int32_t length = creator->LastFamilyLength();
        // An empty strand may be closed at once; after the first ring, closing is refused until
        // there are six.
        EXPECT_EQ(creator->CanTurnedOff(), creator->PrevPart() == nullptr || length > 5) << length;
        Step(true);
    }
    EXPECT_TRUE(creator->CanTurnedOff());
}

TEST_F(Cream, EachRingReportsAtMostOneContact) {
    BuildRig();
    // A ring's life is its generation: pooled rings are reused under a new one.
    std::map<int32_t, int> reports;
    // This handler takes the place of the rig's own, so it still passes the contact to handOff;
    // otherwise rings would touch things without the usual consequences.
    creator->Init(conveyor, [&](const Ref<Engine::Collider>& collider, CreamParticle& part, Engine::Vector3 point) {
        ++reports[part.Generation()];
        handOff->Handle(collider, part, point);
        EXPECT_TRUE(Finite(point));
    });
    conveyor->Go();
    for (int i = 0; i < 900; ++i) {
        // Pressing for 160 of every 240 frames gives several separate strands, with a gap between
        // them.
        Step(i % 240 < 160);
    }
    // Guards the loop below, which would pass without checking anything if no contact was
    // reported.
    EXPECT_GT(reports.size(), 10u);
    for (const auto& [generation, count] : reports) {
        EXPECT_EQ(count, 1) << generation;
    }
}

TEST_F(Cream, RingsFreezeLeftOfTheLineAndThePoolIsReused) {
    BuildRig();
    conveyor->Go();
    auto play = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(i % 200 < 120);
        }
    };
    // The first play only fills the pool, so that the second one can be measured against it.
    play(1200);
    const int32_t warm = creator->CreatedPartObjects();
    // Generations grow with each ring laid, so the rise of the highest live generation is the
    // number of rings laid in between, pooled ones included.
    const auto newest = [this] {
        int32_t generation = 0;
        for (const CreamParticle* part : creator->AllParts()) {
            generation = std::max(generation, part->Generation());
        }
        return generation;
    };
    const int32_t laidBefore = newest();
    EXPECT_GT(creator->PooledCount(), 0u);
    play(1200);
    // Nearly every ring of the second play is a pooled one: new objects only where a strand hung longer
    // than any before.
    const int32_t laid = newest() - laidBefore;
    EXPECT_GT(laid, 200);
    EXPECT_LT(creator->CreatedPartObjects() - warm, laid / 4);
    for (const CreamParticle* part : creator->AllParts()) {
        // Only one direction is checked: a ring beyond the line must be frozen, but a frozen ring
        // may also lie elsewhere.
        if (part->Position().x < -3.75f) {
            EXPECT_TRUE(part->IsFreezed);
        }
    }
    ExpectAllFinite();
}

TEST_F(Cream, AStoppedBeltCapsTheLiveRings) {
    BuildRig();
    conveyor->Stop();
    creator->Turn(true, false);
    // Thirty seconds of pressing on a belt that carries nothing away. The limit is checked after
    // each frame, so not even a brief excess passes, and the final equality proves that it was
    // reached.
    for (int i = 0; i < 60 * 30; ++i) {
        Step(true);
        ASSERT_LE(creator->AllParts().size(), CreamCreator::kMaxLiveParts);
    }
    EXPECT_EQ(creator->AllParts().size(), CreamCreator::kMaxLiveParts);
    ExpectAllFinite();
}

TEST_F(Cream, AFrameWithoutTimeSimulatesNothing) {
    BuildRig();
    creator->Turn(true, false);
    for (int i = 0; i < 60; ++i) {
        Step(true);
    }
    const size_t rings = creator->AllParts().size();
    const Engine::Vector3 before = creator->AllParts().front()->Position();
    for (int i = 0; i < 5; ++i) {
        // The last argument is the frame's length: with zero time no ring may be added or moved,
        // and no division by it may leave a value that is not finite.
        Step(true, 1.5f, 0.0f);
    }
    creator->Turn(false, false);
    // Switching off and on again inside a frame of no length must not lay an opening burst either.
    Engine::Time::BeginFrame(0.0f);
    creator->Turn(true, true);
    EXPECT_EQ(creator->AllParts().size(), rings);
    EXPECT_EQ(creator->AllParts().front()->Position(), before);
    ExpectAllFinite();
    // Ordinary frames follow because a bad velocity stored during the empty ones would reach the
    // positions only now.
    for (int i = 0; i < 60; ++i) {
        Step(true);
    }
    ExpectAllFinite();
}

TEST_F(Cream, RingsCutOffFromTheNewestStrandGoBackToThePool) {
    BuildRig();
    creator->Turn(true, false);
    for (int i = 0; i < 60; ++i) {
        Step(true);
    }
    creator->Turn(false, false);
    for (int i = 0; i < 60; ++i) {
        Step(false);
    }
    creator->Turn(true, false);
    for (int i = 0; i < 40; ++i) {
        Step(true);
    }
    const size_t live = creator->AllParts().size();
    const size_t newest = Strand().size();
    const size_t pooled = creator->PooledCount();
    // The test means something only if an older strand is still live beside the newest one.
    ASSERT_LT(newest, live);
    creator->DestroyChildrenIslands();
    EXPECT_EQ(creator->AllParts().size(), newest);
    // Each ring cut off moves from the live list to the pool, so the sum of the two stays the
    // same.
    EXPECT_EQ(creator->PooledCount(), pooled + (live - newest));
    for (const CreamParticle* part : creator->AllParts()) {
        EXPECT_TRUE(part->gameObject().activeSelf());
    }
}

TEST_F(Cream, UnknownStoredFormAndSkinFallBackToStraightAndWhiteStar) {
    Engine::PlayerPrefs::SetString("CreamForm", "Wobbly");
    Engine::PlayerPrefs::SetString("CreamSkin", "NoSuchSkin");
    Engine::LogCapture log;
    BuildRig();
    EXPECT_EQ(creator->CurrentCreamForm(), CreamCreator::CreamForm::Straight);
    EXPECT_EQ(creator->CreamSkinName(), "WhiteStar");
    ASSERT_TRUE(creator->GetCurrentSkin());
    // The fallback also replaces the unknown name in the stored rule, not just in the creator.
    EXPECT_EQ(Env::Instance()->Rules()->CreamSkin.Value(), "WhiteStar");
    EXPECT_TRUE(log.Contains("Wobbly", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("NoSuchSkin", Engine::LogLevel::Warning));
}

TEST_F(Cream, TheMeshFollowsTheRings) {
    BuildRig();
    creator->Turn(true, false);
    for (int i = 0; i < 120; ++i) {
        Step(true);
    }
    const auto& mesh = *creator->CreamMesh();
    // The shipped default skin has the star profile: 49 vertices a ring.
    EXPECT_EQ(mesh.vertexCount(), static_cast<int32_t>(creator->AllParts().size()) * 49);
    EXPECT_FALSE(mesh.triangles().empty());
    EXPECT_GT(mesh.bounds().size().y, 0.0f);
}

}  // namespace
