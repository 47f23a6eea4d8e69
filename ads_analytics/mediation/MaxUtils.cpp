#include "ads_analytics/mediation/MaxUtils.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/runtime/Application.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

using Sdk::Mediation::MediationSdk;

void MaxUtils::Initialize() {
    appVersion = Engine::Application::version();
}

std::string MaxUtils::GetRevenueInfo(General::Abstraction::AdModule adModule,
                                     const Sdk::Mediation::AdInfo& adInfo) {
    Engine::Json report = Engine::Json::object();
    report["ad_format"] = General::Abstraction::ToString(adModule);
    report["country_code"] = MediationSdk::GetSdkConfiguration().countryCode;
    report["id"] = adInfo.creativeIdentifier;
    report["max_ad_unit_id"] = adInfo.adUnitId;
    report["network_name"] = adInfo.networkName;
    report["revenue"] = Engine::Format::Shortest(adInfo.revenue, Engine::Culture::Invariant());
    report["third_party_ad_placement_id"] = adInfo.placement;
    report["app_version"] = appVersion;
    report["user_segment"] = MediationSdk::UserSegmentName();
    // The texts come from the SDK and the ad networks behind it; a byte that is not UTF-8 is replaced
    // rather than failing the whole report.
    return report.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace Modules::Max
