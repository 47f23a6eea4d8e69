/*
 * Links native callbacks to wrapper objects through strong handles. A wrapper hands out its handle
 * together with a static Invoke function; native code passes the handle back, and Invoke looks up
 * the wrapper and calls its OnInvoke. Allocating and releasing the handle happen under the
 * wrapper's mutex, since results may arrive on other threads.
 */
#include "host/misc/CallbackWrapper.h"

namespace Modules::Tessel::InteropServices::Native {

std::intptr_t CallbackWrapper::ToIntPtr() {
    std::lock_guard lock(mutex);
    // A transient wrapper has no handle after its invocation, so asking again allocates a new one
    // and makes it usable once more.
    if (!handle || !Engine::StrongHandles::IsHeld(*handle)) {
        handle = Engine::StrongHandles::Alloc(shared_from_this());
    }
    return *handle;
}

bool CallbackWrapper::ReleaseHandle(std::intptr_t ptr) {
    std::lock_guard lock(mutex);
    // An empty handle equals no ptr. When two threads deliver to one transient wrapper, the second
    // gets false here and FromIntPtr gives it nothing to call.
    if (handle != ptr) {
        return false;
    }
    handle.reset();
    return Engine::StrongHandles::Free(ptr);
}

void CallbackWrapper::Dispose() {
    std::lock_guard lock(mutex);
    if (handle) {
        Engine::StrongHandles::Free(*handle);
        handle.reset();
    }
}

namespace {

template <class Base>
std::shared_ptr<Base> Required(const std::shared_ptr<Base>& wrapper) {
    if (!wrapper) {
        throw Engine::ArgumentNullException("wrapper");
    }
    return wrapper;
}

}  // namespace

BooleanCallback BooleanCallback::FromWrapper(const std::shared_ptr<BooleanCallbackWrapperBase>& wrapper) {
    return Required(wrapper)->GetCallback();
}

Int32Callback Int32Callback::FromWrapper(const std::shared_ptr<Int32CallbackWrapperBase>& wrapper) {
    return Required(wrapper)->GetCallback();
}

StringCallback StringCallback::FromWrapper(const std::shared_ptr<StringCallbackWrapperBase>& wrapper) {
    return Required(wrapper)->GetCallback();
}

VoidCallback VoidCallback::FromWrapper(const std::shared_ptr<VoidCallbackWrapperBase>& wrapper) {
    return Required(wrapper)->GetCallback();
}

void BooleanCallbackWrapperBase::Invoke(std::intptr_t ptr, bool result) {
    // A handle no longer held is ignored silently. The local shared pointer keeps a transient
    // wrapper alive during the call, although its handle is already released.
    if (auto wrapper = FromIntPtr<BooleanCallbackWrapperBase>(ptr)) {
        wrapper->OnInvoke(result);
    }
}

void Int32CallbackWrapperBase::Invoke(std::intptr_t ptr, int32_t result) {
    if (auto wrapper = FromIntPtr<Int32CallbackWrapperBase>(ptr)) {
        wrapper->OnInvoke(result);
    }
}

void StringCallbackWrapperBase::Invoke(std::intptr_t ptr, const char* result) {
    if (auto wrapper = FromIntPtr<StringCallbackWrapperBase>(ptr)) {
        // A std::string must not be built from nullptr, so that case becomes none, which stays
        // distinct from an empty text.
        wrapper->OnInvoke(result != nullptr ? std::optional<std::string>(result) : std::nullopt);
    }
}

void VoidCallbackWrapperBase::Invoke(std::intptr_t ptr) {
    if (auto wrapper = FromIntPtr<VoidCallbackWrapperBase>(ptr)) {
        wrapper->OnInvoke();
    }
}

}  // namespace Modules::Tessel::InteropServices::Native
