/*
 * Plays the part of a Java VM by answering calls and field reads from tables filled by scripting,
 * instead of running any Java. A call is checked for attachment, looked up by class path and
 * member, journaled, and then throws, runs an implementation or returns the scripted result, after
 * handing its callbacks to one Java thread. The arguments of the latest call under each key are
 * remembered, so that a listener given earlier can be reached later. Shared state sits in one
 * function-local object behind a single mutex, which is released before proxies or implementations
 * run, because they may call back in.
 */
#include "sdk/java/VirtualMachine.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/callbacks/CallbackThread.h"
#include "sdk/journal/Journal.h"

namespace Sdk::Java {
namespace {

// Scripts, fields and remembered arguments are kept by "class path#member".
std::string KeyOf(std::string_view classPath, std::string_view member) {
    return std::string(classPath) + "#" + std::string(member);
}

// One call the Java thread makes: OnCallback on a callback proxy, or a method of another interface's
// proxy.
struct Delivery {
    // One of the two proxies is set and the other is null; Deliver chooses by interfaceProxy, and
    // method matters only with that one. The shared pointers keep the target alive until the Java
    // thread has called it.
    std::shared_ptr<IVellumkitCallback> proxy;
    JavaArguments arguments;
    std::shared_ptr<JavaProxy> interfaceProxy;
    std::string method;
};

// Each thread reads and writes only its own flag, so reading it needs no lock.
thread_local bool isAttached = false;

const char* TypeNameOrVoid(JavaType type) {
    return type == JavaType::Null ? "void" : JavaTypeName(type);
}

// The value must hold exactly the requested type, because the typed callers dereference Get<R>()
// without testing it. A null type, which stands for void, gets an empty value.
JavaValue DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Boolean:
            return false;
        case JavaType::Int:
            return int32_t{0};
        case JavaType::Long:
            return int64_t{0};
        case JavaType::String:
            return "";
        case JavaType::Instance:
            return JavaObject();
        default:
            return {};
    }
}

// Everything the VM knows, under one lock; callbacks are delivered on the Java thread.
class State {
public:
    // Expects the lock held and gives it back released, so the caller must not touch guarded state
    // afterwards. Since the lock goes before the delivery is handed over, two threads posting at
    // once may be served in either order.
    void Post(std::unique_lock<std::mutex>& lock, Delivery delivery) {
        lock.unlock();
        javaThread.Post([this, delivery = std::move(delivery)] { Deliver(delivery); });
    }

    // Takes the mutex itself, so it must be called without it: std::mutex is not recursive. The
    // shared journal is written before the lock is taken, so entries of different threads may
    // stand in a different order in the two journals.
    void Record(JournalEntry entry) {
        // Everything the VM journals also goes to the journal shared by all SDK stand-ins.
        static constexpr const char* kCalls[] = {"FindClass", "CallStatic", "GetStatic", "OnCallback",
                                                 "CallMethod"};
        // The kind's number is the index, so kCalls must follow the order of the enum: Callback is
        // 3 and gives "OnCallback". A call on another interface's proxy gets that name too, and
        // its real method is found under "member".
        Sdk::Journal::Append(
            "java", kCalls[static_cast<size_t>(entry.kind)],
            {{"class", entry.className}, {"member", entry.member}, {"arguments", entry.arguments}});
        // Stamped here, which is why callers leave the time empty.
        entry.time = Engine::Clock::UtcNow();
        std::lock_guard lock(mutex);
        journal.push_back(std::move(entry));
    }

