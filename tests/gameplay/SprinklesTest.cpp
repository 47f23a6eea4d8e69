/*
 * Checks the two sprinkle effects of the finish: the pieces lying on the cream and the shower
 * falling towards it. Each is created as a single mesh of fifty boxes, and its per-piece numbers
 * reach a material as float arrays when frames run. The fixture supplies materials, two colours
 * and a parent object, and Cream makes a small surface with a known height for the pieces to stand
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/rendering/Material.h"
#include "gameplay/finish/Confiture.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/MeshSurfacePoints.h"

namespace {

using Engine::Ref;
using Engine::Vector3;

// A flat cream surface of 40 triangles over x 0..4, z 0..1, with its top at y 1.
MeshSurfacePoints Cream() {
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < 40; ++i) {
        const float x = 0.1f * static_cast<float>(i);
        // Triangles alternate between height 0 and 1, so half of the surface lies below the height
        // cut and a piece placed there would be noticed.
        const float y = i % 2 == 0 ? 0.0f : 1.0f;
        vertices.insert(vertices.end(), {Vector3(x, y, 0), Vector3(x + 0.1f, y, 0), Vector3(x, y, 1)});
        // Each triangle has three vertices of its own, hence the step of three.
        indices.insert(indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    return MeshSurfacePoints(vertices, indices);
}

class Sprinkles : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        config.ConfitureMaterial = std::make_shared<Engine::Material>();
        config.ConfitureFallingMaterial = std::make_shared<Engine::Material>();
        config.ConfitureColors = {Engine::Color(1, 0.5f, 0, 1), Engine::Color(0, 0.5f, 1, 1)};
        parent = Engine::GameObject::Create("Cream");
        // Set off from the origin so that the shower test can tell a position taken from the
        // parent from a default one.
        parent->transform().SetPosition(Vector3(2, 0, 0));
    }

    FinishingFlowConfig config;
    Ref<Engine::GameObject> parent;
};

TEST_F(Sprinkles, TheSprinklesOnTheCreamAreOneMeshOfFiftyBoxesOnItsUpperPart) {
    const MeshSurfacePoints cream = Cream();
    const Ref<Confiture> confiture = Confiture::Create(parent->transform(), 3, config, cream);
    EXPECT_EQ(confiture->gameObject().name(), "Confiture");
    EXPECT_EQ(confiture->gameObject().layer(), 3);
    EXPECT_EQ(confiture->transform().parent(), &parent->transform());
    EXPECT_EQ(confiture->transform().localPosition(), Vector3::zero());

    const auto mesh = confiture->ResultMesh();
    ASSERT_TRUE(mesh);
    // Fifty boxes of 8 corners give 400 vertices, and 12 triangles a box give 50 * 36 = 1800
    // indices.
    EXPECT_EQ(mesh->vertexCount(), 400);
    EXPECT_EQ(mesh->triangles().size(), 1800u);
    // Alpha does not serve as opacity in these checks: it is 0 on the first piece and 1 on the
    // last.
    EXPECT_EQ(mesh->colors().front().a, 0.0f);
    EXPECT_EQ(mesh->colors().back().a, 1.0f);
    // Vertex 8 is the first corner of the second box, and full blue occurs in the second colour
    // alone.
    EXPECT_EQ(mesh->colors()[8].b, 1.0f) << "piece 1 takes the second colour";
    // Every box stands within its size of a point of the cream's upper two thirds.
    for (const Vector3& vertex : mesh->vertices()) {
        EXPECT_GE(vertex.y, cream.GetPercentHeight(0.333f) - 0.08f);
    }
    ASSERT_TRUE(confiture->Material());
    EXPECT_NE(confiture->Material(), config.ConfitureMaterial) << "the arrays go to the effect's own copy";
    EXPECT_EQ(confiture->Material()->GetFloatArray("scales").size(), 50u);
}

TEST_F(Sprinkles, TheSprinklesShrinkAwayBetweenPointEightAndOnePointFiveSecondsAndKeepGoing) {
    const Ref<Confiture> confiture = Confiture::Create(parent->transform(), 0, config, Cream());
    const auto scales = confiture->Scales();
    // Scales start between 0.8 and 1.5 and lose 0.1 a frame. The smallest therefore reaches zero
    // after 8 frames and the largest after 15.
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 0.8f);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.5f);
    Frames(8);
    const auto sent = confiture->Material()->GetFloatArray("scales");
    ASSERT_EQ(sent.size(), 50u);
    EXPECT_GE(*std::min_element(sent.begin(), sent.end()), -1e-4f);
    Frames(7);
    const auto later = confiture->Material()->GetFloatArray("scales");
    EXPECT_LE(*std::max_element(later.begin(), later.end()), 1e-4f);
    Frames(5);
    // At 20 frames even a piece that began at 1.5 is at 1.5 - 2.0 = -0.5, so the scales are not
    // clamped at zero.
    EXPECT_LT(confiture->Material()->GetFloatArray("scales")[0], -0.4f);

    confiture->Reset = true;
    Frame();
    EXPECT_FALSE(confiture->Reset);
    // Reset is taken up and cleared on the next frame. New scales start at 0.8 or more, and that
    // same frame may already have taken 0.1 off.
    EXPECT_GE(confiture->Scales()[0], 0.7f);
}

TEST_F(Sprinkles, TheShowerStartsAboveTheDessertAndCarriesEachPiecesPlaceInItsUv) {
    const Ref<ConfitureFalling> shower = ConfitureFalling::Create(parent->transform(), 4, config);
    EXPECT_EQ(shower->gameObject().name(), "ConfitureFalling");
    // The shower has no parent, so it takes the parent's position once and starts one unit above
    // it.
    EXPECT_EQ(shower->transform().parent(), nullptr);
    EXPECT_EQ(shower->transform().position(), Vector3(2, 1, 0));
    const auto mesh = shower->ResultMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 400);
    for (size_t piece = 0; piece < 50; ++piece) {
        // The uv holds the offset of the piece rather than a texture position, so its eight
        // corners must agree or the box would be torn apart.
        const Engine::Vector2 place = mesh->uv()[piece * 8];
        EXPECT_LE(std::abs(place.x), 0.55f);
        EXPECT_LE(std::abs(place.y), 0.2f);
        EXPECT_EQ(mesh->uv()[piece * 8 + 7], place) << "one place for the whole piece";
    }
    EXPECT_TRUE(shower->Material()->GetFloatArray("heights").empty()) << "first sent on the first frame";

    // Read before the frame runs, since the check below compares the height sent with this
    // starting value less one frame's fall of 0.14.
    const float first = shower->Heights()[0];
    EXPECT_GE(first, -1.0f);
    EXPECT_LE(first, 0.5f);
    Frame();
    const auto sent = shower->Material()->GetFloatArray("heights");
    ASSERT_EQ(sent.size(), 50u);
    EXPECT_NEAR(sent[0], first - 0.14f, 1e-5f);
}

}  // namespace
