/*
 * Adapts typed callbacks to Java interfaces whose single method is onComplete. An incoming call
 * enters Invoke, which checks the method name, the argument count and, where there is an argument,
 * its type, and then calls the virtual onComplete. The base classes fix the argument type and
 * leave onComplete abstract; the final classes hold the callback and run it when it is set. A call
 * that does not match goes to NoSuchMethod and leaves the callback alone.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "host/misc/CallbackWrapper.h"
#include "sdk/java/JavaProxy.h"
#include "sdk/java/JavaValue.h"

// Callbacks of ours as Java interface implementations: the Java side of the framework calls their one
// method, onComplete, when an asynchronous operation completed. The callback runs on the Java thread
// that delivers the result.
namespace Modules::Tessel::InteropServices::AndroidJni {

// These have to equal the Java interface names, package included. The constructors convert them
// explicitly because a string_view does not turn into a std::string by itself.
inline constexpr std::string_view kBooleanCallbackInterface = "org.tessel.foundation.callbacks.EngineBooleanCallback";
inline constexpr std::string_view kInt32CallbackInterface = "org.tessel.foundation.callbacks.EngineInt32Callback";
inline constexpr std::string_view kStringCallbackInterface = "org.tessel.foundation.callbacks.EngineStringCallback";
inline constexpr std::string_view kJsonCallbackInterface = "org.tessel.foundation.callbacks.EngineJsonCallback";
inline constexpr std::string_view kVoidCallbackInterface = "org.tessel.foundation.callbacks.EngineVoidCallback";

// Routes the Java side's onComplete(A) to the typed method; anything else is no method of the interface.
template <class A>
class CallbackProxy : public Sdk::Java::JavaProxy {
public:
    using JavaProxy::JavaProxy;

    // The reference points to the argument Invoke was given, so an override that needs the result
    // later should copy it.
    virtual void onComplete(const A& result) = 0;

    void Invoke(std::string_view method, const Sdk::Java::JavaArguments& arguments) override {
        if (method == "onComplete" && arguments.size() == 1) {
            // A null pointer means that the argument does not hold an A. Control then leaves both
            // ifs and reaches NoSuchMethod, just as for a wrong name or count.
            if (const A* result = arguments[0].template Get<A>()) {
                onComplete(*result);
                return;
            }
        }
        NoSuchMethod(method, arguments);
    }
};

class BooleanCallbackWrapperBase : public CallbackProxy<bool> {
public:
    explicit BooleanCallbackWrapperBase(std::string javaInterface) : CallbackProxy(std::move(javaInterface)) {}
};

class Int32CallbackWrapperBase : public CallbackProxy<int32_t> {
public:
    explicit Int32CallbackWrapperBase(std::string javaInterface) : CallbackProxy(std::move(javaInterface)) {}
};

// The argument is a JavaString rather than a std::string, so a missing text stays distinct from an
// empty one.
class StringCallbackWrapperBase : public CallbackProxy<Sdk::Java::JavaString> {
public:
    explicit StringCallbackWrapperBase(std::string javaInterface) : CallbackProxy(std::move(javaInterface)) {}
};

// Stands apart from CallbackProxy because that template routes exactly one argument, while this
// onComplete has none.
class VoidCallbackWrapperBase : public Sdk::Java::JavaProxy {
public:
    VoidCallbackWrapperBase() : JavaProxy(std::string(kVoidCallbackInterface)) {}
    explicit VoidCallbackWrapperBase(std::string javaInterface) : JavaProxy(std::move(javaInterface)) {}

    virtual void onComplete() = 0;

    void Invoke(std::string_view method, const Sdk::Java::JavaArguments& arguments) override {
        // The list must be empty: an onComplete that carries a value is refused instead of having
        // the value dropped.
        if (method == "onComplete" && arguments.empty()) {
            onComplete();
            return;
        }
        NoSuchMethod(method, arguments);
    }
};

class BooleanCallbackWrapper final : public BooleanCallbackWrapperBase {
public:
    explicit BooleanCallbackWrapper(Engine::Action<bool> callback)
        : BooleanCallbackWrapper(std::string(kBooleanCallbackInterface), std::move(callback)) {}
    // In callback(std::move(callback)) the outer name is the member and the inner one the
    // parameter, which hides the member throughout this constructor.
    BooleanCallbackWrapper(std::string javaInterface, Engine::Action<bool> callback)
        : BooleanCallbackWrapperBase(std::move(javaInterface)), callback(std::move(callback)) {}

    void onComplete(const bool& result) override {
        // An empty callback is allowed: the Java call still counts as handled, and the result is
        // dropped.
        if (callback) {
            callback(result);
        }
    }

    Engine::Action<bool> callback;
};

class Int32CallbackWrapper final : public Int32CallbackWrapperBase {
public:
    // Delegates to the constructor below, which does the storing, so only the interface name is
    // chosen here.
    explicit Int32CallbackWrapper(Engine::Action<int32_t> callback)
        : Int32CallbackWrapper(std::string(kInt32CallbackInterface), std::move(callback)) {}
    Int32CallbackWrapper(std::string javaInterface, Engine::Action<int32_t> callback)
        : Int32CallbackWrapperBase(std::move(javaInterface)), callback(std::move(callback)) {}

    void onComplete(const int32_t& result) override {
        if (callback) {
            callback(result);
        }
    }

    Engine::Action<int32_t> callback;
};

class StringCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit StringCallbackWrapper(Engine::Action<Sdk::Java::JavaString> callback)
        : StringCallbackWrapper(std::string(kStringCallbackInterface), std::move(callback)) {}
    StringCallbackWrapper(std::string javaInterface, Engine::Action<Sdk::Java::JavaString> callback)
        : StringCallbackWrapperBase(std::move(javaInterface)), callback(std::move(callback)) {}

    void onComplete(const Sdk::Java::JavaString& result) override {
        // The text is passed on as it came, with or without a value, so the callback has to test
        // it before use.
        if (callback) {
            callback(result);
        }
    }

    Engine::Action<Sdk::Java::JavaString> callback;
};

// Reads the delivered JSON text into a T (see Native::ReadJson); a text that does not convert throws on
// the Java thread and the callback does not run.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    // Derives from the string base because the JSON arrives as plain text; only the interface name
    // sets it apart for Java.
    explicit JsonCallbackWrapper(Engine::Action<T> callback)
        : StringCallbackWrapperBase(std::string(kJsonCallbackInterface)), callback(std::move(callback)) {}

    void onComplete(const Sdk::Java::JavaString& json) override {
        // Tested before parsing, so without a callback the text is not read and a malformed one
        // does not throw.
        if (callback) {
            callback(Native::ReadJson<T>(json));
        }
    }

    Engine::Action<T> callback;
};

class VoidCallbackWrapper final : public VoidCallbackWrapperBase {
public:
    // Names no base constructor, so the default one runs and supplies kVoidCallbackInterface.
    explicit VoidCallbackWrapper(Engine::Action<> callback) : callback(std::move(callback)) {}
    VoidCallbackWrapper(std::string javaInterface, Engine::Action<> callback)
        : VoidCallbackWrapperBase(std::move(javaInterface)), callback(std::move(callback)) {}

    void onComplete() override {
        if (callback) {
            callback();
        }
    }

    Engine::Action<> callback;
};

}  // namespace Modules::Tessel::InteropServices::AndroidJni
