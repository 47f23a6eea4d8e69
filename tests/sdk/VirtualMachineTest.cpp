/*
 * Exercises the scripted Java machine: a test scripts answers by class and member name, calls
 * through a JavaClass, then reads back the journal and what the proxies recorded. Callbacks are
 * not delivered inside the call but on a separate Java thread, so a test waits in WaitForCallbacks
 * before it reads a proxy. The recorders lock their lists because that thread writes what the test
 * thread reads. Shape numbers tie the parts together: an argument list selects one OnCallback
 * overload, and the recorder notes which one ran.
 */
#include "sdk/java/VirtualMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk::Java;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace {

const std::string kActivity = "com.vellumkit.ZqActivity.ZqActivity";
const std::string kReachability = "com.vellumkit.ZqNetworkReachability.ZqNetworkReachability";

// A proxy that notes every shape called on it, with its arguments and whether it ran on the Java thread.
class RecordingCallback : public IVellumkitCallback {
public:
    struct Call {
        int shape;
        // Kept as text, so that argument lists of different types can be compared as plain
        // strings.
        std::string arguments;
        std::thread::id thread;
    };

    // Each overload passes its own number to Note, and the number must equal what
    // IVellumkitCallback::ShapeOf gives for the same parameter types. The JavaCallbackShapes test
    // compares the two, so a new overload needs a number here and a case there.
    void OnCallback() override { Note(1, {}); }
    void OnCallback(const JavaString& a) override { Note(2, {a}); }
    void OnCallback(const JavaString& a, bool b) override { Note(3, {a, b}); }
    void OnCallback(const JavaString& a, int32_t b) override { Note(4, {a, b}); }
    void OnCallback(const JavaString& a, const JavaString& b) override { Note(5, {a, b}); }
    void OnCallback(const JavaString& a, const JavaString& b, bool c, bool d) override {
        Note(6, {a, b, c, d});
    }
    void OnCallback(bool a) override { Note(7, {a}); }
    void OnCallback(int32_t a) override { Note(8, {a}); }
    void OnCallback(const JavaString& a, const JavaString& b, const JavaString& c, int32_t d) override {
        Note(9, {a, b, c, d});
    }
    void OnCallback(const JavaString& a, const JavaString& b, int32_t c) override { Note(10, {a, b, c}); }
    void OnCallback(const JavaString& a, const JavaString& b, int32_t c, int32_t d) override {
        Note(11, {a, b, c, d});
    }
    void OnCallback(int32_t a, bool b) override { Note(12, {a, b}); }
    void OnCallback(const JavaStringArray& a) override { Note(13, {a}); }
    void OnCallback(int32_t a, const JavaString& b, const JavaString& c) override { Note(14, {a, b, c}); }
    void OnCallback(int32_t a, const JavaString& b) override { Note(15, {a, b}); }
    void OnCallback(int32_t a, int32_t b, const JavaString& c) override { Note(16, {a, b, c}); }
    void OnCallback(int32_t a, int32_t b, const JavaString& c, const JavaString& d) override {
        Note(17, {a, b, c, d});
    }
    void OnCallback(int32_t a, int32_t b, int32_t c, const JavaString& d) override { Note(18, {a, b, c, d}); }
    void OnCallback(int32_t a, int32_t b, int32_t c, const JavaString& d, const JavaString& e) override {
        Note(19, {a, b, c, d, e});
    }

    // Returns a copy made under the lock; a reference would let the caller read the vector while
    // the Java thread is still appending to it.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Runs on whichever thread invoked the callback, which is why the thread id is taken here and
    // not when the proxy is built.
    void Note(int shape, const JavaArguments& arguments) {
        std::lock_guard lock(mutex_);
        calls_.push_back({shape, ToText(arguments), std::this_thread::get_id()});
    }

    // Mutable, because the const Calls() has to lock it too.
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// Fails for the bool shape only; the other shapes are still recorded by the base class, which lets
// a test see whether callbacks continue after a failure.
class ThrowingCallback : public RecordingCallback {
public:
    using RecordingCallback::OnCallback;
    // Declaring this overload would hide the inherited ones from name lookup, hence the
    // using-declaration above. The throw replaces the call to Note, so a failing callback leaves
    // no entry in Calls().
    void OnCallback(bool) override { throw std::runtime_error("handler failed"); }
};

class JavaVm : public SdkFixture {
protected:
};

}  // namespace

