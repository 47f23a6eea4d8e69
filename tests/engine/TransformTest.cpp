/*
 * Checks how transforms and rectangles turn local values into world poses. Transforms are linked
 * into parent chains, changed through setters or through the reflected fields, and then compared
 * with poses worked out by hand. World poses are cached, so several tests read a pose before they
 * change an ancestor, to prove that the old value is dropped. The rectangle tests add a layout
 * step, in which anchors, pivot and size give a local position that depends on the parent's
 * rectangle or, at the top level, on the screen.
 */
#include <gtest/gtest.h>

#include "MathAssertions.h"
#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using MathAssertions::Near;
using MathAssertions::SameRotation;

namespace {

// The three fixtures add nothing of their own; they sort the tests into separate suites over the
// same scene set-up.
class TransformPose : public SceneTest::SceneFixture {};
class TransformHierarchy : public SceneTest::SceneFixture {};
class RectLayout : public SceneTest::SceneFixture {};

// Passing false to SetParent keeps the local pose, so a new child starts at its parent's origin.
// Callers go on using the returned reference after the local handle is gone.
Transform& Make(const std::string& name, Transform* parent = nullptr) {
    auto object = GameObject::Create(name);
    if (parent != nullptr) {
        object->transform().SetParent(parent, false);
    }
    return object->transform();
}

// Names are listed by child index, so comparing the lists checks sibling order as well as
// membership.
std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < parent.childCount(); ++i) {
        names.push_back(parent.GetChild(i)->gameObject().name());
    }
    return names;
}

}  // namespace

TEST_F(TransformPose, AChildFollowsARotatedAndScaledParent) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    // Worked through the parent: (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 0, -2) and
    // moved by (1, 2, 3), which gives (1, 2, 1).
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    child.SetLocalScale({1, 3, 1});
    Transform& grandchild = Make("Grandchild", &child);
    grandchild.SetLocalPosition({0, 1, 0});

    // A quarter turn about y takes +x to -z in a left-handed space.
    EXPECT_TRUE(Near(child.position(), {1, 2, 1}));
    EXPECT_TRUE(SameRotation(child.rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 6, 2}));
    // The child's own turn about z leaves +z alone; the parent's quarter turn about y then takes
    // it to +x.
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(grandchild.position(), child.TransformPoint({0, 1, 0})));

    // Cached world poses below a moved parent are recomputed.
    parent.SetPosition({0, 0, 0});
    // The same offset (0, 0, -2), now without the parent's translation. The reads above had
    // already filled the caches of child and grandchild, so a stale value would show here.
    EXPECT_TRUE(Near(child.position(), {0, 0, -2}));
    EXPECT_TRUE(Near(grandchild.position(), child.TransformPoint({0, 1, 0})));
}

