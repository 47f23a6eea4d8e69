#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdAvailabilityParameter.h"
#include "framework/contracts/AdModule.h"

namespace Modules::General::Abstraction {

// A placement description handed in by the game: its own parameters by name, optionally built on an
// existing placement of the same module.
class AdPlacementModel {
public:
    // Takes the placement name.
    using Checker = Engine::Func<bool, const std::string&>;

    AdPlacementModel(AdModule placementModule, std::string placementName,
                     std::optional<std::vector<std::string>> availabilityParametersKeys,
                     Checker placementAvailabilityChecker);
    AdPlacementModel(AdModule placementModule, std::string placementName, std::string existedPlacementName,
                     std::optional<std::vector<std::string>> availabilityParametersKeys,
                     Checker placementAvailabilityChecker);

    [[nodiscard]] AdModule PlacementModule() const { return placementModule_; }
    [[nodiscard]] const std::string& PlacementName() const { return placementName_; }
    // Empty for a placement of its own.
    [[nodiscard]] const std::string& ExistedPlacementName() const { return existedPlacementName_; }
    [[nodiscard]] const std::optional<std::vector<std::string>>& AvailabilityParametersKeys() const {
        return availabilityParametersKeys_;
    }
    [[nodiscard]] const Checker& PlacementAvailabilityChecker() const {
        return placementAvailabilityChecker_;
    }

private:
    AdModule placementModule_;
    std::string placementName_;
    std::string existedPlacementName_;
    std::optional<std::vector<std::string>> availabilityParametersKeys_;
    Checker placementAvailabilityChecker_;
};

}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

// A registered placement: its parameters, kept in ascending priority, and an optional extra checker.
class AdPlacementSpec {
public:
    using AdModule = General::Abstraction::AdModule;
    using Parameter = AdAvailabilityParametersLib::Parameter;
    using Checker = Engine::Func<bool, const std::string&>;

    AdPlacementSpec(AdModule placementModule, std::string placementName,
                    const std::vector<Parameter>& availabilityParameters,
                    Checker placementAvailabilityChecker);
    // A placement built on `adPlacementSpec`: the given parameters followed by a copy of the base's as they
    // are now, and a checker that runs the given one (true when none) and the base's as it is at check time.
    AdPlacementSpec(std::string placementName, const std::shared_ptr<const AdPlacementSpec>& adPlacementSpec,
                    const std::vector<Parameter>& availabilityParameters,
                    Checker placementAvailabilityChecker);

    // The parameters in order, stopping at the first that fails, then the checker.
    [[nodiscard]] bool IsAvailable() const;

    [[nodiscard]] AdModule PlacementModule() const { return placementModule_; }
    [[nodiscard]] const std::string& PlacementName() const { return placementName_; }
    [[nodiscard]] const std::vector<Parameter>& AdAvailabilityParameters() const {
        return adAvailabilityParameters_;
    }
    [[nodiscard]] const Checker& PlacementAvailabilityChecker() const {
        return placementAvailabilityChecker_;
    }

private:
    void SortAdAvailabilityParameters();

    AdModule placementModule_;
    std::string placementName_;
    std::vector<Parameter> adAvailabilityParameters_;
    Checker placementAvailabilityChecker_;
};

}  // namespace Modules::Advertising
