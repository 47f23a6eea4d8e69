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

}  // namespace
