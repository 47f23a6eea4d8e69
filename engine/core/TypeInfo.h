#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Collections.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace Engine {

using Json = nlohmann::ordered_json;

class TypeInfo;

// Base of the attributes a registration attaches to a type (a start-up order, a menu path, ...).
class Attribute {
public:
    virtual ~Attribute() = default;
};

// A public constructor: its parameter types in order and a generated call. Parameters and the
// result travel as Engine::Object pointers; a parameter that is not of its type arrives as none.
struct ConstructorInfo {
    std::vector<std::type_index> parameterIds;
    std::function<std::shared_ptr<Object>(const std::vector<std::shared_ptr<Object>>&)> invoke;

    size_t ParameterCount() const { return parameterIds.size(); }
    // The registered type of parameter i, or nullptr when that type was never registered.
    const TypeInfo* ParameterType(size_t i) const;
    // "Void .ctor(Ns.A, Ns.B)": how a constructor is shown in messages.
    std::string Signature() const;
};

// What a field is read from or written to: an object (through its Engine::Object base, from which the
// declaring type is reached with a checked cast) or a plain record. Made from the typed pointer, so the
// right one is always taken.
struct FieldTarget {
    template <class U>
    FieldTarget(U* owner) {
        using Plain = std::remove_const_t<U>;
        static_assert(!std::is_void_v<Plain>, "pass the typed pointer of the object or record, not void*");
        if constexpr (std::is_base_of_v<Object, Plain>) {
            object = const_cast<Object*>(static_cast<const Object*>(owner));
        } else {
            record = const_cast<Plain*>(owner);
        }
    }
    Object* object = nullptr;
    void* record = nullptr;
};

// A serialized field: read from and written to JSON on an object of the owning type.
struct FieldInfo {
    std::string name;
    std::type_index fieldId;
    std::function<void(FieldTarget owner, const Json& value)> read;
    std::function<Json(FieldTarget owner)> write;
};

enum class CollectionKind { None, Enumerable, ReadOnlyCollection, ReadOnlyList };

// Run-time metadata of one registered type: names, bases, constructors, attributes and fields.
// Records are made by TypeRegistry and live for the whole process.
class TypeInfo {
public:
    std::type_index Id() const { return id_; }
    // The type's own name; a generic type keeps its arity suffix ("IReadOnlyList`1").
    const std::string& Name() const { return name_; }
    const std::string& Namespace() const { return namespace_; }
    const std::string& Assembly() const { return assembly_; }
    const TypeInfo* DeclaringType() const { return declaringType_; }
    // "Ns.Outer+Inner" for plain and nested types; generic arguments are not part of it.
    const std::string& FullName() const { return fullName_; }
    // FullName, then ", " and the assembly when the type names one.
    std::string AssemblyQualifiedName() const;

    const std::vector<const TypeInfo*>& GenericArguments() const { return genericArguments_; }
    bool IsGenericType() const { return !genericArguments_.empty(); }
    bool IsGenericParameter() const { return isGenericParameter_; }
    bool IsArray() const { return arrayRank_ > 0; }
    int ArrayRank() const { return arrayRank_; }
    // The element type of an array or of a collection abstraction.
    const TypeInfo* ElementType() const { return elementType_; }
    CollectionKind Collection() const { return collection_; }
    // For an element type: its registered collection abstraction of that kind, or nullptr.
    const TypeInfo* CollectionOf(CollectionKind kind) const {
        return kind == CollectionKind::None ? nullptr : collections_[static_cast<size_t>(kind) - 1];
    }

    bool IsInterface() const { return isInterface_; }
    bool IsAbstract() const { return isAbstract_; }
    bool IsEnum() const { return isEnum_; }
    // True for types derived from Engine::Object, whose instances the registry can make and test.
    bool IsObjectType() const { return isObject_; }

    const TypeInfo* BaseType() const { return baseType_; }
    const std::vector<const TypeInfo*>& Interfaces() const { return interfaces_; }

    // Whether a value of `other` may be used where this type is expected.
    bool IsAssignableFrom(const TypeInfo& other) const;
    bool IsSubclassOf(const TypeInfo& other) const { return &other != this && other.IsAssignableFrom(*this); }
    bool IsInstanceOfType(const Object* object) const;

