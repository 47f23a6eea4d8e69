#pragma once

#include <string>

#include "engine/core/Object.h"
#include "shell/vorn/Boxed.h"

namespace Vorn {

// The game's analytics contract: the hub and each of its back-ends. Parameter values are texts and
// 32-bit ints unless an event says otherwise; the hub may add entries to the caller's dictionary.
class IAnalytics : public virtual Engine::Object {
public:
    virtual void SendEvent(const std::string& eventName, Dictionary& data) = 0;
    // An ad-revenue report.
    virtual void SendADS(const std::string& eventName, Dictionary& data) = 0;
    // Asks the back-ends to send what they buffered.
    virtual void SendBuffer() = 0;

    // For a dictionary made for the call.
    void SendEvent(const std::string& eventName, Dictionary&& data) { SendEvent(eventName, data); }
    void SendADS(const std::string& eventName, Dictionary&& data) { SendADS(eventName, data); }
};

}  // namespace Vorn