    // Guards the tables, the journal, the escaped messages and the counters below, but not
    // javaThread, which is used without it.
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::map<std::string, JavaValue> fields;
    // These copies also hold the proxies passed in, so a listener stays alive until the next call
    // under the same key or a Reset.
    std::map<std::string, JavaArguments> lastArguments;
    std::vector<JournalEntry> journal;
    std::vector<std::string> escaped;
    AttachCounters counters;
    // Last, so that it stops before the rest goes.
    Sdk::CallbackThread javaThread;

private:
    // Runs on the Java thread without the lock, so a proxy is free to call the VM. The entry is
    // journaled before the proxy is invoked, so it precedes whatever the proxy journals and is
    // there even if the proxy throws.
    void Deliver(const Delivery& delivery) {
        const bool toInterface = delivery.interfaceProxy != nullptr;
        Record({JournalEntry::Kind::Callback,
                toInterface ? delivery.interfaceProxy->javaInterface()
                            : std::string(IVellumkitCallback::kJavaInterface),
                toInterface ? delivery.method : "OnCallback",
                ToText(delivery.arguments),
                ThreadKind::Java,
                true,
                {}});
        std::string failure;
        try {
            if (toInterface) {
                delivery.interfaceProxy->Invoke(delivery.method, delivery.arguments);
            } else {
                delivery.proxy->Invoke(delivery.arguments);
            }
            return;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "an exception of unknown type";
        }
        // Logged before the lock is taken, so a log handler can use the VM, and before the text is
        // moved into the list.
        Engine::Log::Error("An exception escaped from a callback proxy into the Java thread: " + failure);
        std::lock_guard lock(mutex);
        escaped.push_back(std::move(failure));
    }
};

State& TheState() {
    static State state;
    return state;
}

ThreadKind CurrentThreadKind() {
    if (TheState().javaThread.IsCurrent()) {
        return ThreadKind::Java;
    }
    return Engine::MainThread::IsCurrent() ? ThreadKind::Main : ThreadKind::Other;
}

void RequireAttached(std::string_view what) {
    if (!VirtualMachine::IsCurrentThreadAttached()) {
        throw Engine::InvalidOperationException(
            std::string(what) + " was called from a thread that is not attached to the Java VM.");
    }
}

// Checked when a callback is scripted or posted, so that the mistake surfaces at the caller and
// not later on the Java thread.
void RequireShape(const JavaArguments& arguments) {
    if (IVellumkitCallback::ShapeOf(arguments) == 0) {
        throw Engine::ArgumentException("No shape of OnCallback takes (" + ToText(arguments) + ").",
                                        "arguments");
    }
}

// Null covers an index past the end, an argument of another type and a null pointer held there, so
// callers need one test. With one argument, index 1 gives null.
template <class P = IVellumkitCallback>
std::shared_ptr<P> ProxyAt(const JavaArguments& arguments, size_t index) {
    if (index < arguments.size()) {
        if (const auto* proxy = arguments[index].Get<std::shared_ptr<P>>()) {
            return *proxy;
        }
    }
    return nullptr;
}

