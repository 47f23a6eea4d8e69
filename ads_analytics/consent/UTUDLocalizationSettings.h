#pragma once

#include <string>
#include <vector>

#include "engine/resources/ScriptableObject.h"

// One text of the tracking-usage description in one language.
struct UTUDLocalization {
    std::string Code;
    std::string LocalizedText;
};

// The tracking-usage description in every language the iOS build offers.
class UTUDLocalizationSettings : public Engine::ScriptableObject {
public:
    const std::vector<UTUDLocalization>& Localization() const { return _localizations; }

    std::vector<UTUDLocalization> _localizations;
};
