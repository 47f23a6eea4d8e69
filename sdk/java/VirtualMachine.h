#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "sdk/java/JavaException.h"
#include "sdk/java/JavaProxy.h"
#include "sdk/java/JavaValue.h"
#include "sdk/java/VellumkitCallback.h"

namespace Sdk::Java {

// The result types of a call: void, boolean, int, long, String and an object.
template <class R>
concept JavaResult = std::same_as<R, void> || std::same_as<R, bool> || std::same_as<R, int32_t> ||
    std::same_as<R, int64_t> || std::same_as<R, JavaString> || std::same_as<R, JavaObject>;

// The types of a static field read.
template <class R>
concept JavaFieldValue = JavaResult<R> && !std::same_as<R, void>;

// A handle on a Java class, made by VirtualMachine::FindClass. Its calls run on the calling thread,
// which must be attached to the VM (the main thread and the Java thread always are).
class JavaClass {
public:
    [[nodiscard]] const std::string& path() const { return path_; }

    // Calls the static method; a Java exception arrives as JavaException.
    template <JavaResult R = void>
    R CallStatic(std::string_view method, JavaArguments arguments = {}) const;

    template <JavaFieldValue R>
    [[nodiscard]] R GetStatic(std::string_view field) const;

private:
    friend class VirtualMachine;
    explicit JavaClass(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

enum class ThreadKind { Main, Java, Other };

// One journaled event of the VM.
struct JournalEntry {
    enum class Kind { FindClass, CallStatic, GetStatic, Callback, CallMethod };

    Kind kind = Kind::CallStatic;
    std::string className;  // the class path (the object's class for a method); the Java interface for a
                            // callback
    std::string member;     // the method or field; "OnCallback" for a callback
    std::string arguments;  // as JavaValue::ToText shows them, separated by ", "
    ThreadKind thread = ThreadKind::Main;
    bool scripted = true;  // false when nothing was scripted and the call got its type's default
    Engine::DateTime time;
};

// A callback the Java side makes after a scripted call returned, delivered on the Java thread, through
// the proxy passed as argument number `proxyArgument` of that call: OnCallback(arguments) on a callback
// proxy when `method` is empty, else `method`(arguments) on a JavaProxy of another interface.
struct ScriptedCallback {
    size_t proxyArgument = 0;
    JavaArguments arguments;
    std::string method{};
};

// The Java method itself, for a stand-in of the Java library with state of its own: it runs on the
// calling thread with the call's arguments and returns the result (none for a void method); it may
// throw JavaException, and it delivers callbacks through VirtualMachine::PostCallback or PostProxyCall.
using Implementation = std::function<JavaValue(const JavaArguments& arguments)>;

// What a scripted method does when it is called: throw `exception`, or return `result` (none for a
// void method; the result of `implementation` when there is one) and then fire `callbacks` in order.
struct Answer {
    JavaValue result;
    std::optional<JavaException> exception;
    std::vector<ScriptedCallback> callbacks;
    Implementation implementation{};

    static Answer Returns(JavaValue value) { return Answer{std::move(value), std::nullopt, {}, {}}; }
    static Answer Throws(std::string javaClass, std::string message) {
        return Answer{{}, JavaException(std::move(javaClass), std::move(message)), {}, {}};
    }
    static Answer CallsBack(size_t proxyArgument, JavaArguments arguments) {
        return Answer{{}, std::nullopt, {ScriptedCallback{proxyArgument, std::move(arguments), {}}}, {}};
    }
    // `method`(arguments) on the JavaProxy passed as argument `proxyArgument`.
    static Answer CallsProxy(size_t proxyArgument, std::string method, JavaArguments arguments) {
        return Answer{
            {}, std::nullopt, {ScriptedCallback{proxyArgument, std::move(arguments), std::move(method)}}, {}};
    }
    static Answer Runs(Implementation implementation) {
        return Answer{{}, std::nullopt, {}, std::move(implementation)};
    }
};

struct AttachCounters {
    int attaches = 0;
    int detaches = 0;
    bool operator==(const AttachCounters&) const = default;
};

// The Java VM with the Android-side Java library as the desktop sees them: static classes answered from
// a script table, one Java thread that delivers callbacks to native proxies, per-thread attachment, and a
// journal of everything. Safe to use from any thread.
class VirtualMachine {
public:
    // Journaled; every class can be found.
    static JavaClass FindClass(std::string classPath);

    // The main thread and the Java thread are attached for good: detaching them is counted and ignored.
    static void AttachCurrentThread();
    static void DetachCurrentThread();
    [[nodiscard]] static bool IsCurrentThreadAttached();
    // Attach and detach calls since the last Reset.
    [[nodiscard]] static AttachCounters Counters();

    // A new object of the class, whose methods are answered by the scripts of that class path. It lives as
    // long as references to it; the VM keeps no list of objects.
    static JavaObject NewObject(std::string classPath);

    // The answer of classPath.method from now on, replacing an earlier one; for an object's method,
    // classPath is the object's class. A scripted result of another
    // type than the caller asks for fails the call with java.lang.NoSuchMethodError.
    static void Script(std::string_view classPath, std::string_view method, Answer answer);
    static void ScriptField(std::string_view classPath, std::string_view field, JavaValue value);
    // Plausible answers for every call the framework makes: the app visible, no update, no popup button
    // pressed, reachable via Wi-Fi, a fixed advertising id, Android 13.
    static void InstallDesktopDefaults();
    // The framework's application host and storage classes of the Java library, over a data folder: "run"
    // does nothing, and the internal and cache storage folders are its "files" and "cache" sub-folders.
    static void InstallFoundationDefaults(const std::string& dataFolder);

    // Fires OnCallback(arguments), on the Java thread, on the proxy passed as argument `proxyArgument`
    // to the latest call of classPath.method (how the Java library reaches a listener it was given).
    static void PostCallback(std::string_view classPath, std::string_view method, size_t proxyArgument,
                             JavaArguments arguments);
    // As PostCallback, but false, posting nothing, when that call was not made or gave no proxy there (a
    // listener that was never registered).
    static bool TryPostCallback(std::string_view classPath, std::string_view method, size_t proxyArgument,
                                JavaArguments arguments);
    static void PostCallback(std::shared_ptr<IVellumkitCallback> proxy, JavaArguments arguments);
    // Calls `method` on a proxy of another Java interface, on the Java thread, as the Java side calls an
    // interface implementation it was given; journaled as a callback of that interface and method.
    static void PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method, JavaArguments arguments);
    // As PostProxyCall, on the JavaProxy passed as argument `proxyArgument` to the latest call of
    // classPath.method; false, posting nothing, when there is none there.
    static bool TryPostProxyCall(std::string_view classPath, std::string_view method, size_t proxyArgument,
                                 std::string interfaceMethod, JavaArguments arguments);
    // Blocks until the Java thread has delivered every callback posted so far, and those they posted; true
    // when there was any.
    static bool WaitForCallbacks();
    // What escaped from proxies into the Java thread since the last Reset (each also logged as an error).
    [[nodiscard]] static std::vector<std::string> EscapedExceptions();

    [[nodiscard]] static std::vector<JournalEntry> Journal();
    // The journaled static and instance calls of `method`, in order.
    [[nodiscard]] static std::vector<JournalEntry> CallsOf(std::string_view method);

    // Waits for the Java thread, then forgets scripts, remembered arguments, the journal and the counters.
    static void Reset();

private:
    friend class JavaClass;
    friend class JavaObject;

    static JavaValue Call(const std::string& classPath, std::string_view method, JavaArguments arguments,
                          JavaType resultType);
    static JavaValue CallMethod(const JavaObject& object, std::string_view method, JavaArguments arguments,
                                JavaType resultType);
    static JavaValue Read(const std::string& classPath, std::string_view field, JavaType type);

    template <class R>
    static constexpr JavaType TypeOf() {
        if constexpr (std::same_as<R, bool>) {
            return JavaType::Boolean;
        } else if constexpr (std::same_as<R, int32_t>) {
            return JavaType::Int;
        } else if constexpr (std::same_as<R, int64_t>) {
            return JavaType::Long;
        } else if constexpr (std::same_as<R, JavaString>) {
            return JavaType::String;
        } else if constexpr (std::same_as<R, JavaObject>) {
            return JavaType::Instance;
        } else {
            return JavaType::Null;
        }
    }
};

template <JavaResult R>
R JavaClass::CallStatic(std::string_view method, JavaArguments arguments) const {
    JavaValue result = VirtualMachine::Call(path_, method, std::move(arguments), VirtualMachine::TypeOf<R>());
    if constexpr (!std::same_as<R, void>) {
        return *result.Get<R>();
    }
}

template <class R>
R JavaObject::Call(std::string_view method) const {
    return Call<R>(method, JavaArguments{});
}

template <class R>
R JavaObject::Call(std::string_view method, JavaArguments arguments) const {
    static_assert(JavaResult<R>, "a Java method returns void, boolean, int, long, String or an object");
    JavaValue result =
        VirtualMachine::CallMethod(*this, method, std::move(arguments), VirtualMachine::TypeOf<R>());
    if constexpr (!std::same_as<R, void>) {
        return *result.Get<R>();
    }
}

template <JavaFieldValue R>
R JavaClass::GetStatic(std::string_view field) const {
    return *VirtualMachine::Read(path_, field, VirtualMachine::TypeOf<R>()).template Get<R>();
}

}  // namespace Sdk::Java
