/*
 * Checks how callbacks cross into native and Java code. For native code a wrapper converts to a
 * record of a function pointer and an integer handle; the handle holds the wrapper until an
 * invocation or Dispose releases it, and later invocations find nothing. For Java the wrappers act
 * as proxies whose onComplete runs on the virtual machine's own thread. Shared state here is the
 * table of strong handles, which the fixture resets, so counts start at zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/StrongHandles.h"
#include "engine/core/TypeInfo.h"
#include "host/HostRegistration.h"
#include "host/misc/AndroidCallbackWrappers.h"
#include "host/misc/CallbackWrapper.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/host/HostStateFixture.h"

namespace InteropTest {

using namespace Modules::Tessel::InteropServices::Native;
namespace Jni = Modules::Tessel::InteropServices::AndroidJni;
using Engine::StrongHandles;
using Sdk::Java::VirtualMachine;

// A result that native code delivers as JSON.
struct Score {
    std::string player;
    int32_t points = 0;
};

// Score is registered after the reset because the JSON wrappers fill its fields through the type
// registry, by the names given here.
class InteropCallbacks : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        RegisterHostTypes();
        Engine::TypeRegistry::Register<Score>("InteropTest", "Score", "HostTests")
            .Field("player", &Score::player)
            .Field("points", &Score::points);
    }
};

TEST_F(InteropCallbacks, ATransientWrapperServesExactlyOneInvocation) {
    int calls = 0;
    // A true adds 1 and a false 100, so if the second invocation below got through, the total
    // would show it.
    auto wrapper = std::make_shared<BooleanCallbackWrapper>([&](bool value) { calls += value ? 1 : 100; });
    EXPECT_TRUE(wrapper->IsTransient());
    // The conversion is what takes the strong handle; from here the record can be invoked by code
    // that knows nothing of the wrapper.
    const BooleanCallback record = wrapper;
    EXPECT_EQ(record.ptr, wrapper->ToIntPtr());
    EXPECT_TRUE(StrongHandles::IsHeld(record.ptr));

    record.callback(record.ptr, true);
    // The first invocation released the handle, so this one finds no wrapper and does nothing.
    record.callback(record.ptr, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(StrongHandles::IsHeld(record.ptr));
    wrapper->Dispose();  // nothing left to release

    const BooleanCallback again = wrapper;  // a new conversion holds a new handle
    // A used-up handle is not given out again here, so the old record cannot reach the wrapper
    // through its new registration.
    EXPECT_NE(again.ptr, record.ptr);
    again.callback(again.ptr, true);
    EXPECT_EQ(calls, 2);
}

TEST_F(InteropCallbacks, AWrapperMadeWithNoneKeepsItsHandleUntilDisposed) {
    std::vector<int32_t> seen;
    auto wrapper = std::make_shared<Int32CallbackWrapper>([&](int32_t v) { seen.push_back(v); },
                                                          CallbackWrapperOptions::None);
    // With the None option an invocation leaves the handle in place, so one record serves repeated
    // calls and Dispose has to end its life.
    const Int32Callback record = wrapper;
    for (int32_t v : {1, 2, 3}) {
        record.callback(record.ptr, v);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(wrapper->ToIntPtr(), record.ptr);
    wrapper->Dispose();
    EXPECT_FALSE(StrongHandles::IsHeld(record.ptr));
    // Native code may still call after Dispose; the stale handle makes that a call without effect
    // rather than an error.
    record.callback(record.ptr, 4);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(InteropCallbacks, TheHandleKeepsAnUnownedWrapperAlive) {
    std::optional<std::string> got;
    // The shared pointer is a temporary, so after this statement the handle alone keeps the
    // wrapper alive. Its single invocation must release it, or the wrapper would leak.
    StringCallback record = std::make_shared<StringCallbackWrapper>(
        [&](const std::optional<std::string>& text) { got = text; });
    EXPECT_EQ(StrongHandles::Count(), 1u);
    record.callback(record.ptr, "done");
    EXPECT_EQ(got, "done");
    EXPECT_EQ(StrongHandles::Count(), 0u);

    StringCallback none = std::make_shared<StringCallbackWrapper>(
        [&](const std::optional<std::string>& text) { got = text; });
    // A null C string reaches the callback as an empty optional. As the variable still held
    // "done", the check below also proves that the callback ran.
    none.callback(none.ptr, nullptr);
    EXPECT_EQ(got, std::nullopt);
}

TEST_F(InteropCallbacks, AHandleOfAnotherWrapperTypeIsRefusedAndStaysHeld) {
    int booleans = 0;
    int voids = 0;
    auto boolean = std::make_shared<BooleanCallbackWrapper>([&](bool) { ++booleans; });
    const BooleanCallback record = boolean;
    VoidCallbackWrapperBase::Invoke(record.ptr);  // a void invocation with a boolean wrapper's handle
    EXPECT_EQ(voids, 0);
    // The lookup checks the wrapper's type and returns null on a mismatch. It must not release the
    // handle, or the rightful invocation below would be lost.
    EXPECT_EQ(CallbackWrapper::FromIntPtr<Int32CallbackWrapperBase>(record.ptr), nullptr);
    EXPECT_TRUE(StrongHandles::IsHeld(record.ptr));
    record.callback(record.ptr, true);
    EXPECT_EQ(booleans, 1);

    EXPECT_EQ(CallbackWrapper::FromIntPtr<CallbackWrapper>(0), nullptr);
    // A number that was never issued as a handle is looked up, not dereferenced as an address, so
    // it gives null just as 0 does.
    EXPECT_EQ(CallbackWrapper::FromIntPtr<CallbackWrapper>(987654), nullptr);
    BooleanCallbackWrapperBase::Invoke(0, true);
    BooleanCallbackWrapperBase::Invoke(record.ptr, true);  // released already
    EXPECT_EQ(booleans, 1);
}

void Remember(std::intptr_t ptr, bool value);
// The callback below is a plain function pointer and cannot capture, so its calls are collected in
// a static list.
std::vector<std::pair<std::intptr_t, bool>>& Remembered() {
    static std::vector<std::pair<std::intptr_t, bool>> calls;
    return calls;
}
void Remember(std::intptr_t ptr, bool value) {
    Remembered().emplace_back(ptr, value);
}

TEST_F(InteropCallbacks, StaticMethodsNeedNoWrapperAndMissingWrappersAreRefused) {
    // The list outlives a single test run, so it is emptied in case the test is repeated in the
    // same process.
    Remembered().clear();
    const auto record = BooleanCallback::ForStaticMethod(&Remember);
    record.callback(record.ptr, true);
    // With no wrapper there is no handle to hold: the static function receives 0 in its place.
    EXPECT_EQ(Remembered(), (std::vector<std::pair<std::intptr_t, bool>>{{0, true}}));

    try {
        // The conversion itself throws, so a record without a target cannot come into being; the
        // failure line is reached only if it does not.
        [[maybe_unused]] const VoidCallback missing = std::shared_ptr<VoidCallbackWrapperBase>();
        ADD_FAILURE() << "a missing wrapper has no record";
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName, "wrapper");
    }
}

TEST_F(InteropCallbacks, JsonWrappersConvertBeforeTheCallbackAndBadJsonNeverReachesIt) {
    std::vector<Score> scores;
    auto wrapper = std::make_shared<JsonCallbackWrapper<Score>>([&](Score s) { scores.push_back(s); },
                                                                CallbackWrapperOptions::None);
    const StringCallback record = wrapper;
    // None is used so that the same record can serve this call and the two bad ones after it.
    record.callback(record.ptr, R"({"player":"ann","points":12})");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].player, "ann");
    EXPECT_EQ(scores[0].points, 12);
    // Conversion errors pass through the record's function to whoever invoked it. Malformed text
    // and a wrongly typed field fail alike, and both before the callback runs.
    EXPECT_THROW(record.callback(record.ptr, "{not json"), Engine::FormatException);
    EXPECT_THROW(record.callback(record.ptr, R"({"points":"many"})"), Engine::FormatException);
    EXPECT_EQ(scores.size(), 1u);
    wrapper->Dispose();
}

TEST_F(InteropCallbacks, TwoThreadsDeliveringOneTransientHandleRunItOnce) {
    std::atomic<int> calls = 0;
    for (int round = 0; round < 50; ++round) {
        // The handle is the wrapper's only owner, and both threads try to use it up. Looking it up
        // and releasing it must be one step, or both could run the callback; the rounds give that
        // race many chances to show.
        const VoidCallback record = std::make_shared<VoidCallbackWrapper>([&] { ++calls; });
        std::thread a([&] { record.callback(record.ptr); });
        std::thread b([&] { record.callback(record.ptr); });
        a.join();
        b.join();
    }
    // Exactly 50 means that no round ran its callback twice and none lost it.
    EXPECT_EQ(calls.load(), 50);
    EXPECT_EQ(StrongHandles::Count(), 0u);
}

TEST_F(InteropCallbacks, JavaSideCallsOnCompleteOnItsOwnThread) {
    Engine::LogCapture log;
    std::vector<std::string> seen;
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMain = true;
    // Runs on the Java thread and writes without a lock; the test reads these variables only after
    // WaitForCallbacks, which orders the writes first. The flag stays true only if each call it
    // sees is off the main thread.
    auto boolean = std::make_shared<Jni::BooleanCallbackWrapper>([&](bool v) {
        seen.push_back(v ? "true" : "false");
        offMain = offMain && std::this_thread::get_id() != mainThread;
    });
    // An interface name can be given explicitly; the other wrappers here use their defaults.
    auto text = std::make_shared<Jni::StringCallbackWrapper>("com.example.OtherStringCallback",
                                                             [&](Sdk::Java::JavaString s) { seen.push_back(*s); });
    auto json = std::make_shared<Jni::JsonCallbackWrapper<Score>>([&](Score s) { seen.push_back(s.player); });
    auto done = std::make_shared<Jni::VoidCallbackWrapper>([&] { seen.push_back("void"); });
    // An empty action is allowed: its call below is ignored and adds neither an entry nor an
    // escaped exception.
    auto unset = std::make_shared<Jni::Int32CallbackWrapper>(Engine::Action<int32_t>());

    EXPECT_EQ(boolean->javaInterface(), "org.tessel.foundation.callbacks.EngineBooleanCallback");
    EXPECT_EQ(text->javaInterface(), "com.example.OtherStringCallback");
    EXPECT_EQ(json->javaInterface(), "org.tessel.foundation.callbacks.EngineJsonCallback");
    EXPECT_EQ(done->javaInterface(), "org.tessel.foundation.callbacks.EngineVoidCallback");
    EXPECT_EQ(unset->javaInterface(), "org.tessel.foundation.callbacks.EngineInt32Callback");

    VirtualMachine::PostProxyCall(boolean, "onComplete", {true});
    VirtualMachine::PostProxyCall(text, "onComplete", {std::string("saved")});
    VirtualMachine::PostProxyCall(json, "onComplete", {std::string(R"({"player":"bo","points":1})")});
    VirtualMachine::PostProxyCall(done, "onComplete", {});
    VirtualMachine::PostProxyCall(unset, "onComplete", {int32_t{5}});
    VirtualMachine::PostProxyCall(json, "onComplete", {std::string("[oops")});
    VirtualMachine::PostProxyCall(boolean, "onFailure", {true});
    // Must come before the checks, as the calls above are only queued for the other thread.
    VirtualMachine::WaitForCallbacks();

    // Delivery keeps the posting order, and the two failing calls leave no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"true", "saved", "bo", "void"}));
    EXPECT_TRUE(offMain);
    const auto escaped = VirtualMachine::EscapedExceptions();
    ASSERT_EQ(escaped.size(), 2u);  // the bad JSON and the unknown method
    // Exceptions are kept in order too, so index 1 belongs to "onFailure", the last call posted.
    EXPECT_NE(escaped[1].find("java.lang.NoSuchMethodError"), std::string::npos);
    // Each escaped exception is also logged as an error, hence the same count.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace InteropTest
