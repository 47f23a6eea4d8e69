#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace Engine {

class MissingReferenceException : public InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

namespace Detail {
// The display name of a type for messages (defined with TypeNameHelper).
std::string DisplayName(std::type_index type);
}  // namespace Detail

// A non-owning reference to an Engine::Object. It tests false when it was never set, when the
// object is gone, and when the object was destroyed; it never dangles. WasSet() tells apart
// "never set" from "set, but its object is gone".
template <class T>
class Ref {
public:
    // The check sits in a member so that a type may hold a Ref to its own (still incomplete) type.
    Ref() { static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Engine::Object"); }
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& object) : ptr_(object), set_(object != nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& object) : ptr_(std::shared_ptr<T>(object)), set_(object != nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Lock()), set_(other.WasSet()) {
        if (set_ && ptr_.expired()) {
            ptr_ = other.weak();
        }
    }

    // From a raw pointer to an object owned by a shared_ptr (inside its own methods, `this`).
    explicit Ref(T* object) : set_(object != nullptr) {
        if (object != nullptr) {
            auto owner = object->weak_from_this().lock();
            if (owner) {
                ptr_ = std::shared_ptr<T>(owner, object);
            }
        }
    }

    // Cast from a reference to another type in the same hierarchy; none when the object is not a T.
    template <class U>
    static Ref<T> Cast(const Ref<U>& other) {
        return Ref<T>(std::dynamic_pointer_cast<T>(other.Lock()));
    }

    explicit operator bool() const { return Alive() != nullptr; }

    // "Was it ever set", whatever became of the object since.
    bool WasSet() const { return set_; }

    // The object while it is alive and not destroyed, else nullptr.
    T* Get() const { return Alive(); }

    // A strong pointer to the object (even when it was destroyed but not yet freed), or nullptr.
    std::shared_ptr<T> Lock() const { return ptr_.lock(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        ptr_.reset();
        set_ = false;
    }

    const std::weak_ptr<T>& weak() const { return ptr_; }

    // Two references are equal when they refer to the same object, or are both none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        T* a = Alive();
        U* b = other.Get();
        if (a == nullptr || b == nullptr) {
            return a == nullptr && b == nullptr;
        }
        return static_cast<const Object*>(a) == static_cast<const Object*>(b);
    }
    bool operator==(std::nullptr_t) const { return Alive() == nullptr; }

private:
    T* Alive() const {
        // The owner keeps the object alive for the frame; locking only to read the flag keeps
        // the returned pointer valid as long as the scene does not drop it, which happens only at
        // the end of a frame on the main thread.
        auto strong = ptr_.lock();
        if (!strong || strong->IsDestroyed()) {
            return nullptr;
        }
        return strong.get();
    }

    T& Checked() const {
        T* object = Alive();
        if (object == nullptr) {
            const std::string type = Detail::DisplayName(typeid(T));
            throw MissingReferenceException(
                set_ ? "The object of type '" + type +
                           "' has been destroyed but you are still trying to access it."
                     : "The reference to an object of type '" + type + "' was never set.");
        }
        return *object;
    }

    std::weak_ptr<T> ptr_;
    bool set_ = false;
};

// A reference to `object` from inside its own code.
template <class T>
Ref<T> RefTo(T* object) {
    return Ref<T>(object);
}

}  // namespace Engine
