/*
 * Holds the list of analytics services in memory, filled by the constructor or replaced later
 * through the setter, and hands it out through the settings interface.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/contracts/IAnalyticsManagerSettings.h"

namespace Modules::Analytics {

// The analytics back-ends that the start-up code hands the processor.
class AnalyticsManagerSettings : public virtual General::Abstraction::IAnalyticsManagerSettings {
public:
    AnalyticsManagerSettings() = default;
    explicit AnalyticsManagerSettings(
        std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> services)
        : services(std::move(services)) {}

    // Returns a copy of the list: changing it does not alter these settings, but its pointers
    // still share the same services. It is empty until services are supplied.
    [[nodiscard]] std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> Services()
        const override {
        return services;
    }
    void SetServices(std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> value) {
        services = std::move(value);
    }

private:
    std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> services;
};

}  // namespace Modules::Analytics