    const std::vector<ConstructorInfo>& Constructors() const { return constructors_; }
    // A new instance through the public parameterless constructor, or nullptr when there is none.
    std::shared_ptr<Object> CreateInstance() const;
    // A new array of this element type holding `items` (each must be of this type). Only for
    // object types; nullptr otherwise.
    std::shared_ptr<Object> MakeArray(const std::vector<std::shared_ptr<Object>>& items) const;

    // The first attribute of type A on this type, or (with inherit) on its nearest base that has one.
    template <class A>
    const A* GetAttribute(bool inherit = true) const {
        for (const TypeInfo* t = this; t != nullptr; t = inherit ? t->baseType_ : nullptr) {
            for (const auto& attribute : t->attributes_) {
                if (auto* found = dynamic_cast<const A*>(attribute.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<const Attribute>>& Attributes() const { return attributes_; }

    // Fields declared on this type only, in registration order.
    const std::vector<FieldInfo>& DeclaredFields() const { return fields_; }
    // Fields of the bases first, then this type's; the one with this name, or nullptr.
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;

    // Enum members by name, in registration order.
    const std::vector<std::pair<std::string, int64_t>>& EnumValues() const { return enumValues_; }
    std::optional<int64_t> EnumValue(std::string_view name) const;
    std::optional<std::string> EnumName(int64_t value) const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;

    explicit TypeInfo(std::type_index id) : id_(id) {}

    std::type_index id_;
    std::string name_;
    std::string namespace_;
    std::string assembly_;
    std::string fullName_;
    const TypeInfo* declaringType_ = nullptr;
    std::vector<const TypeInfo*> genericArguments_;
    bool isGenericParameter_ = false;
    int arrayRank_ = 0;
    const TypeInfo* elementType_ = nullptr;
    CollectionKind collection_ = CollectionKind::None;
    std::array<const TypeInfo*, 3> collections_{};  // of this element type: enumerable, collection, list
    bool isInterface_ = false;
    bool isAbstract_ = false;
    bool isEnum_ = false;
    bool isObject_ = false;
    bool complete_ = false;
    const TypeInfo* baseType_ = nullptr;
    std::vector<const TypeInfo*> interfaces_;
    std::vector<const TypeInfo*> ancestors_;  // every base and interface, transitively
    std::vector<ConstructorInfo> constructors_;
    std::vector<std::shared_ptr<const Attribute>> attributes_;
    std::vector<FieldInfo> fields_;
    std::vector<std::pair<std::string, int64_t>> enumValues_;
    std::function<std::shared_ptr<Object>(const std::vector<std::shared_ptr<Object>>&)> makeArray_;
    std::function<void()> registerCollections_;
};

template <class T>
class TypeBuilder;

// The closed registry of types. Nothing is found by a name that was not registered here.
class TypeRegistry {
public:
    // Starts the registration of T. Registering a type a second time changes nothing: every
    // call of the returned builder is ignored, so library registration functions may run twice.
    template <class T>
    static TypeBuilder<T> Register(std::string ns, std::string name, std::string assembly = {});

    // A nested type, shown as "Outer+Name".
    template <class T, class Outer>
    static TypeBuilder<T> RegisterNested(std::string name);

    static const TypeInfo* Find(std::type_index id);
    template <class T>
    static const TypeInfo* Get() {
        if (const TypeInfo* known = Known<T>().load(std::memory_order_acquire)) {
            return known;
        }
        const TypeInfo* found = Find(typeid(T));
        if (found != nullptr) {
            Known<T>().store(found, std::memory_order_release);
        }
        return found;
    }
    // The registered record of T; throws InvalidOperationException when T was never registered.
    template <class T>
    static const TypeInfo& Require() {
        if (const TypeInfo* known = Get<T>()) {
            return *known;
        }
        return RequireId(typeid(T));
    }
    static const TypeInfo& RequireId(std::type_index id);
    // The record of an object's run-time type (nullptr for a null object or an unregistered type).
    static const TypeInfo* Of(const Object* object);

    static const TypeInfo* FindByFullName(std::string_view fullName);
    // "Ns.Type, Assembly[, Version=..., ...]"; a name without an assembly matches by full name.
    static const TypeInfo* FindByAssemblyQualifiedName(std::string_view name);

    // An open generic parameter such as "T", for open generic definitions.
    static const TypeInfo* GenericParameter(const std::string& name);

    // Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();

    // The collection abstractions and the array of an element type (see RegisterCollectionsOf).
    static void RegisterCollections(const TypeInfo& element, std::type_index enumerable,
                                    std::type_index collection, std::type_index list, std::type_index array);

private:
    template <class T>
    friend class TypeBuilder;

    // T's record once a lookup found it, so that later lookups of a static type hash no type name.
    // Records are never freed nor replaced, so a pointer found once stays the answer.
    template <class T>
    static std::atomic<const TypeInfo*>& Known() {
        static std::atomic<const TypeInfo*> known{nullptr};
        return known;
    }

    template <class T>
    static TypeBuilder<T> RegisterIn(std::string ns, std::string name, std::string assembly,
                                     const TypeInfo* declaring);
    // Creates the record of `id` or returns nullptr when it exists already.
    static TypeInfo* Begin(std::type_index id);
    static void Publish(TypeInfo* info);
    // The built-in types (bool, int, string, object, ...) are there before any lookup.
    static void EnsureBuiltIns();
    static void RegisterBuiltIns();
    static void FillNames(TypeInfo& info, std::string ns, std::string name, std::string assembly,
                          const TypeInfo* declaring);
};

namespace Detail {

template <class P>
std::shared_ptr<P> CastArgument(const std::shared_ptr<Object>& argument) {
    if constexpr (std::is_same_v<P, Object>) {
        return argument;
    } else {
        return std::dynamic_pointer_cast<P>(argument);
    }
}

template <class T, class... P, size_t... I>
std::shared_ptr<Object> Construct(const std::vector<std::shared_ptr<Object>>& arguments,
                                  std::index_sequence<I...>) {
    if (arguments.size() != sizeof...(P)) {
        throw ArgumentException("Parameter count mismatch.", "arguments");
    }
    return std::make_shared<T>(CastArgument<P>(arguments[I])...);
}

}  // namespace Detail

template <class M, class = void>
struct FieldCodec;

// A field's reads and writes reach its declaring type from this, whatever the inheritance.
template <class T>
T* FieldOwner(const FieldTarget& target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        T* owner = dynamic_cast<T*>(target.object);
        if (owner == nullptr) {
            throw InvalidOperationException("A field was read or written on an object of another type.");
        }
        return owner;
    } else {
        return static_cast<T*>(target.record);
    }
}

// Fluent registration of one type. Bases and interfaces are checked at compile time and must be
// registered before the types that name them.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}
    TypeBuilder(TypeBuilder&& other) noexcept : info_(std::exchange(other.info_, nullptr)) {}
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;
    TypeBuilder& operator=(TypeBuilder&&) = delete;
    // The record becomes visible to lookups when the registration statement ends.
    ~TypeBuilder() {
        if (info_ != nullptr) {
            TypeRegistry::Publish(info_);
        }
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs T derived from B");
        if (info_ != nullptr) {
            info_->baseType_ = &TypeRegistry::Require<B>();
        }
        return *this;
    }

    template <class I>
    TypeBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>,
                      "Interface<I>() needs T derived from I");
        if (info_ != nullptr) {
            info_->interfaces_.push_back(&TypeRegistry::Require<I>());
        }
        return *this;
    }

    // Marks an interface (never constructed, no constructors).
    TypeBuilder& AsInterface() {
        if (info_ != nullptr) {
            info_->isInterface_ = true;
            info_->isAbstract_ = true;
        }
        return *this;
    }

    // A public constructor taking std::shared_ptr<P>... in this order.
    template <class... P>
    TypeBuilder& Constructor() {
        static_assert(std::is_base_of_v<Object, T>, "only object types have constructors in the registry");
        static_assert(!std::is_abstract_v<T>, "an abstract type has no public constructor to call");
        static_assert(std::is_constructible_v<T, std::shared_ptr<P>...>, "T has no such constructor");
        if (info_ != nullptr) {
            ConstructorInfo ctor;
            ctor.parameterIds = {std::type_index(typeid(P))...};
            ctor.invoke = [](const std::vector<std::shared_ptr<Object>>& arguments) {
                return Detail::Construct<T, P...>(arguments, std::index_sequence_for<P...>{});
            };
            info_->constructors_.push_back(std::move(ctor));
        }
        return *this;
    }

    template <class A, class... Args>
    TypeBuilder& Attribute(Args&&... args) {
        static_assert(std::is_base_of_v<Engine::Attribute, A>, "attributes derive from Engine::Attribute");
        if (info_ != nullptr) {
            info_->attributes_.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
        }
        return *this;
    }

    // A serialized field; its JSON form comes from FieldCodec<M> (engine/core/FieldCodec.h).
    template <class M, class C = T>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_same_v<C, T>, "Field() takes a member of the registered type");
        if (info_ != nullptr) {
            info_->fields_.push_back(
                FieldInfo{std::move(name), std::type_index(typeid(M)),
                          [member](FieldTarget owner, const Json& value) {
                              FieldCodec<M>::Read(value, FieldOwner<T>(owner)->*member);
                          },
                          [member](FieldTarget owner) { return FieldCodec<M>::Write(FieldOwner<T>(owner)->*member); }});
        }
        return *this;
    }

    // An enum member by name.
    TypeBuilder& Value(std::string name, T value) {
        static_assert(std::is_enum_v<T>, "Value() is for enums");
        if (info_ != nullptr) {
            info_->enumValues_.emplace_back(std::move(name), static_cast<int64_t>(value));
        }
        return *this;
    }

    // Describes T as an array of `element` with `rank` dimensions (for types shown as "E[]" or "E[,]").
    TypeBuilder& ArrayOf(const TypeInfo& element, int rank = 1) {
        if (info_ != nullptr) {
            info_->elementType_ = &element;
            info_->arrayRank_ = rank;
        }
        return *this;
    }

    TypeBuilder& GenericArguments(std::vector<const TypeInfo*> arguments) {
        if (info_ != nullptr) {
            info_->genericArguments_ = std::move(arguments);
        }
        return *this;
    }

