/*
 * Drives renderers, cameras, particles, colliders and the assets they share through their public
 * calls, and checks state and computed bounds without looking at drawn pixels. The fixture
 * registers the engine types and empties the shader registry around each test, so shaders do not
 * carry over. Components are created on game objects, then given assets, and several tests depend
 * on the order of reads because the first access to an instance replaces the shared asset. Where
 * bad input is expected, a LogCapture is opened before the call, the messages are counted and the
 * resulting state is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Primitives.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SortingLayer.h"
#include "engine/runtime/Screen.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Rendering : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        // The scene is set up before anything else and torn down last, so the registry is cleared
        // while the scene fixture is still in place. RegisterTypes runs again for each test in the
        // same process and so has to stand repetition.
        SceneFixture::SetUp();
        Engine::RegisterTypes();
        Shader::ClearRegistry();
    }
    void TearDown() override {
        Shader::ClearRegistry();
        SceneFixture::TearDown();
    }
};

}  // namespace

TEST_F(Rendering, MaterialIsCopiedOnFirstAccessAndSharedMaterialNever) {
    auto shared = std::make_shared<Material>(std::make_shared<Shader>("Unlit"));
    shared->SetName("Cream");
    auto first = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto second = GameObject::Create("B")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // Must be read before material(), which puts a copy into the renderer's slot.
    EXPECT_EQ(first->sharedMaterial(), shared);
    const auto instance = first->material();
    // Fatal on failure, because the colour change below would otherwise be made to the shared
    // material itself.
    ASSERT_NE(instance, shared);
    EXPECT_EQ(instance->name(), "Cream (Instance)");
    // The copy is made once: a second read returns the same object, and sharedMaterial() now
    // returns it too. A fresh copy per read would lose changes made through an earlier one.
    EXPECT_EQ(first->material(), instance);
    EXPECT_EQ(first->sharedMaterial(), instance);
    instance->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    // The other renderer still points to the original, so changing one object's colour leaves its
    // neighbours alone.
    EXPECT_EQ(second->sharedMaterial(), shared);

    auto own = std::make_shared<Material>();
    // A material assigned this way already counts as the renderer's own, so reading it back makes
    // no further copy.
    second->SetMaterial(own);
    EXPECT_EQ(second->material(), own);
    // An empty slot gives null; no default material is made up for it.
    EXPECT_EQ(GameObject::Create("C")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(Rendering, MaterialsInstancesEverySlot) {
    auto a = std::make_shared<Material>();
    auto b = std::make_shared<Material>();
    auto renderer = GameObject::Create("R")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({a, b});
    const auto materials = renderer->materials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_NE(materials[0], a);
    EXPECT_NE(materials[1], b);
    // The vectors hold pointers, so equality means the same instances came back and not merely
    // equal copies.
    EXPECT_EQ(renderer->materials(), materials);
}

TEST_F(Rendering, MaterialPropertiesKeywordsAndCopies) {
    // The shader declares _AO, so the material reports that property before a value is set. Its
    // texture is still null, and an undeclared float reads as 0.
    auto shader = std::make_shared<Shader>("Lit", std::vector<std::string>{"_AO"});
    Material material(shader);
    EXPECT_TRUE(material.HasProperty("_AO"));
    EXPECT_FALSE(material.HasProperty("_Gloss"));
    EXPECT_EQ(material.GetTexture("_AO"), nullptr);
    EXPECT_EQ(material.GetFloat("_Gloss"), 0.0f);

    material.SetFloat("_Gloss", 0.5f);
    // The second write replaces the first, and setting a name the shader did not declare makes
    // HasProperty true for it.
    material.SetFloat("_Gloss", 0.25f);
    material.SetInt("_Steps", 3);
    material.SetVector("_Wind", {1, 2, 3, 4});
    auto texture = std::make_shared<Texture2D>(4, 4);
    material.SetMainTexture(texture);
    material.EnableKeyword("GLOW");
    // Enabling twice must leave a single entry, or one DisableKeyword might not switch the keyword
    // off.
    material.EnableKeyword("GLOW");
    material.EnableKeyword("FOG");
    material.DisableKeyword("FOG");

    EXPECT_TRUE(material.HasProperty("_Gloss"));
    EXPECT_EQ(material.GetFloat("_Gloss"), 0.25f);
    EXPECT_EQ(material.GetInt("_Steps"), 3);
    EXPECT_EQ(material.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    EXPECT_EQ(material.shaderKeywords(), std::vector<std::string>{"GLOW"});

    // The copy has its own values and keywords but points to the same shader and texture objects,
    // so edits to either set of values stay separate while the heavy assets are shared.
    const auto copy = Material::CopyOf(material);
    copy->SetFloat("_Gloss", 1.0f);
    copy->DisableKeyword("GLOW");
    EXPECT_EQ(material.GetFloat("_Gloss"), 0.25f);
    EXPECT_TRUE(material.IsKeywordEnabled("GLOW"));
    EXPECT_EQ(copy->shader(), shader);
    EXPECT_EQ(copy->mainTexture(), texture);
}

TEST_F(Rendering, ShaderFindLooksOnlyInTheRegistry) {
    auto shader = std::make_shared<Shader>("Custom/Cream");
    Shader::Add(shader);
    EXPECT_EQ(Shader::Find("Custom/Cream"), shader);
    LogCapture capture;
    EXPECT_EQ(Shader::Find("Standard"), nullptr);
    // Names are matched as plain text; the path-like prefix is not resolved to the registered
    // shader.
    EXPECT_EQ(Shader::Find("../Custom/Cream"), nullptr);
    // A shader without a name could not be found again, so adding it is an error. The count of one
    // also shows that the two failed lookups above logged no error.
    Shader::Add(std::make_shared<Shader>());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(Rendering, MeshRecalculatesBoundsAndNormalsAndRefusesBadIndices) {
    Mesh mesh;
    const std::vector<Vector3> quad{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    mesh.SetVertices(quad);
    const std::vector<int32_t> indices{0, 2, 1, 0, 3, 2};
    mesh.SetTriangles(indices);
    // No RecalculateBounds call comes before this: setting the data has already updated the box,
    // from (0, 0, 0) to (2, 1, 0).
    EXPECT_EQ(mesh.bounds().center, Vector3(1, 0.5f, 0));
    EXPECT_EQ(mesh.bounds().size(), Vector3(2, 1, 0));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    // The winding decides the side: for triangle 0, 2, 1 the cross product of (2, 1, 0) and (2, 0,
    // 0) is (0, 0, -2), so the normals face -z.
    for (const Vector3& normal : mesh.normals()) {
        ExpectNear(normal, {0, 0, -1});
    }

    LogCapture capture;
    // Three separate faults: a count that is not a multiple of three, an index of 4 with only four
    // vertices, and submesh 1 while there is just one submesh. Each logs an error and leaves the
    // earlier triangles in place.
    mesh.SetTriangles(std::vector<int32_t>{0, 1});
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 4});
    mesh.SetTriangles(indices, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    EXPECT_EQ(mesh.triangles(), indices);

    mesh.SetSubMeshCount(2);
    mesh.SetTriangles(std::vector<int32_t>{1, 2, 3}, 1);
    // triangles() joins the submeshes: six indices from the first and three from the second.
    EXPECT_EQ(mesh.triangles().size(), 9u);
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    // Clearing also takes the submesh count back from 2 to 1, not to 0.
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_TRUE(mesh.triangles().empty());
}

// The normals asked for are those of the data at the time of asking, however late they are read: after a
// change of the vertices or indices, and in a copy.
TEST_F(Rendering, MeshNormalsAreThoseOfTheDataWhenTheyWereAskedFor) {
    const std::vector<Vector3> flat{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const std::vector<Vector3> upright{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    const std::vector<int32_t> indices{0, 2, 1, 0, 3, 2};
    // Builds the expected normals from a fresh mesh that is read straight after the request, so no
    // later change can affect them.
    const auto normalsOf = [&](const std::vector<Vector3>& vertices) {
        Mesh reference;
        reference.SetVertices(vertices);
        reference.SetTriangles(indices);
        reference.RecalculateNormals();
        return reference.normals();
    };
    const std::vector<Vector3> flatNormals = normalsOf(flat);
    const std::vector<Vector3> uprightNormals = normalsOf(upright);
    // If both shapes had equal normals, the checks below could not tell old data from new. The
    // flat quad faces -z and the upright one +y.
    ASSERT_NE(flatNormals, uprightNormals);

    Mesh mesh;
    mesh.SetVertices(flat);
    mesh.SetTriangles(indices);
    mesh.RecalculateNormals();
    // The vertices change between the request and the first read. An implementation that puts the
    // work off has to finish it with the old vertices before it accepts these.
    mesh.SetVertices(upright);
    EXPECT_EQ(mesh.normals(), flatNormals);
    mesh.RecalculateNormals();
    // The new triangle winds the other way and leaves out vertex 3, so normals computed from it
    // would differ from those requested.
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2});
    EXPECT_EQ(mesh.normals(), uprightNormals);

    mesh.SetTriangles(indices);
    mesh.RecalculateNormals();
    // Copied after the request but before any read, so the copy needs the finished normals or
    // everything required to work them out, independent of what happens to the source afterwards.
    const auto copy = Mesh::CopyOf(mesh);
    mesh.SetVertices(flat);
    EXPECT_EQ(copy->normals(), uprightNormals);
    EXPECT_EQ(mesh.normals(), uprightNormals);

    mesh.SetNormals(uprightNormals);
    EXPECT_EQ(mesh.normals(), uprightNormals);
}

// A whole rebuild swapped in gives what the separate setters give, hands the previous lists back and
// refuses indices that do not fit the new vertices.
TEST_F(Rendering, MeshSwapsInAWholeRebuild) {
    Mesh mesh;
    // Old content of a different size, so that the lists handed back can be recognised after the
    // swap.
    mesh.SetVertices(std::vector<Vector3>{{5, 5, 5}, {6, 5, 5}, {5, 6, 5}});
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2});
    mesh.RecalculateNormals();

    std::vector<Vector3> vertices{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<int32_t> indices{0, 2, 1, 0, 3, 2};
    Mesh expected;
    expected.SetVertices(vertices);
    expected.SetUVs(uv);
    expected.SetTriangles(indices, 0, false);
    expected.RecalculateBounds();
    expected.RecalculateNormals();

    mesh.SwapInGeometry(vertices, uv, indices);
    EXPECT_EQ(mesh.vertices(), expected.vertices());
    EXPECT_EQ(mesh.uv(), expected.uv());
    EXPECT_EQ(mesh.triangles(), expected.triangles());
    EXPECT_EQ(mesh.bounds().center, expected.bounds().center);
    EXPECT_EQ(mesh.bounds().size(), expected.bounds().size());
    EXPECT_EQ(mesh.normals(), expected.normals());
    // The arguments now hold what the mesh had before: three vertices, no uv because none was set,
    // and the old indices. A caller can reuse these buffers for the next rebuild, but must not
    // expect its own data still in them.
    EXPECT_EQ(vertices.size(), 3u);
    EXPECT_TRUE(uv.empty());
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));

    std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    std::vector<Vector2> noUv;
    std::vector<int32_t> outside{0, 1, 2};
    LogCapture capture;
    // Index 2 does not exist among two vertices. The vertices are still taken in, but the
    // triangles end up empty: keeping the previous ones would leave indices beyond the new vertex
    // list.
    mesh.SwapInGeometry(two, noUv, outside);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(mesh.vertexCount(), 2);
    EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(Rendering, MeshFilterCopiesTheSharedMeshOnFirstAccess) {
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices(std::vector<Vector3>{{1, 1, 1}});
    auto filter = GameObject::Create("F")->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    // Works as material() does: the first read copies the mesh and puts the copy in the filter, so
    // the comparison with the shared mesh needs the pointer kept here.
    const auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->vertices(), shared->vertices());
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
}

TEST_F(Rendering, RendererBoundsAndVisibility) {
    auto object = GameObject::Create("Piece");
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetLocalScale({2, 2, 2});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-1, -1, 0}, {1, 1, 0}});
    mesh->RecalculateBounds();
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto renderer = object->AddComponent<MeshRenderer>();
    // The mesh corners at -1 and 1 are scaled by 2 and then moved by 10 in x, giving 8 to 12. The
    // renderer finds the mesh through the filter on the same object.
    ExpectNear(renderer->bounds().min(), {8, -2, 0});
    ExpectNear(renderer->bounds().max(), {12, 2, 0});

    // Visibility depends here on the component being enabled and its object being active. This
    // test creates no camera, so being in view is not part of it.
    EXPECT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());

    auto sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    // 200 by 100 pixels come out as 2 by 1 units, which is 100 pixels per unit. The pivot (0, 0)
    // puts the lower left corner at the object's position.
    sprite->SetSprite(Sprite::Create(std::make_shared<Texture2D>(200, 100), Rect(0, 0, 200, 100), {0, 0}));
    ExpectNear(sprite->bounds().min(), {0, 0, 0});
    ExpectNear(sprite->bounds().max(), {2, 1, 0});
    // Flipping mirrors around the pivot and not around the middle of the sprite, so 0 to 2 becomes
    // -2 to 0.
    sprite->SetFlipX(true);
    ExpectNear(sprite->bounds().min(), {-2, 0, 0});
}

TEST_F(Rendering, SortingLayersByNameAndId) {
    const int32_t cream = SortingLayer::Add("Cream");
    EXPECT_EQ(SortingLayer::Add("Cream"), cream);
    EXPECT_EQ(SortingLayer::NameToID("Cream"), cream);
    EXPECT_EQ(SortingLayer::IDToName(cream), "Cream");
    // An unknown name maps to 0, which is also the id of Default, so the id alone does not show
    // whether a name exists.
    EXPECT_EQ(SortingLayer::NameToID("Missing"), 0);
    EXPECT_EQ(SortingLayer::IDToName(999), "");
    ASSERT_EQ(SortingLayer::layers().size(), 2u);
    EXPECT_EQ(SortingLayer::layers()[0].name, "Default");
    // The value is the layer's place in the list, with Default at 0; it is looked up from the id
    // and need not equal it.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(cream), 1);

    auto renderer = GameObject::Create("R")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    renderer->SetSortingLayerName("Cream");
    EXPECT_EQ(renderer->sortingLayerID(), cream);
    LogCapture capture;
    // Although the lookup maps a missing name to 0, the renderer does not fall back to Default: it
    // warns and keeps its layer.
    renderer->SetSortingLayerName("Missing");
    renderer->SetSortingLayerID(999);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(renderer->sortingLayerName(), "Cream");
    renderer->SetSortingLayerID(0);
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
}

TEST_F(Rendering, CameraMainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::main());
    auto other = GameObject::Create("Other")->AddComponent<Camera>();
    // An enabled camera without the tag is not used as a substitute.
    EXPECT_FALSE(Camera::main());
    auto object = GameObject::Create("Main");
    object->SetTag("MainCamera");
    auto camera = object->AddComponent<Camera>();
    EXPECT_EQ(Camera::main().Get(), camera.Get());
    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::main());
    camera->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(Camera::main());
    // Only the untagged camera is left, since the tagged one sits on an inactive object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(Rendering, CameraProjectionsRoundTrip) {
    Screen::SetResolution(1000, 500);
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({1, 2, -10});
    camera->transform().SetRotation(Quaternion::Euler(0, 30, 0));

    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        // A point straight ahead lands in the middle of the viewport, and z carries its distance
        // from the camera, here 5. The inverse calls need that depth to find the point again.
        ExpectNear(
            camera->WorldToViewportPoint(camera->transform().position() + camera->transform().forward() * 5),
            {0.5f, 0.5f, 5});
        const Vector3 world{3, -1, 4};
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        const Ray ray = camera->ScreenPointToRay(screen);
        // Measured from the ray's own origin, because orthographic rays are parallel and do not
        // share a starting point as perspective rays can.
        const Vector3 toWorld = world - ray.origin();
        ExpectNear(ray.direction(), toWorld.normalized());
    }

    camera->transform().SetRotation(Quaternion::identity());
    camera->SetOrthographic(true);
    // The aspect is 1000 / 500 = 2, so the view reaches 5 up and 10 to the right. From the camera
    // at (1, 2, -10), a depth of 1 gives (11, 7, -9).
    camera->SetOrthographicSize(5);
    // The top right corner of the screen lies orthographicSize up and aspect times that to the right.
    ExpectNear(camera->ScreenToWorldPoint({1000, 500, 1}), {11, 7, -9});
}

TEST_F(Rendering, ParticleSystemPlaysStopsAndCounts) {
    auto particles = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    // A new system plays without being told to, so it is stopped before its settings are changed.
    EXPECT_TRUE(particles->isPlaying());
    particles->Stop(true);
    particles->main().loop = false;
    particles->main().duration = 1.0f;
    particles->main().startLifetime = 0.5f;
    particles->main().maxParticles = 8;
    particles->SetEmissionRate(10.0f);

    particles->Play();
    // At 10 per second a quarter of a second yields 2.5, and only whole particles appear.
    particles->Simulate(0.25f);
    EXPECT_EQ(particles->particleCount(), 2);
    particles->Pause();
    // Ten seconds is far beyond the lifetime of 0.5, so the unchanged count shows that time stands
    // still while paused.
    particles->Simulate(10.0f);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_EQ(particles->particleCount(), 2);
    particles->Play();
    // Asking for 100 fills the system only up to maxParticles.
    particles->Emit(100);
    EXPECT_EQ(particles->particleCount(), 8);
    // This brings the playing time to 0.25 + 0.75 = 1, the full duration without looping. Emission
    // ends, but the system counts as playing while particles are alive.
    particles->Simulate(0.75f);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(particles->isPlaying());
    // Half a second more is a whole lifetime, so the last particles die and the system stops by
    // itself.
    particles->Simulate(0.5f);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_TRUE(particles->isStopped());

    particles->Play();
    // Here the time comes from a scene frame and not from Simulate, so the system must be advanced
    // by the frame loop as well.
    Frame(0.5);
    EXPECT_GT(particles->particleCount(), 0);
    // Stopping ends playback but leaves the living particles; removing them takes Clear.
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 0);
    particles->Clear();
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(Rendering, BoxCollider2DBoundsFollowSizeOffsetAndTransform) {
    auto object = GameObject::Create("Box");
    object->transform().SetPosition({5, 0, 0});
    object->transform().SetLocalScale({2, 3, 1});
    auto box = object->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetOffset({1, 0});
    // The offset is scaled with the object: 5 + 1 * 2 = 7. The size becomes 2 * 2 by 2 * 3 and has
    // no depth.
    ExpectNear(box->bounds().center, {7, 0, 0});
    ExpectNear(box->bounds().size(), {4, 6, 0});
    // The registry knows these types by full name because the fixture has called RegisterTypes.
    EXPECT_NE(TypeRegistry::FindByFullName("Engine.BoxCollider2D"), nullptr);
    EXPECT_NE(TypeRegistry::FindByFullName("Engine.SkinnedMeshRenderer"), nullptr);
}

TEST_F(Rendering, TheCapsuleMeshIsTwoUnitsTallAndHalfAUnitRoundWithOutwardNormalsAndFaces) {
    const std::shared_ptr<Mesh> mesh = Primitives::CapsuleMesh();
    // Each ring has one vertex more than it has segments, so the first and last columns meet at
    // the seam.
    const int32_t perRing = Primitives::CapsuleSegments + 1;
    // Each hemisphere has its own rings from pole to equator, both included. The two equators stay
    // separate and the straight side spans the gap between them.
    const int32_t rings = 2 * (Primitives::CapsuleHemisphereRings + 1);
    ASSERT_EQ(mesh->vertexCount(), perRing * rings);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    ExpectNear(mesh->bounds().min(), {-0.5f, -1.0f, -0.5f});
    ExpectNear(mesh->bounds().max(), {0.5f, 1.0f, 0.5f});

    // Every vertex lies half a unit from the inner segment, along its unit normal.
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vector3 v = mesh->vertices()[i];
        // The nearest point of the inner segment: a vertex at y 0.8 is measured from 0.5, one at y
        // 0.2 from its own height. This covers the caps and the straight side with one formula.
        const Vector3 onAxis(0.0f, std::clamp(v.y, -0.5f, 0.5f), 0.0f);
        EXPECT_NEAR(Vector3::Distance(v, onAxis), 0.5f, 1e-5f) << i;
        EXPECT_NEAR(mesh->normals()[i].magnitude(), 1.0f, 1e-5f) << i;
        ExpectNear(onAxis + mesh->normals()[i] * 0.5f, v, 1e-5f);
    }

    const std::vector<int32_t> triangles = mesh->triangles();
    // Between neighbouring rings lies one strip of quads, one for each segment, with two triangles
    // and so six indices apiece.
    ASSERT_EQ(triangles.size(), static_cast<size_t>(6 * Primitives::CapsuleSegments * (rings - 1)));
    int32_t faces = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const Vector3 a = mesh->vertices()[static_cast<size_t>(triangles[t])];
        const Vector3 b = mesh->vertices()[static_cast<size_t>(triangles[t + 1])];
        const Vector3 c = mesh->vertices()[static_cast<size_t>(triangles[t + 2])];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.magnitude() < 1e-7f) {
            continue;  // the pole's fan has one corner on the pole twice
        }
        const Vector3 centre = (a + b + c) / 3.0f;
        // The cross product follows the winding, so a positive dot with the direction away from
        // the axis means the face points outward. Swapping two corners of a triangle would turn it
        // negative.
        EXPECT_GT(Vector3::Dot(face, centre - Vector3(0.0f, std::clamp(centre.y, -0.5f, 0.5f), 0.0f)), 0.0f) << t;
        ++faces;
    }
    // Guards the skip above: if most triangles were degenerate, the loop would pass without
    // checking much. At least nine in ten must have been tested.
    EXPECT_GT(faces, static_cast<int32_t>(triangles.size() / 3) * 9 / 10);
}

TEST_F(Rendering, ACapsulePrimitiveDrawsItsOwnMeshAndCollidesAsTheSameCapsule) {
    const Ref<GameObject> first = Primitives::CreatePrimitive(PrimitiveType::Capsule);
    const Ref<GameObject> second = Primitives::CreatePrimitive(PrimitiveType::Capsule);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Capsule");
    const Ref<MeshFilter> filter = first->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());
    // Each primitive gets its own mesh, so editing one through sharedMesh() does not change the
    // other.
    EXPECT_NE(filter->sharedMesh(), second->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_TRUE(first->GetComponent<MeshRenderer>());
    const Ref<CapsuleCollider> collider = first->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->radius(), 0.5f);
    EXPECT_EQ(collider->height(), 2.0f);
    // Direction 1 is the y axis, as the bounds below show: 2 units tall in y and 1 wide in x and
    // z.
    EXPECT_EQ(collider->direction(), 1);

    first->transform().SetPosition({3.0f, 0.0f, 0.0f});
    // The object moved after the collider was made, so the bounds have to follow the transform: x
    // runs from 3 - 0.5 to 3 + 0.5.
    ExpectNear(collider->bounds().min(), {2.5f, -1.0f, -0.5f});
    ExpectNear(collider->bounds().max(), {3.5f, 1.0f, 0.5f});
}