// The journal should hold six entries in call order: a class lookup and a static call for the
// activity, a lookup and a field read for the build version, then a lookup and a call from the
// second thread.
TEST_F(JavaVm, JournalsClassLookupsCallsAndFieldReadsWithTheirArgumentsAndThread) {
    const JavaClass activity = VirtualMachine::FindClass(kActivity);
    auto proxy = std::make_shared<RecordingCallback>();
    activity.CallStatic("ZqActivityShowPopup",
                        {"Title", JavaString(), true, std::vector<JavaString>{"OK", std::nullopt, ""}, proxy,
                         std::shared_ptr<IVellumkitCallback>(), nullptr, int32_t{7}, int64_t{9}});
    (void)VirtualMachine::FindClass("android.os.Build$VERSION").GetStatic<JavaString>("RELEASE");
    // The new thread must attach before it looks up a class and detaches when done. Joining it
    // here means that its two entries are in the journal before the copy below is taken.
    std::thread([] {
        VirtualMachine::AttachCurrentThread();
        (void)VirtualMachine::FindClass(kReachability)
            .CallStatic<int32_t>("ZqNetworkReachabilityNetworkStatus");
        VirtualMachine::DetachCurrentThread();
    }).join();

    const std::vector<JournalEntry> journal = VirtualMachine::Journal();
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[0].kind, JournalEntry::Kind::FindClass);
    EXPECT_EQ(journal[0].className, kActivity);
    EXPECT_EQ(journal[1].kind, JournalEntry::Kind::CallStatic);
    EXPECT_EQ(journal[1].member, "ZqActivityShowPopup");
    // The text form keeps distinctions that matter: a null string prints as null but an empty one
    // as "", a proxy prints as its interface name in angle brackets, an empty proxy pointer prints
    // as null, and a 64-bit 9 prints as 9L while a 32-bit 7 has no suffix.
    EXPECT_EQ(journal[1].arguments,
              R"("Title", null, true, ["OK", null, ""], <IVellumkitCallback>, null, null, 7, 9L)");
    EXPECT_EQ(journal[1].thread, ThreadKind::Main);
    EXPECT_EQ(journal[3].kind, JournalEntry::Kind::GetStatic);
    EXPECT_EQ(journal[3].member, "RELEASE");
    EXPECT_EQ(journal[5].member, "ZqNetworkReachabilityNetworkStatus");
    EXPECT_EQ(journal[5].thread, ThreadKind::Other);
    // Less-or-equal, since two entries made within the same clock tick carry equal times.
    EXPECT_LE(journal[0].time.Ticks(), journal[5].time.Ticks());
    EXPECT_THAT(VirtualMachine::CallsOf("ZqActivityShowPopup"),
                ElementsAre(Field(&JournalEntry::className, kActivity)));
}

// A call without a script does not fail: it answers false, 0 or an empty string according to the
// result type asked for, and its journal entry has the scripted flag cleared.
TEST_F(JavaVm, UnscriptedCallsAnswerTheDefaultOfTheirTypeAndAreMarked) {
    const JavaClass unknown = VirtualMachine::FindClass("com.vellumkit.Unknown.Unknown");
    EXPECT_FALSE(unknown.CallStatic<bool>("A"));
    EXPECT_EQ(unknown.CallStatic<int32_t>("B"), 0);
    // The default is an empty string and not a Java null; JavaString() would be the null.
    EXPECT_EQ(unknown.CallStatic<JavaString>("C"), JavaString(""));
    unknown.CallStatic("D");
    EXPECT_EQ(unknown.GetStatic<JavaString>("E"), JavaString(""));

    // Class lookups carry the flag even for this unknown class, so the flag should be true for the
    // one lookup and false for the four calls and the field read.
    for (const JournalEntry& entry : VirtualMachine::Journal()) {
        EXPECT_EQ(entry.scripted, entry.kind == JournalEntry::Kind::FindClass) << entry.member;
    }
}

