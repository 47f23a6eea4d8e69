#pragma once

#include <string>

#include "framework/singletons/SingletonBehaviour.h"
#include "sdk/attribution/IAttributionListener.h"

namespace Modules::Analytics {

// The persistent object the attribution SDK reports its answers to; it only logs them. The SDK calls it on
// its own thread, so it keeps no state.
class AppsFlyerMarker : public General::SingletonBehaviour<AppsFlyerMarker>,
                        public Sdk::Attribution::IAttributionListener {
public:
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace Modules::Analytics