TEST_F(TransformPose, ReparentingKeepsTheWorldOrTheLocalPose) {
    Transform& parent = Make("Parent");
    parent.SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("Kept");
    kept.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 30, 0));
    // By default the world pose is kept, so the local values are recomputed: under a parent of
    // scale 2 a world scale of 1 needs a local scale of 0.5.
    kept.SetParent(&parent);
    EXPECT_TRUE(Near(kept.position(), {5, 0, 0}));
    EXPECT_TRUE(SameRotation(kept.rotation(), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Near(kept.lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.localScale(), {0.5f, 0.5f, 0.5f}));

    Transform& local = Make("Local");
    local.SetLocalPosition({5, 0, 0});
    // With false the local numbers stay and the world pose changes: (5, 0, 0) doubles to 10 along
    // x, turns to -z and ends at (1, 0, -10).
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(local.position(), parent.TransformPoint({5, 0, 0})));

    // A null parent makes the transform a root again, once more without moving it in the world.
    kept.SetParent(nullptr);
    EXPECT_TRUE(Near(kept.position(), {5, 0, 0}));
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST_F(TransformPose, PointsDirectionsAndVectorsRoundTrip) {
    Transform& parent = Make("Parent");
    parent.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    parent.SetLocalScale({1, 2, 3});
    parent.SetLocalPosition({-4, 5, 6});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0.5f, -1, 2});
    child.SetLocalRotation(Quaternion::Euler(45, 0, 0));

    const Vector3 point(3, -2, 7);
    // The round trips pass through an unevenly scaled parent and a turned child, where rounding
    // errors add up, hence the wider tolerance.
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(point)), point, 1e-3f));
    EXPECT_TRUE(Near(child.TransformVector(child.InverseTransformVector(point)), point, 1e-3f));
    EXPECT_TRUE(Near(child.InverseTransformDirection(child.TransformDirection(point)), point, 1e-3f));
    // Directions are turned but not scaled, so their length survives even under this parent.
    EXPECT_NEAR(child.TransformDirection(point).magnitude(), point.magnitude(), 1e-4f);

    Transform& scaled = Make("Scaled");
    scaled.SetLocalScale({2, 2, 2});
    // A uniform scale of 2 separates the two kinds: a vector takes the scale and a direction does
    // not.
    EXPECT_TRUE(Near(scaled.TransformVector({1, 0, 0}), {2, 0, 0}));
    EXPECT_TRUE(Near(scaled.TransformDirection({1, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(Near(scaled.worldToLocalMatrix().MultiplyPoint3x4({2, 0, 0}), {1, 0, 0}));
}

TEST_F(TransformPose, TranslatesAndRotatesInSelfOrWorldSpace) {
    Transform& turned = Make("Turned");
    turned.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Without a space argument the move follows the transform's own axes: its +z points along
    // world +x after the quarter turn. The world-space move that follows adds to z directly.
    turned.Translate({0, 0, 1});
    EXPECT_TRUE(Near(turned.position(), {1, 0, 0}));
    turned.Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(turned.position(), {1, 0, 1}));

    // The start is turned about x so that the order of multiplication matters. A turn in self
    // space goes on the right of the current rotation, one in world space on the left.
    const Quaternion start = Quaternion::Euler(90, 0, 0);
    Transform& self = Make("Self");
    self.SetRotation(start);
    self.Rotate({0, 90, 0});
    EXPECT_TRUE(SameRotation(self.rotation(), start * Quaternion::Euler(0, 90, 0)));
    Transform& world = Make("World");
    world.SetRotation(start);
    world.Rotate({0, 90, 0}, Space::World);
    EXPECT_TRUE(SameRotation(world.rotation(), Quaternion::Euler(0, 90, 0) * start));
    Transform& axis = Make("Axis");
    axis.SetRotation(start);
    axis.Rotate(Vector3::up(), 90);
    EXPECT_TRUE(SameRotation(axis.rotation(), start * Quaternion::AngleAxis(90, Vector3::up())));

    Transform& looker = Make("Looker");
    // From z = 5 the origin lies towards -z, which is a half turn about y.
    looker.SetPosition({0, 0, 5});
    looker.LookAt(Vector3(0, 0, 0));
    EXPECT_TRUE(Near(looker.forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(looker.eulerAngles(), {0, 180, 0}, 1e-3f));
}

TEST_F(TransformPose, FieldsFilledByAReaderTakeEffectAfterDeserialize) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    // This read caches the child's world pose before the parent's fields are filled.
    EXPECT_TRUE(Near(child.position(), {0, 0, 0}));

    const TypeInfo& type = TypeRegistry::Require<Transform>();
    // A vector is accepted as an array or as an object with named members. OnAfterDeserialize has
    // to follow the reads: with it the new values reach the cached poses below.
    type.FindField("localPosition")->read(&parent, nlohmann::json::array({1, 2, 3}));
    type.FindField("localScale")->read(&parent, nlohmann::json{{"x", 2}, {"y", 2}, {"z", 2}});
    parent.OnAfterDeserialize();

    EXPECT_TRUE(Near(child.position(), {1, 2, 3}));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
    // Writing uses the array form, and the untouched rotation comes out as the identity, with w
    // last.
    EXPECT_EQ(type.FindField("localRotation")->write(&parent), nlohmann::json::array({0, 0, 0, 1}));
}

TEST_F(TransformHierarchy, SiblingsKeepTheirOrder) {
    Transform& parent = Make("Parent");
    for (const char* name : {"a", "b", "c", "d"}) {
        Make(name, &parent);
    }
    parent.GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"d", "a", "b", "c"}));
    // The child is taken out before it is put back: "a" leaves d, b, c and goes in at index 2,
    // giving d, b, a, c.
    parent.GetChild(1)->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"d", "b", "a", "c"}));
    parent.GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
    // A negative index is clamped to the first place, whereas GetChild throws on a bad index.
    parent.GetChild(3)->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(parent.GetChild(2)->GetSiblingIndex(), 2);
    EXPECT_THROW(parent.GetChild(4), ArgumentOutOfRangeException);

    Transform& top = Make("Top");
    // A transform without a parent is ordered among the root objects of the scene.
    top.SetAsFirstSibling();
    EXPECT_EQ(SceneRuntime::activeScene().GetRootGameObjects().front()->name(), "Top");
}