// The answer to a static or instance call, journaled as `kind`: the scripted one, or the result type's
// default when nothing was scripted.
JavaValue Answered(JournalEntry::Kind kind, const std::string& classPath, std::string_view method,
                   JavaArguments arguments, JavaType resultType) {
    State& state = TheState();
    // Answers are only replaced under the lock, so the answer is copied before it is used.
    std::optional<Answer> answer;
    {
        std::lock_guard lock(state.mutex);
        const std::string key = KeyOf(classPath, method);
        const auto it = state.answers.find(key);
        if (it != state.answers.end()) {
            answer = it->second;
        }
        // Remembered even when nothing is scripted, and before the implementation runs, so that it
        // can already post to a proxy from this very call. Objects of one class share the key, so
        // the latest call on any of them wins.
        state.lastArguments.insert_or_assign(key, arguments);
    }
    // Journaled ahead of every throw below, so failing calls are recorded too.
    state.Record({kind,
                  classPath,
                  std::string(method),
                  ToText(arguments),
                  CurrentThreadKind(),
                  answer.has_value(),
                  {}});
    if (!answer) {
        return DefaultOf(resultType);
    }
    // A scripted exception takes precedence: the implementation does not run and no callback is
    // posted.
    if (answer->exception) {
        throw *answer->exception;
    }
    if (answer->implementation) {
        // Outside the lock: the implementation may call the VM again, also to post callbacks.
        answer->result = answer->implementation(arguments);
    }
    // There is no widening: a script returning int32_t{2} fails a caller asking for int64_t. An
    // implementation has already run by now, so its effects remain, but the scripted callbacks are
    // not posted.
    if (answer->result.Type() != resultType) {
        const char* what = kind == JournalEntry::Kind::CallStatic ? "no static method " : "no method ";
        throw JavaException("java.lang.NoSuchMethodError",
                            what + std::string(method) + " returning " + TypeNameOrVoid(resultType) + " in " +
                                classPath + "; it returns " + TypeNameOrVoid(answer->result.Type()));
    }
    // Every proxy is found before the first delivery is posted. If the second of two callbacks
    // names an argument without a proxy, the call throws and the first is not delivered either.
    std::vector<Delivery> deliveries;
    for (ScriptedCallback& callback : answer->callbacks) {
        const bool toInterface = !callback.method.empty();
        auto proxy = toInterface ? nullptr : ProxyAt(arguments, callback.proxyArgument);
        auto interfaceProxy = toInterface ? ProxyAt<JavaProxy>(arguments, callback.proxyArgument) : nullptr;
        if (!proxy && !interfaceProxy) {
            throw JavaException("java.lang.NullPointerException",
                                std::string(method) + " called back through argument " +
                                    std::to_string(callback.proxyArgument) + ", which holds no proxy");
        }
        // Moving out of the callback is fine because answer is this call's own copy; the table
        // keeps its callbacks for the next call.
        deliveries.push_back({std::move(proxy), std::move(callback.arguments), std::move(interfaceProxy),
                              std::move(callback.method)});
    }
    for (Delivery& delivery : deliveries) {
        // Post releases the lock it is given, so each delivery needs a new one.
        std::unique_lock lock(state.mutex);
        state.Post(lock, std::move(delivery));
    }
    return std::move(answer->result);
}

}  // namespace

JavaClass VirtualMachine::FindClass(std::string classPath) {
    RequireAttached("FindClass");
    TheState().Record({JournalEntry::Kind::FindClass, classPath, "", "", CurrentThreadKind(), true, {}});
    return JavaClass(std::move(classPath));
}

void VirtualMachine::AttachCurrentThread() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Calls are counted but do not nest: attach, attach, detach leaves the counters at 2 and 1 and
    // the flag false.
    ++state.counters.attaches;
    isAttached = true;
}

void VirtualMachine::DetachCurrentThread() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    ++state.counters.detaches;
    isAttached = false;
}

bool VirtualMachine::IsCurrentThreadAttached() {
    // The second test is why a detach has no effect on the main and Java threads: their flag turns
    // false, but their kind is never Other.
    return isAttached || CurrentThreadKind() != ThreadKind::Other;
}

AttachCounters VirtualMachine::Counters() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.counters;
}

void VirtualMachine::Script(std::string_view classPath, std::string_view method, Answer answer) {
    // Runs before the table is touched, so a rejected answer leaves the earlier one in place.
    // Callbacks that name a method go to other interfaces, whose arguments are not checked here.
    for (const ScriptedCallback& callback : answer.callbacks) {
        if (callback.method.empty()) {
            RequireShape(callback.arguments);
        }
    }
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.answers.insert_or_assign(KeyOf(classPath, method), std::move(answer));
}

void VirtualMachine::ScriptField(std::string_view classPath, std::string_view field, JavaValue value) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.fields.insert_or_assign(KeyOf(classPath, field), std::move(value));
}

