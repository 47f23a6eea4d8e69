/*
 * Loads scenes, templates and assets from JSON files in the test data folder and checks the
 * objects that come out of them. Lifecycle hooks of the test components and the scene events all
 * append to one shared journal, so a test can compare the order of both kinds of line in a single
 * list. Scene loads are only requested by the call and take effect during a frame, so tests
 * request, run Frame(), then take the journal. Template and asset loads and Instantiate give their
 * result at once. Field names registered here are the keys that the JSON files use.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestSupport.h"
#include "engine/EngineRegistration.h"
#include "engine/core/Log.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/RectTransform.h"

using namespace Engine;

namespace SfTest {

// The list is created on first use and returned by reference, so hooks, event handlers and tests
// all change the same one. It outlives a single test, which is why the fixture empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recipe : public ScriptableObject {
public:
    int32_t sugar = 1;
};

// Has one field for each way a file can point at something: an object, a component by its base
// class, a transform, an asset and a component inside a template.
class Spinner : public Behaviour {
public:
    float speed = 1.0f;
    std::string label;
    Ref<GameObject> target;
    Ref<Behaviour> partner;
    Ref<Transform> anchor;
    std::shared_ptr<Recipe> recipe;
    Ref<Behaviour> prefab;

    // Left out of the registration below, so neither files nor copies can fill it in. It shows
    // what speed held when Awake ran.
    float speedAtAwake = 0.0f;

protected:
    void Awake() override {
        speedAtAwake = speed;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The name is read at the time of the call. A line such as "Cannon(Clone).Awake" therefore
    // also proves that the copy was renamed before it woke.
    void Note(const char* hook) { Journal().push_back(gameObject().name() + "." + hook); }
};

// Derives from Component and not from Behaviour, so it has no enabled state. The
// Broken/DisabledMarker case depends on that.
class Marker : public Component {
public:
    Color colour;
    std::vector<Vector3> points;
    AnimationCurve ease;
};

// The two strings make up the type name that files and error messages use, as in SfTest.Spinner. A
// key in a file that matches no registered field is an error, so renaming a field here breaks the
// data files.
void RegisterTypes() {
    Engine::RegisterTypes();
    TypeRegistry::Register<Recipe>("SfTest", "Recipe")
        .Base<ScriptableObject>()
        .Constructor<>()
        .Field("sugar", &Recipe::sugar);
    TypeRegistry::Register<Spinner>("SfTest", "Spinner")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("speed", &Spinner::speed)
        .Field("label", &Spinner::label)
        .Field("target", &Spinner::target)
        .Field("partner", &Spinner::partner)
        .Field("anchor", &Spinner::anchor)
        .Field("recipe", &Spinner::recipe)
        .Field("prefab", &Spinner::prefab);
    TypeRegistry::Register<Marker>("SfTest", "Marker")
        .Base<Component>()
        .Constructor<>()
        .Field("colour", &Marker::colour)
        .Field("points", &Marker::points)
        .Field("ease", &Marker::ease);
}

// The pointer is taken by value so that it is stored in the coroutine frame. A reference could
// dangle once the routine is suspended and the caller has returned.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation) {
    co_await operation;
    Journal().push_back("resumed");
}

}  // namespace SfTest

using SfTest::Journal;
using SfTest::Recipe;
using SfTest::Spinner;

// Points the resource system at the test data and subscribes to the scene events. Both are global
// state, so whatever SetUp installs has to be taken out again in TearDown.
class SceneFileTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SfTest::RegisterTypes();
        // Names resolve below this folder: the scene Main is Scenes/Main.json and the template
        // Templates/Cannon is Resources/Templates/Cannon.json.
        Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "assets");
        Journal().clear();
        SceneManager::sceneLoaded().Add([](Scene scene, LoadSceneMode mode) {
            Journal().push_back("sceneLoaded " + scene.name() +
                                (mode == LoadSceneMode::Single ? " Single" : " Additive"));
        });
        SceneManager::sceneUnloaded().Add([](Scene) { Journal().push_back("sceneUnloaded"); });
        SceneManager::activeSceneChanged().Add(
            [](Scene, Scene next) { Journal().push_back("activeSceneChanged " + next.name()); });
    }

    void TearDown() override {
        // Without this the handlers would pile up, and the next test would find each scene event
        // in the journal twice.
        SceneManager::sceneLoaded().Clear();
        SceneManager::sceneUnloaded().Clear();
        SceneManager::activeSceneChanged().Clear();
        Resources::SetRoot({});
        SceneFixture::TearDown();
        // Comes after the base class has torn down, so that lines written by hooks during that
        // step do not leak into the next test.
        Journal().clear();
    }

    // Moves the lines out and leaves an empty journal behind, so each call returns just what
    // happened since the previous one.
    static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    static std::vector<std::string> RootNames(Scene scene) {
        std::vector<std::string> names;
        for (const auto& root : scene.GetRootGameObjects()) {
            names.push_back(root->name());
        }
        return names;
    }

    static Ref<GameObject> Cannon() { return Resources::Load<GameObject>("Templates/Cannon"); }
};

TEST_F(SceneFileTest, SingleLoadReplacesTheScenesAtTheEndOfTheFrame) {
    Ref<Spinner> old = GameObject::Create("Old")->AddComponent<Spinner>();
    Ref<GameObject> survivor = GameObject::Create("Survivor");
    survivor->AddComponent<Spinner>();
    DontDestroyOnLoad(survivor);
    // Drops the Awake and OnEnable lines that AddComponent has just caused.
    TakeJournal();

    SceneManager::LoadScene("Main");
    // The call has only queued the load: nothing from the new scene exists yet and no hook has
    // run.
    EXPECT_FALSE(GameObject::Find("World"));
    EXPECT_TRUE(TakeJournal().empty());

    Frame();
    // The old objects still get their Start in this frame before the swap. Survivor sits in the
    // persistent scene and so has no OnDestroy line. Child has Awake but no OnEnable because its
    // Spinner is disabled in the file, and the inactive Sleeper writes nothing.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"Old.Start", "Survivor.Start", "Old.OnDestroy", "sceneUnloaded",
                                        "World.Awake", "World.OnEnable", "Child.Awake",
                                        "activeSceneChanged Main", "sceneLoaded Main Single"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    // The persistent scene that holds Survivor is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(survivor);

    // World woke at the end of the previous frame, after the Start step had passed, so its Start
    // falls into this one. Survivor was started before and does not start again.
    Frame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"World.Start"}));
}

TEST_F(SceneFileTest, ObjectsGetTheirHierarchyPoseAndFieldsBeforeAwake) {
    SceneManager::LoadScene("Main");
    Frame();
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()),
              (std::vector<std::string>{"World", "Sleeper", "Canvas"}));

    Ref<GameObject> world = GameObject::Find("World");
    Ref<GameObject> child = GameObject::Find("World/Child");
    ASSERT_TRUE(world && child);
    EXPECT_EQ(world->tag(), "Respawn");
    EXPECT_EQ(world->layer(), 3);
    EXPECT_EQ(world->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(world->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
    // The rotation goes through a quaternion and back to angles, which rounds, hence the
    // tolerance.
    EXPECT_NEAR(world->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The parent sits at y = 2 with a scale of 2, so a world y of 4 means a local y of 1: 2 + 2 *
    // 1. Placing the child without its parent's scale would give 3.
    EXPECT_EQ(child->transform().position(), Vector3(1.0f, 4.0f, 3.0f));

    Ref<Spinner> spinner = world->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    // The default is 1, so 2.5 here means the field was filled before Awake and not after it.
    EXPECT_FLOAT_EQ(spinner->speedAtAwake, 2.5f);
    EXPECT_EQ(spinner->label, "main");
    EXPECT_TRUE(spinner->target == child);
    EXPECT_TRUE(spinner->partner == child->GetComponent<Spinner>());
    EXPECT_EQ(spinner->anchor.Get(), &child->transform());
    ASSERT_TRUE(spinner->recipe);
    // Compares pointers: the scene's reference and a direct load have to share one asset instance.
    EXPECT_EQ(spinner->recipe, Resources::Load<Recipe>("Recipes/Cream"));
    EXPECT_EQ(spinner->recipe->sugar, 3);
    ASSERT_TRUE(spinner->prefab);
    EXPECT_EQ(spinner->prefab->gameObject().name(), "Cannon");
    // The reference made the loader bring in the template, but a template is not part of a scene
    // and Find must not see it.
    EXPECT_FALSE(GameObject::Find("Cannon"));
    // Writes the live component back to JSON. References to assets have to come out as their path,
    // not as a copy of their contents. The type info and the pointer must describe the same class.
    const Engine::Json written =
        Detail::WriteFields(TypeRegistry::Require<Spinner>(), static_cast<const Spinner*>(spinner.Get()));
    EXPECT_EQ(written["prefab"], (Engine::Json{{"asset", "Templates/Cannon"}}));
    EXPECT_EQ(written["recipe"], (Engine::Json{{"asset", "Recipes/Cream"}}));

    EXPECT_FALSE(child->GetComponent<Spinner>()->enabled());
    auto marker = child->GetComponent<SfTest::Marker>();
    EXPECT_EQ(marker->colour, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(marker->points.size(), 2u);
    EXPECT_FLOAT_EQ(marker->ease.Evaluate(0.5f), 0.5f);

    // Find skips inactive objects, so Sleeper is fetched by its place among the roots, which was
    // checked above.
    Ref<GameObject> sleeper = SceneManager::GetActiveScene().GetRootGameObjects()[1];
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_FALSE(sleeper->GetComponent<Spinner>()->isActiveAndEnabled());

    auto* canvas = dynamic_cast<RectTransform*>(&GameObject::Find("Canvas")->transform());
    // The cast gives null if the loader made a plain Transform, and the lines below dereference
    // it.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(canvas->pivot(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(canvas->sizeDelta(), Vector2(10.0f, 20.0f));
}

TEST_F(SceneFileTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Main");
    Frame();
    TakeJournal();
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frame();
    // World.Start belongs to the ordinary part of the frame, and the additive load follows at its
    // end. There is no sceneUnloaded or activeSceneChanged line, since Main stays loaded and
    // active.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"World.Start", "Extra.Awake", "Extra.OnEnable",
                                                       "sceneLoaded Extra Additive"}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(RootNames(SceneManager::GetSceneByName("Extra")), (std::vector<std::string>{"Extra"}));
    EXPECT_TRUE(GameObject::Find("World"));
}

TEST_F(SceneFileTest, AsyncLoadCompletesOnALaterFrameOnceActivationIsAllowed) {
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync("Main");
    ASSERT_TRUE(operation);
    operation->completed.Add([](AsyncOperation&) { Journal().push_back("completed"); });
    SceneRuntime::StartRoutine(SfTest::AwaitOperation(operation));
    // Has to be set before the first frame, otherwise the load could finish there and the waiting
    // state would not be seen.
    operation->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);

    Frame();
    Frame();
    // Progress stops at 0.9 while activation is held back. The second frame shows that the
    // operation really waits and is not merely one frame late.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(GameObject::Find("World"));
    EXPECT_TRUE(TakeJournal().empty());

    operation->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    // The scene being replaced is empty, so sceneUnloaded comes without an OnDestroy line. The
    // completed callbacks run after sceneLoaded, and the waiting routine resumes after them.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sceneUnloaded", "World.Awake", "World.OnEnable",
                                                       "Child.Awake", "activeSceneChanged Main",
                                                       "sceneLoaded Main Single", "completed", "resumed"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"World.Start"}));
}

TEST_F(SceneFileTest, UnloadSceneAsyncRemovesTheSceneOnTheNextFrame) {
    SceneManager::LoadScene("Main");
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frame();
    // The extra frame gets the Start hooks out of the way, so the journal below holds nothing but
    // the unload.
    Frame();
    TakeJournal();

    std::shared_ptr<AsyncOperation> operation = SceneManager::UnloadSceneAsync("Extra");
    ASSERT_TRUE(operation);
    // The scene stays usable until the frame runs; the call only requests the removal.
    EXPECT_TRUE(SceneManager::GetSceneByName("Extra").isLoaded());
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Extra").isLoaded());
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Extra.OnDestroy", "sceneUnloaded"}));

    LogCapture log;
    // Main is now the one scene left, and the last scene may not be unloaded. Extra is already
    // gone. Both refusals return an empty operation and log an error at the call.
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()));
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Extra"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Each file has one defect. The message must name the place in the file, with list indices counted
// from zero, and the scene loaded before must stay exactly as it was.
TEST_F(SceneFileTest, BadScenesNameTheFileAndTheFieldAndLeaveNothingBehind) {
    struct Case {
        const char* scene;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Broken/UnknownType",
         {"Scenes/Broken/UnknownType.json: objects[1] (Bad) components[0]: field 'type'",
          "'SfTest.Flywheel'"}},
        {"Broken/WrongKind",
         {"Scenes/Broken/WrongKind.json: objects[1] (Bad) components[0] (SfTest.Spinner): field 'speed'",
          "expected a number"}},
        {"Broken/UnknownField", {"(SfTest.Spinner): field 'colour'", "unknown field of SfTest.Spinner"}},
        {"Broken/MissingRef", {"field 'target.ref'", "no object or component has the id 99"}},
        {"Broken/WrongRefType", {"field 'partner'", "the id 1 has no component Engine.Behaviour"}},
        {"Broken/BadLayer", {"objects[1] (Bad): field 'layer'", "0 to 31"}},
        {"Broken/ParentCycle", {"objects[1] (Bad): field 'parent'", "lies below this one"}},
        {"Broken/BadPose", {"objects[1] (Bad): field 'transform.position'", "a list of 3 numbers"}},
        {"Broken/UnknownObjectField", {"objects[0]: field 'colour'", "unknown field of an object"}},
        {"Broken/DisabledMarker", {"(SfTest.Marker): field 'enabled'", "only a behaviour"}},
        {"Broken/Malformed", {"Scenes/Broken/Malformed.json: malformed JSON"}},
        // A number too large for a double is refused by the JSON reader as out of range, not as a syntax error.
        {"Broken/HugeNumber", {"Scenes/Broken/HugeNumber.json: malformed JSON", "1e400"}},
    };
    SceneManager::LoadScene("Extra");
    Frame();
    // Lets Extra run its Start now, so that the journal of the first case can be empty.
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TakeJournal();
        // A new capture for each case, so that the error count applies to this scene alone.
        LogCapture log;
        SceneManager::LoadScene(c.scene);
        Frame();
        // Exactly one error means that all expected fragments are found in the same message. It
        // also has to stop the test, because the failure text below reads the first log line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        for (const std::string& text : c.expected) {
            EXPECT_TRUE(log.Contains(text, LogLevel::Error)) << log.Lines()[0].message;
        }
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Extra");
        EXPECT_TRUE(GameObject::Find("Extra"));
        EXPECT_FALSE(GameObject::Find("Ok"));
        // An empty journal rules out a partial load: no object of the broken file woke, and Extra
        // was neither unloaded nor reported as loaded again.
        EXPECT_TRUE(TakeJournal().empty());
    }
}

TEST_F(SceneFileTest, MissingAndRefusedScenesAreErrorsAtTheCall) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("there is no file Scenes/Nowhere.json", LogLevel::Error));
    // The name would climb out of the scenes folder to a file in Resources. It is refused by its
    // form, and no operation is returned.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("../Resources/Recipes/Cream"));
    EXPECT_TRUE(log.Contains("refused the scene name", LogLevel::Error));
    Frame();
    // Still two errors after a frame, so neither of the refused loads was left in the queue.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(SceneFileTest, TemplatesStayDormantAndCopiesWakeInsideInstantiate) {
    Ref<GameObject> cannon = Cannon();
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->name(), "Cannon");
    // Loading the same name again returns the same template and does not build a second one.
    EXPECT_TRUE(Cannon() == cannon);
    EXPECT_FALSE(GameObject::Find("Cannon"));
    EXPECT_TRUE(TakeJournal().empty());

    Ref<GameObject> copy = Instantiate(cannon);
    // The hooks have run by the time Instantiate returns. Parents come before children, and each
    // object gets Awake and OnEnable before the next one wakes.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Cannon(Clone).Awake", "Cannon(Clone).OnEnable",
                                                       "Barrel.Awake", "Barrel.OnEnable"}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Cannon(Clone)");
    EXPECT_TRUE(copy->scene() == SceneManager::GetActiveScene());
    EXPECT_TRUE(GameObject::Find("Cannon(Clone)") == copy);
    EXPECT_EQ(copy->transform().position(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(copy->transform().eulerAngles().z, 90.0f, 1e-3f);

    Ref<GameObject> barrel = GameObject::Find("Cannon(Clone)/Barrel");
    ASSERT_TRUE(barrel);
    Ref<Spinner> spinner = copy->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->speed, 4.0f);
    // References between objects of the template are redirected to their counterparts in the copy.
    // Target, partner and anchor all lead to the new Barrel, and Barrel's partner leads back to
    // the new root, so a cycle has to work too.
    EXPECT_TRUE(spinner->target == barrel);
    EXPECT_TRUE(spinner->partner == barrel->GetComponent<Spinner>());
    EXPECT_EQ(spinner->anchor.Get(), &barrel->transform());
    EXPECT_TRUE(barrel->GetComponent<Spinner>()->partner == spinner);
    EXPECT_EQ(spinner->recipe, Resources::Load<Recipe>("Recipes/Cream"));

    Ref<Spinner> original = cannon->GetComponent<Spinner>();
    // Redirecting must happen in the copy only; the template still points at its own barrel.
    EXPECT_EQ(original->target->transform().parent(), &cannon->transform());

    Ref<GameObject> second = Instantiate(cannon);
    EXPECT_FALSE(second == copy);
    EXPECT_TRUE(second->GetComponent<Spinner>()->target != barrel);

    TakeJournal();
    Frame();
    // Both copies carry the same name and start in the same frame. Counting avoids depending on
    // where the Barrel lines fall between them.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Cannon(Clone).Start"), 2);
}

TEST_F(SceneFileTest, InstantiatePlacesTheCopyAtTheTemplatesPoseOrAsAsked) {
    Ref<GameObject> holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10.0f, 0.0f, 0.0f});

    // With a parent alone, the template's position is taken as local: holder at x = 10 plus 5
    // gives a world x of 15.
    Ref<GameObject> local = Instantiate(Cannon(), &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_EQ(local->transform().localPosition(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(local->transform().position(), Vector3(15.0f, 0.0f, 0.0f));

    // With true, the template's position is kept in world space: x stays 5 although the holder is
    // at 10.
    Ref<GameObject> world = Instantiate(Cannon(), &holder->transform(), true);
    EXPECT_EQ(world->transform().parent(), &holder->transform());
    EXPECT_EQ(world->transform().position(), Vector3(5.0f, 0.0f, 0.0f));

    // An explicit pose replaces the template's own position and its turn of 90 degrees about z.
    Ref<GameObject> placed = Instantiate(Cannon(), Vector3(0.0f, 7.0f, 0.0f), Quaternion::identity());
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), Vector3(0.0f, 7.0f, 0.0f));
    EXPECT_EQ(placed->transform().rotation(), Quaternion::identity());
}

TEST_F(SceneFileTest, LiveObjectsAndComponentsCopyThroughTheirFields) {
    SceneManager::LoadScene("Main");
    Frame();
    Ref<GameObject> world = GameObject::Find("World");
    Ref<Spinner> spinner = world->GetComponent<Spinner>();
    // Differs from the 2.5 in the file, so the copy below must have read the live object.
    spinner->speed = 9.0f;
    TakeJournal();

    // Copying a component copies its whole object with the children and returns the matching
    // component of the copy.
    Ref<Spinner> copy = Instantiate(spinner);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->gameObject().name(), "World(Clone)");
    EXPECT_FLOAT_EQ(copy->speed, 9.0f);
    EXPECT_TRUE(copy->target == GameObject::Find("World(Clone)/Child"));
    // Templates and assets lie outside the copied tree, so the copy shares them.
    EXPECT_TRUE(copy->prefab == spinner->prefab);
    EXPECT_EQ(copy->recipe, spinner->recipe);
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"World(Clone).Awake", "World(Clone).OnEnable", "Child.Awake"}));

    // A reference out of the copied subtree keeps pointing at the same object.
    Ref<GameObject> child = GameObject::Find("World/Child");
    child->GetComponent<Spinner>()->target = world;
    Ref<GameObject> childCopy = Instantiate(child);
    EXPECT_EQ(childCopy->transform().parent(), nullptr);
    // The copy becomes a root, yet it keeps the world position that the child had under World.
    EXPECT_EQ(childCopy->transform().position(), child->transform().position());
    EXPECT_TRUE(childCopy->GetComponent<Spinner>()->target == world);
    EXPECT_FALSE(childCopy->GetComponent<Spinner>()->enabled());
    EXPECT_EQ(childCopy->GetComponent<SfTest::Marker>()->colour, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(SceneFileTest, AssetsCopyThroughTheirFields) {
    std::shared_ptr<Recipe> cream = Resources::Load<Recipe>("Recipes/Cream");
    std::shared_ptr<Recipe> copy = Instantiate(cream);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, cream);
    EXPECT_EQ(copy->name(), "Cream(Clone)");
    EXPECT_EQ(copy->sugar, 3);
    // An empty source throws instead of returning an empty result, for objects and assets alike.
    EXPECT_THROW(Instantiate(Ref<GameObject>()), ArgumentException);
    EXPECT_THROW(Instantiate(std::shared_ptr<Recipe>()), ArgumentException);
}

TEST_F(SceneFileTest, BrokenTemplatesAreNoneAndLeaveNothingBehind) {
    // Compared at the end to show that a failed template leaves no half-built root in the
    // persistent scene.
    const int32_t before = SceneRuntime::persistentScene().rootCount();
    LogCapture log;
    EXPECT_FALSE(Resources::Load<GameObject>("Templates/Broken"));
    EXPECT_TRUE(
        log.Contains("Resources/Templates/Broken.json: objects[1] (Part) components[0] (SfTest.Spinner): "
                     "field 'sped'",
                     LogLevel::Error));
    EXPECT_FALSE(Resources::Load<GameObject>("Templates/TwoRoots"));
    EXPECT_TRUE(log.Contains("Resources/Templates/TwoRoots.json: field 'objects': a template has exactly one",
                             LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // Gives any destruction that waits for the end of the frame the chance to happen before the
    // count.
    Frame();
    EXPECT_EQ(SceneRuntime::persistentScene().rootCount(), before);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(SceneFileTest, TemplatesStayLoadedWhileReferencedAndAreDestroyedWhenUnused) {
    SceneManager::LoadScene("Main");
    Frame();
    // Weak pointers watch the objects without keeping them loaded; only the Spinner on World
    // refers to the template and the recipe from the scene.
    std::weak_ptr<GameObject> cannon = Cannon().Lock();
    std::weak_ptr<Recipe> cream = Resources::Load<Recipe>("Recipes/Cream");
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(cannon.expired());
    EXPECT_FALSE(cream.expired());

    // A copy of the referencing object keeps the template loaded once the scene is gone.
    Ref<GameObject> copy = Instantiate(GameObject::Find("World"));
    DontDestroyOnLoad(copy);
    SceneManager::LoadScene("Extra");
    Frame();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(cannon.expired());
    EXPECT_TRUE(copy->GetComponent<Spinner>()->prefab);

    // Destruction waits for the end of the frame, so the reference is released only after Frame().
    // Asking for the unload before that would still find the template in use.
    Destroy(copy);
    Frame();
    std::shared_ptr<AsyncOperation> unloading = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(unloading->isDone());
    Frame();
    EXPECT_TRUE(unloading->isDone());
    // The template refers to the recipe as well, so both have to be recognised as unused in the
    // same pass.
    EXPECT_TRUE(cannon.expired());
    EXPECT_TRUE(cream.expired());
}