TEST_F(TransformHierarchy, FindsDescendantsByPath) {
    Transform& root = Make("Root");
    Transform& firstPanel = Make("Panel", &root);
    Make("Label", &firstPanel);
    Transform& secondPanel = Make("Panel", &root);
    Transform& button = Make("Button", &secondPanel);
    button.gameObject().SetActive(false);

    // The first Panel has no Button, so the search has to go on to the second one. An inactive
    // object is found too.
    EXPECT_EQ(root.Find("Panel/Button"), &button);
    EXPECT_EQ(root.Find("Panel"), &firstPanel);
    // A path starts at the direct children; a deeper descendant is not found by its bare name.
    EXPECT_EQ(root.Find("Button"), nullptr);
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(&button.root(), &root);
    EXPECT_TRUE(button.IsChildOf(root));
    // A transform counts as a child of itself.
    EXPECT_TRUE(root.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(button));
}

TEST_F(TransformHierarchy, RefusesCyclesAndDetachesChildrenInPlace) {
    LogCapture log;
    Transform& root = Make("Root");
    root.SetPosition({0, 10, 0});
    Transform& child = Make("Child", &root);
    child.SetLocalPosition({1, 0, 0});

    // Either call would make the root its own ancestor. Both log an error, throw nothing and leave
    // the hierarchy as it was.
    root.SetParent(&child);
    root.SetParent(&root);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(root.parent(), nullptr);

    root.DetachChildren();
    EXPECT_EQ(root.childCount(), 0);
    EXPECT_EQ(child.parent(), nullptr);
    // Detached children keep their world position, here (0, 10, 0) plus (1, 0, 0), and become
    // roots of the scene.
    EXPECT_TRUE(Near(child.position(), {1, 10, 0}));
    EXPECT_EQ(SceneRuntime::activeScene().rootCount(), 2);
}

