/*
 * Checks the camera's view and projection matrices against its own viewport conversion and its
 * clip planes, then how materials keep matrices, and last that a loaded canvas template brings its
 * camera and material along. The camera tests multiply the two matrices into one world-to-clip
 * matrix and divide by w before comparing. Floats that come out of this arithmetic are compared
 * with a small tolerance, while stored matrices must match exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

class CameraMatrices : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::RegisterTypes();
    }
};

// The angles are in degrees, and the name labels a failure through SCOPED_TRACE.
struct Pose {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// A world point taken through both matrices lands where WorldToViewportPoint puts it, at the depth the
// camera sees it, for perspective and orthographic cameras in any pose.
TEST_F(CameraMatrices, ClipSpaceMatchesTheViewportPointsOfTheCamera) {
    const std::vector<Pose> poses = {{"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
                                     {"perspective turned and moved", false, {3, -2, 5}, {20, 135, 10}},
                                     {"orthographic turned and moved", true, {-1, 4, 2}, {0, 90, 30}}};
    // Given in the camera's own space with positive z, so each point stays in front of the camera
    // however it is posed.
    const std::vector<Vector3> localPoints = {{0, 0, 10}, {1.5f, -2, 4}, {-3, 1, 50}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        const Ref<Camera> camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(pose.orthographic);
        camera->SetOrthographicSize(3.0f);
        camera->transform().SetPosition(pose.position);
        camera->transform().SetRotation(Quaternion::Euler(pose.euler));
        // The product applies its right-hand matrix first: world to camera, then camera to clip.
        // Swapping the factors would give a different transform.
        const Matrix4x4 worldToClip = camera->projectionMatrix() * camera->worldToCameraMatrix();

        for (const Vector3 local : localPoints) {
            const Vector3 world = camera->transform().TransformPoint(local);
            const Vector4 clip = worldToClip * Vector4(world.x, world.y, world.z, 1.0f);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // Dividing by w gives a range of -1 to 1, which is mapped to the viewport's 0 to 1; a
            // point on the camera's axis has x = 0 and lands at 0.5.
            EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, viewport.x, 1e-4f);
            EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, viewport.y, 1e-4f);
            // Camera space looks along negative z, while the viewport point carries a positive
            // distance: a local z of 10 is -10 here.
            EXPECT_NEAR(camera->worldToCameraMatrix().MultiplyPoint3x4(world).z, -viewport.z, 1e-4f);
            const float depth = clip.z / clip.w;
            EXPECT_GT(depth, -1.0f);
            EXPECT_LT(depth, 1.0f);
        }
    }
}

TEST_F(CameraMatrices, TheNearAndFarPlanesBoundClipDepth) {
    const Ref<Camera> camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(100.0f);
    for (const bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        const Matrix4x4 worldToClip = camera->projectionMatrix() * camera->worldToCameraMatrix();
        // The camera is left unmoved at the origin facing positive z, so points at z = 1 and z =
        // 100 lie exactly on the two planes. They must come out at -1 and 1 in both projections.
        const Vector4 nearPoint = worldToClip * Vector4(0, 0, 1, 1);
        const Vector4 farPoint = worldToClip * Vector4(0, 0, 100, 1);
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    }
}

TEST_F(CameraMatrices, MaterialMatricesAreKeptByNameAndCopied) {
    Material material;
    // A matrix that was never set reads as zero, not identity, and the check below shows that
    // reading it does not create the property.
    EXPECT_EQ(material.GetMatrix("_Clip"), Matrix4x4::zero());
    EXPECT_FALSE(material.HasProperty("_Clip"));
    const Matrix4x4 clip = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    material.SetMatrix("_Clip", clip);
    material.SetMatrix("_Other", Matrix4x4::identity());
    EXPECT_TRUE(material.HasProperty("_Clip"));
    EXPECT_EQ(material.GetMatrix("_Clip"), clip);

    // The copy is taken before the original changes, so finding the old matrix in it proves that
    // it holds its own values.
    const auto copy = Material::CopyOf(material);
    material.SetMatrix("_Clip", Matrix4x4::identity());
    EXPECT_EQ(copy->GetMatrix("_Clip"), clip);
    EXPECT_EQ(copy->GetMatrix("_Other"), Matrix4x4::identity());
}

TEST_F(CameraMatrices, ACanvasNamesItsCameraAndAGraphicItsMaterialInTemplates) {
    Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "ui");
    const auto canvasTemplate = Resources::Load<GameObject>("CameraCanvas");
    ASSERT_TRUE(canvasTemplate);
    const Ref<GameObject> copy = Instantiate(Ref<GameObject>(canvasTemplate));
    const Ref<Canvas> canvas = copy->GetComponent<Canvas>();
    const Ref<Image> picture = copy->transform().GetChild(0)->GetComponent<Image>();

    // The canvas must point to the camera on this instance, so the reference inside the template
    // has to follow the copy rather than stay with the template's camera.
    EXPECT_EQ(canvas->worldCamera(), copy->GetComponent<Camera>());
    ASSERT_TRUE(picture->material());
    EXPECT_FLOAT_EQ(picture->material()->GetFloat("_Softness"), 0.5f);
    // The material, in contrast, is shared: the image refers to the same object that loading it by
    // path returns.
    EXPECT_EQ(picture->material(), Ref<Material>(Resources::Load<Material>("Materials/Masked")));
    // Clears the global asset root so that it does not carry over to later tests.
    Resources::SetRoot({});
}

}  // namespace
