/*
 * Pins down two kinds of chunk scoring and the level clock by feeding them hand-picked fillings
 * and frame times. A PerfectsController turns each filling into a good, failed or empty chunk,
 * raises the outcome to its listeners and derives stars from the counters. A FeverModeHelper
 * counts good chunks between Start and Finish and works out a coin prize. The plain tests run
 * without a level, while the two fixtures provide one, because the filling that counts as good
 * then comes from the room's config.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/PerfectsController.h"
#include "gameplay/level/Score.h"

namespace {

using Result = PerfectsController::ChunkResultType;

TEST(ChunkScoring, AChunkIsAGoodResultFromThreeQuartersAndEmptyWhenNothingWasFilled) {
    struct Case {
        float filling;
        Result result;
        int success;
        int failed;
        int empty;
    };
    // The limit of 0.75 is itself good and 0.7499 is not. A filling of exactly zero is raised as
    // Negative like a failure, yet it goes to the empty counter, and 0.01 is already a failed
    // chunk.
    const std::vector<Case> cases = {
        {0.75f, Result::Positive, 1, 0, 0}, {1.0f, Result::Positive, 1, 0, 0},   {0.7499f, Result::Negative, 0, 1, 0},
        {0.01f, Result::Negative, 0, 1, 0}, {0.0f, Result::Negative, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filling);
        PerfectsController perfects;
        std::vector<Result> raised;
        // The listener has to be added before AddResult, which raises the outcome during the call.
        perfects.OnChunkFinishedAction.Add([&](Result result) { raised.push_back(result); });

        EXPECT_EQ(perfects.AddResult(c.filling, true), c.result == Result::Positive);
        EXPECT_EQ(raised, std::vector<Result>{c.result});
        EXPECT_EQ(perfects.SuccessChunksCounter, c.success);
        EXPECT_EQ(perfects.FailedChunksCounter, c.failed);
        EXPECT_EQ(perfects.EmptyChunksCounter, c.empty);
    }
}

// With false as the second argument the outcome is still judged, returned and raised, so 0.0 gives
// Negative and 0.9 gives Positive, but the totals, stars and progress stay at zero.
TEST(ChunkScoring, ALossOfCreamIsShownAsANegativeResultButNotCounted) {
    PerfectsController perfects;
    std::vector<Result> raised;
    perfects.OnChunkFinishedAction.Add([&](Result result) { raised.push_back(result); });

    EXPECT_FALSE(perfects.AddResult(0.0f, false));
    EXPECT_TRUE(perfects.AddResult(0.9f, false));
    EXPECT_EQ(raised, (std::vector<Result>{Result::Negative, Result::Positive}));
    EXPECT_EQ(perfects.TotalChunksCounter(), 0);
    EXPECT_EQ(perfects.LevelStarsCount(), 0);
    EXPECT_EQ(perfects.LevelFillingProgress(), 0.0f);
}

TEST(ChunkScoring, StarsComeFromTheShareOfGoodChunksAndAreAtLeastTheLevelsMinimum) {
    struct Case {
        int success;
        int failed;
        int empty;
        int minStars;
        int stars;
    };
    // Empty chunks weigh in the share: one of them takes 4/5 = 0.8 down to 4/6 = 0.667 and costs a
    // star. The minimum lifts a lower result, as 1/3 earns one star but gives two with a minimum
    // of two, and leaves a higher one alone.
    const std::vector<Case> cases = {
        {4, 1, 0, 0, 3},  // 0.8
        {4, 1, 1, 0, 2},  // 0.667
        {1, 1, 1, 0, 1},  // 0.333
        {1, 1, 0, 0, 2},  // 0.5
        {0, 1, 0, 0, 1},  // a failed chunk still earns a star
        {0, 0, 5, 0, 0},  // only empty chunks
        {0, 0, 0, 0, 0},  // no chunk at all
        {0, 0, 5, 1, 1},  {1, 1, 1, 2, 2}, {4, 1, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.success << "/" << c.failed << "/" << c.empty << " min " << c.minStars);
        PerfectsController perfects;
        // The three fillings sit clearly on either side of the 0.75 limit or at zero, so each loop
        // raises just its own counter.
        for (int i = 0; i < c.success; ++i) {
            perfects.AddResult(0.8f, true);
        }
        for (int i = 0; i < c.failed; ++i) {
            perfects.AddResult(0.3f, true);
        }
        for (int i = 0; i < c.empty; ++i) {
            perfects.AddResult(0.0f, true);
        }
        EXPECT_EQ(perfects.LevelStarsCount(c.minStars), c.stars);
        // Calling without an argument must equal a minimum of zero.
        if (c.minStars == 0) {
            EXPECT_EQ(perfects.LevelStarsCount(), c.stars);
        }
    }
}

class LevelScoring : public LevelTest::LevelFixture {};

// Inside a level the limit drops to 0.6, still inclusive. Without a level the same 0.6 would fall
// under 0.75 and count as failed.
TEST_F(LevelScoring, InALevelTheGoodResultFillingIsTheGameplayRoomConfigs) {
    EnterLevel();
    PerfectsController perfects;
    EXPECT_TRUE(perfects.AddResult(0.6f, true));
    EXPECT_FALSE(perfects.AddResult(0.5999f, true));
    EXPECT_EQ(perfects.SuccessChunksCounter, 1);
    EXPECT_EQ(perfects.FailedChunksCounter, 1);
}

class LevelClock : public LevelTest::LevelFixture {};

TEST_F(LevelClock, TheLevelIsLongEnoughAtTheTargetTimeWhileTheBarFillsEightSecondsOfSpeedLater) {
    Score score(2.0f, 3.0f, 2.0f);
    int charged = 0;
    int reseted = 0;
    score.Charged.Add([&] { ++charged; });
    score.Reseted.Add([&] { ++reseted; });

    // Nineteen frames of 0.1 reach about 1.9 seconds, just short of the target of 2. The twentieth
    // gets there, and Charged is raised once per Update.
    for (int frame = 0; frame < 19; ++frame) {
        Frame(0.1f);
        score.Update();
    }
    EXPECT_FALSE(score.IsComplete());
    Frame(0.1f);
    score.Update();
    EXPECT_EQ(charged, 20);
    EXPECT_NEAR(score.Total(), 2.0f, 1e-4f);
    // Twenty float additions of 0.1 may land a hair under 2, so the exact total is set before
    // completion is checked.
    score.SetTotal(2.0f);
    EXPECT_TRUE(score.IsComplete());
    // The offset is 8 / 2 = 4 seconds: a third of the bar is still to fill.
    EXPECT_NEAR(score.ProgressWithOffset(), 2.0f / 6.0f, 1e-5f);
    // Six seconds is the target of 2 plus the offset of 4, where the offset bar is exactly full.
    score.SetTotal(6.0f);
    EXPECT_FLOAT_EQ(score.ProgressWithOffset(), 1.0f);
    EXPECT_FLOAT_EQ(score.Progress(), 1.0f);

    score.ResetCombos();
    EXPECT_EQ(reseted, 1);
}

// Scores a section of `total` chunks of which the first `good` are filled well.
FeverModeHelper::Result PlaySection(int total, int good, std::vector<std::optional<std::string>>* captions = nullptr) {
    // The good chunks come first with 0.9, the rest get 0.2. Each call uses a fresh helper, so no
    // count carries over between sections.
    FeverModeHelper fever;
    EXPECT_TRUE(fever.Start(total));
    for (int chunk = 0; chunk < total; ++chunk) {
        const auto caption = fever.OnChunkFinished(nullptr, chunk < good ? 0.9f : 0.2f);
        if (captions != nullptr) {
            captions->push_back(caption);
        }
    }
    return fever.Finish();
}

TEST(FeverScoring, ThePrizeIsTheGoodCountAndHalfAsMuchAgainForAPerfectSection) {
    struct Case {
        int total;
        int good;
        int prize;
        bool perfect;
    };
    // The bonus is half the good count in whole numbers: 6 + 3 = 9, 5 + 2 = 7 and 1 + 0 = 1. One
    // miss forfeits it, so 7 of 8 pays 7.
    const std::vector<Case> cases = {
        {6, 6, 9, true}, {6, 5, 5, false}, {6, 0, 0, false}, {1, 1, 1, true}, {5, 5, 7, true}, {8, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.good << "/" << c.total);
        const FeverModeHelper::Result result = PlaySection(c.total, c.good);
        EXPECT_EQ(result.prizeCoinsCount, c.prize);
        EXPECT_EQ(result.isPerfect, c.perfect);
    }
}

TEST(FeverScoring, EachGoodChunkShowsTheRunningCountOverTheTotalAndOthersShowNothing) {
    std::vector<std::optional<std::string>> captions;
    PlaySection(6, 3, &captions);
    EXPECT_EQ(captions, (std::vector<std::optional<std::string>>{"1/6", "2/6", "3/6", std::nullopt, std::nullopt,
                                                                  std::nullopt}));

    FeverModeHelper fever;
    fever.Start(4);
    const ShapesChunk* chunk = nullptr;
    EXPECT_EQ(fever.OnChunkFinished(chunk, 0.5f), std::nullopt) << "half filled is not good";
    // The limit here is strictly above one half. The earlier miss does not advance the running
    // count, so the second chunk reads 1/4.
    EXPECT_EQ(fever.OnChunkFinished(chunk, 0.5001f), "1/4");
}

TEST(FeverScoring, AnInactiveScorerCountsNothingAndASecondStartOrFinishChangesNothing) {
    FeverModeHelper fever;
    const ShapesChunk* chunk = nullptr;
    EXPECT_EQ(fever.OnChunkFinished(chunk, 1.0f), std::nullopt);
    EXPECT_EQ(fever.GoodFillingCount(), 0);

    EXPECT_TRUE(fever.Start(3));
    fever.OnChunkFinished(chunk, 1.0f);
    // A refused Start must leave the running section alone: the total stays 3, not 5, and the good
    // chunk is kept.
    EXPECT_FALSE(fever.Start(5));
    EXPECT_EQ(fever.TotalFeverShapesCount(), 3);
    EXPECT_EQ(fever.GoodFillingCount(), 1);

    EXPECT_EQ(fever.Finish().prizeCoinsCount, 1);
    EXPECT_FALSE(fever.IsActuallyEnabled());
    // The first Finish switched the helper off, so the same section cannot be paid twice.
    const FeverModeHelper::Result second = fever.Finish();
    EXPECT_EQ(second.prizeCoinsCount, 0);
    EXPECT_FALSE(second.isPerfect);
}

}  // namespace
