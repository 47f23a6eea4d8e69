/*
 * Builds cream meshes from hand-placed rings and checks vertex counts, triangle order and texture
 * coordinates against numbers that can be worked out on paper. The fixture makes linked particles
 * with known perimeter points and one skin object that carries both a cylinder and a star
 * generator. The tests then cover joined rings, a broken strand, rebuilding a mesh with fewer
 * rings, empty input, the static builder and the sampling of skin amplitudes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/resources/AnimationCurve.h"
#include "gameplay/cream/CreamParticle.h"
#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "shell/content/CreamSkinAsset.h"

namespace {

using namespace GameplayTest;
using Engine::Ref;
using Engine::Vector3;

class SkinMesh : public GameplayFixture {
protected:
    // count rings one unit apart along x, each a circle of radius 0.2 around its centre, linked in a chain
    // unless `unlinkedAfter` names the ring that ends its strand.
    std::vector<CreamParticle*> Rings(int count, int unlinkedAfter = -1) {
        std::vector<CreamParticle*> rings;
        for (int k = 0; k < count; ++k) {
            Ref<Engine::GameObject> object = Engine::GameObject::Create("Part");
            Ref<CreamParticle> part = object->AddComponent<CreamParticle>();
            part->Init(nullptr, k, {static_cast<float>(k), 1.0f, 0.0f}, 0.2f, 1.0f, nullptr, {}, skin);
            for (size_t i = 0; i < 12; ++i) {
                // The step is a twelfth of a full turn in radians, so twelve points close the
                // circle.
                const float a = static_cast<float>(i) * 0.5235988f;
                // The points lie in the y-z plane, across the x axis along which the rings are
                // strung, and replace whatever Init left there.
                part->perimeterPoints[i] = part->Position() + Vector3(0.0f, std::sin(a), std::cos(a)) * 0.2f;
            }
            // The size minus one is the index of the previous ring. Rings(3, 1) therefore links 0
            // to 1 and leaves 2 on its own. Links are set on both sides.
            if (!rings.empty() && static_cast<int>(rings.size()) - 1 != unlinkedAfter) {
                rings.back()->SetConnectionToNext(part.Get(), 1.0f);
                part->SetConnectionToPrev(rings.back(), 1.0f);
            }
            rings.push_back(part.Get());
        }
        return rings;
    }

    static std::vector<int32_t> First(const Engine::Mesh& mesh, size_t n) {
        // Kept in one local so that both iterators below come from the same list; the min guards
        // against a mesh with fewer indices than asked for.
        const std::vector<int32_t> all = mesh.triangles();
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size()))};
    }

    void SetUp() override {
        GameplayFixture::SetUp();
        Ref<Engine::GameObject> skinObject = Engine::GameObject::Create("Skin");
        skin = skinObject->AddComponent<CreamSkinAsset>();
        skin->AmplitudeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        // These scales show up in the star mesh: u ends at 2, and v is 0.25 on the second ring,
        // one unit along.
        skin->TextureWidthScale = 2.0f;
        skin->TextureLengthScale = 0.25f;
        cylinder = skinObject->AddComponent<CreamSkinMeshGenerator_Cylinder>();
        stars = skinObject->AddComponent<CreamSkinMeshGenerator_Stars>();
    }

    Ref<CreamSkinAsset> skin;
    Ref<CreamSkinMeshGenerator_Cylinder> cylinder;
    Ref<CreamSkinMeshGenerator_Stars> stars;
};

TEST_F(SkinMesh, TwoLinkedRingsGiveTheListedStrips) {
    const auto rings = Rings(2);
    Engine::Mesh tube;
    cylinder->CreateCreamMesh(tube, rings);
    // Twelve points plus a repeated first one make 13 vertices a ring, 26 for two. Twelve quads of
    // two triangles give 72 indices, and 13 is where the second ring starts.
    EXPECT_EQ(tube.vertexCount(), 26);
    EXPECT_EQ(tube.triangles().size(), 72u);
    EXPECT_EQ(First(tube, 6), (std::vector<int32_t>{0, 1, 14, 0, 14, 13}));
    // The seam vertex shares its position with vertex 0 but needs its own u, or the texture would
    // run backwards across the last quad.
    EXPECT_EQ(tube.vertices()[12], tube.vertices()[0]);
    EXPECT_FLOAT_EQ(tube.uv()[12].x, 1.0f);

    Engine::Mesh star;
    stars->CreateCreamMesh(star, rings);
    // A star ring has 48 steps plus the seam, so 2 * 49 = 98 vertices and 48 * 6 = 288 indices.
    EXPECT_EQ(star.vertexCount(), 98);
    EXPECT_EQ(star.triangles().size(), 288u);
    EXPECT_EQ(First(star, 6), (std::vector<int32_t>{0, 1, 50, 0, 50, 49}));
    EXPECT_EQ(star.vertices()[48], star.vertices()[0]);
    EXPECT_FLOAT_EQ(star.uv()[48].x, 2.0f);
    EXPECT_FLOAT_EQ(star.uv()[49 + 5].y, 0.25f);
    EXPECT_EQ(star.normals().size(), 98u);
}

TEST_F(SkinMesh, AStrandEndHasNoTrianglesToTheNextRing) {
    const auto rings = Rings(3, 1);
    Engine::Mesh mesh;
    cylinder->CreateCreamMesh(mesh, rings);
    EXPECT_EQ(mesh.vertexCount(), 39);
    const std::vector<int32_t> triangles = mesh.triangles();
    EXPECT_EQ(triangles.size(), 72u);
    // The third ring adds its vertices but no triangles, so the highest index allowed is 25, the
    // last vertex of the second ring.
    EXPECT_LE(*std::max_element(triangles.begin(), triangles.end()), 25);
}

TEST_F(SkinMesh, AShrinkingRebuildNeverHoldsAnIndexPastTheVertices) {
    Engine::Mesh mesh;
    stars->CreateCreamMesh(mesh, Rings(11));
    // Eleven rings of 49 give 539 vertices, so the old indices reach far past the 98 that remain
    // after the rebuild.
    ASSERT_GT(mesh.vertexCount(), 500);
    // The mesh refuses indices past its vertices, so a rebuild that set the vertices first would throw.
    EXPECT_NO_THROW(stars->CreateCreamMesh(mesh, Rings(2)));
    EXPECT_EQ(mesh.vertexCount(), 98);
    EXPECT_EQ(mesh.triangles().size(), 288u);
}

TEST_F(SkinMesh, AnEmptyListClearsTheMeshOnce) {
    Engine::Mesh mesh;
    cylinder->CreateCreamMesh(mesh, Rings(2));
    const Engine::Bounds bounds = mesh.bounds();
    cylinder->CreateCreamMesh(mesh, {});
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.triangles().empty());
    // Clearing removes vertices and triangles but leaves the bounds as they were.
    EXPECT_EQ(mesh.bounds(), bounds);
    cylinder->CreateCreamMesh(mesh, {});
    EXPECT_EQ(mesh.vertexCount(), 0);
}

TEST_F(SkinMesh, TheStaticBuilderMakesANewMeshAndAnEmptyOneForNoRings) {
    std::shared_ptr<Engine::Mesh> mesh;
    CreamMesh::CreateCreamMesh({}, mesh);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 0);
    // Holding the old mesh keeps it alive, so the new one cannot reuse its address and pass for
    // the same object.
    const std::shared_ptr<Engine::Mesh> first = mesh;
    CreamMesh::CreateCreamMesh(Rings(2), mesh);
    EXPECT_NE(mesh, first);
    EXPECT_EQ(mesh->vertexCount(), 98);
    EXPECT_FLOAT_EQ(mesh->uv()[48].x, 12.0f);
    // An even spread would put the first step at 12 / 48 = 0.25; the expected 0.48 shows that u is
    // not spaced evenly here.
    EXPECT_FLOAT_EQ(mesh->uv()[1].x, 0.48f);
}

TEST_F(SkinMesh, AmplitudesAreSampledOncePerCount) {
    skin->AmplitudeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(skin->precalculatedSegs(), -1);
    skin->PrecalculateAmps(12);
    ASSERT_EQ(skin->precalculatedAmps().size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        // Samples are taken at i / 12, so the last is 11 / 12 and the end of the curve is never
        // reached.
        EXPECT_NEAR(skin->precalculatedAmps()[i], static_cast<float>(i) / 12.0f, 1e-6f);
    }
    skin->AmplitudeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    // Asking again for the same count keeps the old samples: entry 6 is still 6 / 12 = 0.5, not
    // the new curve's 3.
    skin->PrecalculateAmps(12);
    EXPECT_NEAR(skin->precalculatedAmps()[6], 0.5f, 1e-6f);
}

}  // namespace
