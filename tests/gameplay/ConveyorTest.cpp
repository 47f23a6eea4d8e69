/*
 * Tests the conveyor as a whole: its wrapping tape, the movement and scoring of chunks, and the
 * placing of fever runs and keys. Build loads the rig, prepares a generator and initializes the
 * conveyor, which fills the belt straight away. Tests then either advance it with Tick or hand it
 * chunks through AddChunk to control the counters exactly. Everything travels towards negative x:
 * chunks enter on the right, are reported when their right edge passes zero, and are removed
 * beyond the left end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "GameplayTestSupport.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapeGenerator.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;

// The shipped belt rig, its conveyor fed by a generator of plain 1-unit desserts (or the given ones).
class Belt : public GameplayFixture {
protected:
    // An empty list means one plain template, parked at x -100 to keep it away from the belt. The
    // average chunk count goes to Init, where the spacing of keys is derived from it.
    void Build(std::vector<Ref<Shape>> candidates = {}, float averageChunks = 10.0f) {
        rig = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Gameplay/GameplayRig"));
        ASSERT_TRUE(rig);
        conveyor = rig->GetComponentInChildren<Conveyor>();
        ASSERT_TRUE(conveyor);
        if (candidates.empty()) {
            candidates = {MakeShape(1.0f, -100.0f)};
        }
        Ref<Engine::GameObject> object = Engine::GameObject::Create("Generator");
        generator = object->AddComponent<ShapeGenerator>();
        // The shapes have to be in place before FillTemplates, and the templates before Init,
        // because Init already spawns the first chunks.
        generator->_availableShapes = std::move(candidates);
        generator->FillTemplates();
        conveyor->Init(generator, {}, averageChunks, {}, {}, {});
        // Subscribed only after Init. The right edge is computed inside the handler, since the
        // chunk moves on and the position could not be recovered later.
        conveyor->ChunkFinished.Add([this](const std::shared_ptr<ShapesChunk>& chunk, float filling) {
            reports.push_back({chunk, filling, chunk->GetChunkPosition() + chunk->maxLocalX});
        });
    }

    // Starts the frame's time first, so that UpdateSelf moves by the new frame's length, and runs
    // the rest of the scene afterwards.
    void Tick(int count = 1, float speedScale = 1.0f) {
        for (int i = 0; i < count; ++i) {
            Engine::Time::BeginFrame(kFrame);
            conveyor->UpdateSelf(speedScale);
            Engine::SceneRuntime::RunFrame();
        }
    }

    // Wrapping changes which segment is leftmost, so the positions are sorted before neighbours
    // are compared.
    std::vector<float> SegmentXs() const {
        std::vector<float> xs;
        for (const auto& segment : conveyor->TapeSegments()) {
            xs.push_back(segment->localPosition().x);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    struct Report {
        std::shared_ptr<ShapesChunk> chunk;
        float filling;
        float rightEdge;
    };

    Ref<Engine::GameObject> rig;
    Ref<Conveyor> conveyor;
    Ref<ShapeGenerator> generator;
    std::vector<Report> reports;
};

TEST_F(Belt, InitBuildsThirteenTapeSegmentsAndFillsTheBelt) {
    Build();
    ASSERT_EQ(conveyor->TapeSegments().size(), 13u);
    const std::vector<float> xs = SegmentXs();
    for (size_t i = 0; i < xs.size(); ++i) {
        // Thirteen segments, one unit apart, stand at -8 to 4.
        EXPECT_FLOAT_EQ(xs[i], -8.0f + static_cast<float>(i));
    }
    EXPECT_TRUE(conveyor->TapeSegments()[0]->gameObject().CompareTag("tape"));
    // Every segment and every plate is cached.
    EXPECT_EQ(static_cast<size_t>(conveyor->Colliders()->Count()), 13u + conveyor->Shapes().size());
    EXPECT_LT(conveyor->Shapes().front()->transform().position().x, -7.0f);
    EXPECT_GT(conveyor->Shapes().back()->transform().position().x, 4.0f);
    // The only template is a single plain shape, so each chunk holds exactly one.
    EXPECT_EQ(conveyor->Chunks().size(), conveyor->Shapes().size());
}

TEST_F(Belt, SegmentsWrapWithTheirOvershootAndStayOneApart) {
    Build();
    conveyor->Speed = 1.8f;  // 0.03 a tick
    const Ref<Engine::Transform> first = conveyor->TapeSegments()[0];
    // One tick takes it to -8.02, which is 0.02 beyond the end. Adding the belt's length of 13
    // gives 4.98: the overshoot is kept, because snapping to a fixed place would open a gap.
    first->SetLocalPosition({-7.99f, 0.0f, 0.0f});
    Tick();
    EXPECT_NEAR(first->localPosition().x, 4.98f, 1e-5f);
    // Back one unit right of the segment before it.
    first->SetLocalPosition({SegmentXs()[11] + 1.0f, 0.0f, 0.0f});
    conveyor->Speed = 1.0f;
    // 2000 ticks of 0.025 make 50 units, nearly four trips round the belt, so rounding errors that
    // build up with each wrap would show.
    Tick(2000, 1.5f);
    const std::vector<float> xs = SegmentXs();
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i] - xs[i - 1], 1.0f, 1e-3f);
    }
    EXPECT_GE(xs.front(), -8.0f);
    EXPECT_LT(xs.back(), 5.0f);
}

TEST_F(Belt, OneTickAtSpeedOneAndAHalfMovesPointZeroTwoFive) {
    Build();
    const Ref<Shape> shape = conveyor->Shapes()[3];
    const float before = shape->transform().position().x;
    Tick(1, 1.5f);
    // The belt's speed is 1, so a scale of 1.5 gives 1.5 / 60 = 0.025 for a tick. The difference
    // is positive because the shape moves left.
    EXPECT_NEAR(before - shape->transform().position().x, 0.025f, 1e-6f);
}

TEST_F(Belt, EachChunkIsReportedOnceInOrderWhenItsRightEdgePassesZero) {
    Build();
    std::map<const ShapesChunk*, size_t> spawned;
    // Numbers the chunks 0, 1, 2 in the order they are spawned. Those made by Build came earlier
    // and are not in the map.
    generator->ChunkReady.Add([&spawned](const std::shared_ptr<ShapesChunk>& chunk) {
        spawned.emplace(chunk.get(), spawned.size());
    });
    // The first tick reports the pre-filled chunks already left of the nozzle line.
    Tick(1, 1.5f);
    reports.clear();
    // 600 ticks cover 15 units, enough for chunks spawned at the right end to reach the line as
    // well.
    Tick(600, 1.5f);
    ASSERT_GT(reports.size(), 7u);
    EXPECT_GT(spawned.size(), 5u);
    std::map<const ShapesChunk*, int> seen;
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(++seen[reports[i].chunk.get()], 1);
        EXPECT_LT(reports[i].rightEdge, 0.0f);
        // A tick moves 0.025, so an edge reported in the very tick it passes cannot be further
        // than that below zero.
        EXPECT_GT(reports[i].rightEdge, -0.03f);
        EXPECT_EQ(reports[i].filling, 0.0f);
        // The order can be compared only if both chunks were numbered. Checking with count first
        // also keeps the subscript below from inserting a missing chunk as 0.
        if (i > 0 && spawned.count(reports[i].chunk.get()) > 0 && spawned.count(reports[i - 1].chunk.get()) > 0) {
            EXPECT_LT(spawned[reports[i - 1].chunk.get()], spawned[reports[i].chunk.get()]);
        }
    }
    // Shapes left of the belt's end are gone, one a tick.
    for (const Ref<Shape>& shape : conveyor->Shapes()) {
        // A shape may pass the end at -8 by up to one tick before it is removed, hence the small
        // allowance.
        EXPECT_GE(shape->transform().position().x, -8.03f);
    }
}

TEST_F(Belt, WhilePausedNothingMovesButTheLineColourEases) {
    Build();
    conveyor->SetFeverColor();
    GameplayControllerBase::SetIsGameplayActive(false);
    const float before = conveyor->Shapes()[0]->transform().position().x;
    const Engine::Color colour = conveyor->LineColor();
    Frame();
    Tick(10);
    // Compared exactly: with gameplay inactive the position must not change at all, not even by
    // rounding.
    EXPECT_EQ(conveyor->Shapes()[0]->transform().position().x, before);
    EXPECT_NE(conveyor->LineColor(), colour);
    EXPECT_EQ(conveyor->lineMaterial->GetColor("_MainColor"), conveyor->LineColor());
}

TEST_F(Belt, AnObstacleChunkIsNeverScoredButClosesAFeverRun) {
    Build();
    // Build has already put chunks on the belt, so the counter is compared with this starting
    // value.
    const int32_t passed = conveyor->chunksPassed;
    auto fever = std::make_shared<ShapesChunk>(true, std::vector<Ref<Shape>>{MakeShape(1.0f, 6.0f)});
    conveyor->AddChunk(fever);
    auto secondFever = std::make_shared<ShapesChunk>(true, std::vector<Ref<Shape>>{MakeShape(1.0f, 7.0f)});
    conveyor->AddChunk(secondFever);
    EXPECT_EQ(fever->FeverChunkIndex(), 0);
    EXPECT_EQ(secondFever->FeverChunkIndex(), 1);
    auto obstacle = std::make_shared<ShapesChunk>(false, std::vector<Ref<Shape>>{MakeShape(0.5f, 8.0f, Shape::Type::Obstacle)});
    conveyor->AddChunk(obstacle);
    // The run is closed by the first chunk that is not a fever chunk; only then is it known which
    // fever chunk was the last.
    EXPECT_TRUE(secondFever->isLastFeverChunk());
    EXPECT_EQ(conveyor->chunksPassed, passed + 2);
    // The obstacle is not in the list of chunks at all, and it did not raise the counter, which
    // grew by 2 for the two fever chunks.
    EXPECT_EQ(conveyor->Chunks().back(), secondFever);
    EXPECT_FALSE(obstacle->keyObject);
}

TEST_F(Belt, TheFeverWindowOpensAtSixAndClosesAtTwelve) {
    WithEnv(1);  // the fever's minimum level: certain
    // Equal minimum and maximum leave the random length only one possible value, 6.
    balance->feverModeShapesMin = 6;
    balance->feverModeShapesMax = 6;
    Build({}, 10.7f);
    generator->feverModeStartTemplate = MakeShape(1.0f, -100.0f, Shape::Type::FeverModeStartPlate);
    // Replaces the count left by filling the belt, so the first chunk added below is number 5.
    conveyor->chunksPassed = 4;
    conveyor->Go();
    EXPECT_EQ(conveyor->FeverModeChunksCount(), 6);
    EXPECT_EQ(conveyor->chunksBeforeFeverMode, 6);
    std::vector<bool> open;
    for (int i = 0; i < 9; ++i) {
        conveyor->AddChunk(std::make_shared<ShapesChunk>(false, std::vector<Ref<Shape>>{MakeShape(1.0f, 9.0f)}));
        open.push_back(conveyor->FeverModeEnabled());
    }
    // chunksPassed 5 .. 13
    EXPECT_EQ(open, (std::vector<bool>{false, true, true, true, true, true, true, false, false}));
}

TEST_F(Belt, NoFeverOnceOneWasCompletedOnTheLevel) {
    WithEnv(1);
    Env::Instance()->Inventory()->SetCurrentLevelFeverCompletions(1);
    Build();
    generator->feverModeStartTemplate = MakeShape(1.0f, -100.0f, Shape::Type::FeverModeStartPlate);
    conveyor->Go();
    // Both values stay at -1, which stands for no fever being planned on this level.
    EXPECT_EQ(conveyor->chunksBeforeFeverMode, -1);
    EXPECT_EQ(conveyor->FeverModeChunksCount(), -1);
}

TEST_F(Belt, KeysSpreadOverTheExpectedChunksAndNeverOnAChunkWithoutColliders) {
    WithEnv(1);
    balance->ingameKeysCount = 2;
    // Ten expected chunks shared by two keys give the interval of five used below.
    Build({}, 10.0f);
    EXPECT_EQ(conveyor->maxKeysCount, 2);
    conveyor->Go();
    // interval 5: certain once five chunks passed since the start, again after ten.
    auto add = [this](bool withCollider) {
        auto chunk = std::make_shared<ShapesChunk>(
            false, std::vector<Ref<Shape>>{MakeShape(1.0f, 9.0f, Shape::Type::Shape, withCollider)});
        conveyor->AddChunk(chunk);
        return chunk;
    };
    for (int i = 0; i < 5; ++i) {
        add(true);
    }
    EXPECT_EQ(conveyor->keysOnTape, 1);
    // A bare chunk would show nothing: the budget is not spent on it.
    for (int i = 0; i < 10; ++i) {
        // These take the count to 15, so the second key has been due since the tenth chunk. It is
        // held back, not dropped, and the next chunk with a collider receives it.
        EXPECT_FALSE(add(false)->keyObject);
    }
    EXPECT_EQ(conveyor->keysOnTape, 1);
    EXPECT_TRUE(add(true)->keyObject);
    EXPECT_EQ(conveyor->keysOnTape, 2);
}

TEST_F(Belt, AKeyAlreadyPickedUpOnTheLevelLeavesNoBudget) {
    WithEnv(1);
    // Set before Build, so that the pick-up is already known when the key budget is worked out.
    Env::Instance()->Inventory()->SetCurrentLevelPickedUpKeys(1);
    Build();
    EXPECT_EQ(conveyor->maxKeysCount, 0);
}

}  // namespace
