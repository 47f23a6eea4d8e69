/*
 * Checks where the generator puts its shapes and which template it chooses. Make builds a
 * generator whose ChunkReady event fills the chunks list, and LastX reads the position of the
 * newest shape from it. No frame is run here, so the belt stands still and each position follows
 * from the one before plus half of both lengths and the gap between them. Several tests set
 * counters and template lists directly to reach a rare spawn at once. Those that depend on the
 * inventory, the level index or the room's config call WithEnv before Make.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/resources/AnimationCurve.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapeGenerator.h"
#include "shell/rooms/GameplayRoomConfig.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;

class Generator : public GameplayFixture {
protected:
    // A generator at x 5 over the given candidates, every spawn recorded.
    Ref<ShapeGenerator> Make(std::vector<Ref<Shape>> candidates) {
        // The candidates must be assigned before FillTemplates, which builds the templates from
        // them. The subscription is made before any spawn, so the first chunk is recorded too.
        Ref<Engine::GameObject> object = Engine::GameObject::Create("Generator");
        object->transform().SetPosition({5.0f, 0.0f, 0.0f});
        Ref<ShapeGenerator> generator = object->AddComponent<ShapeGenerator>();
        generator->_availableShapes = std::move(candidates);
        generator->FillTemplates();
        generator->ChunkReady.Add([this](const std::shared_ptr<ShapesChunk>& chunk) { chunks.push_back(chunk); });
        return generator;
    }

    // A template that is not on the belt itself.
    static Ref<Shape> Template(float length, Shape::Type type = Shape::Type::Shape, bool hasSet = false) {
        // At x -100 the template is far from the spawns, which begin at x 5.
        Ref<Shape> shape = MakeShape(length, -100.0f, type);
        shape->HasSet = hasSet;
        return shape;
    }

    // Needs at least one recorded chunk with a shape in it, because back() on an empty list is
    // undefined.
    float LastX() const { return chunks.back()->ShapesList().back()->transform().position().x; }

    std::vector<std::shared_ptr<ShapesChunk>> chunks;
};

TEST_F(Generator, TheGapBetweenEdgesIsTheRequiredInterval) {
    const Ref<Shape> a = Template(1.0f);
    const Ref<Shape> b = Template(2.0f);
    Ref<ShapeGenerator> generator = Make({a});
    // With b as the only template left, the next draw can have just one outcome.
    generator->templates = {b};
    generator->Generate(a);
    EXPECT_FLOAT_EQ(LastX(), 5.0f);
    // Half of a is 0.5 and half of b is 1.0, so of the 2.2571682 between the centres 0.7571682 is
    // the gap between the edges. The next spawn must land at exactly this distance.
    EXPECT_FLOAT_EQ(generator->_distanceToNext, 2.2571682f);
    generator->Generate(generator->nextTemplate);
    EXPECT_FLOAT_EQ(LastX(), 5.0f + 2.2571682f);
}

TEST_F(Generator, AnObstacleHasPointTwoOnEitherSide) {
    const Ref<Shape> a = Template(1.0f);
    Ref<ShapeGenerator> generator = Make({a});
    generator->obstacleTemplate = Template(0.5f, Shape::Type::Obstacle);
    generator->AllowObstacles();
    generator->Generate(a);
    // Raising the counter to its limit makes the next spawn an obstacle, even though Generate is
    // called with a.
    generator->_shapesBeforeObstacleCounter = generator->_shapesBeforeObstacleCount;
    generator->Generate(a);
    EXPECT_EQ(chunks.back()->GetFirstShape()->GetSelfType(), Shape::Type::Obstacle);
    // From the centre of a: 0.5 to its edge, 0.2 of gap and 0.25 to the obstacle's centre, which
    // gives x 5.95.
    EXPECT_FLOAT_EQ(LastX(), 5.0f + 0.2f + 0.5f + 0.25f);
    EXPECT_EQ(generator->_shapesBeforeObstacleCounter, 0);
    // After an obstacle the counter starts again and a new limit of 4 or 5 shapes is drawn.
    EXPECT_GE(generator->_shapesBeforeObstacleCount, 4);
    EXPECT_LE(generator->_shapesBeforeObstacleCount, 5);
    generator->Generate(a);
    // The same gap holds on the far side: 0.25 + 0.2 + 0.5 = 0.95.
    EXPECT_FLOAT_EQ(LastX() - 5.95f, 0.95f);
}

TEST_F(Generator, ASetStopsAtTheLongestShapeOfTheLevel) {
    const Ref<Shape> first = Template(2.0f, Shape::Type::Shape, true);
    const Ref<Shape> member = Template(1.5f, Shape::Type::Shape, true);
    Ref<ShapeGenerator> generator = Make({first, member});
    generator->maxShapeLength = 3.0f;
    generator->Generate(first);
    ASSERT_EQ(chunks.size(), 1u);
    // The first shape is 2.0 long and a member would add 1.5; 3.5 is over the limit of 3.0, so the
    // set stays at one shape.
    EXPECT_EQ(chunks[0]->ShapesList().size(), 1u);

    // Without the limit the members touch end to end.
    chunks.clear();
    generator->maxShapeLength = 100.0f;
    // Only the 1.5 long member can follow the first shape, which makes the distances below
    // predictable.
    generator->_shapeSet = {member};
    generator->GenerateSet(first);
    ASSERT_GE(chunks[0]->ShapesList().size(), 4u);
    const auto& set = chunks[0]->ShapesList();
    // Touching shapes lie half of each length apart: 1.0 + 0.75 = 1.75 here, and 0.75 + 0.75 = 1.5
    // between two members.
    EXPECT_FLOAT_EQ(set[1]->transform().position().x - set[0]->transform().position().x, 1.75f);
    EXPECT_FLOAT_EQ(set[2]->transform().position().x - set[1]->transform().position().x, 1.5f);
}

TEST_F(Generator, FeverShapesAreSpacedByOneAndAHalfOfTheirLength) {
    const Ref<Shape> a = Template(1.0f);
    const Ref<Shape> fever = Template(1.2f);
    Ref<ShapeGenerator> generator = Make({a});
    generator->feverModeStartTemplate = Template(1.0f, Shape::Type::FeverModeStartPlate);
    generator->_feverModeShapes = {fever};
    Ref<Engine::GameObject> belt = Engine::GameObject::Create("Belt");
    Ref<Conveyor> conveyor = belt->AddComponent<Conveyor>();
    // The generator learns of the fever mode from its parent conveyor, so it needs one before the
    // mode is switched on.
    generator->SetParentConveyor(conveyor);
    generator->Generate(a);
    conveyor->SetFeverModeEnabled(true);
    generator->Generate(a);
    EXPECT_EQ(chunks.back()->GetFirstShape()->GetSelfType(), Shape::Type::FeverModeStartPlate);
    // The start plate still follows the ordinary shape with the 0.2 gap: 0.5 + 0.2 + 0.5 puts it
    // at x 6.2.
    EXPECT_FLOAT_EQ(LastX(), 5.0f + 0.2f + 0.5f + 0.5f);
    EXPECT_TRUE(chunks.back()->IsFeverChunk());
    generator->Generate(a);
    const float firstFever = LastX();
    // The distance comes from the shape before: 1.5 times the plate's 1.0 is 1.5, and 1.5 times
    // the fever shape's 1.2 is 1.8 for the next one.
    EXPECT_FLOAT_EQ(firstFever - 6.2f, 1.5f);
    generator->Generate(a);
    EXPECT_FLOAT_EQ(LastX() - firstFever, 1.8f);
}

TEST_F(Generator, NoObstacleOnTheFirstLevelOrBeforeTheFirstTouch) {
    for (const int32_t levelIndex : {0, 2}) {
        WithEnv(levelIndex);
        chunks.clear();
        const Ref<Shape> a = Template(1.0f);
        Ref<ShapeGenerator> generator = Make({a});
        generator->obstacleTemplate = Template(0.5f, Shape::Type::Obstacle);
        // These ten spawns come before obstacles are allowed and take up the chunk indices 0 to 9.
        for (int i = 0; i < 10; ++i) {
            generator->Generate(a);
        }
        generator->AllowObstacles();
        for (int i = 0; i < 10; ++i) {
            generator->Generate(a);
        }
        int obstacles = 0;
        size_t firstObstacle = 0;
        for (size_t i = 0; i < chunks.size(); ++i) {
            if (!chunks[i]->IsSimpleShape()) {
                obstacles += 1;
                // Index 0 doubles as "none found yet", which works because the first chunk is an
                // ordinary shape.
                firstObstacle = firstObstacle == 0 ? i : firstObstacle;
            }
        }
        if (levelIndex == 0) {
            EXPECT_EQ(obstacles, 0);
        } else {
            EXPECT_GE(obstacles, 2);
            // 3 or 4 counted spawns after the first touch, which is after the 10th spawn.
            EXPECT_GE(firstObstacle, 13u);
            EXPECT_LE(firstObstacle, 14u);
        }
        // The next level index starts from a fresh game.
        TearDown();
        // This SetUp also pairs with the TearDown that the test framework runs after the last
        // pass.
        SetUp();
    }
}

TEST_F(Generator, TheInverseCdfCurveDecidesThePositionDrawn) {
    WithEnv();
    auto config = std::dynamic_pointer_cast<GameplayRoomConfig>(Env::Instance()->Rooms()->GameplayRoom()->Config());
    ASSERT_TRUE(config);
    Ref<ShapeGenerator> generator = Make({Template(1.0f), Template(1.1f), Template(1.2f)});
    for (const auto& [value, index] : std::vector<std::pair<float, size_t>>{{1.0f, 2}, {0.0f, 0}, {0.5f, 1}}) {
        // A constant curve gives the same value whatever number is drawn, so the choice depends on
        // the value alone. A value of 1.0 must give the last of the three templates and not run
        // past the end.
        config->shapesInverseCDF = Engine::AnimationCurve::Constant(0.0f, 1.0f, value);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(generator->GetNextShape().Get(), generator->templates[index].Get()) << value;
        }
    }
}

TEST_F(Generator, TheLastOwnedDessertWithAFinalShapeGivesTheFinal) {
    WithEnv();
    // Both rows own the same three desserts in opposite order, so only the order can explain the
    // different finals.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"cake_9", "cake_7", "donut_round"}, "FinalDonutBox"},
        {{"donut_round", "cake_7", "cake_9"}, "FinalCakeBox"},
    };
    for (const auto& [owned, final] : cases) {
        Env::Instance()->Inventory()->SetAvailableShapes(owned);
        // Without candidates FillTemplates takes the shapes the inventory owns, which is why they
        // are set first and three templates are expected.
        Ref<ShapeGenerator> generator = Make({});
        ASSERT_EQ(generator->templates.size(), 3u);
        ASSERT_TRUE(generator->finalTemplate);
        EXPECT_EQ(generator->finalTemplate->Name, final);
    }
}

TEST_F(Generator, TheFinishTouchesTheLastShapeAndEndsSpawning) {
    const Ref<Shape> a = Template(1.0f);
    Ref<ShapeGenerator> generator = Make({a});
    generator->preFinalTemplate = Template(1.0f, Shape::Type::FinalObject);
    generator->finalTemplate = Template(2.0f, Shape::Type::FinalObject);
    generator->StartGeneration();
    const float last = LastX();
    generator->GenerateFinish();
    // One shape from the start, then the pre-final and the final.
    ASSERT_EQ(chunks.size(), 3u);
    // There is no gap at the finish: 0.5 + 0.5 = 1.0 to the pre-final, then 0.5 + 1.0 = 1.5 to the
    // 2.0 long final.
    EXPECT_FLOAT_EQ(chunks[1]->GetChunkPosition() - last, 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(chunks[2]->GetChunkPosition() - chunks[1]->GetChunkPosition(), 0.5f + 1.0f);
    EXPECT_FALSE(generator->_isActive);
}

}  // namespace
