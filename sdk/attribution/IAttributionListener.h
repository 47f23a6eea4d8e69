#pragma once

#include <string>

namespace Sdk::Attribution {

// The object the attribution SDK reports its answers to, named as the SDK calls them. The SDK calls it on
// its own thread.
class IAttributionListener {
public:
    virtual ~IAttributionListener() = default;

    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace Sdk::Attribution
