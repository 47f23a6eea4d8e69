/*
 * Keeps the registered placements by module and name, answers whether one may be served, and
 * builds specs from the game's models. The builder resolves a model's keys through the parameter
 * library and its base through the controller, but leaves registering the result to its caller.
 * Parameters and base placements must therefore be registered before a model that names them is
 * built. An availability request for an unknown name falls back to the module's default placement
 * and stores the result.
 */
#include "ads_analytics/advertising/AdPlacementsController.h"

#include "ads_analytics/advertising/AdNames.h"
#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::AdPlacementType;

void AdPlacementsController::AddPlacement(Placement placementSpec) {
    auto& placements = advertisingPlacements[placementSpec->PlacementModule()];
    // The cast alone moves nothing; the pointer is emptied by the assignment, after the key has
    // been read from it. A placement already held under that name is replaced without a warning.
    placements[placementSpec->PlacementName()] = std::move(placementSpec);
}

// A pure lookup: it returns null for an unknown module or name and does not apply the default
// fallback.
AdPlacementsController::Placement AdPlacementsController::GetPlacement(
    AdModule adModule, const std::string& placementName) const {
    const auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) {
        return nullptr;
    }
    const auto found = module->second.find(placementName);
    return found != module->second.end() ? found->second : nullptr;
}

// Not const, because a request for an unknown name may add a placement to the map.
bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule,
                                                            const std::string& placementName) {
    const auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) {
        CustomDebug::LogErrorFormat("Can't find {0} placement for {1}", ToString(adModule), placementName);
        return false;
    }
    auto& placements = module->second;
    if (const auto found = placements.find(placementName); found != placements.end()) {
        return found->second->IsAvailable();
    }
    // Other modules take the same fallback silently.
    if (adModule == AdModule::Interstitial) {
        CustomDebug::LogWarning(
            Engine::Format::Compose("Can't find {0} placement for {1}. ", ToString(adModule), placementName) +
            "Default placements configuration will be used");
    }
    const auto defaultPlacement = placements.find(AdPlacementType::DefaultPlacement);
    if (defaultPlacement == placements.end()) {
        CustomDebug::LogErrorFormat("Can't find {0} placement for {1}", ToString(adModule),
                                    AdPlacementType::DefaultPlacement);
        return false;
    }
    // With no parameters or checker of its own, the new spec answers as the default does, except
    // that the checks receive the requested name.
    auto placement = std::make_shared<const AdPlacementSpec>(placementName, defaultPlacement->second,
                                                             std::vector<AdPlacementSpec::Parameter>{},
                                                             AdPlacementSpec::Checker());
    // Stored so that the next request finds it directly and the warning above is not repeated. It
    // stays tied to the default it was built from, even if another default is registered later.
    placements[placementName] = placement;
    return placement->IsAvailable();
}

AdPlacementBuilder::AdPlacementBuilder(const AdAvailabilityParametersLib& availabilityParametersLib,
                                       const AdPlacementsController& placementsController)
    : availabilityParametersLib(availabilityParametersLib), placementsController(placementsController) {}

AdPlacementsController::Placement AdPlacementBuilder::CreatePlacementSpec(
    const General::Abstraction::AdPlacementModel& placementModel) const {
    std::vector<AdPlacementSpec::Parameter> parameters;
    // No key list and an empty list give the same result: no parameters of its own.
    if (const auto& keys = placementModel.AvailabilityParametersKeys()) {
        for (const std::string& key : *keys) {
            // An unknown key throws KeyNotFoundException out of this method, so no partly filled
            // spec is returned.
            parameters.push_back(
                availabilityParametersLib.GetAdAvailabilityParameter(placementModel.PlacementModule(), key));
        }
    }
    if (placementModel.ExistedPlacementName().empty()) {
        return std::make_shared<const AdPlacementSpec>(placementModel.PlacementModule(),
                                                       placementModel.PlacementName(), parameters,
                                                       placementModel.PlacementAvailabilityChecker());
    }
    // Searched in the model's own module, so a base of the same name in another module is not
    // found.
    const auto existed = placementsController.GetPlacement(placementModel.PlacementModule(),
                                                           placementModel.ExistedPlacementName());
    if (!existed) {
        throw Engine::ArgumentException(
            Engine::Format::Compose("{0} placement with name ", ToString(placementModel.PlacementModule())) +
            placementModel.PlacementName() + " doesn't exist");
    }
    return std::make_shared<const AdPlacementSpec>(placementModel.PlacementName(), existed, parameters,
                                                   placementModel.PlacementAvailabilityChecker());
}

}  // namespace Modules::Advertising
