#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

class AdAvailabilityParameter;
class AdPlacementModel;
class IAdvertisingAbTestData;
class IAdvertisingNecessaryInfo;
class IAdvertisingService;

// What the start-up code hands the ad manager: its back-ends, the player facts and the ad tuning.
class IAdvertisingManagerSettings : public virtual Engine::Object {
public:
    using Parameters = std::optional<std::vector<std::shared_ptr<const AdAvailabilityParameter>>>;
    using Placements = std::optional<std::vector<std::shared_ptr<const AdPlacementModel>>>;

    [[nodiscard]] virtual std::vector<std::shared_ptr<IAdvertisingService>> AdServices() const = 0;
    virtual void SetAdServices(std::vector<std::shared_ptr<IAdvertisingService>> value) = 0;
    [[nodiscard]] virtual std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo() const = 0;
    virtual void SetAdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<IAdvertisingAbTestData>> AbTestData() const = 0;
    virtual void SetAbTestData(std::vector<std::shared_ptr<IAdvertisingAbTestData>> value) = 0;
    // None: the game hands in no parameters of its own.
    [[nodiscard]] virtual Parameters AdAvailabilityParameters() const = 0;
    virtual void SetAdAvailabilityParameters(Parameters value) = 0;
    // None: the game hands in no placements of its own.
    [[nodiscard]] virtual Placements AdvertisingPlacements() const = 0;
    virtual void SetAdvertisingPlacements(Placements value) = 0;
};

}  // namespace Modules::General::Abstraction
