/*
 * Tests the small parts from which the belt is built: the merging of covered ranges, the chunk
 * that turns cream hits into a filling, and the detectors that decide whether a point touches a
 * collider. A chunk collects hits as x ranges relative to its first shape, and the covered length
 * divided by its extent gives the filling. The same hits can pick up a key near the centre.
 * Detectors are chosen by collider type and work on bounds that must be refreshed after the
 * collider changes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "GameplayTestSupport.h"
#include "gameplay/belt/CollisionDetector.h"
#include "gameplay/belt/RangesFloat.h"
#include "gameplay/belt/ShapesChunk.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;
using Engine::Vector3;

// The expected ranges are compared index by index, so they must be listed in ascending order,
// whatever the order of adding.
struct RangesCase {
    std::vector<std::pair<float, float>> added;
    std::vector<std::pair<float, float>> expected;
};

// In the first case 0.015 lies below the end 0.035, so both become -0.035 to 0.085. In the second
// the new range starts exactly at 0.035, which is no overlap, and two ranges remain.
TEST(RangesFloat, OnlyStrictOverlapsMergeAndTouchingRangesStayApart) {
    const std::vector<RangesCase> cases = {
        {{{-0.035f, 0.035f}, {0.015f, 0.085f}}, {{-0.035f, 0.085f}}},
        {{{-0.035f, 0.035f}, {0.035f, 0.105f}}, {{-0.035f, 0.035f}, {0.035f, 0.105f}}},
        {{{0.5f, 0.6f}, {0.1f, 0.2f}, {0.3f, 0.4f}}, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}},
        // One range over several swallows them all, before and after its start.
        {{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.15f, 0.55f}}, {{0.1f, 0.6f}}},
        {{{0.2f, 0.4f}, {0.2f, 0.3f}}, {{0.2f, 0.4f}}},
    };
    for (const RangesCase& c : cases) {
        RangesFloat ranges;
        for (const auto& [min, max] : c.added) {
            ranges.Add(min, max);
        }
        // Stops here on a wrong count, because the loop below indexes the result by the expected
        // size.
        ASSERT_EQ(ranges.ranges().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(ranges.ranges()[i].Min(), c.expected[i].first);
            EXPECT_FLOAT_EQ(ranges.ranges()[i].Max(), c.expected[i].second);
        }
    }
}

class Chunks : public GameplayFixture {};

TEST_F(Chunks, ExtentFillingAndItsClamp) {
    const Ref<Shape> single = MakeShape(1.0f);
    ShapesChunk chunk(false, {single});
    EXPECT_FLOAT_EQ(chunk.minLocalX, -0.5f);
    EXPECT_FLOAT_EQ(chunk.maxLocalX, 0.5f);
    // One hit covers 0.07, that is 0.035 to each side of its x. On an extent of 1 this gives a
    // filling of 0.07; the height of 5 plays no part.
    chunk.OnShapeCollidedByCream(*single, {0.0f, 5.0f, 0.0f});
    float filling = 0.0f;
    EXPECT_FALSE(chunk.IsFinishedOnThisUpdate(filling));
    EXPECT_NEAR(filling, 0.07f, 1e-6f);
    // This hit covers 0.015 to 0.085 and shares 0.02 with the first. The total is therefore 0.12,
    // not 0.14: cream on an already covered place does not count twice.
    chunk.OnShapeCollidedByCream(*single, {0.05f, 0.0f, 0.0f});
    EXPECT_FALSE(chunk.IsFinishedOnThisUpdate(filling));
    EXPECT_NEAR(filling, 0.12f, 1e-6f);
    // Hits sticking out past both ends cover more than the extent: the filling stops at 1.
    for (float x = -0.6f; x <= 0.6f; x += 0.05f) {
        chunk.OnShapeCollidedByCream(*single, {x, 0.0f, 0.0f});
    }
    EXPECT_FALSE(chunk.IsFinishedOnThisUpdate(filling));
    EXPECT_FLOAT_EQ(filling, 1.0f);

    // The shapes span 2.5 to 3.5 and 3.5 to 5.5. Measured from the first shape's position at 3,
    // the chunk reaches from -0.5 to 2.5.
    ShapesChunk pair(false, {MakeShape(1.0f, 3.0f), MakeShape(2.0f, 4.5f)});
    EXPECT_FLOAT_EQ(pair.minLocalX, -0.5f);
    EXPECT_FLOAT_EQ(pair.maxLocalX, 2.5f);
}

TEST_F(Chunks, FinishesOnceWhenTheRightEdgePassesZero) {
    // The right edge starts at -0.49 + 0.5 = 0.01, just short of the line.
    const Ref<Shape> shape = MakeShape(1.0f, -0.49f);
    ShapesChunk chunk(false, {shape});
    float filling = -1.0f;
    EXPECT_FALSE(chunk.IsFinishedOnThisUpdate(filling));
    // Move shifts the shape to the left by the given amount, so the edge goes from 0.01 to -0.01
    // and the chunk finishes.
    shape->Move({0.02f, 0.0f, 0.0f});
    EXPECT_TRUE(chunk.IsFinishedOnThisUpdate(filling));
    EXPECT_FLOAT_EQ(filling, 0.0f);
    shape->Move({1.0f, 0.0f, 0.0f});
    // The edge is still past zero, but the finish has been reported already. Without this a chunk
    // would be scored again on each update.
    EXPECT_FALSE(chunk.IsFinishedOnThisUpdate(filling));
}

TEST_F(Chunks, OnlyObstacleFreeChunksAreSimple) {
    EXPECT_TRUE(ShapesChunk(false, {MakeShape(1.0f), MakeShape(1.0f)}).IsSimpleShape());
    // A single obstacle is enough to make the whole chunk not simple.
    EXPECT_FALSE(ShapesChunk(false, {MakeShape(1.0f), MakeShape(0.5f, 1, Shape::Type::Obstacle)}).IsSimpleShape());
}

TEST_F(Chunks, TheKeyZoneAroundTheCentreCollectsWithinPointFifteen) {
    WithEnv();
    // The shape stands at x 2, so the hits land at 2.1, 2.15 and 1.9. The distance must be below
    // 0.15, on either side; a hit at the limit collects nothing.
    for (const auto& [offset, collects] : std::vector<std::pair<float, bool>>{{0.1f, true}, {0.15f, false}, {-0.1f, true}}) {
        const Ref<Shape> shape = MakeShape(1.0f, 2.0f);
        ShapesChunk chunk(false, {shape});
        int touched = 0;
        chunk.AddKey([&touched](Ref<Engine::GameObject>) { ++touched; });
        ASSERT_TRUE(chunk.keyObject);
        EXPECT_FLOAT_EQ(chunk.keyObject->transform().position().y, 0.4f);
        // Only x counts: the height of the hit does not matter.
        chunk.OnShapeCollidedByCream(*shape, {2.0f + offset, 9.0f, 0.0f});
        EXPECT_EQ(touched, collects ? 1 : 0) << offset;
        // Collecting also clears the key object, so the chunk no longer carries a key afterwards.
        EXPECT_EQ(static_cast<bool>(chunk.keyObject), !collects) << offset;
    }
}

TEST_F(Chunks, AShapeWithoutCollidersHasNoTopAndCarriesNoKey) {
    WithEnv();
    const Ref<Shape> bare = MakeShape(1.0f, 0.0f, Shape::Type::Shape, false);
    float top = 0.0f;
    EXPECT_FALSE(bare->GetCollidersTopY(top));
    // A failed query still overwrites the output, with the lowest float and not a usable height.
    // Callers have to check the return value first.
    EXPECT_EQ(top, std::numeric_limits<float>::lowest());
    ShapesChunk chunk(false, {bare});
    chunk.AddKey([](Ref<Engine::GameObject>) {});
    // Without a top there is nowhere to place the key, so AddKey leaves both the object and the
    // callback unset.
    EXPECT_FALSE(chunk.keyObject);
    EXPECT_FALSE(chunk.onKeyTouched);
}

class Detectors : public GameplayFixture {};

TEST_F(Detectors, ABoxIgnoresDepthAndASphereDoesNot) {
    Ref<Engine::GameObject> boxObject = Engine::GameObject::Create("Box");
    auto box = boxObject->AddComponent<Engine::BoxCollider>();
    Ref<Engine::GameObject> ballObject = Engine::GameObject::Create("Ball");
    auto ball = ballObject->AddComponent<Engine::SphereCollider>();
    Ref<Engine::GameObject> capsuleObject = Engine::GameObject::Create("Capsule");
    auto capsule = capsuleObject->AddComponent<Engine::CapsuleCollider>();
    const auto boxDetector = CollisionDetector::GetAuto(box);
    const auto ballDetector = CollisionDetector::GetAuto(ball);
    // A capsule has no detector of its own kind and gets the general one, which takes depth into
    // account.
    const auto plainDetector = CollisionDetector::GetAuto(capsule);
    EXPECT_NE(dynamic_cast<CollisionDetectorBox*>(boxDetector.get()), nullptr);
    EXPECT_NE(dynamic_cast<CollisionDetectorSphere*>(ballDetector.get()), nullptr);
    EXPECT_EQ(boxDetector->ID, box->GetInstanceID());

    // Inside in x and y but far away in z, which separates the detector that ignores depth from
    // those that do not.
    const Vector3 deep(0.2f, 0.2f, 40.0f);
    EXPECT_TRUE(boxDetector->IsPointInside(deep));
    EXPECT_FALSE(ballDetector->IsPointInside(deep));
    EXPECT_TRUE(ballDetector->IsPointInside({0.2f, 0.2f, 0.2f}));
    EXPECT_FALSE(plainDetector->IsPointInside(deep));
    EXPECT_TRUE(plainDetector->IsPointInside({0.0f, 0.9f, 0.0f}));

    // The sphere keeps its first radius when its bounds grow.
    ball->SetRadius(2.0f);
    // Changing the collider does not reach the detector by itself; its bounds are refreshed here.
    // They grow to 2 while the radius stays 0.5, so the point at x 1 is within the bounds and
    // still counts as outside.
    ballDetector->UpdateValues();
    EXPECT_FLOAT_EQ(ballDetector->Max.x, 2.0f);
    EXPECT_FLOAT_EQ(static_cast<CollisionDetectorSphere&>(*ballDetector).Radius, 0.5f);
    EXPECT_FALSE(ballDetector->IsPointInside({1.0f, 0.0f, 0.0f}));
}

TEST_F(Detectors, NearMeansWithinTheDistanceOfTheBoundsInXAndY) {
    Ref<Engine::GameObject> boxObject = Engine::GameObject::Create("Box");
    const auto detector = CollisionDetector::GetAuto(boxObject->AddComponent<Engine::BoxCollider>());
    // The box reaches 0.5 from its centre, and with a distance of 0.2 the limit is 0.7. A point
    // exactly at 0.7 is still near, one at 0.8 is not.
    const std::vector<std::pair<Vector3, bool>> cases = {
        {{0.0f, 0.0f, 0.0f}, true},  {{0.7f, 0.0f, 0.0f}, true},   {{0.8f, 0.0f, 0.0f}, false},
        {{-0.8f, 0.0f, 0.0f}, false}, {{0.0f, 0.69f, 0.0f}, true}, {{0.0f, -0.8f, 0.0f}, false}};
    for (const auto& [p, near] : cases) {
        EXPECT_EQ(detector->IsNear(p.x, p.y, 0.2f), near) << p;
    }
}

}  // namespace
