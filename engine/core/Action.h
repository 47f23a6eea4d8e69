#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine {

template <class R, class... Args>
class Delegate;

// What makes two delegates "the same": the free function; the method together with the address of its
// object; or, for a lambda or other functor, the one wrapping that every copy of that delegate shares.
// Usable as a map key (std::hash is provided).
class DelegateIdentity {
public:
    DelegateIdentity() = default;

    bool operator==(const DelegateIdentity&) const = default;

    size_t Hash() const {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        const auto mix = [&hash](const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) {
                hash = (hash ^ bytes[i]) * 1099511628211ull;
            }
        };
        mix(&kind_, sizeof kind_);
        mix(&target_, sizeof target_);
        mix(code_.data(), code_.size());
        return static_cast<size_t>(hash);
    }

private:
    template <class R, class... Args>
    friend class Delegate;

    enum class Kind : uint8_t { None, Function, Method, Functor };

    // `code` is a function or member-function pointer, compared by its bytes.
    template <class Pointer>
    static DelegateIdentity Of(Kind kind, uint64_t target, const Pointer& code) {
        static_assert(sizeof(Pointer) <= sizeof(code_), "unexpected size of a member function pointer");
        DelegateIdentity identity;
        identity.kind_ = kind;
        identity.target_ = target;
        std::memcpy(identity.code_.data(), &code, sizeof(Pointer));
        return identity;
    }

    // A serial number rather than an address, so that an identity kept after its delegate died never
    // matches a later one.
    static DelegateIdentity Unique() {
        static std::atomic<uint64_t> next{1};
        DelegateIdentity identity;
        identity.kind_ = Kind::Functor;
        identity.target_ = next.fetch_add(1, std::memory_order_relaxed);
        return identity;
    }

    Kind kind_ = Kind::None;
    uint64_t target_ = 0;
    std::array<unsigned char, 2 * sizeof(void*)> code_{};
};

namespace detail {
template <class F>
inline constexpr bool isStdFunction = false;
template <class Signature>
inline constexpr bool isStdFunction<std::function<Signature>> = true;

// A callable that a delegate of type D (returning R from Args) wraps, other than a D itself or nullptr.
template <class F, class D, class R, class... Args>
concept DelegateTarget =
    !std::is_same_v<std::remove_cvref_t<F>, D> && !std::is_null_pointer_v<std::remove_cvref_t<F>> &&
    std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

// A member function that can be called on a T* with Args and gives an R.
template <class Method, class T, class R, class... Args>
concept BindableMethod =
    std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, T*, Args...>;
}  // namespace detail

// A callable with an identity (see DelegateIdentity); Action and Func below are its two faces. An empty
// delegate is "none": calling it does nothing when it returns void and throws when a result is expected.
// Copies share the wrapped callable, so a mutable lambda's state is shared by every copy.
template <class R, class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function (by name or pointer) or any other callable. A null function pointer or an empty
    // std::function gives an empty delegate.
    template <class F>
    Delegate(F&& target) requires detail::DelegateTarget<F, Delegate, R, Args...> {
        using Target = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Target> && std::is_function_v<std::remove_pointer_t<Target>>) {
            Target function = target;
            if (function == nullptr) {
                return;
            }
            identity_ = DelegateIdentity::Of(DelegateIdentity::Kind::Function, 0, function);
            call_ = std::make_shared<const Call>(function);
        } else {
            if constexpr (detail::isStdFunction<Target>) {
                if (!target) {
                    return;
                }
            }
            identity_ = DelegateIdentity::Unique();
            call_ = std::make_shared<const Call>(std::forward<F>(target));
        }
    }

    // `method` on `object` through the raw pointer: the caller keeps the object alive while the
    // delegate may be called.
    template <class T, class Method>
    requires detail::BindableMethod<Method, T, R, Args...>
    static Delegate Bind(T* object, Method method) {
        return Delegate(MethodIdentity(object, method), [object, method](Args... args) -> R {
            return std::invoke(method, object, std::forward<Args>(args)...);
        });
    }

    // `method` on `object`, which the delegate keeps alive.
    template <class T, class Method>
    requires detail::BindableMethod<Method, T, R, Args...>
    static Delegate BindStrong(std::shared_ptr<T> object, Method method) {
        const DelegateIdentity identity = MethodIdentity(object.get(), method);
        return Delegate(identity, [object = std::move(object), method](Args... args) -> R {
            return std::invoke(method, object.get(), std::forward<Args>(args)...);
        });
    }

    // `method` on `object` without keeping it alive: once the object is gone a call does nothing, or
    // throws InvalidOperationException when a result is expected.
    template <class T, class Method>
    requires detail::BindableMethod<Method, T, R, Args...>
    static Delegate BindWeak(const std::weak_ptr<T>& object, Method method) {
        return Delegate(MethodIdentity(object.lock().get(), method), [object, method](Args... args) -> R {
            if (auto alive = object.lock()) {
                return std::invoke(method, alive.get(), std::forward<Args>(args)...);
            }
            if constexpr (!std::is_void_v<R>) {
                throw InvalidOperationException("The object of the delegate is gone.");
            }
        });
    }

    template <class T, class Method>
    requires detail::BindableMethod<Method, T, R, Args...>
    static Delegate BindWeak(const std::shared_ptr<T>& object, Method method) {
        return BindWeak(std::weak_ptr<T>(object), method);
    }

    R operator()(Args... args) const {
        if (call_) {
            return (*call_)(std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<R>) {
            throw InvalidOperationException("An empty delegate has no result to return.");
        }
    }

    explicit operator bool() const { return call_ != nullptr; }

    const DelegateIdentity& Identity() const { return identity_; }

    bool operator==(const Delegate& other) const { return identity_ == other.identity_; }
    bool operator==(std::nullptr_t) const { return call_ == nullptr; }

private:
    using Call = std::function<R(Args...)>;

    Delegate(const DelegateIdentity& identity, Call call)
        : call_(std::make_shared<const Call>(std::move(call))), identity_(identity) {}

    template <class T, class Method>
    static DelegateIdentity MethodIdentity(T* object, Method method) {
        if (object == nullptr) {
            throw ArgumentNullException("object", "Cannot bind a method to a null object.");
        }
        const auto address = reinterpret_cast<uintptr_t>(static_cast<const volatile void*>(object));
        return DelegateIdentity::Of(DelegateIdentity::Kind::Method, address, method);
    }

    std::shared_ptr<const Call> call_;
    DelegateIdentity identity_;
};

// A delegate that returns nothing; what the game's callbacks and event handlers are.
template <class... Args>
using Action = Delegate<void, Args...>;

// A delegate that returns an R.
template <class R, class... Args>
using Func = Delegate<R, Args...>;

}  // namespace Engine

template <>
struct std::hash<Engine::DelegateIdentity> {
    size_t operator()(const Engine::DelegateIdentity& identity) const noexcept { return identity.Hash(); }
};

template <class R, class... Args>
struct std::hash<Engine::Delegate<R, Args...>> {
    size_t operator()(const Engine::Delegate<R, Args...>& delegate) const noexcept {
        return delegate.Identity().Hash();
    }
};
