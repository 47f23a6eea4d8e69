/*
 * Implements the two forms of a placement: the model, which names its parameters by key, and the
 * spec, which holds the resolved parameters and can be asked whether it is available. A spec can
 * be built on another one, taking over its parameters and chaining its checker. Parameters are
 * sorted once on construction, so IsAvailable just walks them in order.
 */
#include "ads_analytics/advertising/AdPlacementSpec.h"

#include <algorithm>

namespace Modules::General::Abstraction {

// Delegates with an empty base name, which the builder reads as "not built on another placement".
AdPlacementModel::AdPlacementModel(AdModule placementModule, std::string placementName,
                                   std::optional<std::vector<std::string>> availabilityParametersKeys,
                                   Checker placementAvailabilityChecker)
    : AdPlacementModel(placementModule, std::move(placementName), std::string(),
                       std::move(availabilityParametersKeys), std::move(placementAvailabilityChecker)) {}

AdPlacementModel::AdPlacementModel(AdModule placementModule, std::string placementName,
                                   std::string existedPlacementName,
                                   std::optional<std::vector<std::string>> availabilityParametersKeys,
                                   Checker placementAvailabilityChecker)
    : placementModule_(placementModule),
      placementName_(std::move(placementName)),
      existedPlacementName_(std::move(existedPlacementName)),
      availabilityParametersKeys_(std::move(availabilityParametersKeys)),
      placementAvailabilityChecker_(std::move(placementAvailabilityChecker)) {}

}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

AdPlacementSpec::AdPlacementSpec(AdModule placementModule, std::string placementName,
                                 const std::vector<Parameter>& availabilityParameters,
                                 Checker placementAvailabilityChecker)
    : placementModule_(placementModule),
      placementName_(std::move(placementName)),
      adAvailabilityParameters_(availabilityParameters),
      placementAvailabilityChecker_(std::move(placementAvailabilityChecker)) {
    SortAdAvailabilityParameters();
}

// The base must not be null, as it is read from the initialiser list on. The module comes from the
// base, so a derived placement cannot change module.
AdPlacementSpec::AdPlacementSpec(std::string placementName,
                                 const std::shared_ptr<const AdPlacementSpec>& adPlacementSpec,
                                 const std::vector<Parameter>& availabilityParameters,
                                 Checker placementAvailabilityChecker)
    : placementModule_(adPlacementSpec->PlacementModule()),
      placementName_(std::move(placementName)),
      adAvailabilityParameters_(availabilityParameters) {
    // Copies the pointers, not the checks: both specs share the same parameter objects.
    adAvailabilityParameters_.insert(adAvailabilityParameters_.end(),
                                     adPlacementSpec->AdAvailabilityParameters().begin(),
                                     adPlacementSpec->AdAvailabilityParameters().end());
    // Own and base parameters are merged by priority. With own priorities 5 and 0 and base
    // priorities 0 and 3, the order becomes own 0, base 0, base 3, own 5.
    SortAdAvailabilityParameters();
    // Both checkers always run, so that neither hides the other's side effects.
    placementAvailabilityChecker_ = Checker(
        [own = std::move(placementAvailabilityChecker), base = adPlacementSpec](const std::string& name) {
            // The name passed in is that of the derived placement, and the base's checker gets it
            // too. The captured pointer keeps the base alive as long as this checker exists.
            const bool ownResult = own ? own(name) : true;
            const Checker& baseChecker = base->PlacementAvailabilityChecker();
            const bool baseResult = baseChecker ? baseChecker(name) : true;
            return ownResult && baseResult;
        });
}

bool AdPlacementSpec::IsAvailable() const {
    for (const Parameter& parameter : adAvailabilityParameters_) {
        // A failing parameter ends the walk, so later parameters and the checker do not run; cheap
        // or decisive checks belong at low priorities.
        if (!parameter->IsAvailable(placementName_)) {
            return false;
        }
    }
    return placementAvailabilityChecker_ ? placementAvailabilityChecker_(placementName_) : true;
}

void AdPlacementSpec::SortAdAvailabilityParameters() {
    // The sort must be stable: parameters of equal priority keep the order in which they were
    // given, with a placement's own ahead of its base's.
    std::stable_sort(adAvailabilityParameters_.begin(), adAvailabilityParameters_.end(),
                     [](const Parameter& a, const Parameter& b) { return a->Priority() < b->Priority(); });
}

}  // namespace Modules::Advertising
