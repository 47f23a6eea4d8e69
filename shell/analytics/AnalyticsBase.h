#pragma once

#include <string>

#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/StaticBehaviour.h"

namespace Vorn {

// Base of the analytics hub and of its back-ends: a static behaviour of kind Analytics whose analytics
// operations do nothing.
class AnalyticsBase : public StaticBehaviour, public IAnalytics {
public:
    [[nodiscard]] Vorn::StaticType StaticType() const override { return Vorn::StaticType::Analytics; }

    void SendEvent(const std::string& eventName, Dictionary& data) override;
    void SendADS(const std::string& eventName, Dictionary& data) override;
    void SendBuffer() override;
    using IAnalytics::SendADS;
    using IAnalytics::SendEvent;
};

}  // namespace Vorn
