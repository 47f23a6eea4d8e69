/*
 * Checks the helper functions for vectors, colours, transforms, scene objects and materials. The
 * vector, colour and material tests work on plain values and need no scene. The scene tests share
 * a fixture that registers the engine types and a small Marker component, whose number tells which
 * object a search found. They build object trees with Make and Mark, and one of them uses Frame()
 * to let delayed destruction happen. Some helpers use global state, such as the resource root,
 * sorting layers, recorded draws and the replacement shader, so the tests that change it put it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/SortingLayer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "framework/extensions/Color32Extension.h"
#include "framework/extensions/ColorExtension.h"
#include "framework/extensions/EngineClassesExtension.h"
#include "framework/extensions/MaterialExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/extensions/VectorExtension.h"
#include "tests/framework/FrameworkFixture.h"

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using namespace Modules::General;

namespace {

// Allows a small error for each coordinate, because values that pass through a parent's transform
// pick up rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// --- VectorExtension ---

TEST(VectorExtension, ClampWorksOnEachComponent) {
    // Each component is limited on its own: 5 becomes 1, -5 becomes 0, and 0.5 is already in range
    // and stays.
    EXPECT_EQ(VectorExtension::Clamp(Vector3(5, -5, 0.5f), 0, 1), Vector3(1, 0, 0.5f));
    EXPECT_EQ(VectorExtension::Clamp(Vector2(-2, 2), -1, 1), Vector2(-1, 1));
}

TEST(VectorExtension, MixedSizesActOnXAndY) {
    EXPECT_EQ(VectorExtension::Add(Vector3(1, 2, 3), Vector2(10, 20)), Vector3(11, 22, 3));
    EXPECT_EQ(VectorExtension::Sub(Vector3(1, 2, 3), Vector2(10, 20)), Vector3(-9, -18, 3));
    // The result has the size of the first argument, so the second vector's z of 30 is dropped.
    EXPECT_EQ(VectorExtension::Add(Vector2(1, 2), Vector3(10, 20, 30)), Vector2(11, 22));
    EXPECT_EQ(VectorExtension::Translate(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(2, 3, 3));
    EXPECT_EQ(VectorExtension::Translate(Vector3(1, 2, 3), Vector3(1, 1, 1)), Vector3(2, 3, 4));
    // The last argument becomes the new z. It has nothing to be added to, since the source has
    // only x and y.
    EXPECT_EQ(VectorExtension::Translate(Vector2(1, 2), 1, 1, 7), Vector3(2, 3, 7));
    EXPECT_EQ(VectorExtension::ToVector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(VectorExtension::ToVector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(VectorExtension, SettersFlipsAndComparison) {
    EXPECT_EQ(VectorExtension::SetZ(Vector3(1, 2, 3), 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorExtension::SetX(Vector2(1, 2), 9), Vector2(9, 2));
    EXPECT_EQ(VectorExtension::FlipY(Vector3(1, 2, 3)), Vector3(1, -2, 3));
    EXPECT_EQ(VectorExtension::FlipX(Vector2(1, 2)), Vector2(-1, 2));
    // The largest difference is 0.05 in x, which is below the allowed 0.1.
    EXPECT_TRUE(VectorExtension::CompareTo(Vector3(1, 2, 3), Vector3(1.05f, 2, 3), 0.1f));
    // The difference must be strictly below epsilon.
    EXPECT_FALSE(VectorExtension::CompareTo(Vector2(0, 0), Vector2(0.5f, 0), 0.5f));
}

// --- ColorExtension and Color32Extension ---

TEST(ColorExtension, HueSaturationAndBrightnessAsInHsl) {
    // Worked example for (0.2, 0.4, 0.6): the largest and smallest parts give brightness (0.6 +
    // 0.2) / 2 = 0.4 and saturation 0.4 / (1 - |0.8 - 1|) = 0.5. Blue is largest, so the hue is
    // 240 + 60 * (0.2 - 0.4) / 0.4 = 210. Grey has no spread between its parts, and its hue and
    // saturation are defined as 0.
    const struct {
        Color color;
        float hue, saturation, brightness;
    } cases[] = {
        {Color(0, 1, 0), 120, 1, 0.5f},
        {Color(0, 0, 1), 240, 1, 0.5f},
        {Color(1, 0, 0), 0, 1, 0.5f},
        {Color(0.3f, 0.3f, 0.3f), 0, 0, 0.3f},
        {Color(1, 0, 1), 300, 1, 0.5f},
        {Color(1, 0.5f, 0), 30, 1, 0.5f},
        {Color(0.2f, 0.4f, 0.6f), 210, 0.5f, 0.4f},
        {Color(0.6f, 0.8f, 1.0f), 210, 1, 0.8f},
    };
    for (const auto& c : cases) {
        // Adds the colour to a failure message, since the cases share the same three expectations.
        SCOPED_TRACE(testing::Message() << c.color);
        EXPECT_NEAR(ColorExtension::GetHue(c.color), c.hue, 1e-3f);
        EXPECT_NEAR(ColorExtension::GetSaturation(c.color), c.saturation, 1e-5f);
        EXPECT_NEAR(ColorExtension::GetBrightness(c.color), c.brightness, 1e-6f);
    }
    EXPECT_NEAR(Color32Extension::GetHue(Color32(0, 255, 0, 255)), 120, 1e-3f);
    EXPECT_NEAR(Color32Extension::GetBrightness(Color32(255, 0, 0, 255)), 0.5f, 1e-6f);
}

TEST(ColorExtension, ToHexClampsAndRoundsHalvesToEven) {
    // 0.5 * 255 is 127.5, which lies halfway and goes to the even 128, written as 80.
    EXPECT_EQ(ColorExtension::ToHex(Color(1, 0.5f, 0, 1)), "#FF8000FF");
    EXPECT_EQ(Color32Extension::ToHex(Color32(255, 128, 0, 255)), "#FF8000FF");
    // Parts outside 0 to 1 are clamped first, so 2 gives FF and -1 gives 00. 0.2 * 255 is 51, or
    // 33 in hexadecimal.
    EXPECT_EQ(ColorExtension::ToHex(Color(2, -1, 0.2f, 0)), "#FF003300");
    // 2.5 rounds down to the even 2.
    EXPECT_EQ(ColorExtension::ToHex(Color(2.5f / 255.0f, 0, 0, 1)), "#020000FF");
    EXPECT_EQ(Color32Extension::ToHex(Color32(10, 11, 171, 5)), "#0A0BAB05");
}

TEST(ColorExtension, ShiftAndSettersMakeNewColours) {
    // Shift adds the amount to red, green and blue and clamps each, so 0.9 + 0.2 stops at 1. Alpha
    // keeps its 0.3.
    EXPECT_EQ(ColorExtension::Shift(Color(0.9f, 0.5f, 0, 0.3f), 0.2f), Color(1, 0.7f, 0.2f, 0.3f));
    EXPECT_EQ(ColorExtension::Shift(Color(0.1f, 0.5f, 1, 1), -0.2f), Color(0, 0.3f, 0.8f, 1));
    EXPECT_EQ(ColorExtension::SetA(Color(1, 1, 1, 1), 0.25f), Color(1, 1, 1, 0.25f));
    // The byte version must stop at 255 and not wrap round: 250 + 10 would otherwise become 4.
    EXPECT_EQ(Color32Extension::Shift(Color32(250, 10, 0, 7), 10), Color32(255, 20, 10, 7));
    EXPECT_EQ(Color32Extension::SetG(Color32(1, 2, 3, 4), 9), Color32(1, 9, 3, 4));
}

TEST(Color32Extension, PackedValuesAreAARRGGBB) {
    const Color32 color(0x12, 0x34, 0x56, 0xFF);
    EXPECT_EQ(Color32Extension::ToUInt(color), 0xFF123456u);
    // An alpha of FF sets the top bit, so the signed form is negative. Both forms hold the same
    // bits and turn back into the same colour.
    EXPECT_EQ(Color32Extension::ToInt(color), static_cast<int32_t>(0xFF123456u));
    EXPECT_EQ(Color32Extension::ToColor32(Color32Extension::ToUInt(color)), color);
    EXPECT_EQ(Color32Extension::ToColor32(Color32Extension::ToInt(color)), color);
}

TEST(ColorExtension, RandomColoursAreOpaque) {
    // A fixed seed makes the twenty colours the same on each run, so a failure can be repeated.
    Engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) {
        const Color color = ColorExtension::RandomColor();
        EXPECT_EQ(color.a, 1.0f);
        EXPECT_GE(color.r, 0.0f);
        EXPECT_LE(color.b, 1.0f);
        EXPECT_EQ(Color32Extension::RandomColor().a, 255);
    }
}

// --- Scene extensions ---

namespace {

// The number identifies the object a marker sits on, so a search result can be checked by value.
struct Marker : Engine::Behaviour {
    int32_t value = 0;
};

// A type that is not added to any object, used to check a search that finds nothing.
struct Other : Engine::Behaviour {};

class SceneExtensions : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The engine types come first, because the Marker registration below names Behaviour as
        // its base.
        Engine::RegisterTypes();
        // The registered name and field let a JSON template create a Marker and fill in its value.
        Engine::TypeRegistry::Register<Marker>("Tests", "Marker")
            .Base<Engine::Behaviour>()
            .Constructor<>()
            .Field("value", &Marker::value);
    }

    void TearDown() override {
        FrameworkFixture::TearDown();
        // The instantiate test points the global root at a temporary folder, so it is cleared
        // after each test.
        Engine::Resources::SetRoot({});
    }

    // An empty parent leaves the new object at the top of the scene.
    static Ref<GameObject> Make(const std::string& name, const Ref<GameObject>& parent = {}) {
        auto object = GameObject::Create(name);
        if (parent) {
            object->transform().SetParent(&parent->transform(), false);
        }
        return object;
    }

    static Ref<Marker> Mark(const Ref<GameObject>& object, int32_t value) {
        auto marker = object->AddComponent<Marker>();
        marker->value = value;
        return marker;
    }

    // Time moves on before the scene runs, so the frame's work sees the new time. Objects marked
    // for destruction are gone afterwards.
    static void Frame() {
        Engine::Time::BeginFrame(1.0 / 60.0);
        Engine::SceneRuntime::RunFrame();
    }
};

}  // namespace

TEST_F(SceneExtensions, SingleCoordinatesOfLocalAndWorldPositions) {
    auto parent = Make("Parent");
    parent->transform().SetPosition(Vector3(10, 20, 30));
    auto child = Make("Child", parent);
    child->transform().SetLocalPosition(Vector3(1, 2, 3));

    TransformExtension::SetLocalPositionX(child->transform(), 5);
    EXPECT_EQ(child->transform().localPosition(), Vector3(5, 2, 3));
    // The child's world position is (15, 22, 33) at this point. Only y changes, which makes its
    // local y -20 under a parent at height 20.
    TransformExtension::SetGlobalPositionY(child->transform(), 0);
    ExpectNear(child->transform().position(), Vector3(15, 0, 33));
    TransformExtension::SetGlobalPositionZ(child->transform(), -1);
    // World z of -1 under a parent at 30 gives local z -31, and the earlier changes to x and y are
    // kept.
    ExpectNear(child->transform().localPosition(), Vector3(5, -20, -31));
}

TEST_F(SceneExtensions, FullTransformNameJoinsTheNamesFromTheRoot) {
    auto root = Make("Root");
    auto leaf = Make("Leaf", root);
    // The path starts with a slash even for a root object, while a null transform gives an empty
    // text.
    EXPECT_EQ(TransformExtension::FullTransformName(&leaf->transform()), "/Root/Leaf");
    EXPECT_EQ(TransformExtension::FullTransformName(&root->transform()), "/Root");
    EXPECT_EQ(TransformExtension::FullTransformName(nullptr), "");
}

TEST_F(SceneExtensions, ResetsAndWorldScaleUnderATransformedParent) {
    auto parent = Make("Parent");
    parent->transform().SetPosition(Vector3(1, 2, 3));
    parent->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale(Vector3(2, 4, 0.5f));
    auto child = Make("Child", parent);
    child->transform().SetLocalPosition(Vector3(7, 7, 7));

    // The second argument is the world z to reset to. The parent is moved, turned and scaled, so
    // writing plain local values would not reach (0, 0, 5).
    EngineClassesExtension::GlobalReset(child->transform(), 5);
    ExpectNear(child->transform().position(), Vector3(0, 0, 5));
    EXPECT_EQ(child->transform().rotation(), Engine::Quaternion::identity());

    // The parent already scales by (2, 4, 0.5), so the local scale has to make up for it before
    // the world scale comes out as asked.
    EngineClassesExtension::SetGlobalScale(child->transform(), Vector3(1, 2, 3));
    ExpectNear(child->transform().lossyScale(), Vector3(1, 2, 3));

    // This reset ignores the parent: the position, rotation and scale are checked in local terms.
    EngineClassesExtension::LocalReset(child->transform(), 2);
    EXPECT_EQ(child->transform().localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(child->transform().localRotation(), Engine::Quaternion::identity());
    EXPECT_EQ(child->transform().localScale(), Vector3::one());
}

TEST_F(SceneExtensions, FillParentStretchesOnlyLayoutRectangles) {
    auto panel = Make("Panel");
    auto rect = panel->AddComponent<Engine::RectTransform>();
    ASSERT_TRUE(rect);
    rect->SetAnchoredPosition(Vector2(5, 5));
    rect->SetLocalScale(Vector3(2, 2, 2));
    // The anchors go to opposite corners and the offsets to zero, so the rectangle covers its
    // parent. The earlier position of (5, 5) and scale of 2 are lost.
    EngineClassesExtension::FillParent(*rect);
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(rect->localScale(), Vector3::one());

    auto plain = Make("Plain");
    plain->transform().SetLocalScale(Vector3(2, 2, 2));
    // A plain transform has no anchors to stretch, so the call leaves even its scale alone.
    EngineClassesExtension::FillParent(plain->transform());
    EXPECT_EQ(plain->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(SceneExtensions, SafeDestroyDestroysAtTheEndOfTheFrame) {
    auto object = Make("Doomed");
    EngineClassesExtension::SafeDestroy(object);
    EngineClassesExtension::SafeDestroy(nullptr);
    // The reference still holds here, because destruction waits for the end of the frame. After
    // Frame() the same reference tests false.
    EXPECT_TRUE(object);
    Frame();
    EXPECT_FALSE(object);
}

TEST_F(SceneExtensions, InstantiateCopiesAResourceUnderTheParent) {
    const auto root = std::filesystem::temp_directory_path() / "h-ext-instantiate";
    std::filesystem::create_directories(root / "Resources" / "Templates");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. Its path below Resources, without the extension, is the name passed to
    // Instantiate.
    std::ofstream(root / "Resources" / "Templates" / "Box.json")
        << R"({"type": "Engine.GameObject", "objects": [{"id": 1, "name": "Box",
              "components": [{"type": "Tests.Marker", "fields": {"value": 4}}]}]})";
    Engine::Resources::SetRoot(root);
    auto parent = Make("Parent");

    const Ref<GameObject> copy =
        EngineClassesExtension::Instantiate<GameObject>("Templates/Box", &parent->transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 4);

    // Asking for a component type copies the whole template and returns the component on the copy.
    // Its object differs from the first copy, so each call makes a new one.
    const Ref<Marker> marker = EngineClassesExtension::Instantiate<Marker>("Templates/Box", nullptr);
    ASSERT_TRUE(marker);
    EXPECT_NE(&marker->gameObject(), copy.Get());

    // A path that matches no resource gives an empty reference and does not throw.
    EXPECT_FALSE(EngineClassesExtension::Instantiate<GameObject>("Templates/Missing"));
    // Removes the temporary folder at the end, after the last load from it.
    std::filesystem::remove_all(root);
}

TEST_F(SceneExtensions, GetRootComponentPrefersAnActiveOneOfTheScene) {
    const Engine::Scene scene = Engine::SceneRuntime::activeScene();
    auto hidden = Make("Hidden");
    Mark(hidden, 1);
    hidden->SetActive(false);
    // With no active candidate the search falls back to the marker on the inactive object.
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(scene)->value, 1);

    auto shown = Make("Shown");
    Mark(shown, 2);
    // The active object wins although it was created later than the hidden one.
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(scene)->value, 2);

    const Engine::Scene other = Engine::SceneRuntime::CreateScene("Other");
    // Markers in the active scene are not found from another scene, and a default-made Scene gives
    // an empty result too.
    EXPECT_FALSE(EngineClassesExtension::GetRootComponent<Marker>(other));
    EXPECT_FALSE(EngineClassesExtension::GetRootComponent<Marker>(Engine::Scene()));
}

TEST_F(SceneExtensions, ChildSearchesGoDepthFirstAndIncludeInactiveObjects) {
    auto root = Make("Root");
    auto a = Make("A", root);
    auto a1 = Make("A1", a);
    auto b = Make("B", root);
    Mark(a1, 11);
    Mark(b, 2);
    // Switching A off makes A1 inactive through its parent, although A1 itself was not touched.
    a->SetActive(false);

    // The branch under A is searched to its end before B, so 11 is found before 2.
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(root.Get())->value, 11);
    std::vector<Ref<Marker>> found;
    // Marked only now, because the search starts with the object itself and would have returned 0
    // in the check above.
    Mark(root, 0);
    SceneObjectExtension::FindComponentsInChildren(root.Get(), found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->value, 0);
    EXPECT_EQ(found[1]->value, 11);
    EXPECT_EQ(found[2]->value, 2);

    // The engine's search skips the inactive branch.
    Ref<Marker> inActive;
    // Called on the inactive A, whose marked child is inactive as well, so this search has nothing
    // to return.
    EXPECT_FALSE(SceneObjectExtension::TryGetComponentInChildren(a.Get(), inActive));
    EXPECT_FALSE(SceneObjectExtension::FindComponentInChildren<Other>(root.Get()));
    EXPECT_FALSE(SceneObjectExtension::FindComponentInChildren<Marker>(nullptr));
}

TEST_F(SceneExtensions, GetComponentOnlyInParentSkipsItselfAndInactiveAncestors) {
    auto grandparent = Make("Grandparent");
    auto parent = Make("Parent", grandparent);
    auto child = Make("Child", parent);
    Mark(grandparent, 1);
    Mark(parent, 2);
    Mark(child, 3);

    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(child.Get())->value, 2);
    // This variant starts at the object itself, so it finds the child's own 3, where the one above
    // skips to the parent's 2.
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(child.Get())->value, 3);
    parent->SetActive(false);
    // The inactive parent is passed over and the search goes on upwards to the grandparent.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(child.Get())->value, 1);
    const auto& type = Engine::TypeRegistry::Require<Marker>();
    // The version that takes a type at run time returns a general reference, so it is cast before
    // the value can be read.
    EXPECT_EQ(Ref<Marker>::Cast(SceneObjectExtension::GetComponentOnlyInParent(child.Get(), type))->value, 1);
    // The top object has no parent, and its own marker does not count.
    EXPECT_FALSE(SceneObjectExtension::GetComponentOnlyInParent<Marker>(grandparent.Get()));
}

TEST_F(SceneExtensions, GetRequiredComponentAddsOnceAndCaches) {
    auto object = Make("Holder");
    Ref<Marker> cache;
    // The object has no marker yet, so one is added and also written to the cache.
    const Ref<Marker> added = SceneObjectExtension::GetRequiredComponent(object.Get(), cache);
    ASSERT_TRUE(added);
    EXPECT_EQ(cache, added);
    // The filled cache answers this call. The count below confirms that no second marker was
    // added.
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(object.Get(), cache), added);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);

    Ref<Marker> empty;
    EXPECT_FALSE(SceneObjectExtension::GetRequiredComponent<Marker>(nullptr, empty));
    EXPECT_TRUE(SceneObjectExtension::GetAllObjectsInScene<Marker>().empty());
}

TEST_F(SceneExtensions, SetLayerRecursivelyReachesEveryDescendant) {
    auto root = Make("Root");
    auto child = Make("Child", root);
    auto grandchild = Make("Grandchild", child);
    // An inactive object must get the layer too, or it would show up on the old one when switched
    // on.
    grandchild->SetActive(false);
    SceneObjectExtension::SetLayerRecursively(root.Get(), 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    SceneObjectExtension::SetLayerRecursively(nullptr, 5);
}

TEST_F(SceneExtensions, SetSortingLayerRecursivelySetsRenderersAndCanvasOrders) {
    Engine::RegisterTypes();
    // Sorting layers are global, so the list is reset before "Top" is added and again at the end.
    Engine::SortingLayer::Reset();
    Engine::SortingLayer::Add("Top");
    auto root = Make("Root");
    auto child = Make("Child", root);
    auto rootRenderer = root->AddComponent<Engine::SpriteRenderer>();
    auto canvas = child->AddComponent<Engine::Canvas>();
    auto leaf = Make("Leaf", child)->AddComponent<Engine::SpriteRenderer>();
    leaf->SetSortingOrder(7);

    // Without an order argument only the layer is set, which is why the leaf keeps its order of 7.
    SceneObjectExtension::SetSortingLayerRecursively(root.Get(), "Top");
    EXPECT_EQ(rootRenderer->sortingLayerName(), "Top");
    EXPECT_EQ(leaf->sortingLayerName(), "Top");
    EXPECT_EQ(leaf->sortingOrder(), 7);

    // The extra argument sets the order on the renderers and on the canvas between them, replacing
    // the leaf's 7.
    SceneObjectExtension::SetSortingLayerRecursively(root.Get(), "Top", 3);
    EXPECT_EQ(rootRenderer->sortingOrder(), 3);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_EQ(leaf->sortingOrder(), 3);
    SceneObjectExtension::SetSortingLayerRecursively(nullptr, "Top", 1);
    Engine::SortingLayer::Reset();
}

TEST_F(SceneExtensions, RenderDrawsSkinnedThenPlainMeshesAtThePoseWithTheReplacementShader) {
    Engine::RegisterTypes();
    // Clears recorded draws first, so the count and the indexes below refer to this render alone.
    Engine::Graphics::Reset();
    auto own = std::make_shared<Engine::Shader>("Own");
    auto replacement = std::make_shared<Engine::Shader>("Flat");
    auto material = std::make_shared<Engine::Material>(own);
    material->SetName("Body");
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetSubMeshCount(2);

    auto root = Make("Root");
    root->transform().SetPosition({100, 0, 0});
    auto plain = Make("Plain", root);
    plain->transform().SetLocalPosition({1, 0, 0});
    plain->transform().SetLocalScale({2, 2, 2});
    plain->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    // The second material slot is empty and gives no draw. Together with the single material on
    // the skinned part, that makes two draws in total.
    plain->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material, nullptr});
    auto skinned = Make("Skinned", root)->AddComponent<Engine::SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    skinned->SetSharedMaterial(material);

    // The replacement is a shared static, so it is set just before the render and cleared right
    // after, to keep it out of later renders.
    SceneObjectExtension::replaceShader = replacement;
    SceneObjectExtension::Render(root.Get(), {0, 5, 0}, Engine::Quaternion::Euler(0, 90, 0), {3, 3, 3});
    SceneObjectExtension::replaceShader = nullptr;

    const auto& draws = Engine::Graphics::drawCalls();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].matrix.GetPosition(), Vector3(0, 5, 0));
    // The offset from the root is not rotated; the part's own scale multiplies the given one.
    ExpectNear(draws[1].matrix.GetPosition(), {1, 5, 0});
    // The part's scale of 2 times the given 3 makes 6 on each axis.
    ExpectNear(draws[1].matrix.lossyScale(), {6, 6, 6});
    EXPECT_EQ(draws[1].shader, replacement);
    EXPECT_EQ(draws[1].materialName, "Body");
    // The draw used the replacement shader, but the shared material still has its own one
    // afterwards.
    EXPECT_EQ(material->shader(), own);
    // The lists still hold the parts found by the last render: one skinned renderer and one mesh
    // filter.
    EXPECT_EQ(SceneObjectExtension::smrList.size(), 1u);
    EXPECT_EQ(SceneObjectExtension::mfList.size(), 1u);
    Engine::Graphics::Reset();
}

TEST(MaterialExtension, LightmapSlotPrefersLightmapThenAO) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    Engine::Material ao(std::make_shared<Engine::Shader>("AO", std::vector<std::string>{"_AO"}));
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(&ao));
    // The shader has no lightmap property, so the texture goes to the AO slot, and the getter
    // reads it back from there.
    MaterialExtension::SetLightmapTexture(&ao, texture);
    EXPECT_EQ(ao.GetTexture("_AO"), texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(&ao), texture);

    Engine::Material both(
        std::make_shared<Engine::Shader>("Both", std::vector<std::string>{"_AO", "_Lightmap"}));
    // With both slots present only the lightmap one is written, and the AO slot stays empty.
    MaterialExtension::SetLightmapTexture(&both, texture);
    EXPECT_EQ(both.GetTexture("_Lightmap"), texture);
    EXPECT_EQ(both.GetTexture("_AO"), nullptr);

    Engine::Material neither;
    // With neither slot the call changes nothing and adds no property to the material.
    MaterialExtension::SetLightmapTexture(&neither, texture);
    EXPECT_FALSE(neither.HasProperty("_Lightmap"));
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(&neither), nullptr);
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(nullptr));
}
