#pragma once

#include <string>

#include "framework/services/PlatformInfo.h"
#include "framework/singletons/AssetSingleton.h"

namespace Modules::General {

// The application facts of each store the app is built for, chosen by the build's store target.
class TargetSettings : public AssetSingleton<TargetSettings> {
public:
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;
    };

    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;

    // The record of the build's store target (PlatformInfo::AndroidTarget).
    const PlatformSettings& Settings() const;
    // The record of a store target; NotImplementedException for a target without one (None, Samsung).
    const PlatformSettings& SettingsFor(Tessel::AndroidTarget target) const;

    // The fields of Instance()'s Settings().
    static std::string ApplicationIdentifier();
    static std::string ApplicationName();
    static std::string ApplicationCompany();
    static std::string EngineProjectId();
    static std::string VersionName();
};

}  // namespace Modules::General
