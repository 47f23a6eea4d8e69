/*
 * Checks colliders and raycasts against distances and bounds worked out by hand. The fixture
 * registers the physics types and resets the layer names before each test, and Make puts one
 * collider on a new object of its own. Scene-wide raycasts pick the nearest hit the mask allows,
 * while a collider's own methods test that shape alone. The last test builds colliders from scene
 * JSON instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/resources/SceneFile.h"

namespace {

using Engine::Ref;
using Engine::Vector3;

class Physics3D : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::RegisterPhysicsTypes();
        // Layer names outlive a test, so a name set by one would otherwise be seen by the next.
        Engine::LayerMask::Reset();
    }

    // Places the object and sets its layer and tag before the collider is added. Returns the
    // collider; the object is reached through it.
    template <class T>
    static Ref<T> Make(Vector3 position, int32_t layer = 0, const char* tag = "Untagged") {
        Ref<Engine::GameObject> object = Engine::GameObject::Create("Body");
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        object->SetTag(tag);
        return object->AddComponent<T>();
    }
};

TEST_F(Physics3D, TheNearestHitOnALayerOfTheMaskWins) {
    Engine::LayerMask::SetLayerName(8, "Gameplay");
    const int32_t mask = Engine::LayerMask::GetMask({"Gameplay"});
    EXPECT_EQ(mask, 1 << 8);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Gameplay"), 8);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Engine::LayerMask::LayerToName(2), "Ignore Raycast");

    auto low = Make<Engine::BoxCollider>({0, 0, 0}, 8, "obstacle");
    auto high = Make<Engine::BoxCollider>({0, 2, 0}, 0, "tape");
    auto ball = Make<Engine::SphereCollider>({0, 1, 0}, 8, "finish");
    Engine::RaycastHit hit;
    // The ray goes down from y = 5. The box at y = 2 is nearest but on layer 0, outside the mask;
    // the ball's top is at 1 + 0.5, so the distance is 5 - 1.5 = 3.5.
    ASSERT_TRUE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, mask));
    EXPECT_EQ(hit.collider.Get(), ball.Get());
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_FLOAT_EQ(hit.normal.y, 1.0f);

    // With the ball inactive the low box is next, its top at y = 0.5 and so 4.5 away. That is why
    // the cast limited to 4.0 finds nothing.
    ball->gameObject().SetActive(false);
    ASSERT_TRUE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, mask));
    EXPECT_EQ(hit.collider.Get(), low.Get());
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
    EXPECT_TRUE(hit.collider->CompareTag("obstacle"));
    EXPECT_FALSE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.0f, mask));
    ASSERT_TRUE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), high.Get());
    // A ray starting inside a collider does not hit it.
    EXPECT_FALSE(Engine::Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit, 10.0f, mask));
}

TEST_F(Physics3D, BoundsAndClosestPointsFollowTheTransform) {
    auto box = Make<Engine::BoxCollider>({2, 0, 0});
    box->SetSize({2, 1, 1});
    // Size times scale gives 2 by 2 by 1, so around the centre (2, 0, 0) the lowest corner is (1,
    // -1, -0.5).
    box->transform().SetLocalScale({1, 2, 1});
    EXPECT_EQ(box->bounds().min(), Vector3(1, -1, -0.5f));
    EXPECT_EQ(box->ClosestPoint({5, 0, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(box->ClosestPoint({2, 0.5f, 0}), Vector3(2, 0.5f, 0));

    auto ball = Make<Engine::SphereCollider>({0, 0, 0});
    // A sphere stays round under uneven scale and takes the largest axis: 0.5 * 3 = 1.5, also
    // along x and z.
    ball->transform().SetLocalScale({1, 3, 1});
    EXPECT_FLOAT_EQ(ball->bounds().max().x, 1.5f);
    const Vector3 onBall = ball->ClosestPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(onBall.z, 1.5f);

    auto capsule = Make<Engine::CapsuleCollider>({0, 0, 0});
    // The unscaled capsule reaches 1 up and 0.5 sideways. A ray from x = 5 therefore meets its
    // side after 4.5, and one from y = 5 its top after 4.
    EXPECT_EQ(capsule->bounds().max(), Vector3(0.5f, 1, 0.5f));
    EXPECT_EQ(capsule->ClosestPoint({0, 5, 0}), Vector3(0, 1, 0));
    EXPECT_EQ(capsule->ClosestPoint({3, 0.2f, 0}), Vector3(0.5f, 0.2f, 0));
    Engine::RaycastHit hit;
    ASSERT_TRUE(capsule->Raycast(Engine::Ray({5, 0.25f, 0}, {-1, 0, 0}), hit, 10.0f));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ASSERT_TRUE(capsule->Raycast(Engine::Ray({0, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
}

TEST_F(Physics3D, ARotatedBoxIsHitOnItsOwnFaces) {
    auto box = Make<Engine::BoxCollider>({0, 0, 0});
    // Turned by 45 degrees, the unit box has an edge on top, half a diagonal or 0.7071 above the
    // centre, instead of a face at 0.5.
    box->transform().SetRotation(Engine::Quaternion::Euler(0, 0, 45));
    Engine::RaycastHit hit;
    ASSERT_TRUE(box->Raycast(Engine::Ray({0, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f - 0.70710677f, 1e-5f);
}

TEST_F(Physics3D, CollidersAreReadFromSceneFiles) {
    const Engine::Json document = Engine::Json::parse(R"({"objects": [
        {"id": 1, "name": "Segment", "tag": "tape", "layer": 8,
         "components": [{"id": 2, "type": "Engine.BoxCollider", "fields": {"center": [0, -0.1, 0], "size": [1, 0.2, 1],
                                                                          "isTrigger": true}},
                        {"id": 3, "type": "Engine.CapsuleCollider", "fields": {"radius": 0.25, "height": 1, "direction": 0}}]}]})");
    const auto built = Engine::SceneFile::Build(document, "physics", {}, false);
    ASSERT_TRUE(built.has_value());
    Engine::SceneRuntime::AwakeLoaded(*built);
    auto box = built->front()->GetComponent<Engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    // The centre at -0.1 plus half the height of 0.2 puts the top at 0.
    EXPECT_FLOAT_EQ(box->bounds().max().y, 0.0f);
    auto capsule = built->front()->GetComponent<Engine::CapsuleCollider>();
    // Direction 0 lays the capsule along x, so it reaches half its height, 0.5, and not its radius
    // of 0.25.
    EXPECT_FLOAT_EQ(capsule->bounds().max().x, 0.5f);
    EXPECT_EQ(Engine::Collider::Active().size(), 2u);
}

}  // namespace
