#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads_analytics/advertising/AdAvailabilityParameter.h"
#include "ads_analytics/advertising/AdPlacementSpec.h"

namespace Modules::Advertising {

// The registered placements by module and name.
class AdPlacementsController {
public:
    using AdModule = General::Abstraction::AdModule;
    using Placement = std::shared_ptr<const AdPlacementSpec>;

    // Replaces a placement of the same module and name.
    void AddPlacement(Placement placementSpec);
    // None when the module or the name is unknown.
    [[nodiscard]] Placement GetPlacement(AdModule adModule, const std::string& placementName) const;
    // An unregistered name is registered on first use as a copy of the module's "Default" placement.
    [[nodiscard]] bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName);

private:
    std::map<AdModule, std::map<std::string, Placement>> advertisingPlacements;
};

// Turns the placement descriptions handed in by the game into placements.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& availabilityParametersLib,
                       const AdPlacementsController& placementsController);

    // Throws KeyNotFoundException for an unknown parameter name and ArgumentException for an unknown base.
    [[nodiscard]] AdPlacementsController::Placement CreatePlacementSpec(
        const General::Abstraction::AdPlacementModel& placementModel) const;

private:
    const AdAvailabilityParametersLib& availabilityParametersLib;
    const AdPlacementsController& placementsController;
};

}  // namespace Modules::Advertising