TEST_F(JavaVm, ScriptedAnswersReturnTheirValueOrThrowTheirJavaException) {
    VirtualMachine::Script(kActivity, "ZqActivityIsNeedToUpdate", Answer::Returns(true));
    // A scripted null has to come back as null, which distinguishes it from the empty string that
    // an unscripted call returns.
    VirtualMachine::Script(kActivity, "ZqActivityGetReferrerInfo", Answer::Returns(JavaString()));
    VirtualMachine::Script(kActivity, "ZqActivityShowToast",
                           Answer::Throws("java.lang.IllegalStateException", "no activity"));
    const JavaClass activity = VirtualMachine::FindClass(kActivity);

    EXPECT_TRUE(activity.CallStatic<bool>("ZqActivityIsNeedToUpdate"));
    EXPECT_EQ(activity.CallStatic<JavaString>("ZqActivityGetReferrerInfo"), std::nullopt);
    try {
        activity.CallStatic("ZqActivityShowToast", {"hello"});
        // FAIL() returns from the test instead of throwing a JavaException, so the handler below
        // cannot swallow it.
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass, "java.lang.IllegalStateException");
        EXPECT_EQ(e.message, "no activity");
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no activity");
    }
    // The thrown call is journaled like any other.
    EXPECT_THAT(VirtualMachine::CallsOf("ZqActivityShowToast"),
                ElementsAre(Field(&JournalEntry::arguments, "\"hello\"")));

    // Asking for another result type than the method has is a missing method, as with JNI.
    try {
        (void)activity.CallStatic<int32_t>("ZqActivityIsNeedToUpdate");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        // The scripted bool is not converted to an integer 1; the result type counts as part of
        // the method's identity.
        EXPECT_EQ(e.javaClass, "java.lang.NoSuchMethodError");
    }
}

TEST_F(JavaVm, ScriptedCallbacksArriveOnTheJavaThreadAfterTheCall) {
    // The first number is the position of the proxy among the call's arguments, and the list holds
    // what the proxy receives. A single bool selects shape 7. The second callback is appended by
    // hand, and the two must arrive in this order.
    Answer answer = Answer::CallsBack(0, {false});
    answer.callbacks.push_back({0, {true}});
    VirtualMachine::Script(kActivity, "ZqActivitySetCallbackChangeVisibleState", answer);
    auto proxy = std::make_shared<RecordingCallback>();

    VirtualMachine::FindClass(kActivity).CallStatic("ZqActivitySetCallbackChangeVisibleState", {proxy});
    // Without this wait the proxy could still be empty or hold only the first callback when it is
    // read.
    VirtualMachine::WaitForCallbacks();

    const auto calls = proxy->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].shape, 7);
    EXPECT_EQ(calls[0].arguments, "false");
    EXPECT_EQ(calls[1].arguments, "true");
    // The callbacks must come from a thread other than the test's, and both from the same one, so
    // a proxy sees them one after another.
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[0].thread, calls[1].thread);

    const std::vector<JournalEntry> journal = VirtualMachine::Journal();
    // One lookup, one call and two callbacks, so the first callback is at index 2. It is journaled
    // under the interface's name and not under the class that was called.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2].kind, JournalEntry::Kind::Callback);
    EXPECT_EQ(journal[2].className, IVellumkitCallback::kJavaInterface);
    EXPECT_EQ(journal[2].member, "OnCallback");
    EXPECT_EQ(journal[2].thread, ThreadKind::Java);
}

TEST_F(JavaVm, ACallbackThroughAnArgumentWithoutAProxyFailsTheCallWithANullPointer) {
    // A single int32_t is a valid list (shape 8), so scripting succeeds. The failure comes only at
    // the call, where argument 0 is an empty proxy pointer.
    VirtualMachine::Script(kReachability, "ZqNetworkReachabilityInit", Answer::CallsBack(0, {int32_t{1}}));
    EXPECT_THROW(VirtualMachine::FindClass(kReachability)
                     .CallStatic("ZqNetworkReachabilityInit", {std::shared_ptr<IVellumkitCallback>()}),
                 JavaException);
    // A callback of no shape is refused when it is scripted.
    EXPECT_THROW(VirtualMachine::Script(kReachability, "ZqNetworkReachabilityInit",
                                        Answer::CallsBack(0, {int64_t{1}})),
                 Engine::ArgumentException);
}

