/*
 * Exercises the bridge between C++ and a simulated Java virtual machine in both directions.
 * Outgoing calls go through a class handle found by type name and attach a worker thread to Java
 * for as long as the outermost call lasts. Incoming calls go through callback proxies whose delay
 * decides the thread: a negative delay runs the handler at once on the Java thread, while zero or
 * more hands it to a later pass on the main thread. The tests read the virtual machine's journal
 * and counters, and gather the handlers' notes in a locked list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Objects.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/android/ZqAndroidJavaSingletone.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/SchedulerTestSupport.h"

using namespace Modules::General;
using Sdk::Java::Answer;
using Sdk::Java::JavaException;
using Sdk::Java::JavaString;
using Sdk::Java::JavaStringArray;
using Sdk::Java::VirtualMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Marker types that only name Java classes, as the framework's own do.
struct ZqActivity {};
struct ReachabilityAndroid {};
struct Utilities {};
// The nesting shows that the Java path is built from the innermost name and leaves the enclosing
// type out.
struct SocialGpgs {
    struct ZqSocialGPGS {};
};

// Must equal the path that the handle derives for ZqActivity, otherwise the scripted answers would
// not be found.
const std::string kActivity = "com.vellumkit.ZqActivity.ZqActivity";
using Activity = ZqAndroidJavaSingletone<ZqActivity>;
using Proxy = ZqAndroidJavaCallback::AndroidJavaProxyCallback;

// What the handlers saw, noted from whichever thread ran them.
class Seen {
public:
    // Handlers may run on the Java thread while the test thread reads, so both sides take the
    // lock.
    void Note(std::string what) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(what) + (Engine::MainThread::IsCurrent() ? " on main" : " off main"));
    }
    // Returns a copy made under the lock, so the caller can inspect it while more notes arrive.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// A Java string may be null, which is kept apart from an empty one.
std::string Text(const JavaString& text) {
    return text ? *text : "null";
}

class AndroidBridge : public SchedulerTest::SchedulerFixture {
protected:
    // The base fixture is set up first because the dispatcher adds a game object to the persistent
    // scene.
    void SetUp() override {
        SchedulerFixture::SetUp();
        ThreadDispatcher::Initialize();
    }
};

}  // namespace

TEST_F(AndroidBridge, TheDispatcherTellsTheMainThreadAndFallsBackToTheEnginesOne) {
    const auto dispatchers = Engine::FindObjectsOfType<ThreadDispatcher>();
    ASSERT_EQ(dispatchers.size(), 1u);
    EXPECT_EQ(dispatchers[0]->gameObject().name(), "ThreadDispatcher");
    // An object in the persistent scene outlives scene changes, which a dispatcher for the whole
    // process needs.
    EXPECT_EQ(dispatchers[0]->gameObject().scene(), Engine::SceneRuntime::persistentScene());
    // A repeated call must find the existing dispatcher instead of adding a second one.
    ThreadDispatcher::Initialize();
    EXPECT_EQ(Engine::FindObjectsOfType<ThreadDispatcher>().size(), 1u);

    // The order of the passes matters: the second one destroys the dispatcher and checks that the
    // answers stay the same without it.
    for (const bool withDispatcher : {true, false}) {
        if (!withDispatcher) {
            Engine::DestroyImmediate(dispatchers[0]->gameObject());
        }
        // Starts with the wrong answer, so the check fails if the worker never stores one. The
        // join makes the value ready to read.
        bool onWorker = true;
        std::thread([&onWorker] { onWorker = ThreadDispatcher::IsMainThread(); }).join();
        EXPECT_TRUE(ThreadDispatcher::IsMainThread()) << withDispatcher;
        EXPECT_FALSE(onWorker) << withDispatcher;
    }
}

TEST_F(AndroidBridge, ClassPathsComeFromTheSimpleTypeNameOrTheRegisteredName) {
    // The name is registered before the first use of the handle, because the handle is kept once
    // it has been made.
    ZqAndroidJavaSingletone<ReachabilityAndroid>::RegisterClassName("ZqNetworkReachability");
    EXPECT_EQ(ZqAndroidJavaSingletone<ReachabilityAndroid>::Instance().path(),
              "com.vellumkit.ZqNetworkReachability.ZqNetworkReachability");
    EXPECT_EQ(ZqAndroidJavaSingletone<SocialGpgs::ZqSocialGPGS>::Instance().path(),
              "com.vellumkit.ZqSocialGPGS.ZqSocialGPGS");
    EXPECT_EQ(Activity::Instance().path(), kActivity);

    // Creates the handle now, so that the lookup of the class lies before the reset below.
    EXPECT_EQ(ZqAndroidJavaSingletone<Utilities>::Instance().path(), "com.vellumkit.Utilities.Utilities");
    // The reset empties the journal. If the next Instance() looked the class up again, a second
    // entry would appear beside the static call.
    VirtualMachine::Reset();
    (void)ZqAndroidJavaSingletone<Utilities>::Instance();
    ZqAndroidJavaSingletone<Utilities>::CallStatic<JavaString>("UtilitiesGetAmazonAdvertisingId");
    const auto journal = VirtualMachine::Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].kind, Sdk::Java::JournalEntry::Kind::CallStatic)
        << "the handle is kept for the process";
}

TEST_F(AndroidBridge, CallsOnTheMainThreadRunDirectlyAndReturnTheJavaResult) {
    VirtualMachine::Script(kActivity, "ZqActivityIsNeedToUpdate", Answer::Returns(true));
    // An empty JavaString stands for a Java null, which has to come back as nullopt rather than as
    // empty text.
    VirtualMachine::Script(kActivity, "ZqActivityGetReferrerInfo", Answer::Returns(JavaString()));

    EXPECT_TRUE(Activity::CallStatic<bool>("ZqActivityIsNeedToUpdate"));
    EXPECT_EQ(Activity::CallStatic<JavaString>("ZqActivityGetReferrerInfo"), std::nullopt);
    Activity::CallStatic("ZqActivityShowToast", {"hello"});

    // The main thread belongs to Java from the start, so calls from it must neither attach nor
    // detach it.
    EXPECT_EQ(VirtualMachine::Counters(), (Sdk::Java::AttachCounters{0, 0}));
    const auto toasts = VirtualMachine::CallsOf("ZqActivityShowToast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].arguments, "\"hello\"");
    EXPECT_EQ(toasts[0].thread, Sdk::Java::ThreadKind::Main);
}

TEST_F(AndroidBridge, AJavaExceptionReachesTheCaller) {
    VirtualMachine::Script(kActivity, "ZqActivityShowPopup",
                           Answer::Throws("java.lang.IllegalStateException", "activity is finishing"));
    try {
        Activity::CallStatic("ZqActivityShowPopup", {"title"});
        // Reached when nothing was thrown; without it the test would pass with no check made.
        FAIL() << "the Java exception should reach the caller";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass, "java.lang.IllegalStateException");
        EXPECT_EQ(e.message, "activity is finishing");
    }
}

TEST_F(AndroidBridge, AWorkerIsAttachedOnceAroundEachOuterCallAlsoWhenNestedOrFailing) {
    VirtualMachine::Script(kActivity, "ZqActivityShowToast",
                           Answer::Throws("java.lang.RuntimeException", "no"));
    // The worker stores its findings in these flags, and the test reads them after the join.
    bool plainDetached = false, stillAttachedInside = false, nestedDetached = false, failed = false,
         failedDetached = false;
    std::thread([&] {
        // A single call attaches the thread before it and detaches it after it.
        Activity::CallStatic("ZqActivityProcessReferrer");
        plainDetached = !VirtualMachine::IsCurrentThreadAttached();

        // The outer scope owns the attachment. A nested call finds the thread attached and must
        // leave it so, or the second call inside would run detached.
        ThreadDispatcher::CheckThreadAttach([&] {
            Activity::CallStatic("ZqActivityProcessReferrer");
            stillAttachedInside = VirtualMachine::IsCurrentThreadAttached();
            Activity::CallStatic("ZqActivityProcessReferrer");
        });
        nestedDetached = !VirtualMachine::IsCurrentThreadAttached();

        // The exception has to be caught in here, since one that leaves a thread's function ends
        // the process. The detaching must still have happened on its way out.
        try {
            Activity::CallStatic("ZqActivityShowToast", {"x"});
        } catch (const JavaException&) {
            failed = true;
        }
        failedDetached = !VirtualMachine::IsCurrentThreadAttached();
    }).join();

    EXPECT_TRUE(plainDetached);
    EXPECT_TRUE(stillAttachedInside);
    EXPECT_TRUE(nestedDetached);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(failedDetached);
    // Three outer scopes make three attachments: the plain call, the wrapped pair and the failing
    // call. Equal numbers mean that none was left open.
    EXPECT_EQ(VirtualMachine::Counters(), (Sdk::Java::AttachCounters{3, 3}));
    const auto calls = VirtualMachine::CallsOf("ZqActivityProcessReferrer");
    // One plain call and two nested ones.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].thread, Sdk::Java::ThreadKind::Other);
}

TEST_F(AndroidBridge, ImmediateCallbacksOfEveryKindReachTheirHandlersOnTheJavaThread) {
    Seen seen;
    // The delay of -1 selects immediate delivery, so these handlers run on the Java thread and
    // must not touch state that belongs to the main thread.
    const auto visibility = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<bool>([&](bool visible) { seen.Note(visible ? "visible" : "hidden"); }), -1.0f);
    const auto reachability = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<int32_t>([&](int32_t status) { seen.Note("status " + std::to_string(status)); }),
        -1.0f);
    const auto advertisingId = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<JavaString, bool>([&](const JavaString& id, bool tracking) {
            seen.Note(Text(id) + (tracking ? " tracked" : " untracked"));
        }),
        -1.0f);
    // A null array is a different case from an array that holds null elements; both are posted
    // below.
    const auto names = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<JavaStringArray>([&](const JavaStringArray& all) {
            seen.Note(all ? std::to_string(all->size()) + " names" : "no names");
        }),
        -1.0f);
    // Mixes numbers and strings to show that five arguments keep their order: 1 + 2 + 3, then "x",
    // then null gives "6xnull".
    const auto wide = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<int32_t, int32_t, int32_t, JavaString, JavaString>(
            [&](int32_t a, int32_t b, int32_t c, const JavaString& d, const JavaString& e) {
                seen.Note(std::to_string(a + b + c) + Text(d) + Text(e));
            }),
        -1.0f);

    // Java answers the call by invoking its argument 0, the visibility proxy, with false. The
    // handler therefore runs without a separate post.
    VirtualMachine::Script(kActivity, "ZqActivitySetCallbackChangeVisibleState",
                           Answer::CallsBack(0, {false}));
    Activity::CallStatic("ZqActivitySetCallbackChangeVisibleState", {visibility});
    // The argument is given as int32_t to match the handler's parameter exactly, since a different
    // type fails when the handler runs.
    VirtualMachine::PostCallback(reachability, {int32_t{1}});
    VirtualMachine::PostCallback(advertisingId, {"38400000-8cf0-11bd-b23e-10b96e40000d", false});
    VirtualMachine::PostCallback(names, {JavaStringArray()});
    VirtualMachine::PostCallback(names, {std::vector<JavaString>{"a", std::nullopt}});
    VirtualMachine::PostCallback(wide, {1, 2, 3, "x", JavaString()});
    // Posted callbacks run on another thread, so the notes are complete after this wait and not
    // before.
    VirtualMachine::WaitForCallbacks();

    EXPECT_THAT(seen.Lines(), ElementsAre("hidden off main", "status 1 off main",
                                          "38400000-8cf0-11bd-b23e-10b96e40000d untracked off main",
                                          "no names off main", "2 names off main", "6xnull off main"));
    EXPECT_THAT(VirtualMachine::EscapedExceptions(), IsEmpty());
}

TEST_F(AndroidBridge, DelayedCallbacksRunOnTheMainThreadAtTheFirstPassAfterTheirRealTime) {
    Seen seen;
    // A delay of zero is not immediate: it still moves the handler to the next pass on the main
    // thread.
    const auto positive =
        ZqAndroidJavaCallback::ProxyCallback(Engine::Action<>([&] { seen.Note("positive"); }), 0.0f);
    const auto later = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<int32_t>([&](int32_t v) { seen.Note("later " + std::to_string(v)); }), 0.5f);
    // Making a delayed proxy also creates the object that the delayed callbacks use.
    ASSERT_TRUE(Proxy::dummyObject());
    EXPECT_EQ(Proxy::dummyObject()->name(), "AndroidCallbacksDummy");

    Activity::CallStatic("ZqActivityShowPopup",
                         {"T", "M", false, std::vector<JavaString>{"Yes", std::nullopt, std::nullopt},
                          positive, std::shared_ptr<Proxy>(), std::shared_ptr<Proxy>(), true});
    // Argument 4, counted from zero, is the positive proxy; the two after it are null because
    // those buttons are absent.
    VirtualMachine::PostCallback(kActivity, "ZqActivityShowPopup", 4, {});
    VirtualMachine::PostCallback(later, {int32_t{7}});
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(seen.Lines(), IsEmpty()) << "nothing runs on the Java thread";

    // Real time counts, game time does not.
    Engine::Time::SetTimeScale(0.0f);
    // After 0.25 s the zero delay has passed, while the other handler still waits for its 0.5 s.
    Frame(0.25);
    EXPECT_THAT(seen.Lines(), ElementsAre("positive on main"));
    // The two frames add up to exactly 0.5 s, and a delay that has just been reached counts as
    // over.
    Frame(0.25);
    EXPECT_THAT(seen.Lines(), ElementsAre("positive on main", "later 7 on main"));
}

TEST_F(AndroidBridge, ADelayedCallbackStillRunsWhenTheDummyIsGoneAndTheNextProxyMakesANewOne) {
    Seen seen;
    const auto proxy =
        ZqAndroidJavaCallback::ProxyCallback(Engine::Action<>([&] { seen.Note("pressed"); }), 0.0f);
    const Engine::Ref<Engine::GameObject> first = Proxy::dummyObject();
    // Destroys the object after the proxy was made but before Java calls back, as may happen when
    // objects are cleared.
    Engine::DestroyImmediate(first);
    Frame(0.1);

    // The callback must not depend on the destroyed object; it still has to reach the main thread.
    VirtualMachine::PostCallback(proxy, {});
    VirtualMachine::WaitForCallbacks();
    Frame(0.1);
    EXPECT_THAT(seen.Lines(), ElementsAre("pressed on main"));

    (void)ZqAndroidJavaCallback::ProxyCallback(Engine::Action<>([] {}), 0.0f);
    // The old reference tests false once its object is destroyed, so the object found next is a
    // new one.
    EXPECT_FALSE(first);
    EXPECT_TRUE(Proxy::dummyObject());
}

TEST_F(AndroidBridge, AFailingHandlerOnTheJavaThreadIsLoggedAndNothingEscapes) {
    Engine::LogCapture log;
    const auto throwing = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<bool>([](bool) { throw std::runtime_error("handler broke"); }), -1.0f);
    // A handler whose parameters do not fit what the Java side calls fails when it runs.
    const auto mismatched = ZqAndroidJavaCallback::ProxyCallback(Engine::Action<bool>([](bool) {}), -1.0f);
    // Java has no use for a C++ exception, so each failure has to be caught at the boundary and
    // logged there.
    VirtualMachine::PostCallback(throwing, {true});
    // An integer is sent to a handler that takes a bool. The mismatch shows up at this call, not
    // when the proxy is made.
    VirtualMachine::PostCallback(mismatched, {int32_t{2}});
    VirtualMachine::WaitForCallbacks();

    EXPECT_THAT(VirtualMachine::EscapedExceptions(), IsEmpty());
    EXPECT_TRUE(log.Contains("handler broke", Engine::LogLevel::Error));
    // One error for each of the two callbacks: the first failure neither hides the second nor
    // stops the Java thread.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}
