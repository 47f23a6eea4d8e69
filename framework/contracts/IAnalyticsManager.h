#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/contracts/IAnalyticsProcessor.h"

namespace Modules::General::Abstraction {

// The analytics facade: events and user properties from anyone, kept until the processor is up.
// A type names the concrete analytics service an item is meant for; a list of types sends the typed
// form once per type, in order.
class IAnalyticsManager : public virtual Engine::Object {
public:
    using TypeList = std::vector<std::reference_wrapper<const Engine::TypeInfo>>;

    virtual void SendEvent(const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
    virtual void SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
    virtual void SendEvent(const TypeList& types, const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserProperty(const Engine::TypeInfo& type, const std::string& name,
                                 const std::string& value) = 0;
    virtual void SetUserProperty(const TypeList& types, const std::string& name,
                                 const std::string& value) = 0;
};

}  // namespace Modules::General::Abstraction