TEST_F(RectLayout, RectanglesFollowAnchorsPivotsAndTheirParent) {
    auto canvasObject = GameObject::Create("Canvas");
    auto canvas = canvasObject->AddComponent<RectTransform>();
    // Anchors on opposite corners with no size delta stretch the rectangle over the whole 1080 by
    // 1920 screen. The rect is measured from the pivot in the middle, the local position from the
    // screen's lower left corner.
    canvas->SetAnchorMin({0, 0});
    canvas->SetAnchorMax({1, 1});
    canvas->SetSizeDelta({0, 0});
    canvas->SetAnchoredPosition({0, 0});
    EXPECT_EQ(canvas->rect(), Rect(-540, -960, 1080, 1920));
    EXPECT_TRUE(Near(canvas->localPosition(), {540, 960, 0}));

    auto badge = GameObject::Create("Badge")->AddComponent<RectTransform>();
    badge->SetParent(canvas.Get(), false);
    // Anchor and pivot both sit in the upper right corner. In the canvas that corner is at (540,
    // 960), so an offset of -10 on both axes gives (530, 950). Adding the canvas position puts the
    // badge's upper right corner, index 2, at (1070, 1910).
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({100, 50});
    badge->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(badge->rect(), Rect(-100, -50, 100, 50));
    EXPECT_TRUE(Near(badge->localPosition(), {530, 950, 0}));
    EXPECT_TRUE(Near(badge->GetWorldCorners()[2], {1070, 1910, 0}));

    auto fill = GameObject::Create("Fill")->AddComponent<RectTransform>();
    fill->SetParent(canvas.Get(), false);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    // The offsets are insets from the anchored corners: the width is 1080 - 20 - 20 = 1040, and
    // the size delta is the upper offset minus the lower one, (-40, -60).
    fill->SetOffsetMin({20, 30});
    fill->SetOffsetMax({-20, -30});
    EXPECT_EQ(fill->rect().size(), Vector2(1040, 1860));
    EXPECT_TRUE(Near(fill->sizeDelta(), {-40, -60}));
    EXPECT_TRUE(Near(fill->anchoredPosition(), {0, 0}));

    // Children keep their anchored placement when the parent's rectangle changes.
    canvas->SetSizeDelta({-80, 0});
    // The canvas is now 1000 wide, so its right edge lies 500 from the pivot and the badge at 500
    // - 10 = 490. The fill keeps its insets and becomes 960 wide.
    EXPECT_TRUE(Near(badge->localPosition(), {490, 950, 0}));
    EXPECT_EQ(fill->rect().width, 960);
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(fill->rect().width, 300);
    // The size delta is relative to the anchored span: 300 - 1000 = -700. The vertical part is
    // untouched.
    EXPECT_TRUE(Near(fill->sizeDelta(), {-700, -60}));

    // Writing the local position moves the anchored position with it.
    badge->SetLocalPosition({400, 900, 0});
    // Seen from the anchor at (500, 960), the position (400, 900) is an offset of (-100, -60).
    EXPECT_TRUE(Near(badge->anchoredPosition(), {-100, -60}));
}

TEST_F(RectLayout, TopLevelRectanglesFollowTheScreenFromTheNextFrame) {
    auto canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
    canvas->SetAnchorMin({0, 0});
    canvas->SetAnchorMax({1, 1});
    canvas->SetSizeDelta({0, 0});
    canvas->SetAnchoredPosition({0, 0});

    Screen::SetResolution(720, 1280);
    // The rect reads the new screen size at once, while the local position is placed again during
    // the next frame.
    EXPECT_EQ(canvas->rect().size(), Vector2(720, 1280));
    Frame();
    EXPECT_TRUE(Near(canvas->localPosition(), {360, 640, 0}));
}

TEST_F(RectLayout, FieldsFilledByAReaderPlaceTheRectangle) {
    auto canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
    const TypeInfo& type = TypeRegistry::Require<RectTransform>();
    type.FindField("anchorMin")->read(canvas.Get(), nlohmann::json::array({0, 0}));
    type.FindField("anchoredPosition")->read(canvas.Get(), nlohmann::json::array({10, 20}));
    canvas->OnAfterDeserialize();

    // The upper anchor is still at its default of one half. With the pivot in the middle, the
    // reference point lies halfway between 0 and 0.5, a quarter of the screen, so the result is
    // (280, 500).
    EXPECT_TRUE(Near(canvas->localPosition(), {10 + 0.25f * 1080, 20 + 0.25f * 1920, 0}));
    // The fields of the base class can be found through the derived type as well.
    EXPECT_NE(type.FindField("localPosition"), nullptr);
}
