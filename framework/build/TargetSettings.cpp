/*
 * Picks a store record by the build's Android target and serves its fields as text. The static
 * getters go through Instance() and Settings() to SettingsFor, so a target without a record makes
 * them throw too.
 */
#include "framework/build/TargetSettings.h"

#include "engine/core/Exceptions.h"

namespace Modules::General {

const TargetSettings::PlatformSettings& TargetSettings::Settings() const {
    return SettingsFor(Tessel::PlatformInfo::AndroidTarget());
}

const TargetSettings::PlatformSettings& TargetSettings::SettingsFor(Tessel::AndroidTarget target) const {
    switch (target) {
        case Tessel::AndroidTarget::GooglePlay:
            return androidSettings;
        case Tessel::AndroidTarget::Amazon:
            return amazonSettings;
        case Tessel::AndroidTarget::Huawei:
            return huaweiSettings;
        default:
            throw Engine::NotImplementedException();
    }
}

// Returns a copy of the text, whereas Settings() hands out a reference into the asset that is
// valid only while the asset lives.
std::string TargetSettings::ApplicationIdentifier() {
    return Instance()->Settings().applicationIdentifier;
}

std::string TargetSettings::ApplicationName() {
    return Instance()->Settings().applicationName;
}

std::string TargetSettings::ApplicationCompany() {
    return Instance()->Settings().applicationCompany;
}

std::string TargetSettings::EngineProjectId() {
    return Instance()->Settings().engineProjectId;
}

std::string TargetSettings::VersionName() {
    return Instance()->Settings().versionName;
}

}  // namespace Modules::General
