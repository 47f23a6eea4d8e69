#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace Modules::General {

// Whether this build is the newest the store offers.
class ZqApplicationVersionComparator : public Engine::Behaviour {
public:
    // False when the Android side reports that a newer version is required.
    [[nodiscard]] static bool IsCurrentGameVersionLatest();
};

// Opens addresses for the player.
class ZqApplicationWebViewController : public Engine::Behaviour {
public:
    // Opens the address with the system's URL opener when it is an http or https address or one of the
    // store's (market: on the Play store); any other scheme is refused with a warning and not opened.
    // The title is not shown.
    static void ShowUrlInApplication(const std::string& url, const std::string& title);
};

class ZqCountryCodeRegister : public Engine::Behaviour {
public:
    // Always "BY", whatever the device's region.
    [[nodiscard]] static std::string LocalPlayerCountryCode() { return "BY"; }
};

}  // namespace Modules::General
