#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace Modules::General {

namespace Detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace Detail

// One value of the state tree, held under its own type, or none. A value type reads back only as exactly
// its own type; an object read through a std::shared_ptr reads back as any of its bases; an optional or a
// shared pointer is held as its value, so it reads back as that value's type, and an empty one is none.
// Reading none is fine for optionals and shared pointers (they come back empty) and a failure for the rest.
class BoxedValue {
public:
    // How values of one type are read, for code that knows the type only at run time.
    struct Type {
        // Throws as reading the value as this type would.
        void (*check)(const BoxedValue& value);
        // The default value of the type, boxed.
        BoxedValue (*zero)();

        template <class T>
        static const Type& Of() {
            static const Type type{[](const BoxedValue& value) { static_cast<void>(value.Unbox<T>()); },
                                   [] { return Box(T{}); }};
            return type;
        }
    };

    // None.
    BoxedValue() = default;

    template <class T>
    static BoxedValue Box(const T& value) {
        BoxedValue boxed;
        if constexpr (Detail::IsOptional<T>::value) {
            if (value) {
                boxed = Box(*value);
            }
        } else if constexpr (Detail::IsSharedPtr<T>::value) {
            using Pointee = typename T::element_type;
            if (value == nullptr) {
                return boxed;
            }
            if constexpr (std::is_base_of_v<Engine::Object, Pointee>) {
                boxed.value = std::shared_ptr<Engine::Object>(value);
                boxed.isObject = true;
            } else {
                boxed.value = value;
            }
        } else {
            boxed.value = value;
        }
        return boxed;
    }

    // InvalidCastException when the value is of another type; InvalidOperationException when it is none
    // and T cannot be empty.
    template <class T>
    T Unbox() const {
        if constexpr (Detail::IsOptional<T>::value) {
            if (IsNull()) {
                return std::nullopt;
            }
            return T(Unbox<typename T::value_type>());
        } else if constexpr (Detail::IsSharedPtr<T>::value) {
            using Pointee = typename T::element_type;
            if (IsNull()) {
                return nullptr;
            }
            if constexpr (std::is_base_of_v<Engine::Object, Pointee>) {
                if (isObject) {
                    if (auto typed = std::dynamic_pointer_cast<Pointee>(
                            *std::any_cast<std::shared_ptr<Engine::Object>>(&value))) {
                        return typed;
                    }
                }
            } else if (const T* typed = std::any_cast<T>(&value)) {
                return *typed;
            }
            ThrowInvalidCast(typeid(T));
        } else {
            if (IsNull()) {
                ThrowNullValue(typeid(T));
            }
            if (const T* typed = std::any_cast<T>(&value)) {
                return *typed;
            }
            ThrowInvalidCast(typeid(T));
        }
    }

    bool IsNull() const { return !value.has_value(); }

private:
    [[noreturn]] void ThrowInvalidCast(std::type_index target) const;
    [[noreturn]] static void ThrowNullValue(std::type_index target);

    std::any value;
    // The value is a std::shared_ptr<Engine::Object>, read back through a dynamic cast.
    bool isObject = false;
};

}  // namespace Modules::General
