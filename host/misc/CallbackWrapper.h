#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Action.h"
#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/StrongHandles.h"

// Callbacks of ours that native code calls back once an asynchronous operation completed: a pair of an
// opaque handle and a function, which native code calls with the handle and the result. The callback runs
// on the thread that delivers the result.
namespace Modules::Tessel::InteropServices::Native {

enum class CallbackWrapperOptions : int32_t { None = 0, Transient = 1, Default = 1 };

// A wrapper that native code reaches through a strong handle, which keeps it alive while the handle is
// held. A transient wrapper gives up its handle at its first invocation and so serves exactly one; one
// made with None keeps it through any number of invocations until Dispose. Wrappers live in a
// std::shared_ptr (the handle holds one).
class CallbackWrapper : public Engine::IDisposable {
public:
    explicit CallbackWrapper(CallbackWrapperOptions options) : options(options) {}

    [[nodiscard]] CallbackWrapperOptions Options() const { return options; }
    [[nodiscard]] bool IsTransient() const {
        return (static_cast<int32_t>(options) & static_cast<int32_t>(CallbackWrapperOptions::Transient)) != 0;
    }

    // The handle, allocated on first use; the same value while it is held.
    std::intptr_t ToIntPtr();

    // The wrapper of a held handle when it is a T. A transient T gives up its handle (only one caller
    // gets it, even when two threads deliver at once). None for 0, a handle that is not held, and an
    // object of another type, whose handle stays held: it belongs to another wrapper's owner.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(std::intptr_t ptr) {
        if (ptr == 0) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(Engine::StrongHandles::Target(ptr));
        if (!typed) {
            return nullptr;
        }
        if (!typed->IsTransient()) {
            return typed;
        }
        return typed->ReleaseHandle(ptr) ? typed : nullptr;
    }

    // Releases the handle when one is held.
    void Dispose() override;

private:
    // Releases `ptr` when it is this wrapper's handle: true for the caller that released it.
    bool ReleaseHandle(std::intptr_t ptr);

    CallbackWrapperOptions options;
    std::mutex mutex;
    std::optional<std::intptr_t> handle;
};

class BooleanCallbackWrapperBase;
class Int32CallbackWrapperBase;
class StringCallbackWrapperBase;
class VoidCallbackWrapperBase;

// What native code is handed: the handle (0 for a function that needs no wrapper) and the function.
// Made from a wrapper implicitly; a missing wrapper throws ArgumentNullException naming "wrapper".
struct BooleanCallback {
    using Function = void (*)(std::intptr_t, bool);
    std::intptr_t ptr = 0;
    Function callback = nullptr;

    BooleanCallback(std::intptr_t ptr, Function callback) : ptr(ptr), callback(callback) {}
    template <class W>
    requires std::is_convertible_v<W*, BooleanCallbackWrapperBase*>
    BooleanCallback(const std::shared_ptr<W>& wrapper) : BooleanCallback(FromWrapper(wrapper)) {}
    static BooleanCallback ForStaticMethod(Function staticMethod) { return {0, staticMethod}; }

private:
    static BooleanCallback FromWrapper(const std::shared_ptr<BooleanCallbackWrapperBase>& wrapper);
};

struct Int32Callback {
    using Function = void (*)(std::intptr_t, int32_t);
    std::intptr_t ptr = 0;
    Function callback = nullptr;

    Int32Callback(std::intptr_t ptr, Function callback) : ptr(ptr), callback(callback) {}
    template <class W>
    requires std::is_convertible_v<W*, Int32CallbackWrapperBase*>
    Int32Callback(const std::shared_ptr<W>& wrapper) : Int32Callback(FromWrapper(wrapper)) {}
    static Int32Callback ForStaticMethod(Function staticMethod) { return {0, staticMethod}; }

private:
    static Int32Callback FromWrapper(const std::shared_ptr<Int32CallbackWrapperBase>& wrapper);
};

// Native code passes a NUL-terminated UTF-8 text, or nullptr for none.
struct StringCallback {
    using Function = void (*)(std::intptr_t, const char*);
    std::intptr_t ptr = 0;
    Function callback = nullptr;