private:
    TypeInfo* info_;
};

template <class T>
void RegisterCollectionsOf();

template <class T>
TypeBuilder<T> TypeRegistry::RegisterIn(std::string ns, std::string name, std::string assembly,
                                        const TypeInfo* declaring) {
    TypeInfo* info = Begin(typeid(T));
    if (info != nullptr) {
        FillNames(*info, std::move(ns), std::move(name), std::move(assembly), declaring);
        info->isAbstract_ = std::is_abstract_v<T>;
        info->isEnum_ = std::is_enum_v<T>;
        if constexpr (std::is_base_of_v<Object, T>) {
            info->isObject_ = true;
            info->makeArray_ =
                [](const std::vector<std::shared_ptr<Object>>& items) -> std::shared_ptr<Object> {
                std::vector<std::shared_ptr<T>> typed;
                typed.reserve(items.size());
                for (const auto& item : items) {
                    typed.push_back(Detail::CastArgument<T>(item));
                }
                return std::make_shared<Array<T>>(std::move(typed));
            };
            info->registerCollections_ = [] { RegisterCollectionsOf<T>(); };
        }
    }
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string ns, std::string name, std::string assembly) {
    return RegisterIn<T>(std::move(ns), std::move(name), std::move(assembly), nullptr);
}

template <class T, class Outer>
TypeBuilder<T> TypeRegistry::RegisterNested(std::string name) {
    const TypeInfo& outer = Require<Outer>();
    return RegisterIn<T>(outer.Namespace(), std::move(name), outer.Assembly(), &outer);
}

// Registers the read-only collection abstractions and the array of an object type T, so that the
// service container can hand out every service of T. Registering T does this by itself.
template <class T>
void RegisterCollectionsOf() {
    static_assert(std::is_base_of_v<Object, T>);
    TypeRegistry::RegisterCollections(TypeRegistry::Require<T>(), typeid(IEnumerable<T>),
                                      typeid(IReadOnlyCollection<T>), typeid(IReadOnlyList<T>),
                                      typeid(Array<T>));
}

}  // namespace Engine

#include "engine/core/FieldCodec.h"