// PostCallback finds its listener by class, member and argument position in a call made earlier,
// so the call has to come first.
TEST_F(JavaVm, PostedCallbacksReachTheListenerGivenToTheLatestCall) {
    auto positive = std::make_shared<RecordingCallback>();
    auto neutral = std::make_shared<RecordingCallback>();
    const JavaClass activity = VirtualMachine::FindClass(kActivity);
    // Counting from 0, the positive listener is argument 4, the empty pointer is argument 5 and
    // the neutral listener is argument 6.
    activity.CallStatic("ZqActivityShowPopup",
                        {"T", "M", false, std::vector<JavaString>{"Yes", std::nullopt, "Later"}, positive,
                         std::shared_ptr<IVellumkitCallback>(), neutral, true});

    // Position 6 is the neutral listener, and the empty argument list selects shape 1, the
    // overload without parameters.
    VirtualMachine::PostCallback(kActivity, "ZqActivityShowPopup", 6, {});
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(positive->Calls(), IsEmpty());
    ASSERT_EQ(neutral->Calls().size(), 1u);
    EXPECT_EQ(neutral->Calls()[0].shape, 1);

    // Position 5 holds an empty pointer, so there is nothing to call back. The error is thrown to
    // the poster at once and not on the Java thread.
    EXPECT_THROW(VirtualMachine::PostCallback(kActivity, "ZqActivityShowPopup", 5, {}),
                 Engine::InvalidOperationException);
    EXPECT_THROW(VirtualMachine::PostCallback(kActivity, "NeverCalled", 0, {}),
                 Engine::InvalidOperationException);
    // Given a proxy directly, no earlier call is needed, but the list must still fit a shape, and
    // three bools fit none.
    EXPECT_THROW(VirtualMachine::PostCallback(positive, {true, true, true}), Engine::ArgumentException);
}

// Needs no journal or Java thread, so it uses no fixture: Invoke runs the overload directly on the
// test's thread.
TEST(JavaCallbackShapes, EveryArgumentListCallsItsOwnShape) {
    const JavaString s = "s";
    // One case for each of the 19 overloads, then two typed nulls. Order and types both count: a
    // string and then an int is shape 4, while an int and then a string is shape 15.
    const std::vector<std::pair<JavaArguments, int>> cases = {
        {{}, 1},
        {{s}, 2},
        {{s, true}, 3},
        {{s, 1}, 4},
        {{s, s}, 5},
        {{s, s, true, false}, 6},
        {{true}, 7},
        {{1}, 8},
        {{s, s, s, 1}, 9},
        {{s, s, 1}, 10},
        {{s, s, 1, 2}, 11},
        {{1, true}, 12},
        {{std::vector<JavaString>{"a"}}, 13},
        {{1, s, s}, 14},
        {{1, s}, 15},
        {{1, 2, s}, 16},
        {{1, 2, s, s}, 17},
        {{1, 2, 3, s}, 18},
        {{1, 2, 3, s, s}, 19},
        // A Java null keeps the type of its parameter.
        {{JavaString()}, 2},
        {{JavaStringArray()}, 13},
    };
    for (const auto& [arguments, shape] : cases) {
        // A fresh proxy for each case, so that exactly one recorded call is expected.
        RecordingCallback proxy;
        EXPECT_EQ(IVellumkitCallback::ShapeOf(arguments), shape) << ToText(arguments);
        proxy.Invoke(arguments);
        ASSERT_EQ(proxy.Calls().size(), 1u);
        EXPECT_EQ(proxy.Calls()[0].shape, shape);
        EXPECT_EQ(proxy.Calls()[0].arguments, ToText(arguments));
    }

    RecordingCallback proxy;
    // An untyped null, a 64-bit integer, two bools and three integers without a string. Unlike the
    // typed nulls above, a bare nullptr has no parameter type to match.
    for (const JavaArguments& wrong :
         std::vector<JavaArguments>{{nullptr}, {int64_t{1}}, {true, true}, {1, 2, 3}}) {
        // Zero means that no overload fits, which is why the real shapes are numbered from 1.
        EXPECT_EQ(IVellumkitCallback::ShapeOf(wrong), 0) << ToText(wrong);
        EXPECT_THROW(proxy.Invoke(wrong), Engine::ArgumentException);
    }
}

