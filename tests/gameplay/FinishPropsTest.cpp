/*
 * Checks the props of the finish: the jar that is squeezed, the delivery box with its colours, the
 * camera view variants and the capsule fitted to a finished cream. Each test builds its objects in
 * code, and those that depend on start-up keep the object inactive until its data is set. The jar
 * tests count default frames, each a tenth of a second, against a squeeze of 0.4 s. The view tests
 * share a rig with three recorded poses and follow the chosen name from the stored rule to the
 * transforms and back into the preferences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/finish/FinalAnimatedBox.h"
#include "gameplay/finish/FinalCreamBehaviour.h"
#include "gameplay/finish/FinalJar.h"
#include "gameplay/finish/TransformsTreeSerializer.h"
#include "shell/env/GameplayRules.h"

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector3;

class FinishProps : public LevelTest::LevelFixture {};

// A jar whose squeeze pushes it 0.5 down and back over 0.4 s.
Ref<FinalJar> MakeJar() {
    const Ref<Engine::GameObject> object = Engine::GameObject::Create("Jar");
    // The object stays inactive until the curve is set, so the jar does not start with an empty
    // one.
    object->SetActive(false);
    const Ref<FinalJar> jar = object->AddComponent<FinalJar>();
    jar->StressCurve = Engine::AnimationCurve(
        {Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(0.2f, 0.5f), Engine::Keyframe(0.4f, 0.0f)});
    object->SetActive(true);
    return jar;
}

TEST_F(FinishProps, TheJarSpringsDownFromAboveAndSqueezesOnAPress) {
    const Ref<FinalJar> jar = MakeJar();
    Frame();
    // Started at 5, then one spring step of a quarter of the way.
    EXPECT_NEAR(jar->transform().localPosition().y, 3.75f, 1e-5f);
    // If each frame leaves three quarters of the height, sixty of them leave 5 * 0.75^60, about
    // 0.0000002, far below the tolerance.
    Frames(60);
    EXPECT_NEAR(jar->CurrentHeight(), 0.0f, 1e-4f);

    int finished = 0;
    jar->Press([&] { ++finished; });
    Frames(2);
    // Two frames reach the curve's peak at 0.2 s, and its value is subtracted from the resting
    // height: 0 - 0.5. The next two reach the end at 0.4 s, where the action runs.
    EXPECT_NEAR(jar->transform().localPosition().y, -0.5f, 1e-4f);
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(jar->IsSqueezing());
}

TEST_F(FinishProps, APressDuringASqueezeRestartsItWithTheNewActionAndGettingOutEndsThePresses) {
    const Ref<FinalJar> jar = MakeJar();
    Frames(30);
    int first = 0;
    int second = 0;
    jar->Press([&] { ++first; });
    Frames(3);
    jar->Press([&] { ++second; });
    // Three frames before the second press and three after it make 0.6 s, past the end of the
    // first squeeze, yet only 0.3 s of the new one. The fourth frame completes it.
    Frames(3);
    EXPECT_TRUE(jar->IsSqueezing()) << "restarted from time 0";
    Frame();
    // The action of the interrupted squeeze is dropped, not run early or late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    jar->Press([&] { ++first; });
    Frame();
    // Leaving cancels the running squeeze together with its action, and a press after it is
    // ignored: ten frames are more than twice a squeeze, and the count stays at 0.
    jar->GetOut();
    EXPECT_FALSE(jar->IsSqueezing());
    jar->Press([&] { ++first; });
    Frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(jar->Worked());
    const float height = jar->CurrentHeight();
    EXPECT_GT(height, 0.0f);
    // The jar returns to the height of 5 it started from. The distance shrinks gradually, hence
    // the many frames and the wide tolerance.
    Frames(400);
    EXPECT_NEAR(jar->CurrentHeight(), 5.0f, 1e-3f);
}

TEST_F(FinishProps, TheDeliveryBoxTakesOneColourPairForItsBoxAndItsTape) {
    const Ref<Engine::GameObject> boxObject = Engine::GameObject::Create("Box");
    const Ref<FinalAnimatedBox> box = boxObject->AddComponent<FinalAnimatedBox>();
    // The renderer sits on a child of the listed object, so the box has to search below the
    // objects it is given. One part uses a plain renderer and the other a skinned one, and both
    // must be found.
    const auto part = [&](const char* name, bool skinned) {
        const Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
        object->transform().SetParent(&boxObject->transform(), false);
        const Ref<Engine::GameObject> child = Engine::GameObject::Create(std::string(name) + "Child");
        child->transform().SetParent(&object->transform(), false);
        Ref<Engine::Renderer> renderer;
        if (skinned) {
            renderer = child->AddComponent<Engine::SkinnedMeshRenderer>();
        } else {
            renderer = child->AddComponent<Engine::MeshRenderer>();
        }
        // Each part has a material of its own; with a shared one the tape's colour would overwrite
        // the box's.
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>());
        return std::pair(object, renderer);
    };
    const auto [cardboard, cardboardRenderer] = part("Cardboard", false);
    const auto [tape, tapeRenderer] = part("Tape", true);
    box->BoxObjects = {cardboard};
    box->TapeObjects = {tape};

    // With no pairs to choose from, the call returns an empty result and leaves the materials as
    // they were.
    EXPECT_FALSE(box->ApplyRandomColors());
    EXPECT_EQ(cardboardRenderer->sharedMaterial()->GetColor("_MainColor"), Color());

    const FinalAnimatedBox::BoxColor pair{Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    // A single entry makes the random choice certain.
    box->FinalBoxColors = {pair};
    EXPECT_EQ(box->ApplyRandomColors(), pair);
    EXPECT_EQ(cardboardRenderer->material()->GetColor("_MainColor"), pair.Box);
    EXPECT_EQ(tapeRenderer->material()->GetColor("_MainColor"), pair.Tape);
}

// A rig with a camera child, and the variants "0", "1" and "2" of its pose.
class ViewVariants : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        EnterLevel();
        rig = Engine::GameObject::Create("Rig");
        // Inactive while the poses are recorded, so the component does not apply a stored view to
        // a half-filled list.
        rig->SetActive(false);
        camera = Engine::GameObject::Create("Camera");
        camera->transform().SetParent(&rig->transform(), false);
        views = rig->AddComponent<TransformsTreeSerializerComponent>();
        // Variant i puts the rig at y = i and the camera at z = -i, so a value read back tells
        // which variant was applied to which node.
        for (int i = 0; i < 3; ++i) {
            rig->transform().SetLocalPosition(Vector3(0, static_cast<float>(i), 0));
            camera->transform().SetLocalPosition(Vector3(0, 0, -static_cast<float>(i)));
            TransformsTreeSerializer::TransformVariant variant;
            variant.Name = std::to_string(i);
            TransformsTreeSerializer::FillVariantByCurrentState(variant, rig->transform());
            views->Variants.push_back(variant);
        }
        // A pose that belongs to no variant: if nothing were applied at the start, the position
        // checks would fail.
        rig->transform().SetLocalPosition(Vector3(9, 9, 9));
    }

    // Activation lets the component start, so a test has to store its CameraView before this call.
    void Start() {
        rig->SetActive(true);
        Frame();
    }

    std::string StoredView() const { return Env::Instance()->Rules()->CameraView.Value(); }

    Ref<Engine::GameObject> rig;
    Ref<Engine::GameObject> camera;
    Ref<TransformsTreeSerializerComponent> views;
};

TEST_F(ViewVariants, AVariantRecordsTheTreeEachNodeBeforeItsChildren) {
    ASSERT_EQ(views->Variants[2].Data.size(), 2u);
    EXPECT_EQ(views->Variants[2].Data[0].Transform.Get(), &rig->transform());
    EXPECT_EQ(views->Variants[2].Data[1].Transform.Get(), &camera->transform());
    EXPECT_EQ(views->Variants[2].Data[1].LocalPosition, Vector3(0, 0, -2));
    // The result points into the Variants vector, so it holds only until that vector changes.
    // Names are compared as text: "01" is not "1".
    EXPECT_EQ(views->FindByName("1"), &views->Variants[1]);
    EXPECT_EQ(views->FindByName("01"), nullptr);
}

TEST_F(ViewVariants, TheStoredCameraViewIsAppliedWhenTheSceneStarts) {
    Env::Instance()->Rules()->CameraView.SetValue("2");
    Start();
    EXPECT_EQ(views->CurrentVariantName, "2");
    EXPECT_EQ(rig->transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 0, -2));
}

TEST_F(ViewVariants, AStoredNameOfNoVariantAppliesTheFirstAndStoresItsName) {
    Env::Instance()->Rules()->CameraView.SetValue("wide");
    Start();
    EXPECT_EQ(views->CurrentVariantName, "0");
    EXPECT_EQ(rig->transform().localPosition(), Vector3(0, 0, 0));
    // The fallback is written back, so the unknown name is replaced in the rule and in the
    // preferences and the next start finds a valid one.
    EXPECT_EQ(StoredView(), "0");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CameraView"), "0");
}

TEST_F(ViewVariants, TheNextVariantWrapsAndIsStoredAsThePlayersView) {
    Start();
    std::vector<std::string> applied;
    // The start applied "0", so four steps give 1, 2, 0 and 1, with the wrap after the last
    // variant.
    for (int step = 0; step < 4; ++step) {
        views->ApplyNextVariant();
        applied.push_back(views->CurrentVariantName);
    }
    EXPECT_EQ(applied, (std::vector<std::string>{"1", "2", "0", "1"}));
    EXPECT_EQ(StoredView(), "1");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CameraView"), "1");

    // A current name that is not in the list counts as no position, so the next variant is the
    // first.
    views->CurrentVariantName = "gone";
    views->ApplyNextVariant();
    EXPECT_EQ(views->CurrentVariantName, "0");
    // With no variants left, applying one by name does nothing and the current name stays.
    views->Variants.clear();
    views->ApplyVariant("0");
    EXPECT_EQ(views->CurrentVariantName, "0");
}

// A finished cream 2 long, 0.6 high and 0.4 deep around (1, 0.5, 0) of its own space, standing at x 10.
TEST_F(FinishProps, TheCreamGetsALyingCapsuleInsideItsMeshBoundsThatKeepsOnlyItsCollider) {
    const Ref<Engine::GameObject> cream = Engine::GameObject::Create("Cream");
    cream->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto mesh = std::make_shared<Engine::Mesh>();
    // Two opposite corners and the centre are enough to give the mesh its bounds; the shape itself
    // does not matter.
    const std::vector<Vector3> corners = {{0.0f, 0.2f, -0.2f}, {2.0f, 0.8f, 0.2f}, {1.0f, 0.5f, 0.0f}};
    mesh->SetVertices(corners);
    mesh->SetTriangles(std::vector<int32_t>{0, 1, 2});
    // The mesh has to be there before the behaviour is added, because the capsule is computed
    // during AddComponent: the values are checked before any frame runs.
    cream->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    const Ref<FinalCreamBehaviour> fit = cream->AddComponent<FinalCreamBehaviour>();

    EXPECT_NEAR(fit->capsuleRadius, 0.18f, 1e-6f);
    // The capsule's ends are centres of its round caps, so each lies one radius further in than
    // the margin: 0.025 + 0.18 = 0.205, and 2 - 0.025 - 0.18 = 1.795.
    EXPECT_NEAR(fit->capsuleFrom.x, 0.205f, 1e-5f);
    EXPECT_NEAR(fit->capsuleTo.x, 1.795f, 1e-5f);
    EXPECT_NEAR(fit->capsuleFrom.y, 0.46f, 1e-5f);
    EXPECT_EQ(fit->capsuleFrom.z, 0.0f);
    const Ref<Engine::CapsuleCollider> capsule = fit->Capsule();
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->transform().parent(), &cream->transform());
    // The height includes both caps: twice the radius, 0.36, plus the 1.59 between the centres.
    EXPECT_NEAR(capsule->height(), 0.36f + 1.59f, 1e-5f);
    EXPECT_NEAR(capsule->radius(), 0.18f, 1e-6f);

    // The capsule's renderer and mesh filter are checked only after a frame has passed, by which
    // time just the collider is left.
    Frame();
    EXPECT_FALSE(capsule->GetComponent<Engine::MeshRenderer>());
    EXPECT_FALSE(capsule->GetComponent<Engine::MeshFilter>());
    // Lying along x, from one end of the length to the other less 0.025 at each end.
    const Engine::Bounds bounds = capsule->bounds();
    EXPECT_NEAR(bounds.min().x, 10.025f, 1e-4f);
    EXPECT_NEAR(bounds.max().x, 11.975f, 1e-4f);
    // The axis at 0.46 less and plus the radius 0.18 gives 0.28 and 0.64, within the mesh's 0.2 to
    // 0.8.
    EXPECT_NEAR(bounds.min().y, 0.28f, 1e-4f);
    EXPECT_NEAR(bounds.max().y, 0.64f, 1e-4f);
    EXPECT_NEAR(bounds.max().z, 0.18f, 1e-4f);

    Engine::LogCapture log;
    // Without a mesh there is nothing to fit: no capsule and no child object are made, and the
    // warning names the object.
    const Ref<Engine::GameObject> bare = Engine::GameObject::Create("Bare");
    const Ref<FinalCreamBehaviour> none = bare->AddComponent<FinalCreamBehaviour>();
    EXPECT_FALSE(none->Capsule());
    EXPECT_EQ(bare->transform().childCount(), 0);
    EXPECT_TRUE(log.Contains("Bare has no mesh", Engine::LogLevel::Warning));
}

}  // namespace
