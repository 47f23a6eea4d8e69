#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The services of Huawei devices that the framework asks for facts the Google ones give elsewhere.
class IHuaweiServices : public virtual Engine::Object {
public:
    // The advertising identifier, or none when the services cannot tell.
    virtual std::optional<std::string> GetAdvertisingIdentifier() = 0;
};

}  // namespace Modules::General::Abstraction