// Replaces only the entries named here and leaves other scripts alone. Reset removes them, so they
// must be installed again after it.
void VirtualMachine::InstallDesktopDefaults() {
    const std::string activity = "com.vellumkit.ZqActivity.ZqActivity";
    const std::string reachability = "com.vellumkit.ZqNetworkReachability.ZqNetworkReachability";
    const std::string utilities = "com.vellumkit.Utilities.Utilities";

    // The activity is visible until the host says otherwise through DesktopActivity; popups wait for a
    // press that never comes.
    Script(activity, "ZqActivitySetCallbackChangeVisibleState", {});
    // An empty answer returns nothing, like an unscripted void call, but is journaled as scripted.
    Script(activity, "ZqActivityShowPopup", {});
    Script(activity, "ZqActivityIsNeedToUpdate", Answer::Returns(false));
    Script(activity, "ZqActivitySetDebugEnable", {});
    Script(activity, "ZqActivityShowToast", {});
    Script(activity, "ZqActivityProcessReferrer", {});
    Script(activity, "ZqActivityGetIsReferrerInfoValid", Answer::Returns(false));
    Script(activity, "ZqActivityGetReferrerScheme", Answer::Returns(""));
    Script(activity, "ZqActivityGetReferrerInfo", Answer::Returns(""));
    Script(activity, "ZqActivityGetReferrerString", Answer::Returns(""));

    // Wi-Fi all along: the listener is kept and never told of a change.
    Script(reachability, "ZqNetworkReachabilityInit", {});
    Script(reachability, "ZqNetworkReachabilityNetworkStatus", Answer::Returns(int32_t{2}));

    Script(utilities, "UtilitiesGetAmazonAdvertisingId",
           Answer::Returns("38400000-8cf0-11bd-b23e-10b96e40000d"));
    // Splash mode 0: shown at its own size, only scaled down to fit.
    Script(utilities, "UtilitiesGetMetaDataInt", Answer::Returns(int32_t{0}));

    // Java joins a nested class to its outer class with a dollar sign, and callers must use the
    // same spelling to find the field.
    ScriptField("android.os.Build$VERSION", "RELEASE", "13");
}

// Only builds the paths and creates no folder: "data" gives "files" and "cache" directly beneath
// it.
void VirtualMachine::InstallFoundationDefaults(const std::string& dataFolder) {
    const std::filesystem::path root(dataFolder);
    Script("org.tessel.foundation.apphost.AppHost", "run", {});
    Script("org.tessel.foundation.storage.StorageService", "getInternalStoragePath",
           Answer::Returns((root / "files").string()));
    Script("org.tessel.foundation.storage.StorageService", "getCacheStoragePath",
           Answer::Returns((root / "cache").string()));
}

void VirtualMachine::PostCallback(std::string_view classPath, std::string_view method, size_t proxyArgument,
                                  JavaArguments arguments) {
    if (!TryPostCallback(classPath, method, proxyArgument, std::move(arguments))) {
        throw Engine::InvalidOperationException("No proxy was passed as argument " +
                                                std::to_string(proxyArgument) + " of " +
                                                std::string(classPath) + "." + std::string(method) + ".");
    }
}

bool VirtualMachine::TryPostCallback(std::string_view classPath, std::string_view method,
                                     size_t proxyArgument, JavaArguments arguments) {
    // Comes before the lookup, so arguments of no known shape throw even when no listener was
    // registered.
    RequireShape(arguments);
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    const auto found = state.lastArguments.find(KeyOf(classPath, method));
    // The proxy is copied out under the lock, so a later call that replaces the remembered
    // arguments cannot take it away from this delivery.
    auto proxy = found == state.lastArguments.end() ? nullptr : ProxyAt(found->second, proxyArgument);
    if (!proxy) {
        return false;
    }
    state.Post(lock, {std::move(proxy), std::move(arguments), nullptr, {}});
    return true;
}

void VirtualMachine::PostCallback(std::shared_ptr<IVellumkitCallback> proxy, JavaArguments arguments) {
    if (!proxy) {
        throw Engine::ArgumentNullException("proxy");
    }
    RequireShape(arguments);
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    state.Post(lock, {std::move(proxy), std::move(arguments), nullptr, {}});
}

void VirtualMachine::PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method,
                                   JavaArguments arguments) {
    if (!proxy) {
        throw Engine::ArgumentNullException("proxy");
    }
    // The method and its arguments are not checked here; whatever Invoke throws over them ends up
    // among the escaped exceptions.
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    state.Post(lock, {nullptr, std::move(arguments), std::move(proxy), std::move(method)});
}

