#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "framework/contracts/AdModule.h"

namespace Modules::General::Abstraction {

// A named check of whether a request for a placement may be served now; a placement runs its checks in
// ascending priority.
class AdAvailabilityParameter {
public:
    // Takes the placement name.
    using Check = Engine::Func<bool, const std::string&>;

    AdAvailabilityParameter(AdModule parameterModule, std::string parameterName, Check availabilityFunc,
                            int32_t priority = 0);

    [[nodiscard]] bool IsAvailable(const std::string& placement) const;

    [[nodiscard]] AdModule ParameterModule() const { return parameterModule_; }
    [[nodiscard]] const std::string& ParameterName() const { return parameterName_; }
    [[nodiscard]] int32_t Priority() const { return priority_; }

private:
    Check availabilityCheckFunc_;
    AdModule parameterModule_;
    std::string parameterName_;
    int32_t priority_;
};

}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

// The availability parameters by module and name.
class AdAvailabilityParametersLib {
public:
    using AdModule = General::Abstraction::AdModule;
    using Parameter = std::shared_ptr<const General::Abstraction::AdAvailabilityParameter>;

    // A parameter of a module and name already held replaces the old one, with a warning.
    void Add(Parameter availabilityParameter);
    void Add(const std::vector<Parameter>& availabilityParameters);

    // Throws KeyNotFoundException for an unknown module or name.
    [[nodiscard]] Parameter GetAdAvailabilityParameter(AdModule adModule, const std::string& key) const;

private:
    std::map<AdModule, std::map<std::string, Parameter>> adParameters;
};

}  // namespace Modules::Advertising
