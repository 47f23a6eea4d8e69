/*
 * Receives calls from Java and passes each one to the native handler held by the proxy. Every
 * OnCallback overload packs its parameters, in order, into one argument list for Forward, which
 * invokes the handler and logs whatever it throws. All proxies share one scene object behind a
 * mutex. It is created when a proxy is constructed on the main thread and none exists, so a
 * main-thread proxy has to come before anything that needs the object.
 */
#include "framework/android/ZqAndroidJavaCallback.h"

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Modules::General {
namespace {

using Sdk::Java::JavaString;
using Sdk::Java::JavaStringArray;
using Proxy = ZqAndroidJavaCallback::AndroidJavaProxyCallback;

// Read on the Java thread by delayed callbacks, replaced on the main thread by new proxies.
struct DummyState {
    std::mutex mutex;
    Engine::Ref<Engine::GameObject> object;
};

// A local static is built on first use, and the language makes that happen once even when two
// threads arrive together.
DummyState& TheDummy() {
    static DummyState state;
    return state;
}

}  // namespace

Proxy::AndroidJavaProxyCallback(ZqAndroidCallback callback) : proxyCallback(std::move(callback)) {
    // dummyObject takes the mutex itself and std::mutex is not recursive, so this test must run
    // before the lock below. Off the main thread the proxy is still usable, but it leaves the
    // shared object as it was.
    if (dummyObject() || !Engine::MainThread::IsCurrent()) {
        return;
    }
    // Created before locking, so a Java thread reading the object does not wait for the scene
    // work. Creation is limited to the main thread, so no second proxy can create one between the
    // test and the store.
    Engine::Ref<Engine::GameObject> made = Engine::GameObject::Create("AndroidCallbacksDummy");
    DummyState& dummy = TheDummy();
    std::lock_guard lock(dummy.mutex);
    dummy.object = std::move(made);
}

Engine::Ref<Engine::GameObject> Proxy::dummyObject() {
    DummyState& dummy = TheDummy();
    std::lock_guard lock(dummy.mutex);
    // The copy is made before the lock is released, so the caller holds its own Ref and not a
    // reference into the guarded state.
    return dummy.object;
}

void Proxy::Forward(Sdk::Java::JavaArguments args) const {
    try {
        proxyCallback.DynamicInvoke(std::move(args));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("A Java callback handler failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("A Java callback handler failed with an exception of unknown type.");
    }
}

void Proxy::OnCallback() {
    // The empty braces make an argument list with no entries, for a handler without parameters.
    Forward({});
}
void Proxy::OnCallback(const JavaString& message) {
    Forward({message});
}
void Proxy::OnCallback(const JavaString& messageString, bool messageBool) {
    // List order is parameter order: a call with "a" and true gives the text first and the flag
    // second, and the handler must take them that way round.
    Forward({messageString, messageBool});
}
void Proxy::OnCallback(const JavaString& messageString, int32_t messageInt) {
    Forward({messageString, messageInt});
}
void Proxy::OnCallback(const JavaString& messageString1, const JavaString& messageString2) {
    Forward({messageString1, messageString2});
}
void Proxy::OnCallback(const JavaString& messageString1, const JavaString& messageString2, bool messageBool1,
                       bool messageBool2) {
    Forward({messageString1, messageString2, messageBool1, messageBool2});
}
void Proxy::OnCallback(bool messageBool) {
    Forward({messageBool});
}
void Proxy::OnCallback(int32_t messageInt) {
    Forward({messageInt});
}
void Proxy::OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                       const JavaString& messageString3, int32_t messageInt) {
    Forward({messageString1, messageString2, messageString3, messageInt});
}
void Proxy::OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                       int32_t messageInt) {
    Forward({messageString1, messageString2, messageInt});
}
void Proxy::OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                       int32_t messageInt1, int32_t messageInt2) {
    Forward({messageString1, messageString2, messageInt1, messageInt2});
}
void Proxy::OnCallback(int32_t messageInt, bool messageBool) {
    Forward({messageInt, messageBool});
}
void Proxy::OnCallback(const JavaStringArray& messageStringArray) {
    Forward({messageStringArray});
}
void Proxy::OnCallback(int32_t v1, const JavaString& v2, const JavaString& v3) {
    Forward({v1, v2, v3});
}
void Proxy::OnCallback(int32_t v1, const JavaString& v2) {
    Forward({v1, v2});
}
void Proxy::OnCallback(int32_t v1, int32_t v2, const JavaString& v3) {
    Forward({v1, v2, v3});
}
void Proxy::OnCallback(int32_t v1, int32_t v2, const JavaString& v3, const JavaString& v4) {
    Forward({v1, v2, v3, v4});
}
void Proxy::OnCallback(int32_t v1, int32_t v2, int32_t v3, const JavaString& v4) {
    Forward({v1, v2, v3, v4});
}
void Proxy::OnCallback(int32_t v1, int32_t v2, int32_t v3, const JavaString& v4, const JavaString& v5) {
    Forward({v1, v2, v3, v4, v5});
}

void ZqAndroidJavaCallback::AndroidJavaProxyCallback::ResetDummyObject() {
    DummyState& state = TheDummy();
    std::lock_guard lock(state.mutex);
    // Assigning an empty Ref drops the reference without destroying the object itself.
    state.object = {};
}

}  // namespace Modules::General
