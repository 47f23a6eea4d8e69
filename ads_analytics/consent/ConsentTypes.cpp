/*
 * Registers a small group of consent types, the per-language texts and the two Hindi behaviours,
 * after calling the engine's scene, resource and UI registrations directly.
 */
#include "ads_analytics/consent/ConsentTypes.h"

#include "ads_analytics/consent/HindiBlockController.h"
#include "ads_analytics/consent/UserConsentLanguage.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"

namespace {

constexpr const char* kConsentAssembly = "Modules.UserConsent";

}  // namespace

// This function is at global scope and so is distinct from Modules::RegisterConsentTypes, which
// enters the same three types with the same fields along with others. A field added to one of them
// has to be entered in both places to be known through either function.
void RegisterConsentTypes() {
    using Engine::TypeRegistry;
    // These go ahead of the entries below, which use Behaviour as a base and have GameObject and
    // Text references as fields.
    Engine::RegisterSceneTypes();
    Engine::RegisterResourceTypes();
    Engine::RegisterUiTypes();

    TypeRegistry::Register<UserConsentLanguage>("", "UserConsentLanguage", kConsentAssembly)
        .Field("languageIso", &UserConsentLanguage::languageIso)
        .Field("GDPRDescription", &UserConsentLanguage::GDPRDescription)
        .Field("GDPRAcceptButton", &UserConsentLanguage::GDPRAcceptButton)
        .Field("GDPRHeader", &UserConsentLanguage::GDPRHeader)
        .Field("GDPRTermsButton", &UserConsentLanguage::GDPRTermsButton)
        .Field("GDPRPrivacyButton", &UserConsentLanguage::GDPRPrivacyButton);
    TypeRegistry::Register<HindiBlockController>("", "HindiBlockController", kConsentAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("shortCompanyNameBlock", &HindiBlockController::shortCompanyNameBlock)
        .Field("longCompanyNameBlock", &HindiBlockController::longCompanyNameBlock)
        .Field("shortCompanyNameTextView", &HindiBlockController::shortCompanyNameTextView)
        .Field("longCompanyNameTextView", &HindiBlockController::longCompanyNameTextView);
    TypeRegistry::Register<hindiGlyph>("", "hindiGlyph", kConsentAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("hindiText", &hindiGlyph::hindiText);
}
