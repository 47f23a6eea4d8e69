/*
 * Holds named availability checks and the library that finds them by module and name. A check
 * wraps a callable that receives the placement name, so one check can serve many placements. The
 * library shares its entries through pointers: whoever fetched one keeps that object even after a
 * later Add puts another under the same name.
 */
#include "ads_analytics/advertising/AdAvailabilityParameter.h"

#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::Abstraction {

AdAvailabilityParameter::AdAvailabilityParameter(AdModule parameterModule, std::string parameterName,
                                                 Check availabilityFunc, int32_t priority)
    : availabilityCheckFunc_(std::move(availabilityFunc)),
      parameterModule_(parameterModule),
      parameterName_(std::move(parameterName)),
      priority_(priority) {}

bool AdAvailabilityParameter::IsAvailable(const std::string& placement) const {
    // Nothing is cached: the callable runs on each request, so the answer follows the current
    // state.
    return availabilityCheckFunc_(placement);
}

}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

using General::CustomDebug;

void AdAvailabilityParametersLib::Add(Parameter availabilityParameter) {
    auto& parameters = adParameters[availabilityParameter->ParameterModule()];
    // Refers into the parameter object, not the pointer, so it stays valid when the pointer is
    // moved into the map below.
    const std::string& name = availabilityParameter->ParameterName();
    if (parameters.contains(name)) {
        CustomDebug::LogWarning(
            Engine::Format::Compose("Update {0} ", ToString(availabilityParameter->ParameterModule())) +
            "placement " + name + " availability");
    }
    parameters[name] = std::move(availabilityParameter);
}

void AdAvailabilityParametersLib::Add(const std::vector<Parameter>& availabilityParameters) {
    // Added in list order, so of two entries with the same module and name the later one wins.
    for (const Parameter& parameter : availabilityParameters) {
        Add(parameter);
    }
}

AdAvailabilityParametersLib::Parameter AdAvailabilityParametersLib::GetAdAvailabilityParameter(
    AdModule adModule, const std::string& key) const {
    const auto module = adParameters.find(adModule);
    if (module != adParameters.end()) {
        const auto found = module->second.find(key);
        if (found != module->second.end()) {
            return found->second;
        }
    }
    throw Engine::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
}

}  // namespace Modules::Advertising
