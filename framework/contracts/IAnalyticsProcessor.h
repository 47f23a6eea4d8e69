#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeInfo.h"

namespace Modules::General::Abstraction {

// The parameters of an analytics event, in the order the sender gave them.
using AnalyticsParameters = Engine::OrderedMap<std::string, std::string>;

// Sends an event to every analytics back-end that takes it.
class IEventLogger : public virtual Engine::Object {
public:
    virtual void SendEvent(const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
};

// Sends an event to the back-end of one concrete (registered) service type.
class ITypedEventLogger : public virtual Engine::Object {
public:
    virtual void SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
};

// Sets a user property on every analytics back-end that takes it.
class IUserPropertySetter : public virtual Engine::Object {
public:
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

// Sets a user property on the back-end of one concrete (registered) service type.
class ITypedUserPropertySetter : public virtual Engine::Object {
public:
    virtual void SetUserProperty(const Engine::TypeInfo& type, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

// The analytics processor: fans events and user properties out to the analytics back-ends.
class IAnalyticsProcessor : public virtual IEventLogger,
                            public virtual ITypedEventLogger,
                            public virtual IUserPropertySetter,
                            public virtual ITypedUserPropertySetter {
public:
    using IEventLogger::SendEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;
};

}  // namespace Modules::General::Abstraction