    StringCallback(std::intptr_t ptr, Function callback) : ptr(ptr), callback(callback) {}
    template <class W>
    requires std::is_convertible_v<W*, StringCallbackWrapperBase*>
    StringCallback(const std::shared_ptr<W>& wrapper) : StringCallback(FromWrapper(wrapper)) {}
    static StringCallback ForStaticMethod(Function staticMethod) { return {0, staticMethod}; }

private:
    static StringCallback FromWrapper(const std::shared_ptr<StringCallbackWrapperBase>& wrapper);
};

struct VoidCallback {
    using Function = void (*)(std::intptr_t);
    std::intptr_t ptr = 0;
    Function callback = nullptr;

    VoidCallback(std::intptr_t ptr, Function callback) : ptr(ptr), callback(callback) {}
    template <class W>
    requires std::is_convertible_v<W*, VoidCallbackWrapperBase*>
    VoidCallback(const std::shared_ptr<W>& wrapper) : VoidCallback(FromWrapper(wrapper)) {}
    static VoidCallback ForStaticMethod(Function staticMethod) { return {0, staticMethod}; }

private:
    static VoidCallback FromWrapper(const std::shared_ptr<VoidCallbackWrapperBase>& wrapper);
};

class BooleanCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    virtual void OnInvoke(bool result) = 0;
    BooleanCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    // What native code calls: the wrapper's OnInvoke, when the handle still leads to one of this kind.
    static void Invoke(std::intptr_t ptr, bool result);
};

class Int32CallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    virtual void OnInvoke(int32_t result) = 0;
    Int32Callback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr, int32_t result);
};

class StringCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    virtual void OnInvoke(const std::optional<std::string>& result) = 0;
    StringCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr, const char* result);
};

class VoidCallbackWrapperBase : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;
    virtual void OnInvoke() = 0;
    VoidCallback GetCallback() { return {ToIntPtr(), &Invoke}; }
    static void Invoke(std::intptr_t ptr);
};

class BooleanCallbackWrapper final : public BooleanCallbackWrapperBase {
public:
    explicit BooleanCallbackWrapper(Engine::Action<bool> callback,
                                    CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : BooleanCallbackWrapperBase(options), callback(std::move(callback)) {}
    void OnInvoke(bool result) override {
        if (callback) {
            callback(result);
        }
    }
    Engine::Action<bool> callback;
};

class Int32CallbackWrapper final : public Int32CallbackWrapperBase {
public:
    explicit Int32CallbackWrapper(Engine::Action<int32_t> callback,
                                  CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : Int32CallbackWrapperBase(options), callback(std::move(callback)) {}
    void OnInvoke(int32_t result) override {
        if (callback) {
            callback(result);
        }
    }
    Engine::Action<int32_t> callback;
};

class StringCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit StringCallbackWrapper(Engine::Action<std::optional<std::string>> callback,
                                   CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback(std::move(callback)) {}
    void OnInvoke(const std::optional<std::string>& result) override {
        if (callback) {
            callback(result);
        }
    }
    Engine::Action<std::optional<std::string>> callback;
};

class VoidCallbackWrapper final : public VoidCallbackWrapperBase {
public:
    explicit VoidCallbackWrapper(Engine::Action<> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : VoidCallbackWrapperBase(options), callback(std::move(callback)) {}
    void OnInvoke() override {
        if (callback) {
            callback();
        }
    }
    Engine::Action<> callback;
};

// Reads a JSON text into a T through T's registered fields (or its value codec); a text that is not
// JSON throws Engine::FormatException, one of the wrong shape Engine::SerializationError.
template <class T>
T ReadJson(const std::optional<std::string>& json) {
    Engine::Json value;
    try {
        value = Engine::Json::parse(json ? *json : std::string("null"));
    } catch (const Engine::Json::exception& e) {
        throw Engine::FormatException(std::string("The callback's JSON text does not parse: ") + e.what());
    }
    T result{};
    Engine::FieldCodec<T>::Read(value, result);
    return result;
}

// Hands the callback a value read from the JSON text delivered.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit JsonCallbackWrapper(Engine::Action<T> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback(std::move(callback)) {}
    void OnInvoke(const std::optional<std::string>& result) override {
        if (callback) {
            callback(ReadJson<T>(result));
        }
    }
    Engine::Action<T> callback;
};

}  // namespace Modules::Tessel::InteropServices::Native
