#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "GameplayTestSupport.h"
#include "shell/configs/BalanceDataProvider.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;

// One whole level of the shipped common level, played at 1/60 s frames with a simple hold pattern: the
// belt runs a second before the first touch, then the player holds for a second and lets go for half a
// second, over the level's length; then the finish is generated and the belt runs on until the final
// object reaches the nozzle.
class WholeLevel : public RigFixture {
protected:
    struct Played {
        std::vector<float> fillings;
        std::vector<float> reportedAt;
        size_t maxLiveRings = 0;
        bool finite = true;
        int lost = 0;
    };

    Played Play(int32_t seed) {
        // Every play starts from the fresh game that the set-up gives the first one.
        TearDown();
        SetUp();
        Engine::Random::InitState(seed);
        creamLost = 0;
        Played played;
        BuildRig("CommonLevel", 1, 1.0f);
        const float levelTime = BalanceDataProvider::Instance()->GetTimeToFinish(*level);
        conveyor->averageChunksCount = std::max(1.0f, levelTime * 1.5f * 0.33333f - 1.0f);
        bool started = false;
        conveyor->ChunkFinished.Add([&played, &started](const std::shared_ptr<ShapesChunk>& chunk, float filling) {
            // The belt starts full: chunks pre-filled left of the nozzle report in the first tick, and
            // the level ignores what finishes before the first touch.
            if (!started) {
                return;
            }
            played.fillings.push_back(filling);
            played.reportedAt.push_back(chunk->GetChunkPosition() + chunk->maxLocalX);
        });
        for (int i = 0; i < 60; ++i) {
            Step(false);
        }
        conveyor->Go();
        started = true;
        const int levelFrames = static_cast<int>(levelTime * 60.0f);
        for (int frame = 0; frame < levelFrames + 60 * 8; ++frame) {
            if (frame == levelFrames && !conveyor->FeverModeEnabled()) {
                conveyor->CreateFinish();
            }
            Step(frame % 90 < 60 && frame < levelFrames);
            played.maxLiveRings = std::max(played.maxLiveRings, creator->AllParts().size());
            for (const CreamParticle* part : creator->AllParts()) {
                played.finite = played.finite && Finite(part->Position());
            }
            for (const Ref<Shape>& shape : conveyor->Shapes()) {
                played.finite = played.finite && Finite(shape->transform().position());
            }
        }
        for (const auto& vertex : creator->CreamMesh()->vertices()) {
            played.finite = played.finite && Finite(vertex);
        }
        played.lost = creamLost;
        return played;
    }
};

TEST_F(WholeLevel, ChunksAreReportedInOrderAndOneSeedGivesOneLevel) {
    const Played first = Play(1234);
    ASSERT_GT(first.fillings.size(), 10u);
    for (float filling : first.fillings) {
        EXPECT_GE(filling, 0.0f);
        EXPECT_LE(filling, 1.0f);
    }
    EXPECT_TRUE(std::any_of(first.fillings.begin(), first.fillings.end(), [](float f) { return f > 0.3f; }));
    // Each report came in the tick in which the chunk's right edge passed the nozzle line.
    for (float edge : first.reportedAt) {
        EXPECT_LT(edge, 0.0f);
        EXPECT_GT(edge, -0.03f);
    }
    EXPECT_TRUE(first.finite);
    EXPECT_LE(first.maxLiveRings, CreamCreator::kMaxLiveParts);
    EXPECT_GT(first.maxLiveRings, 5u);
    // The final object ended the spawning and passed the nozzle.
    EXPECT_FALSE(generator->_isActive);
    ASSERT_FALSE(conveyor->Shapes().empty());
    EXPECT_EQ(conveyor->Shapes().back()->GetSelfType(), Shape::Type::FinalObject);
    EXPECT_LT(conveyor->Shapes().back()->transform().position().x, 0.0f);

    const Played second = Play(1234);
    EXPECT_EQ(second.fillings, first.fillings);
    EXPECT_EQ(second.lost, first.lost);
    const Played other = Play(99);
    EXPECT_NE(other.fillings, first.fillings);
}

// How much of the shipped common level's chunks a player fills, by how the player holds. The careful
// player holds while a dessert passes under the nozzle, pressing as early as the nozzle's press takes
// (0.4 s of belt) and letting go at the dessert's end; the hasty one lets go halfway along each dessert.
// At the shipped speed and a little below it, at least two thirds of the careful player's chunks are good and the hasty
// one's never are; a moving belt never brings the live rings to their cap.
class ChunkFilling : public RigFixture {
protected:
    std::vector<float> Play(float speedScale, float share) {
        BuildRig("CommonLevel", 1, 20.0f);
        std::vector<float> fillings;
        bool started = false;
        conveyor->ChunkFinished.Add([&](const std::shared_ptr<ShapesChunk>&, float filling) {
            if (started) {
                fillings.push_back(filling);
            }
        });
        const float nozzle = valve->SpawnPos().x;
        const float lead = conveyor->Speed * speedScale * 0.4f;
        conveyor->Go();
        for (int frame = 0; frame < 60 * 25; ++frame) {
            // The chunks under the nozzle at the first touch were never the player's to fill.
            started = started || frame > 60 * 3;
            bool hold = false;
            for (const Ref<Shape>& shape : conveyor->Shapes()) {
                if (shape->GetSelfType() != Shape::Type::Shape) {
                    continue;
                }
                const float left = shape->transform().position().x - shape->WidthHalf();
                const float right = left + shape->LengthSize * share;
                hold = hold || (left - lead <= nozzle && right - lead * 0.25f >= nozzle);
            }
            Step(hold, speedScale);
            maxLiveRings = std::max(maxLiveRings, creator->AllParts().size());
        }
        return fillings;
    }

    size_t maxLiveRings = 0;
};

TEST_F(ChunkFilling, ACarefulPlayerFillsMostChunksWellAndAHastyOneNone) {
    const float good = 0.75f;
    for (const float speedScale : {1.25f, 1.5f}) {
        SCOPED_TRACE(speedScale);
        const std::vector<float> careful = Play(speedScale, 1.0f);
        ASSERT_GT(careful.size(), 8u);
        const auto goodOnes = std::count_if(careful.begin(), careful.end(), [&](float f) { return f >= good; });
        EXPECT_GE(3 * goodOnes, 2 * static_cast<std::ptrdiff_t>(careful.size()))
            << ::testing::PrintToString(careful);
        TearDown();
        SetUp();
        const std::vector<float> hasty = Play(speedScale, 0.5f);
        ASSERT_GT(hasty.size(), 8u);
        EXPECT_TRUE(std::none_of(hasty.begin(), hasty.end(), [&](float f) { return f >= good; }))
            << ::testing::PrintToString(hasty);
        EXPECT_TRUE(std::any_of(hasty.begin(), hasty.end(), [](float f) { return f > 0.3f; }))
            << ::testing::PrintToString(hasty);
        EXPECT_LT(maxLiveRings, CreamCreator::kMaxLiveParts);
        TearDown();
        SetUp();
    }
}

}  // namespace
