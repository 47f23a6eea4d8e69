/*
 * Builds the exceptions that end a failed Unbox, one for a value of another type and one for no
 * value.
 */
#include "framework/state/BoxedValue.h"

#include "engine/core/TypeNameHelper.h"

namespace Modules::General {

void BoxedValue::ThrowInvalidCast(std::type_index target) const {
    // An object is dereferenced down to the instance, so the message names its actual class and
    // not the pointer type. Box turns a null pointer into none, so there is an instance here.
    const std::type_index held =
        isObject ? std::type_index(typeid(**std::any_cast<std::shared_ptr<Engine::Object>>(&value)))
                 : std::type_index(value.type());
    throw Engine::InvalidCastException("Unable to cast object of type '" +
                                       Engine::TypeNameHelper::GetTypeDisplayName(held) + "' to type '" +
                                       Engine::TypeNameHelper::GetTypeDisplayName(target) + "'.");
}

void BoxedValue::ThrowNullValue(std::type_index target) {
    throw Engine::InvalidOperationException(
        "Object reference not set to an instance of an object: a null value "
        "cannot be read as '" +
        Engine::TypeNameHelper::GetTypeDisplayName(target) + "'.");
}

}  // namespace Modules::General
