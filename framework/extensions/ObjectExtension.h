#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Modules::General {

// "None" tests on object references, with the engine's rule that a destroyed engine object counts as
// none. References are raw pointers, std::shared_ptr or Engine::Ref.
class ObjectExtension {
public:
    static constexpr bool IsNull(std::nullptr_t) { return true; }

    template <class T>
    static bool IsNull(const T* obj) {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return obj == nullptr || obj->IsDestroyed();
        } else {
            return obj == nullptr;
        }
    }

    template <class T>
    static bool IsNull(const std::shared_ptr<T>& obj) {
        return IsNull(obj.get());
    }

    template <class T>
    static bool IsNull(const Engine::Ref<T>& obj) {
        return !obj;
    }

    // The engine's equality of two references: both none (destroyed included), or the same object.
    template <class A, class B>
    static bool ObjectEquals(const A& a, const B& b) {
        const bool aNull = IsNull(a);
        const bool bNull = IsNull(b);
        if (aNull || bNull) {
            return aNull && bNull;
        }
        return Address(a) == Address(b);
    }

private:
    static const void* Address(std::nullptr_t) { return nullptr; }
    template <class T>
    static const void* Address(const T* obj) {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return static_cast<const Engine::Object*>(obj);
        } else {
            return obj;
        }
    }
    template <class T>
    static const void* Address(const std::shared_ptr<T>& obj) {
        return Address(obj.get());
    }
    template <class T>
    static const void* Address(const Engine::Ref<T>& obj) {
        return Address(obj.Get());
    }
};

}  // namespace Modules::General
