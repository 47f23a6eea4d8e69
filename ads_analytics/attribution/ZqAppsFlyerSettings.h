#pragma once

#include <string>

#include "framework/singletons/AssetSingleton.h"

namespace Modules::Analytics {

// The attribution service's settings asset: the app's id there and the SDK's dev key. The dev key is a
// secret of the build and is never logged.
class ZqAppsFlyerSettings : public General::AssetSingleton<ZqAppsFlyerSettings> {
public:
    static std::string AppID() { return Instance()->appID; }
    static std::string DevKey() { return Instance()->devKey; }

    std::string appID;
    std::string devKey;
};

}  // namespace Modules::Analytics