TEST_F(JavaVm, OnlyAttachedThreadsMayCallAndEveryAttachAndDetachIsCounted) {
    EXPECT_TRUE(VirtualMachine::IsCurrentThreadAttached());
    VirtualMachine::DetachCurrentThread();
    EXPECT_TRUE(VirtualMachine::IsCurrentThreadAttached()) << "the main thread stays attached";

    // Each flag starts at the opposite of its expected value, so a step that never ran makes the
    // test fail.
    bool before = true, during = false, after = true, refused = false;
    std::thread([&] {
        before = VirtualMachine::IsCurrentThreadAttached();
        try {
            // This lookup comes before the attach on purpose and has to throw; the same lookup
            // succeeds once the thread is attached.
            VirtualMachine::FindClass(kActivity);
        } catch (const Engine::InvalidOperationException&) {
            refused = true;
        }
        VirtualMachine::AttachCurrentThread();
        during = VirtualMachine::IsCurrentThreadAttached();
        VirtualMachine::FindClass(kActivity).CallStatic("ZqActivityProcessReferrer");
        VirtualMachine::DetachCurrentThread();
        after = VirtualMachine::IsCurrentThreadAttached();
    }).join();

    EXPECT_FALSE(before);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(during);
    EXPECT_FALSE(after);
    // One attach by the worker and two detaches, one by the worker and one by the main thread. The
    // main thread's detach is counted although it has no effect.
    EXPECT_EQ(VirtualMachine::Counters(), (AttachCounters{1, 2}));
    EXPECT_EQ(VirtualMachine::CallsOf("ZqActivityProcessReferrer").size(), 1u);
}

TEST_F(JavaVm, AnExceptionEscapingAProxyIsLoggedAndRecorded) {
    // Created before the callbacks are posted, so that it is already capturing when the Java
    // thread logs the error.
    Engine::LogCapture log;
    auto proxy = std::make_shared<ThrowingCallback>();
    // The bool runs the throwing overload; the integer posted next runs the inherited one and is
    // recorded as shape 8.
    VirtualMachine::PostCallback(proxy, {true});
    VirtualMachine::PostCallback(proxy, {int32_t{3}});
    VirtualMachine::WaitForCallbacks();

    EXPECT_THAT(VirtualMachine::EscapedExceptions(), ElementsAre("handler failed"));
    EXPECT_TRUE(log.Contains("handler failed", Engine::LogLevel::Error));
    ASSERT_EQ(proxy->Calls().size(), 1u) << "the Java thread carries on with the next callback";
    EXPECT_EQ(proxy->Calls()[0].shape, 8);
}

// The installed defaults should cover each call made here, so every journal entry is flagged as
// scripted. Registering a listener is answered without calling it back.
TEST_F(JavaVm, DesktopDefaultsAnswerLikeAVisibleOnlinePhone) {
    VirtualMachine::InstallDesktopDefaults();
    const JavaClass activity = VirtualMachine::FindClass(kActivity);
    const JavaClass reachability = VirtualMachine::FindClass(kReachability);
    auto listener = std::make_shared<RecordingCallback>();

    activity.CallStatic("ZqActivitySetCallbackChangeVisibleState", {listener});
    reachability.CallStatic("ZqNetworkReachabilityInit", {listener});
    EXPECT_EQ(reachability.CallStatic<int32_t>("ZqNetworkReachabilityNetworkStatus"), 2);
    EXPECT_FALSE(activity.CallStatic<bool>("ZqActivityIsNeedToUpdate"));
    EXPECT_EQ(VirtualMachine::FindClass("com.vellumkit.Utilities.Utilities")
                  .CallStatic<JavaString>("UtilitiesGetAmazonAdvertisingId"),
              JavaString("38400000-8cf0-11bd-b23e-10b96e40000d"));
    EXPECT_EQ(VirtualMachine::FindClass("android.os.Build$VERSION").GetStatic<JavaString>("RELEASE"),
              JavaString("13"));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(listener->Calls(), IsEmpty());
    for (const JournalEntry& entry : VirtualMachine::Journal()) {
        EXPECT_TRUE(entry.scripted) << entry.member;
    }

    // A test script replaces a default: the device goes offline.
    VirtualMachine::Script(kReachability, "ZqNetworkReachabilityNetworkStatus", Answer::Returns(int32_t{0}));
    // The JavaClass obtained before the new script still gives the new answer, so answers are
    // looked up at each call and not bound when the class is found.
    EXPECT_EQ(reachability.CallStatic<int32_t>("ZqNetworkReachabilityNetworkStatus"), 0);
}

