/*
 * Reads a boxed value back according to the tags Store left beside it. The kind says which cast of
 * value_ will succeed, numeric_ is set for integers, floating numbers and enumerations, and
 * enumName_ for enumerations alone. A new kind therefore has to be handled both in Store and in
 * the switches here.
 */
#include "shell/vorn/Boxed.h"

#include "engine/core/Format.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"

namespace Vorn {

std::type_index Boxed::Type() const {
    switch (kind_) {
        case Kind::None:
            return typeid(void);
        case Kind::Object: {
            // Store keeps each object as a pointer to Engine::Object and skips null ones, so this
            // cast names that exact type.
            const Engine::Object& object = **std::any_cast<std::shared_ptr<Engine::Object>>(&value_);
            return typeid(object);
        }
        default:
            return value_.type();
    }
}

std::string Boxed::TypeName() const {
    return kind_ == Kind::None ? "null" : Engine::TypeNameHelper::GetTypeDisplayName(Type());
}

std::shared_ptr<Engine::Object> Boxed::AsObject() const {
    return kind_ == Kind::Object ? *std::any_cast<std::shared_ptr<Engine::Object>>(&value_) : nullptr;
}

std::optional<double> Boxed::NumberValue() const {
    if (numeric_ == nullptr) {
        return std::nullopt;
    }
    return numeric_->toDouble(value_);
}

std::optional<int64_t> Boxed::IntegerValue() const {
    // Floating numbers are refused although numeric_ could convert them, so 2.5 is not cut to 2.
    if (kind_ != Kind::Integer && kind_ != Kind::Enum) {
        return std::nullopt;
    }
    return numeric_->toInteger(value_);
}

std::string Boxed::ToText() const {
    switch (kind_) {
        case Kind::Text:
            return *AsText();
        case Kind::Bool:
            return *TryGet<bool>() ? "True" : "False";
        case Kind::Integer:
            return std::to_string(*IntegerValue());
        case Kind::Floating:
            // A float is formatted as a float: widened to double first, 0.1f would show digits
            // such as 0.10000000149.
            if (const float* single = TryGet<float>()) {
                return Engine::Format::Shortest(*single);
            }
            return Engine::Format::Shortest(*NumberValue());
        case Kind::Enum:
            return enumName_(*IntegerValue()).value_or(std::to_string(*IntegerValue()));
        default:
            return TypeName();
    }
}

std::optional<std::string> Boxed::RegisteredEnumName(std::type_index type, int64_t value) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    return info == nullptr ? std::nullopt : info->EnumName(value);
}

}  // namespace Vorn
