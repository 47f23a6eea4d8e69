#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace Modules::Tessel::Reflection {

// Members of types reached by name at run time. Only members that code registered here can be found, and
// the names come from code: nothing read from a file or from outside reaches this table. A member is an
// instance member (reached with an object) or a static one (reached without), public or not.
class ReflectionHelper {
public:
    enum class Visibility { Public = 1, NonPublic = 2, Any = 3 };

    // Registration, by the type's own code. A getter or setter takes the object (nullptr for a static
    // member) and the value as std::any.
    static void RegisterProperty(std::type_index type, std::string name, bool isStatic,
                                 std::function<std::any(Engine::Object*)> get,
                                 std::function<void(Engine::Object*, const std::any&)> set);
    static void RegisterField(std::type_index type, std::string name, bool isStatic,
                              std::function<std::any(Engine::Object*)> get,
                              std::function<void(Engine::Object*, const std::any&)> set);
    // An instance method is given as std::function<R(Engine::Object*, Args...)>, a static one as
    // std::function<R(Args...)>.
    static void RegisterMethod(std::type_index type, std::string name, bool isStatic, Visibility visibility,
                               std::any method);
    static void Clear();

    // The property's value as T; none when there is no such property. InvalidCastException when it is not
    // a T.
    template <class T>
    static std::optional<T> GetPropertyValue(std::optional<std::type_index> type, Engine::Object* obj,
                                             const std::string& propertyName) {
        const Accessor* found = Find(Kind::Property, type, obj, propertyName);
        return found != nullptr ? std::optional<T>(Cast<T>(found->get(obj))) : std::nullopt;
    }
    template <class T>
    static void SetPropertyValue(std::optional<std::type_index> type, Engine::Object* obj,
                                 const std::string& propertyName, T propertyValue) {
        if (const Accessor* found = Find(Kind::Property, type, obj, propertyName); found && found->set) {
            found->set(obj, std::any(std::move(propertyValue)));
        }
    }
    template <class T>
    static std::optional<T> GetFieldValue(std::optional<std::type_index> type, Engine::Object* obj,
                                          const std::string& fieldName) {
        const Accessor* found = Find(Kind::Field, type, obj, fieldName);
        return found != nullptr ? std::optional<T>(Cast<T>(found->get(obj))) : std::nullopt;
    }
    template <class T>
    static void SetFieldValue(std::optional<std::type_index> type, Engine::Object* obj, const std::string& fieldName,
                              T fieldValue) {
        if (const Accessor* found = Find(Kind::Field, type, obj, fieldName); found && found->set) {
            found->set(obj, std::any(std::move(fieldValue)));
        }
    }

    // A callable bound to `obj` that reads or writes the property; when it cannot be bound, an
    // ArgumentException with throwOnBindFailure, else none.
    template <class T>
    static std::function<T()> CreateDelegateToPropertyGet(std::optional<std::type_index> type,
                                                          std::shared_ptr<Engine::Object> obj,
                                                          const std::string& propertyName, bool throwOnBindFailure) {
        const Accessor* found = Find(Kind::Property, type, obj.get(), propertyName);
        if (found == nullptr || !found->get) {
            return BindFailure<std::function<T()>>(throwOnBindFailure);
        }
        return [get = found->get, obj] { return Cast<T>(get(obj.get())); };
    }
    template <class T>
    static std::function<void(T)> CreateDelegateToPropertySet(std::optional<std::type_index> type,
                                                              std::shared_ptr<Engine::Object> obj,
                                                              const std::string& propertyName,
                                                              bool throwOnBindFailure) {
        const Accessor* found = Find(Kind::Property, type, obj.get(), propertyName);
        if (found == nullptr || !found->set) {
            return BindFailure<std::function<void(T)>>(throwOnBindFailure);
        }
        return [set = found->set, obj](T value) { set(obj.get(), std::any(std::move(value))); };
    }

    // The method of that name and visibility as a callable of signature Sig (R(Args...)), bound to
    // `objectInstance` for an instance method.
    template <class Sig>
    static std::function<Sig> CreateDelegateToMethod(std::type_index objectType, const std::string& methodName,
                                                     Visibility bindingFlags, bool throwOnBindFailure,
                                                     std::shared_ptr<Engine::Object> objectInstance = nullptr) {
        return MethodBinder<Sig>::Bind(objectType, methodName, bindingFlags, throwOnBindFailure,
                                       std::move(objectInstance));
    }
    // The static method of that name, with its own signature.
    template <class Sig>
    static std::function<Sig> CreateDelegateToMethod(std::type_index objectType, const std::string& methodName,
                                                     Visibility bindingFlags) {
        return CreateDelegateToMethod<Sig>(objectType, methodName, bindingFlags, true, nullptr);
    }

private:
    enum class Kind { Property, Field, Method };
    struct Accessor {
        std::function<std::any(Engine::Object*)> get;
        std::function<void(Engine::Object*, const std::any&)> set;
        std::any method;
        Visibility visibility = Visibility::Public;
    };

    static const Accessor* Find(Kind kind, std::optional<std::type_index> type, const Engine::Object* obj,
                                const std::string& name, Visibility visibility = Visibility::Any);

    template <class T>
    static T Cast(const std::any& value) {
        if (const T* typed = std::any_cast<T>(&value)) {
            return *typed;
        }
        throw Engine::InvalidCastException("Specified cast is not valid.");
    }

    template <class F>
    static F BindFailure(bool throwOnBindFailure) {
        if (throwOnBindFailure) {
            throw Engine::ArgumentException("Cannot bind to the target method because its signature is not compatible "
                                            "with that of the delegate type.");
        }
        return {};
    }

    template <class Sig>
    struct MethodBinder;
    template <class R, class... Args>
    struct MethodBinder<R(Args...)> {
        static std::function<R(Args...)> Bind(std::type_index type, const std::string& name, Visibility flags,
                                              bool throwOnBindFailure, std::shared_ptr<Engine::Object> instance) {
            const Accessor* found = Find(Kind::Method, type, instance.get(), name, flags);
            if (found != nullptr) {
                if (instance) {
                    if (const auto* method = std::any_cast<std::function<R(Engine::Object*, Args...)>>(&found->method)) {
                        return [method = *method, instance](Args... args) {
                            return method(instance.get(), std::forward<Args>(args)...);
                        };
                    }
                } else if (const auto* method = std::any_cast<std::function<R(Args...)>>(&found->method)) {
                    return *method;
                }
            }
            return BindFailure<std::function<R(Args...)>>(throwOnBindFailure);
        }
    };
};

}  // namespace Modules::Tessel::Reflection