namespace {

// An implementation of another Java interface, noting each method the Java side calls on it.
class RecordingInterface : public JavaProxy {
public:
    // The interface name given here is what the journal prints in angle brackets when this proxy
    // is passed as an argument.
    RecordingInterface() : JavaProxy("org.tessel.foundation.callbacks.EngineBooleanCallback") {}

    void Invoke(std::string_view method, const JavaArguments& arguments) override {
        if (method != "onComplete") {
            NoSuchMethod(method, arguments);
        }
        std::lock_guard lock(mutex_);
        // Builds entries such as "onComplete(true) on java", so one string shows the method, its
        // arguments and the thread.
        calls_.push_back(std::string(method) + "(" + ToText(arguments) + ")" +
                         (std::this_thread::get_id() == mainThread_ ? " on main" : " on java"));
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    // Taken from the thread that constructs the proxy, so it must be built on the test's main
    // thread. Any other thread is reported as "on java".
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace

TEST_F(JavaVm, AnInterfaceProxyPassedToAScriptedCallIsCalledBackOnTheJavaThread) {
    const std::string storage = "org.tessel.foundation.storage.StorageService";
    // Position 1 is the listener, as position 0 is the string "prefs". Unlike the numbered shapes,
    // the method is chosen by name.
    VirtualMachine::Script(storage, "flush", Answer::CallsProxy(1, "onComplete", {true}));
    auto listener = std::make_shared<RecordingInterface>();
    VirtualMachine::FindClass(storage).CallStatic("flush", {"prefs", listener});
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(listener->Calls(), ElementsAre("onComplete(true) on java"));
    EXPECT_THAT(VirtualMachine::CallsOf("flush"),
                ElementsAre(Field(&JournalEntry::arguments,
                                  R"("prefs", <org.tessel.foundation.callbacks.EngineBooleanCallback>)")));

    // A listener kept by the Java side is reached later; none there posts nothing.
    EXPECT_TRUE(VirtualMachine::TryPostProxyCall(storage, "flush", 1, "onComplete", {false}));
    // Argument 0 is a string and not a proxy. The result is false here, where PostCallback would
    // throw.
    EXPECT_FALSE(VirtualMachine::TryPostProxyCall(storage, "flush", 0, "onComplete", {false}));
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(listener->Calls(), ElementsAre("onComplete(true) on java", "onComplete(false) on java"));

    // A callback through an argument that holds no interface proxy fails the call.
    EXPECT_THROW(
        VirtualMachine::FindClass(storage).CallStatic("flush", {"prefs", std::shared_ptr<JavaProxy>()}),
        JavaException);
    EXPECT_EQ(JavaValue(std::shared_ptr<JavaProxy>()).ToText(), "null");
    EXPECT_EQ(JavaValue(listener).Type(), JavaType::Object);
}

TEST_F(JavaVm, AnImplementedMethodAnswersFromItsArgumentsOnTheCallingThread) {
    const std::string service = "com.vellumkit.Stand.In";
    std::vector<std::string> seen;
    // The function captures a local vector by reference, so the script must not run after this
    // test ends. The vector needs no lock or wait, because the function runs within the call
    // itself.
    VirtualMachine::Script(service, "Add", Answer::Runs([&seen](const JavaArguments& arguments) {
                               seen.push_back(ToText(arguments));
                               return JavaValue(*arguments[0].Get<int32_t>() + *arguments[1].Get<int32_t>());
                           }));
    // The return type is spelled out because a body that only throws would be deduced as void.
    VirtualMachine::Script(service, "Fail", Answer::Runs([](const JavaArguments&) -> JavaValue {
                               throw JavaException("java.lang.IllegalStateException", "not now");
                           }));
    const JavaClass stand = VirtualMachine::FindClass(service);
    EXPECT_EQ(stand.CallStatic<int32_t>("Add", {int32_t{2}, int32_t{3}}), 5);
    EXPECT_THAT(seen, ElementsAre("2, 3"));
    EXPECT_THROW(stand.CallStatic("Fail"), JavaException);
    // The result must still be of the type the caller asks for.
    try {
        (void)stand.CallStatic<bool>("Add", {int32_t{1}, int32_t{1}});
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass, "java.lang.NoSuchMethodError");
    }
    EXPECT_TRUE(VirtualMachine::CallsOf("Add")[0].scripted);
}
