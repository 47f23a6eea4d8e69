#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace Vorn {

class Boxed;

// The game's loosely typed data: dictionaries of analytics events and save files, JSON trees and the
// argument arrays of messages. Dictionaries keep their insertion order.
using Dictionary = Engine::OrderedMap<std::string, Boxed>;
using List = std::vector<Boxed>;
using Parameters = std::vector<Boxed>;

// One value of that data: none, or a value held under its own type. Numbers keep their exact width
// (a 32-bit int reads back only as a 32-bit int); texts, literals included, are held as std::string; an
// Engine::Object is held through a shared pointer and reads back as any type it is; an empty optional or
// a null pointer is none.
class Boxed {
public:
    enum class Kind : uint8_t { None, Bool, Integer, Floating, Enum, Text, Dictionary, List, Object, Other };

    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(const char* text) : Boxed(std::string(text)) {}

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Boxed> &&
             !std::is_same_v<std::decay_t<T>, const char*> && !std::is_same_v<std::decay_t<T>, char*> &&
             !std::is_null_pointer_v<std::remove_cvref_t<T>>) Boxed(T&& value) {
        Store(std::forward<T>(value));
    }

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool IsNull() const { return kind_ == Kind::None; }
    // The value's own type (the run-time type of an object); void for none.
    [[nodiscard]] std::type_index Type() const;
    // The display name of that type ("int", "string", "Vorn.StaticType"); "null" for none.
    [[nodiscard]] std::string TypeName() const;

    // The value when it is exactly a T; for an object type T (held as std::shared_ptr<T>), when the object
    // is a T.
    template <class T>
    [[nodiscard]] std::optional<T> Cast() const;
    template <class T>
    [[nodiscard]] bool Is() const {
        return Cast<T>().has_value();
    }
    // Points at the held value when it is exactly a T (not for objects).
    template <class T>
    [[nodiscard]] const T* TryGet() const {
        return kind_ == Kind::Object ? nullptr : std::any_cast<T>(&value_);
    }
    template <class T>
    [[nodiscard]] T* TryGet() {
        return kind_ == Kind::Object ? nullptr : std::any_cast<T>(&value_);
    }
    [[nodiscard]] const Dictionary* AsDictionary() const { return TryGet<Dictionary>(); }
    [[nodiscard]] Dictionary* AsDictionary() { return TryGet<Dictionary>(); }
    [[nodiscard]] const List* AsList() const { return TryGet<List>(); }
    [[nodiscard]] const std::string* AsText() const { return TryGet<std::string>(); }
    [[nodiscard]] std::shared_ptr<Engine::Object> AsObject() const;

    // The value of a number of any width (an enumeration's number included), or none.
    [[nodiscard]] std::optional<double> NumberValue() const;
    [[nodiscard]] std::optional<int64_t> IntegerValue() const;

    // The value's default text: a text itself, "True"/"False", numbers in their shortest form in the
    // current culture, an enumeration member's registered name (else its number), otherwise the type's
    // display name.
    [[nodiscard]] std::string ToText() const;

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    struct Numeric {
        double (*toDouble)(const std::any&);
        int64_t (*toInteger)(const std::any&);
    };

    template <class T>
    static const Numeric* NumericOf() {
        static const Numeric numeric{
            [](const std::any& value) { return static_cast<double>(*std::any_cast<T>(&value)); },
            [](const std::any& value) { return static_cast<int64_t>(*std::any_cast<T>(&value)); }};
        return &numeric;
    }

    template <class T>
    void Store(T&& value) {
        using D = std::remove_cvref_t<T>;
        if constexpr (IsOptional<D>::value) {
            if (value) {
                Store(*std::forward<T>(value));
            }
        } else if constexpr (IsSharedPtr<D>::value) {
            static_assert(std::is_base_of_v<Engine::Object, typename D::element_type>,
                          "only Engine::Object types are boxed through a shared pointer");
            if (value != nullptr) {
                value_ = std::shared_ptr<Engine::Object>(std::forward<T>(value));
                kind_ = Kind::Object;
            }
        } else if constexpr (std::is_same_v<D, bool>) {
            value_ = value;
            kind_ = Kind::Bool;
        } else if constexpr (std::is_integral_v<D> || std::is_floating_point_v<D> || std::is_enum_v<D>) {
            value_ = value;
            kind_ = std::is_enum_v<D> ? Kind::Enum : std::is_integral_v<D> ? Kind::Integer : Kind::Floating;
            numeric_ = NumericOf<D>();
            if constexpr (std::is_enum_v<D>) {
                enumName_ = &EnumNameOf<D>;
            }
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            value_ = std::string(std::string_view(value));
            kind_ = Kind::Text;
        } else if constexpr (std::is_same_v<D, Dictionary>) {
            value_ = std::forward<T>(value);
            kind_ = Kind::Dictionary;
        } else if constexpr (std::is_same_v<D, List>) {
            value_ = std::forward<T>(value);
            kind_ = Kind::List;
        } else {
            value_ = D(std::forward<T>(value));
            kind_ = Kind::Other;
        }
    }

    template <class E>
    static std::optional<std::string> EnumNameOf(int64_t value) {
        return RegisteredEnumName(typeid(E), value);
    }
    static std::optional<std::string> RegisteredEnumName(std::type_index type, int64_t value);

    std::any value_;
    Kind kind_ = Kind::None;
    const Numeric* numeric_ = nullptr;
    std::optional<std::string> (*enumName_)(int64_t) = nullptr;
};

template <class T>
std::optional<T> Boxed::Cast() const {
    if constexpr (IsSharedPtr<T>::value) {
        using U = typename T::element_type;
        if (kind_ == Kind::Object) {
            if (auto typed = std::dynamic_pointer_cast<U>(AsObject())) {
                return typed;
            }
        }
        return std::nullopt;
    } else {
        if (const T* typed = TryGet<T>()) {
            return *typed;
        }
        return std::nullopt;
    }
}

}  // namespace Vorn
