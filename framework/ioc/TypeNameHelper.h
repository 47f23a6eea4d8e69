#pragma once

#include <string>

#include "engine/core/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

// Every message of the container prints type names the engine's way.
using Engine::TypeNameHelper;

namespace Detail {

// The display name of a type identity that may be empty (an empty identity prints as nothing).
inline std::string DisplayName(const Engine::TypeInfo* type) {
    return type != nullptr ? TypeNameHelper::GetTypeDisplayName(*type) : std::string();
}

}  // namespace Detail

}  // namespace Modules::Tessel::Ioc
