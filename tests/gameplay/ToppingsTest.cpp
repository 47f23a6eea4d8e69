/*
 * Checks the dessert finish in three stages: picking points on a mesh surface, merging small boxes
 * into one sprinkle mesh, and dropping pieces onto picked points. The surface and falling tests
 * share a strip of evenly spaced triangles, so the expected picks can be counted by hand. Where
 * positions are compared exactly, the falling tests step by 0.125 s, which adds up in binary
 * without rounding. A landing is reported one frame after the piece arrives, so those tests step
 * once more before they look for its effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/rendering/Mesh.h"
#include "gameplay/finish/ConfitureFallingPieces.h"
#include "gameplay/finish/ConfitureMesh.h"
#include "gameplay/finish/DelitiousSmallPiece.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/MeshSurfacePoints.h"

namespace {

using Engine::Ref;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A strip of 20 triangles side by side along x, rising from y 0 to y 1.9 (triangle i has its centroid at
// about x = i + 0.33, y = i / 10).
MeshSurfacePoints Strip(int32_t triangles = 20) {
    // Triangles share no vertices: triangle i owns vertices 3i to 3i + 2. With the default 20
    // triangles the bounds are x 0 to 20, y 0 to 1.9 and z 0 to 1, and the percentages in the
    // tests below are taken of these.
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < triangles; ++i) {
        const float x = static_cast<float>(i);
        const float y = 0.1f * x;
        vertices.push_back(Vector3(x, y, 0));
        vertices.push_back(Vector3(x + 1, y, 0));
        vertices.push_back(Vector3(x, y, 1));
        indices.insert(indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    return MeshSurfacePoints(vertices, indices);
}

TEST(SurfacePoints, OnePointPerWholeTriangleAtItsCentroidWithTheVertexBounds) {
    // The seventh index starts a triangle that is not completed, so it gives no point. Its vertex
    // (-3, 6, 0) still widens the bounds, which is why MinX is -3 and MaxY is 6.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {-3, 6, 0}};
    const std::vector<int32_t> indices = {0, 1, 2, 0, 2, 3, 4};
    const MeshSurfacePoints surface(vertices, indices);
    ASSERT_EQ(surface.Points().size(), 2u);
    // The centroid is the corner sum times 0.3333, not an exact third: 3 * 0.3333 = 0.9999. At a
    // tolerance of 1e-5 an exact 1 would fail here.
    ExpectNear(surface.Points()[0], Vector3(0.9999f, 0.9999f, 0));
    ExpectNear(surface.Points()[1], Vector3(0, 0.9999f, 0.9999f));
    EXPECT_EQ(surface.MinX(), -3.0f);
    EXPECT_EQ(surface.MaxX(), 3.0f);
    EXPECT_EQ(surface.MaxY(), 6.0f);
    EXPECT_EQ(surface.MaxZ(), 3.0f);
    // The centre is the middle of the bounds, not the mean of the points: x (-3 + 3) / 2 = 0, y (0
    // + 6) / 2 = 3, z (0 + 3) / 2 = 1.5.
    ExpectNear(surface.GetCenter(), Vector3(0, 3, 1.5f));
    EXPECT_FLOAT_EQ(surface.GetPercentHeight(0.5f), 3.0f);

    Engine::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2});
    EXPECT_EQ(MeshSurfacePoints(mesh).Points().size(), 1u);
}

TEST(SurfacePoints, PointsArePickedByHeightAndByWidthBothEndsIncluded) {
    const MeshSurfacePoints surface = Strip();
    // Height 0 to 1.9: at least half is y >= 0.95, triangles 10 to 19.
    EXPECT_EQ(surface.GetPoints(0.5f).size(), 10u);
    // Triangle 0 lies exactly on the lower limit y = 0 and is counted, so the height limit is
    // inclusive.
    EXPECT_EQ(surface.GetPoints(0.0f).size(), 20u);
    // Width 0 to 20: x in [5, 10] holds the centroids 5.33 to 9.33.
    const auto middle = surface.GetPoints(0.0f, 0.25f, 0.5f);
    ASSERT_EQ(middle.size(), 5u);
    EXPECT_NEAR(middle.front().x, 5.3328f, 1e-3f);
}

TEST(SurfacePoints, SamplingUsesEveryCandidateBeforeAnyRepeats) {
    Engine::Random::InitState(3);
    const MeshSurfacePoints surface = Strip();
    // 50 draws from 20 candidates make two full rounds and half of a third.
    const std::vector<Vector3> drawn = surface.GetPoints(0.0f, 50);
    ASSERT_EQ(drawn.size(), 50u);
    std::map<float, int> uses;
    for (size_t i = 0; i < drawn.size(); ++i) {
        // The centroid x differs for each triangle, so it can stand as the key of a candidate.
        ++uses[drawn[i].x];
        // These are the ends of the first and second rounds: after 20 draws each count must be 20
        // / 20 = 1, after 40 draws 40 / 20 = 2. Between them the counts may differ by one.
        if (i == 19 || i == 39) {
            for (const auto& [x, count] : uses) {
                EXPECT_EQ(count, static_cast<int>(i + 1) / 20) << "after " << i + 1 << " draws, x " << x;
            }
        }
    }
    EXPECT_EQ(uses.size(), 20u);

    // A minimum height of 200% lies at y = 3.8, above the whole strip. The result is then a single
    // zero point, whatever count was asked for, so callers always have an element to read.
    EXPECT_EQ(surface.GetPoints(2.0f, 4), std::vector<Vector3>{Vector3::zero()}) << "no candidate";
    EXPECT_EQ(surface.GetPoints(0.0f, 0.0f, 1.0f, 0).size(), 0u);
}

TEST(SprinkleMesh, TheBoxHasEightDiagonalCornersAndTwelveTriangles) {
    const ConfitureMesh::MeshInfo box = ConfitureMesh::CreateMeshInfo_Box(Vector3(0.14f, 0.03f, 0.03f));
    ASSERT_EQ(box.vertices.size(), 8u);
    // Corners lie at half the box size, 0.14 / 2 = 0.07 along x and 0.03 / 2 = 0.015 along y and
    // z, with the signs telling the corners apart.
    ExpectNear(box.vertices[0], Vector3(0.07f, 0.015f, -0.015f));
    ExpectNear(box.vertices[7], Vector3(-0.07f, -0.015f, 0.015f));
    // A corner is shared by three faces, so its normal points along the diagonal. It holds half a
    // unit per axis and is not of length 1.
    ExpectNear(box.normals[4], Vector3(-0.5f, -0.5f, -0.5f));
    ASSERT_EQ(box.indices.size(), 36u);
    // Each face takes six indices, so 12 to 17 are the third face, split into two triangles along
    // the edge from corner 0 to corner 6.
    EXPECT_EQ(std::vector<int32_t>(box.indices.begin() + 12, box.indices.begin() + 18),
              (std::vector<int32_t>{0, 3, 6, 0, 6, 5}));
}

TEST(SprinkleMesh, TurningGoesAboutTheVerticalAxisFirstThenAboutX) {
    constexpr float kQuarter = 1.5707963f;
    ExpectNear(ConfitureMesh::RotateAround(Vector3(1, 0, 0), 0, kQuarter), Vector3(0, 0, -1));
    ExpectNear(ConfitureMesh::RotateAround(Vector3(0, 1, 0), kQuarter, 0), Vector3(0, 0, -1));
    // This case fixes the order. About the vertical axis first, (1, 0, 0) becomes (0, 0, -1), and
    // the turn about x then takes it to (0, -1, 0). In the other order the turn about x would
    // leave the vector alone and the result would be (0, 0, -1).
    ExpectNear(ConfitureMesh::RotateAround(Vector3(1, 0, 0), kQuarter, kQuarter), Vector3(0, -1, 0));
}

TEST(SprinkleMesh, FiftyPiecesMakeOneMeshWithTheirIndexFractionInTheAlpha) {
    const std::vector<Engine::Color> colors = {Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1),
                                               Engine::Color(0, 0, 1, 1)};
    const ConfitureMesh::MeshInfo combined = ConfitureMesh::CreateMeshResultInfo(
        ConfitureMesh::CreateMeshInfos(), colors, 50, [](int32_t piece) {
            ConfitureMesh::PiecePlacement place;
            place.offset = Vector3(static_cast<float>(piece), 0, 0);
            place.uv = Engine::Vector2(0.5f * static_cast<float>(piece), 0.5f);
            return place;
        });
    const std::shared_ptr<Engine::Mesh> mesh = ConfitureMesh::CreateResultMesh(combined);
    // 50 pieces of 8 corners give 400 vertices, and 50 times 36 indices give 1800.
    EXPECT_EQ(mesh->vertexCount(), 400);
    EXPECT_EQ(mesh->triangles().size(), 1800u);
    EXPECT_EQ(mesh->normals().size(), 400u);
    EXPECT_EQ(mesh->uv().size(), 400u);
    ASSERT_EQ(mesh->colors().size(), 400u);
    EXPECT_EQ(mesh->colors()[0].a, 0.0f);
    EXPECT_EQ(mesh->colors()[399].a, 1.0f);
    // Alpha is the piece index divided by the count less one, so it runs from 0 for piece 0 to 49
    // / 49 = 1 for the last. It replaces the alpha of 1 in the given colours.
    EXPECT_FLOAT_EQ(mesh->colors()[8 * 25].a, 25.0f / 49.0f);
    EXPECT_EQ(mesh->colors()[8 * 4].g, 1.0f) << "piece 4 takes colour 4 mod 3";
    // Piece 49 is the box moved 49 along x, its indices moved by 8 vertices per piece before it.
    ExpectNear(mesh->vertices()[8 * 49], Vector3(49.07f, 0.015f, -0.015f));
    EXPECT_EQ(mesh->triangles()[36 * 49], 8 * 49);
    // The eight corners of a piece share its one uv: for piece 10 that is 0.5 * 10 = 5, read here
    // at corner 3.
    EXPECT_EQ(mesh->uv()[8 * 10 + 3], Engine::Vector2(5.0f, 0.5f));

    const ConfitureMesh::MeshInfo uncoloured = ConfitureMesh::CreateMeshResultInfo(
        ConfitureMesh::CreateMeshInfos(), {}, 2, [](int32_t) { return ConfitureMesh::PiecePlacement{}; });
    // An empty colour list gives white. Vertex 8 is the first of piece 1, whose alpha is 1 / (2 -
    // 1) = 1.
    EXPECT_EQ(uncoloured.colors[8], Engine::Color(1, 1, 1, 1));
}

class FallingPieces : public LevelTest::LevelFixture {
protected:
    // An idle piece (it does nothing until it is given a fall).
    static Ref<DelitiousSmallPiece> MakeTemplate(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<DelitiousSmallPiece>();
    }
};

TEST_F(FallingPieces, APieceWaitsFallsForASecondAndReportsItsLandingOnceTheFrameAfter) {
    const Ref<DelitiousSmallPiece> piece = Engine::GameObject::Create("Piece")->AddComponent<DelitiousSmallPiece>();
    std::vector<Vector3> landed;
    // The start time of -0.5 is the wait: the timer counts up from it, the fall runs from 0 to 1,
    // and the distance covered is the square of the timer. At 0.5 the piece has dropped 3 * 0.25 =
    // 0.75.
    piece->Init(Vector3(0, 3, 0), Vector3(0, 0, 0), -0.5f, [&](Vector3 point) { landed.push_back(point); });
    EXPECT_EQ(piece->transform().localPosition(), Vector3(0, 3, 0));
    Frames(4, 0.125f);
    EXPECT_EQ(piece->transform().localPosition(), Vector3(0, 3, 0)) << "still waiting";
    Frames(4, 0.125f);
    // Half way through its fall: a quarter of the way down.
    EXPECT_EQ(piece->transform().localPosition(), Vector3(0, 2.25f, 0));
    // The target rotation may still change in mid-fall; the piece ends in the latest one.
    piece->SetTargetRotation(Vector3(0, 90, 0));
    Frames(4, 0.125f);
    EXPECT_TRUE(landed.empty());
    EXPECT_EQ(piece->transform().localPosition(), Vector3::zero());
    Frame(0.125f);
    EXPECT_EQ(landed, std::vector<Vector3>{Vector3::zero()});
    EXPECT_NEAR(Engine::Quaternion::Angle(piece->transform().rotation(), Engine::Quaternion::Euler(0, 90, 0)), 0.0f,
                0.1f);
    Frames(5);
    EXPECT_EQ(landed.size(), 1u);
}

TEST_F(FallingPieces, WithoutAToppingOnlyTheMainPieceFallsAtOnceOntoTheCreamsUpperRight) {
    FinishingFlowConfig config;
    config.DelitiousMainPieces = {MakeTemplate("Cherry")};
    config.MainPieceTargetPosition = Vector3(7, 7, 0.25f);
    config.MainPieceTargetRotation = Vector3(0, 0, 45);
    const auto surface = std::make_shared<MeshSurfacePoints>(Strip());
    const Ref<Engine::GameObject> cream = Engine::GameObject::Create("Cream");
    // Starts as true so that the false below shows that Create wrote it.
    bool hasSmallPieces = true;
    const Ref<ConfitureFallingPieces> effect =
        ConfitureFallingPieces::Create(true, true, cream->transform(), 5, config, {}, surface, hasSmallPieces);

    EXPECT_FALSE(hasSmallPieces);
    EXPECT_FALSE(effect->Pieces());
    EXPECT_EQ(effect->gameObject().name(), "ConfitureFallingPieces");
    EXPECT_EQ(effect->gameObject().layer(), 5);
    EXPECT_EQ(effect->transform().parent(), &cream->transform());
    ASSERT_TRUE(effect->MainPiece());
    // Only z comes from the configured position. The x and y of 7 are replaced by 78% of the
    // surface maxima, here 15.6 and 1.482.
    const Vector3 target(0.78f * surface->MaxX(), 0.78f * surface->MaxY(), 0.25f);
    ExpectNear(effect->MainPiece()->toPoint, target);
    EXPECT_EQ(effect->MainPiece()->timer, 0.0f);
    Frames(8, 0.125f);
    EXPECT_FALSE(effect->MainPiece()->Landed());
    Frame(0.125f);
    EXPECT_TRUE(effect->MainPiece()->Landed());
    EXPECT_NEAR(Engine::Quaternion::Angle(effect->MainPiece()->transform().rotation(),
                                          Engine::Quaternion::Euler(0, 0, 45)),
                0.0f, 0.1f);
    Frame();
    EXPECT_EQ(effect->PowsIndex(), 1);
    // A landing record keeps the landing point lowered by 0.2 in x, y and z, and its age in w.
    ExpectNear(Vector3(effect->Pows()[0].x, effect->Pows()[0].y, effect->Pows()[0].z), target - Vector3(0, 0.2f, 0));
    EXPECT_GT(effect->Pows()[0].w, 0.001f) << "ages once it has started";
    EXPECT_EQ(effect->Pows()[1].w, 0.0f) << "an unused record does not age";
}

TEST_F(FallingPieces, SmallPiecesLandStaggeredOnTheUpperThirdAndTheRingKeepsTheLastTen) {
    const auto surface = std::make_shared<MeshSurfacePoints>(Strip());
    const Ref<ConfitureFallingPieces> effect =
        Engine::GameObject::Create("ConfitureFallingPieces")->AddComponent<ConfitureFallingPieces>();
    FinishingFlowConfig config;
    effect->Init(false, false, config, surface);
    effect->InstantiateDelitious(MakeTemplate("Sprinkle"), false, {}, ConfitureFallingPieces::ItemsCount);
    effect->ResetPieces();
    ASSERT_TRUE(effect->Pieces());
    ASSERT_EQ(effect->Pieces()->size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Ref<DelitiousSmallPiece>& piece = (*effect->Pieces())[i];
        // The start times run from 0 down to -0.875, so the pieces land an eighth of a second
        // apart.
        EXPECT_FLOAT_EQ(piece->timer, -0.125f * static_cast<float>(i));
        EXPECT_GE(piece->toPoint.y, surface->GetPercentHeight(0.667f));
        EXPECT_EQ(piece->fromPoint, piece->toPoint + Vector3(0, 3, 0));
        EXPECT_EQ(piece->transform().parent(), &effect->transform());
    }
    Frames(24);
    EXPECT_EQ(effect->PowsIndex(), 8);
    effect->Reset = true;
    Frame();
    EXPECT_FALSE(effect->Reset);
    Frames(24);
    // The second round goes on from index 8: (8 + 8) mod 10 = 6, so its last six landings
    // overwrite the oldest records.
    EXPECT_EQ(effect->PowsIndex(), 6) << "sixteen landings wrap the ring of ten";
}

}  // namespace
