/*
 * Checks the object model without scene files: the order of lifecycle hooks, destruction, lookup
 * and the handling of several scenes. Recorder components from the support header write each hook
 * as "name.Hook" into a shared journal, and taking the journal also empties it. Most tests build
 * objects in code, drop the lines this caused, run Frame() and compare what was written since.
 * AddComponent on an active object runs Awake and OnEnable at once, while Start, Update and
 * ordinary destruction need a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using SceneTest::Journal;
using SceneTest::Recorder;
using SceneTest::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

// The four fixtures add nothing to the common one; they only group the tests under separate suite
// names.
class SceneLifecycle : public SceneTest::SceneFixture {};
class SceneDestruction : public SceneTest::SceneFixture {};
class SceneLookup : public SceneTest::SceneFixture {};
class SceneManagement : public SceneTest::SceneFixture {};

// Two levels of inheritance let the lookup tests tell a match by base class from an exact match.
class Marker : public Behaviour {};
class SpecialMarker : public Marker {};
class Plain : public Component {};

// Awake sees the fields a file reader filled in before it.
class Loaded : public Behaviour {
public:
    int speed = 1;
    // Not registered as a field, so only Awake can set it.
    int speedAtAwake = 0;

protected:
    void Awake() override {
        speedAtAwake = speed;
        SceneTest::Note(*this, "Awake");
    }
    void OnEnable() override { SceneTest::Note(*this, "OnEnable"); }
};

// Throws from every Update, so the frame loop has to catch the exception and carry on with the
// other objects.
class Thrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("the cream ran out"); }
};

// Needed where a test goes through TypeRegistry by type info. The template forms of AddComponent
// and GetComponent are used on these classes without it.
void RegisterTestTypes() {
    Engine::RegisterTypes();
    TypeRegistry::Register<Marker>("SceneTest", "Marker").Base<Behaviour>().Constructor<>();
    TypeRegistry::Register<SpecialMarker>("SceneTest", "SpecialMarker").Base<Marker>().Constructor<>();
    TypeRegistry::Register<Loaded>("SceneTest", "Loaded")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("speed", &Loaded::speed);
}

// One action and the exact journal lines it must cause. An empty list means that nothing may be
// written.
struct Step {
    std::function<void()> act;
    Lines expected;
};

// The script is a function, not a finished list, so the steps and the references they share are
// made afresh when the case runs.
struct LifecycleCase {
    const char* name;
    std::function<std::vector<Step>()> script;
};

}  // namespace

// Each case is a small script of actions and frames. The expected lines are compared after every
// step, which pins down both the order of the hooks and the moment they run.
TEST_F(SceneLifecycle, HooksRunInTheEngineOrder) {
    // Frame also accepts a time step, so it is wrapped to fit the plain function type in Step.
    const auto frame = [] { Frame(); };
    const std::vector<LifecycleCase> cases = {
        {"create active",
         [&] {
             // Awake and OnEnable belong to the creation itself. Start waits for the first frame,
             // and the second frame shows that it does not run again.
             return std::vector<Step>{
                 {[] { Recorded("A"); }, {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate"}},
                 {frame, {"A.Update", "A.LateUpdate"}},
             };
         }},
        {"create inactive, then activate",
         [&] {
             // The steps run after this function has returned, so they cannot refer to a local
             // variable. The shared slot is filled by the first step and read by the later ones.
             auto object = std::make_shared<Ref<GameObject>>();
             // An inactive object holds back Awake as well as OnEnable. Both run inside
             // SetActive(true), and Start follows in the next frame as usual.
             return std::vector<Step>{
                 {[object] {
                      *object = GameObject::Create("A");
                      (*object)->SetActive(false);
                      (*object)->AddComponent<Recorder>();
                  },
                  {}},
                 {frame, {}},
                 {[object] { (*object)->SetActive(true); }, {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate"}},
             };
         }},
        {"add a component to a ticking object",
         [&] {
             auto a = std::make_shared<Ref<Recorder>>();
             // Both recorders write the same object name. The single Start in the last step
             // belongs to the new one, and each phase visits both before the next phase begins.
             return std::vector<Step>{
                 {[a] { *a = Recorded("A"); }, {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate"}},
                 {[a] { (*a)->gameObject().AddComponent<Recorder>(); }, {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate"}},
             };
         }},
        {"disable and enable",
         [&] {
             auto a = std::make_shared<Ref<Recorder>>();
             // Enabling again brings OnEnable back but not Start, which had already run in the
             // first frame.
             return std::vector<Step>{
                 {[a] { *a = Recorded("A"); }, {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate"}},
                 {[a] { (*a)->SetEnabled(false); }, {"A.OnDisable"}},
                 {frame, {}},
                 {[a] { (*a)->SetEnabled(true); }, {"A.OnEnable"}},
                 {frame, {"A.Update", "A.LateUpdate"}},
             };
         }},
        {"disabled before its first frame starts once enabled",
         [&] {
             auto a = std::make_shared<Ref<Recorder>>();
             // Start is owed until the first frame in which the component is enabled. OnEnable
             // runs twice here, Start once.
             return std::vector<Step>{
                 {[a] {
                      *a = Recorded("A");
                      (*a)->SetEnabled(false);
                  },
                  {"A.Awake", "A.OnEnable", "A.OnDisable"}},
                 {frame, {}},
                 {[a] { (*a)->SetEnabled(true); }, {"A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate"}},
             };
         }},
        {"SetActive on a parent reaches the children whose state changes",
         [&] {
             auto parent = std::make_shared<Ref<Recorder>>();
             auto hidden = std::make_shared<Ref<Recorder>>();
             // Switching P off and on reaches C but not G, whose own flag is off the whole time. G
             // wakes for the first time in the last step, with Awake included.
             return std::vector<Step>{
                 {[parent, hidden] {
                      *parent = Recorded("P");
                      auto child = Recorded("C", &(*parent)->transform());
                      auto grandchild = GameObject::Create("G");
                      // Switched off before it gets its recorder, so that Awake stays pending.
                      grandchild->SetActive(false);
                      grandchild->transform().SetParent(&child->transform());
                      *hidden = grandchild->AddComponent<Recorder>();
                  },
                  {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
                 {[parent] { (*parent)->gameObject().SetActive(false); }, {"P.OnDisable", "C.OnDisable"}},
                 {frame, {}},
                 {[parent] { (*parent)->gameObject().SetActive(true); }, {"P.OnEnable", "C.OnEnable"}},
                 {[hidden] { (*hidden)->gameObject().SetActive(true); }, {"G.Awake", "G.OnEnable"}},
             };
         }},
        {"destroying a parent takes its children at the end of the frame",
         [&] {
             auto parent = std::make_shared<Ref<Recorder>>();
             auto child = std::make_shared<Ref<Recorder>>();
             // Destroy writes nothing by itself, and both objects still tick through the frame. At
             // its end the whole tree gets OnDisable first and then OnDestroy, parent before child
             // in both passes.
             return std::vector<Step>{
                 {[parent, child] {
                      *parent = Recorded("P");
                      *child = Recorded("C", &(*parent)->transform());
                  },
                  {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
                 {frame, {"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}},
                 {[parent] { Destroy((*parent)->gameObject()); }, {}},
                 {frame,
                  {"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable",
                   "P.OnDestroy", "C.OnDestroy"}},
                 {frame, {}},
             };
         }},
        {"an object made inside Update first ticks in the next frame",
         [&] {
             // B wakes in the middle of A's Update. It has no Start or Update in that frame, and
             // its Start comes ahead of all Updates in the next one.
             return std::vector<Step>{
                 {[] {
                      Recorded("A")->onHook = [](Recorder& self, std::string_view hook) {
                          // The counter lets only the first Update make an object; otherwise each
                          // frame would add another B.
                          if (hook == "Update" && self.value++ == 0) {
                              Recorded("B");
                          }
                      };
                  },
                  {"A.Awake", "A.OnEnable"}},
                 {frame, {"A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}},
                 {frame, {"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
             };
         }},
        {"Start runs before the first Update even when enabled late in a frame",
         [&] {
             auto late = std::make_shared<Ref<Recorder>>();
             return std::vector<Step>{
                 {[late] {
                      // The slot is still empty when this hook is installed. It is read only in
                      // LateUpdate, by which time B has been stored.
                      Recorded("A")->onHook = [late](Recorder&, std::string_view hook) {
                          // Testing enabled() keeps later frames from switching B on again.
                          // LateUpdate is chosen because the Start and Update steps of the frame
                          // are then over, so B has to wait for the next frame.
                          if (hook == "LateUpdate" && !(*late)->enabled()) {
                              (*late)->SetEnabled(true);
                          }
                      };
                      *late = Recorded("B");
                      (*late)->SetEnabled(false);
                  },
                  {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "B.OnDisable"}},
                 {frame, {"A.Start", "A.Update", "A.LateUpdate", "B.OnEnable"}},
                 {frame, {"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
             };
         }},
        {"an object destroyed in another's Update finishes the frame, then goes",
         [&] {
             auto victim = std::make_shared<Ref<Recorder>>();
             return std::vector<Step>{
                 {[victim] {
                      Recorded("A")->onHook = [victim](Recorder&, std::string_view hook) {
                          // The reference tests false once B is gone. Without that check the
                          // second frame would dereference a destroyed object.
                          if (hook == "Update" && *victim) {
                              Destroy((*victim)->gameObject());
                          }
                      };
                      *victim = Recorded("B");
                  },
                  {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}},
                 {frame,
                  {"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                   "B.OnDisable", "B.OnDestroy"}},
                 {frame, {"A.Update", "A.LateUpdate"}},
             };
         }},
        {"an object that never woke gets no hooks when destroyed",
         [&] {
             // Neither OnDisable nor OnDestroy may run here, because they would have no Awake to
             // pair with.
             auto object = std::make_shared<Ref<GameObject>>();
             return std::vector<Step>{
                 {[object] {
                      *object = GameObject::Create("A");
                      (*object)->SetActive(false);
                      (*object)->AddComponent<Recorder>();
                      Destroy(*object);
                  },
                  {}},
                 {frame, {}},
             };
         }},
    };

    for (const LifecycleCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // All cases share one test, so objects left by the previous case would otherwise keep
        // ticking and write into this one.
        SceneRuntime::Reset();
        // Done after the reset, so that lines written while old objects are torn down are dropped.
        Journal().clear();
        const std::vector<Step> steps = testCase.script();
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            steps[i].act();
            EXPECT_EQ(TakeJournal(), steps[i].expected);
        }
    }
}

// V is created first and therefore comes first in each phase. The two coroutines on A mark where
// resumed routines and the end-of-frame step fall between the hooks.
TEST_F(SceneLifecycle, AFramePassesThroughItsStepsInOrder) {
    auto victim = Recorded("V");
    auto main = Recorded("A");
    main->onHook = [victim](Recorder& self, std::string_view hook) {
        if (hook == "Start") {
            // The owner is passed as a parameter because parameters are copied into the coroutine
            // frame. A capture would live in the lambda object, which is gone once this statement
            // ends.
            self.StartCoroutine([](Recorder* owner) -> Routine {
                while (true) {
                    co_await NextFrame{};
                    SceneTest::Note(*owner, "routine");
                }
            }(&self));
            self.StartCoroutine([](Recorder* owner) -> Routine {
                while (true) {
                    co_await WaitForEndOfFrame{};
                    SceneTest::Note(*owner, "endOfFrame");
                }
            }(&self));
        }
        // Runs in every Update, but V exists only in the first frame; afterwards the reference
        // tests false.
        if (hook == "Update" && victim) {
            Destroy(victim->gameObject());
        }
    };
    TakeJournal();

    Frame();
    // The routine started in Start waits for the next frame, so it is absent here and appears
    // after A.Update in the second frame. WaitForEndOfFrame resumes in the same frame, after
    // LateUpdate and before destroyed objects are removed.
    EXPECT_EQ(TakeJournal(), (Lines{"V.Start", "A.Start", "V.Update", "A.Update", "V.LateUpdate",
                                    "A.LateUpdate", "A.endOfFrame", "V.OnDisable", "V.OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.routine", "A.LateUpdate", "A.endOfFrame"}));
}

TEST_F(SceneLifecycle, AThrowingHookIsLoggedWithTheObjectAndTheFrameGoesOn) {
    LogCapture log;
    // Created before Belt, so its exception is thrown first and Belt's Update shows that the loop
    // continued.
    GameObject::Create("Nozzle")->AddComponent<Thrower>();
    Recorded("Belt");
    TakeJournal();

    Frame();

    // The log must name the hook and the object, and carry the text of the exception.
    EXPECT_TRUE(log.Contains("Update of 'Nozzle'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("the cream ran out", LogLevel::Error));
    EXPECT_EQ(TakeJournal(), (Lines{"Belt.Start", "Belt.Update", "Belt.LateUpdate"}));
}

TEST_F(SceneLifecycle, ReparentingChangesActivation) {
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto child = Recorded("C");
    TakeJournal();

    child->transform().SetParent(&hidden->transform());
    // Moving under an inactive parent disables C although its own flag is untouched: activeSelf
    // stays true while activeInHierarchy turns false.
    EXPECT_EQ(TakeJournal(), (Lines{"C.OnDisable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());

    child->transform().SetParent(nullptr);
    // Only OnEnable comes back, since C had already woken.
    EXPECT_EQ(TakeJournal(), (Lines{"C.OnEnable"}));
}

TEST_F(SceneLifecycle, ApplicationNotificationsReachEnabledBehavioursOnActiveObjects) {
    Recorded("On");
    // Covers the two ways of being left out: a disabled component on an active object, and an
    // enabled component on an inactive one.
    Recorded("Off")->SetEnabled(false);
    Recorded("Hidden")->gameObject().SetActive(false);
    TakeJournal();

    SceneRuntime::SendApplicationPause(true);
    SceneRuntime::SendApplicationFocus(false);
    SceneRuntime::SendApplicationQuit();

    EXPECT_EQ(TakeJournal(), (Lines{"On.Pause(true)", "On.Focus(false)", "On.Quit"}));
}

TEST_F(SceneLifecycle, HooksMayChangeTheListsTheyAreCalledFrom) {
    // Each of these changes happens while the update list is being walked; ASan checks the rest.
    auto first = Recorded("First");
    auto second = Recorded("Second");
    auto third = Recorded("Third");
    first->onHook = [second, third](Recorder& self, std::string_view hook) {
        if (hook != "Update") {
            return;
        }
        // The four calls cover removing the running entry, removing a later one, adding one and
        // marking one for destruction, all during a single walk.
        DestroyImmediate(self.gameObject());
        third->SetEnabled(false);
        second->gameObject().AddComponent<Marker>();
        Destroy(second->gameObject());
    };
    Frame();
    TakeJournal();
    // First was removed at once, Second at the end of the last frame, and Third is disabled, so no
    // recorder is left to write anything.
    Frame();

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_F(SceneDestruction, RefsTestFalseOnlyAfterTheEndOfTheFrame) {
    auto object = GameObject::Create("Cake");
    auto marker = object->AddComponent<Marker>();
    // Refers to the transform on its own, to show that it goes together with its object.
    Ref<Transform> transform = RefTo(&object->transform());

    Destroy(object);
    // Destroy only marks the object; references stay valid until the frame ends.
    EXPECT_TRUE(object);
    EXPECT_TRUE(marker);

    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(transform);
    // Tells a reference to something destroyed from one that was never assigned, although both
    // test false.
    EXPECT_TRUE(object.WasSet());
    EXPECT_EQ(SceneRuntime::activeScene().rootCount(), 0);
}

TEST_F(SceneDestruction, AComponentGoesAloneWithItsHooks) {
    auto recorder = Recorded("Cake");
    Frame();
    TakeJournal();

    Destroy(recorder);
    // A marked component can still be found until the end of the frame.
    EXPECT_TRUE(recorder->gameObject().GetComponent<Recorder>());
    Frame();

    // The earlier frame has used up Start. The component ticks once more, then gets its two
    // closing hooks, while the object stays.
    EXPECT_EQ(TakeJournal(), (Lines{"Cake.Update", "Cake.LateUpdate", "Cake.OnDisable", "Cake.OnDestroy"}));
    EXPECT_FALSE(recorder);
    auto cake = GameObject::Find("Cake");
    ASSERT_TRUE(cake);
    EXPECT_FALSE(cake->GetComponent<Recorder>());
}

TEST_F(SceneDestruction, TheTransformCannotBeDestroyed) {
    LogCapture log;
    auto object = GameObject::Create("Cake");
    // An object cannot exist without its transform, so the request is refused with an error and
    // the object survives the frame.
    Destroy(object->transform());
    Frame();

    EXPECT_TRUE(object);
    EXPECT_TRUE(log.Contains("Can't destroy Transform component of 'Cake'", LogLevel::Error));
}

TEST_F(SceneDestruction, ImmediateDestructionRunsTheHooksAtOnce) {
    auto parent = Recorded("P");
    Recorded("C", &parent->transform());
    TakeJournal();

    DestroyImmediate(parent->gameObject());

    // The order is the one used at the end of a frame, the whole tree for OnDisable and then for
    // OnDestroy, but no frame is needed.
    EXPECT_EQ(TakeJournal(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parent);
}

TEST_F(SceneDestruction, ADelayCountsGameTime) {
    auto object = GameObject::Create("Cake");
    Destroy(object, 1.0f);

    // Half of the delay has passed: 0.5 of 1.0. The next frame brings the sum to exactly 1.0, and
    // reaching the delay is enough. Both values are exact in binary, so rounding plays no part.
    Frame(0.5);
    EXPECT_TRUE(object);
    Frame(0.5);
    EXPECT_FALSE(object);
}

// Builds Root, Child and Hidden as a chain, with a Marker on the first and a SpecialMarker on each
// of the others. Only Hidden is inactive.
TEST_F(SceneLookup, FindsComponentsByTypeInTheObjectItsChildrenAndParents) {
    auto root = GameObject::Create("Root");
    auto marker = root->AddComponent<Marker>();
    auto child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    auto special = child->AddComponent<SpecialMarker>();
    auto hidden = GameObject::Create("Hidden");
    hidden->transform().SetParent(&child->transform());
    hidden->SetActive(false);
    auto hiddenMarker = hidden->AddComponent<SpecialMarker>();

    EXPECT_TRUE(root->GetComponent<Marker>() == marker);
    EXPECT_FALSE(root->GetComponent<SpecialMarker>());
    EXPECT_TRUE(root->GetComponentInChildren<SpecialMarker>() == special);
    // A SpecialMarker counts as a Marker, which gives Root and Child: 2. Passing true adds the
    // inactive Hidden: 3.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    // Even the object on which the search starts is skipped when it is inactive, unless inactive
    // ones are asked for.
    EXPECT_FALSE(hidden->GetComponentInChildren<SpecialMarker>());
    EXPECT_TRUE(hidden->GetComponentInChildren<SpecialMarker>(true) == hiddenMarker);
    // The search upwards begins with the object itself and not with its parent.
    EXPECT_TRUE(special->GetComponentInParent<Marker>() == special);
    EXPECT_EQ(child->GetComponentInParent<Transform>().Get(), &child->transform());
    // Hidden has a matching component of its own, but it is inactive, so the result comes from
    // Child.
    EXPECT_TRUE(hidden->GetComponentInParent<Marker>() == special);

    Ref<Marker> found;
    EXPECT_TRUE(child->TryGetComponent(found));
    EXPECT_TRUE(found == special);
    // The transform is a component too: Transform and SpecialMarker make 2.
    EXPECT_EQ(child->GetComponents<Component>().size(), 2u);
}

TEST_F(SceneLookup, FindsComponentsByRegisteredTypeAssignableOrExact) {
    RegisterTestTypes();
    auto object = GameObject::Create("Cake");
    auto special = object->AddComponent<SpecialMarker>();
    const TypeInfo& markerType = TypeRegistry::Require<Marker>();

    EXPECT_TRUE(object->GetComponent(markerType) == special);
    // The object holds only the derived type, which the assignable lookup above accepts and the
    // exact one refuses.
    EXPECT_FALSE(object->GetComponentOfExactType(markerType));
    EXPECT_TRUE(object->GetComponentOfExactType(TypeRegistry::Require<SpecialMarker>()) == special);
    EXPECT_TRUE(object->GetComponent(TypeRegistry::Require<Transform>()));
}

TEST_F(SceneLookup, FindsActiveObjectsByNamePathAndTag) {
    auto canvas = GameObject::Create("Canvas");
    auto panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform());
    auto button = GameObject::Create("Button");
    button->transform().SetParent(&panel->transform());
    button->SetTag("Player");
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->SetTag("Player");

    // A bare name matches at any depth, and a path without a leading slash may begin below a root.
    EXPECT_TRUE(GameObject::Find("Button") == button);
    EXPECT_TRUE(GameObject::Find("Panel/Button") == button);
    EXPECT_TRUE(GameObject::Find("/Canvas/Panel/Button") == button);
    // A leading slash ties the first name to a root, and Panel is not one.
    EXPECT_FALSE(GameObject::Find("/Panel/Button"));
    // Each part of a path must be a direct child of the one before; Panel is missing here.
    EXPECT_FALSE(GameObject::Find("Canvas/Button"));
    EXPECT_FALSE(GameObject::Find("Hidden"));
    EXPECT_TRUE(GameObject::FindWithTag("Player") == button);
    // Hidden carries the same tag but is inactive, so it is not counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(button->CompareTag("Player"));
    EXPECT_TRUE(canvas->CompareTag("Untagged"));
}

TEST_F(SceneLookup, FindsObjectsOfATypeAcrossScenes) {
    GameObject::Create("A")->AddComponent<Marker>();
    auto persistent = GameObject::Create("B");
    persistent->AddComponent<SpecialMarker>()->SetEnabled(false);
    DontDestroyOnLoad(persistent);
    auto hidden = GameObject::Create("C");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    // Finds A and B. B counts although its component is disabled and it lives in the persistent
    // scene, because only the object's active state matters. Passing true adds the inactive C: 3.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_TRUE(FindObjectOfType<SpecialMarker>());
}

TEST_F(SceneLookup, AddingComponentsIsCheckedAndARectTransformTakesOverThePose) {
    RegisterTestTypes();
    LogCapture log;
    auto object = GameObject::Create("Panel");
    object->transform().SetLocalPosition({1, 2, 3});
    // Taken before the replacement below, to show that the old transform is destroyed and not kept
    // beside the new one.
    Ref<Transform> plain = RefTo(&object->transform());

    // Two refusals, each with an error and an empty result: a second Transform, and a type that is
    // not a component.
    EXPECT_FALSE(object->AddComponent<Transform>());
    EXPECT_FALSE(object->AddComponent(TypeRegistry::Require<GameObject>()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // Adding a RectTransform replaces the transform of the object and takes over its local
    // position. The component count at the end is therefore 2, RectTransform and Marker, and not
    // 3.
    auto rect = object->AddComponent(TypeRegistry::Require<RectTransform>());
    ASSERT_TRUE(rect);
    EXPECT_EQ(&object->transform(), rect.Get());
    EXPECT_EQ(object->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(plain);
    EXPECT_TRUE(object->AddComponent(TypeRegistry::Require<Marker>()));
    EXPECT_EQ(object->GetComponents<Component>().size(), 2u);
}

TEST_F(SceneLookup, LayersStayInRange) {
    LogCapture log;
    auto object = GameObject::Create("Cake");
    object->SetLayer(8);
    // The highest layer is 31. The call with 32 logs an error and leaves the previous value of 8.
    object->SetLayer(32);
    EXPECT_EQ(object->layer(), 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SceneManagement, NewObjectsGoToTheActiveSceneAndPersistentOnesSurviveUnloading) {
    LogCapture log;
    const Scene first = SceneRuntime::activeScene();
    const Scene level = SceneRuntime::CreateScene("Level");
    // New objects go to the active scene, so this has to come before the three are created.
    ASSERT_TRUE(SceneRuntime::SetActiveScene(level));
    auto kept = Recorded("Kept");
    auto child = Recorded("KeptChild", &kept->transform());
    auto dropped = Recorded("Dropped");
    DontDestroyOnLoad(kept);
    // KeptChild is not a root, so this call only gives a warning. It has already moved to the
    // persistent scene along with its parent.
    DontDestroyOnLoad(child);
    TakeJournal();

    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root GameObjects", LogLevel::Warning));
    EXPECT_EQ(kept->gameObject().scene(), SceneRuntime::persistentScene());
    EXPECT_EQ(child->gameObject().scene(), SceneRuntime::persistentScene());
    // Kept has left the scene together with its child, so Dropped is the only root.
    EXPECT_EQ(level.rootCount(), 1);

    // Runs the hooks during the call, without a frame. Level was the active scene, so the
    // remaining one takes its place.
    ASSERT_TRUE(SceneRuntime::UnloadScene(level));
    EXPECT_EQ(TakeJournal(), (Lines{"Dropped.OnDisable", "Dropped.OnDestroy"}));
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(level.isLoaded());
    EXPECT_EQ(SceneRuntime::activeScene(), first);
    EXPECT_EQ(SceneRuntime::sceneCount(), 1);

    // The last ordinary scene cannot be unloaded, and the persistent scene can be neither unloaded
    // nor made active.
    EXPECT_FALSE(SceneRuntime::UnloadScene(first));
    EXPECT_FALSE(SceneRuntime::UnloadScene(SceneRuntime::persistentScene()));
    EXPECT_FALSE(SceneRuntime::SetActiveScene(SceneRuntime::persistentScene()));
}

TEST_F(SceneManagement, ASingleLoadKeepsOnlyTheNewSceneAndThePersistentOne) {
    SceneRuntime::CreateScene("Extra");
    const Scene next = SceneRuntime::CreateScene("Next");
    // Creating a scene does not activate it, so Old goes into the scene that was active from the
    // start and disappears with it.
    GameObject::Create("Old");

    // The new scene becomes active before the others are removed, so the active scene is not among
    // those unloaded.
    SceneRuntime::SetActiveScene(next);
    SceneRuntime::UnloadAllScenesExcept(next);

    EXPECT_EQ(SceneRuntime::sceneCount(), 1);
    EXPECT_EQ(SceneRuntime::GetSceneAt(0), next);
    EXPECT_EQ(SceneRuntime::GetSceneByName("Next"), next);
    EXPECT_FALSE(SceneRuntime::GetSceneByName("Extra").isLoaded());
    EXPECT_FALSE(GameObject::Find("Old"));
}

// Follows the steps of a file loader: create objects that stay asleep, fill in fields, link
// parents, then wake the whole tree in one go.
TEST_F(SceneManagement, ALoadedTreeWakesAtOnceAfterItsFieldsAreFilled) {
    RegisterTestTypes();
    const Scene scene = SceneRuntime::CreateScene("Level");
    auto root = GameObject::CreateForLoad("Root", scene);
    auto component = root->AddComponent(TypeRegistry::Require<Loaded>());
    // Sets the value through the registered field from JSON, the way a file reader does, and not
    // by assigning the member.
    TypeRegistry::Require<Loaded>().FindField("speed")->read(component.Get(), nlohmann::json(7));
    auto child = GameObject::CreateForLoad("Child", scene);
    child->AddComponent<Loaded>();
    child->transform().SetParent(&root->transform(), false);
    auto hidden = GameObject::CreateForLoad("Hidden", scene);
    hidden->AddComponent<Loaded>();
    hidden->SetActive(false);
    hidden->transform().SetParent(&child->transform(), false);

    EXPECT_EQ(TakeJournal(), Lines{});
    // Until AwakeLoaded runs, the objects are also invisible to Find.
    EXPECT_FALSE(GameObject::Find("Root"));

    // Only the root is handed over; the children are reached through the hierarchy. They must be
    // linked before this call.
    SceneRuntime::AwakeLoaded({root});

    // Each object gets Awake and OnEnable before its child wakes. Hidden stays silent because it
    // is inactive.
    EXPECT_EQ(TakeJournal(), (Lines{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    // The default of speed is 1, so 7 shows that Awake ran after the field was read.
    EXPECT_EQ(Ref<Loaded>::Cast(component)->speedAtAwake, 7);
    EXPECT_TRUE(GameObject::Find("Root/Child"));
    // All three were created in the scene as separate objects; linking Child and Hidden to a
    // parent must take them off the root list.
    EXPECT_EQ(scene.GetRootGameObjects().size(), 1u);
}
