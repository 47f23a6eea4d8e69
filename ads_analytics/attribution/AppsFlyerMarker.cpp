/*
 * Writes the attribution SDK's four callbacks to the log under one shared prefix: the two success
 * answers go out as plain messages with their payload appended, the two failures as errors, and
 * nothing is stored or passed on.
 */
#include "ads_analytics/attribution/AppsFlyerMarker.h"

#include "framework/debug/CustomDebug.h"

namespace Modules::Analytics {

using General::CustomDebug;

void AppsFlyerMarker::onConversionDataSuccess(const std::string& conversionData) {
    CustomDebug::Log("[AppsFlyer] onConversionDataSuccess " + conversionData);
}

void AppsFlyerMarker::onConversionDataFail(const std::string& error) {
    CustomDebug::LogError("[AppsFlyer] onConversionDataFail " + error);
}

void AppsFlyerMarker::onAppOpenAttribution(const std::string& attributionData) {
    CustomDebug::Log("[AppsFlyer] onAppOpenAttribution " + attributionData);
}

void AppsFlyerMarker::onAppOpenAttributionFailure(const std::string& error) {
    CustomDebug::LogError("[AppsFlyer] onAppOpenAttributionFailure " + error);
}

}  // namespace Modules::Analytics