bool VirtualMachine::TryPostProxyCall(std::string_view classPath, std::string_view method,
                                      size_t proxyArgument, std::string interfaceMethod,
                                      JavaArguments arguments) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    const auto found = state.lastArguments.find(KeyOf(classPath, method));
    auto proxy =
        found == state.lastArguments.end() ? nullptr : ProxyAt<JavaProxy>(found->second, proxyArgument);
    if (!proxy) {
        return false;
    }
    state.Post(lock, {nullptr, std::move(arguments), std::move(proxy), std::move(interfaceMethod)});
    return true;
}

bool VirtualMachine::WaitForCallbacks() {
    return TheState().javaThread.WaitUntilIdle("Java");
}

std::vector<std::string> VirtualMachine::EscapedExceptions() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.escaped;
}

std::vector<JournalEntry> VirtualMachine::Journal() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.journal;
}

std::vector<JournalEntry> VirtualMachine::CallsOf(std::string_view method) {
    std::vector<JournalEntry> calls;
    // Journal() returns a copy, so entries can be moved out of it. Only the method name is
    // compared, so calls on different classes are mixed.
    for (JournalEntry& entry : Journal()) {
        const bool call =
            entry.kind == JournalEntry::Kind::CallStatic || entry.kind == JournalEntry::Kind::CallMethod;
        if (call && entry.member == method) {
            calls.push_back(std::move(entry));
        }
    }
    return calls;
}

void VirtualMachine::Reset() {
    // Must come before the lock: Deliver needs the mutex to journal, so waiting while holding it
    // would never end. Threads stay attached, since their flags are not touched.
    WaitForCallbacks();
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.answers.clear();
    state.fields.clear();
    state.lastArguments.clear();
    state.journal.clear();
    state.escaped.clear();
    state.counters = {};
}

JavaValue VirtualMachine::Call(const std::string& classPath, std::string_view method, JavaArguments arguments,
                               JavaType resultType) {
    // Checked first, so a refused call leaves no journal entry and no remembered arguments.
    RequireAttached(method);
    return Answered(JournalEntry::Kind::CallStatic, classPath, method, std::move(arguments), resultType);
}

JavaValue VirtualMachine::CallMethod(const JavaObject& object, std::string_view method,
                                     JavaArguments arguments, JavaType resultType) {
    RequireAttached(method);
    if (object.IsNull()) {
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke " + std::string(method) + " on a null object reference");
    }
    // Only the object's class path goes on, so all objects of a class share one answer, and an
    // implementation is not told which object was called.
    return Answered(JournalEntry::Kind::CallMethod, object.className(), method, std::move(arguments),
                    resultType);
}

JavaObject VirtualMachine::NewObject(std::string classPath) {
    // Shared by all classes and atomic, so ids are unique across threads; the first is 1.
    static std::atomic<int64_t> lastId{0};
    return JavaObject(++lastId, std::move(classPath));
}

JavaValue VirtualMachine::Read(const std::string& classPath, std::string_view field, JavaType type) {
    RequireAttached(field);
    State& state = TheState();
    // Copied under the lock and used after it, because Record takes the same mutex.
    std::optional<JavaValue> value;
    {
        std::lock_guard lock(state.mutex);
        const auto it = state.fields.find(KeyOf(classPath, field));
        if (it != state.fields.end()) {
            value = it->second;
        }
    }
    state.Record({JournalEntry::Kind::GetStatic,
                  classPath,
                  std::string(field),
                  "",
                  CurrentThreadKind(),
                  value.has_value(),
                  {}});
    if (!value) {
        return DefaultOf(type);
    }
    // The type is checked on reading, not when scripted: RELEASE set to "13" fails if read as
    // int32_t.
    if (value->Type() != type) {
        throw JavaException("java.lang.NoSuchFieldError", "no static " + std::string(JavaTypeName(type)) +
                                                              " field " + std::string(field) + " in " +
                                                              classPath);
    }
    return std::move(*value);
}

}  // namespace Sdk::Java
