#pragma once

#include <string>

#include "framework/contracts/AdModule.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// Builds the revenue report of one paid impression for the mediation implementors. Main thread only.
class MaxUtils {
public:
    MaxUtils() = delete;

    // The application's version text, cached by Initialize.
    static inline std::string appVersion;

    static void Initialize();
    // One JSON object of text values: "ad_format", "country_code", "id", "max_ad_unit_id", "network_name",
    // "revenue", "third_party_ad_placement_id", "app_version", "user_segment", in that order.
    [[nodiscard]] static std::string GetRevenueInfo(General::Abstraction::AdModule adModule,
                                                    const Sdk::Mediation::AdInfo& adInfo);
};

}  // namespace Modules::Max
