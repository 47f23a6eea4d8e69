/*
 * Builds the type registry entries for the consent popup and for the privacy contracts it works
 * with. One public function runs the framework registration, then a local helper for the contract
 * types, and then enters the consent types itself. An entry ties a text name to a C++ type, and a
 * field entry ties a text name to a member pointer, so these strings and the class declarations
 * have to be kept in step by hand.
 */
#include "ads_analytics/consent/ConsentRegistration.h"

#include "ads_analytics/consent/GDPRWindowController.h"
#include "ads_analytics/consent/HindiBlockController.h"
#include "ads_analytics/consent/PrivacyContracts.h"
#include "ads_analytics/consent/UTUDLocalizationSettings.h"
#include "ads_analytics/consent/UserConsentLanguage.h"
#include "ads_analytics/consent/UserConsentLocalization.h"
#include "ads_analytics/consent/UserConsentSettings.h"
#include "ads_analytics/consent/iOSBridge.h"
#include "engine/core/TypeInfo.h"
#include "framework/FrameworkRegistration.h"
#include "framework/events/IEvent.h"

namespace {

constexpr const char* kConsentAssembly = "Modules.UserConsent";

// Covers the types that are entered under the general module's namespace and assembly instead of
// the consent assembly.
void RegisterPrivacyContractTypes() {
    using namespace Modules::General::Abstraction;
    using Engine::TypeRegistry;
    const char* ns = "Modules.General.Abstraction";
    const char* assembly = "Modules.General";

    // No fields are entered: the four texts are private and are reached through the accessors.
    TypeRegistry::Register<PopupContentTexts>(ns, "PopupContentTexts", assembly).Constructor<>();
    // Enumerators are listed one by one. A new one needs a Value line here and a case in
    // PrivacyPopupContentTexts::OfType, which throws for values its switch does not list.
    TypeRegistry::Register<SystemPopupType>(ns, "SystemPopupType", assembly)
        .Value("None", SystemPopupType::None)
        .Value("First", SystemPopupType::First)
        .Value("Second", SystemPopupType::Second);
    // There is no constructor entry because the class is abstract: both of its text getters are
    // pure virtual, so only a derived class can be created.
    TypeRegistry::Register<PrivacyPopupContentTexts>(ns, "PrivacyPopupContentTexts", assembly);
    TypeRegistry::Register<PrivacyFirstGdprPopupReadyToShow>(ns, "PrivacyFirstGdprPopupReadyToShow", assembly)
        .Interface<Modules::Tessel::Ioc::IEvent>()
        .Constructor<>();
    // The default constructor parses the default target version, so an object created without
    // further setup can already answer which popup to show.
    TypeRegistry::Register<AbTestPopupData>(ns, "AbTestPopupData", assembly).Constructor<>();
}

}  // namespace

namespace Modules {

void RegisterConsentTypes() {
    using Engine::TypeRegistry;
    // Runs ahead of the entries below, which name engine types such as Behaviour and
    // ScriptableObject as their bases.
    RegisterFrameworkTypes();
    RegisterPrivacyContractTypes();

    // Entered with fields only, without a base or a constructor, unlike the asset and behaviour
    // entries that follow.
    TypeRegistry::Register<UserConsentLanguage>("", "UserConsentLanguage", kConsentAssembly)
        .Field("languageIso", &UserConsentLanguage::languageIso)
        .Field("GDPRDescription", &UserConsentLanguage::GDPRDescription)
        .Field("GDPRAcceptButton", &UserConsentLanguage::GDPRAcceptButton)
        .Field("GDPRHeader", &UserConsentLanguage::GDPRHeader)
        .Field("GDPRTermsButton", &UserConsentLanguage::GDPRTermsButton)
        .Field("GDPRPrivacyButton", &UserConsentLanguage::GDPRPrivacyButton);
    TypeRegistry::Register<UserConsentLocalization>("", "UserConsentLocalization", kConsentAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("localizations", &UserConsentLocalization::localizations)
        .Field("currentLanguage", &UserConsentLocalization::currentLanguage)
        .Field("currentLanguageIndex", &UserConsentLocalization::currentLanguageIndex);
    TypeRegistry::Register<UserConsentSettings>("", "UserConsentSettings", kConsentAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("termsLink", &UserConsentSettings::termsLink)
        .Field("privacyLink", &UserConsentSettings::privacyLink)
        .Field("companyName", &UserConsentSettings::companyName)
        .Field("companyLogo", &UserConsentSettings::companyLogo)
        .Field("popupTemplate", &UserConsentSettings::popupTemplate);
    // The fields form two pairs, a block and its label for short names and the same for long
    // names; SetCompanyName uses one pair per call.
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
    // The terms and privacy links have no entry: they are private strings that Initialize fills at
    // run time, not references that belong to the template.
    TypeRegistry::Register<GDPRWindowController>("", "GDPRWindowController", kConsentAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("headerLabel", &GDPRWindowController::headerLabel)
        .Field("bodyLabel", &GDPRWindowController::bodyLabel)
        .Field("termsLabel", &GDPRWindowController::termsLabel)
        .Field("privacyLabel", &GDPRWindowController::privacyLabel)
        .Field("acceptLabel", &GDPRWindowController::acceptLabel)
        .Field("_acceptButton", &GDPRWindowController::_acceptButton)
        .Field("_termsButton", &GDPRWindowController::_termsButton)
        .Field("_privacyButton", &GDPRWindowController::_privacyButton)
        .Field("thaiFont", &GDPRWindowController::thaiFont)
        .Field("hindiFontChankaya", &GDPRWindowController::hindiFontChankaya)
        .Field("defaultFont", &GDPRWindowController::defaultFont)
        .Field("hindiBlockController", &GDPRWindowController::hindiBlockController)
        .Field("logoImage", &GDPRWindowController::logoImage)
        .Field("isoIosText", &GDPRWindowController::isoIosText);
    // A plain record that UTUDLocalizationSettings holds by value in its list, entered before the
    // asset that contains it.
    TypeRegistry::Register<UTUDLocalization>("", "UTUDLocalization", kConsentAssembly)
        .Field("Code", &UTUDLocalization::Code)
        .Field("LocalizedText", &UTUDLocalization::LocalizedText);
    // The registered name keeps the member's leading underscore, as the window's three button
    // fields do.
    TypeRegistry::Register<UTUDLocalizationSettings>("", "UTUDLocalizationSettings", kConsentAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("_localizations", &UTUDLocalizationSettings::_localizations);
    TypeRegistry::Register<iOSBridge>("", "iOSBridge", kConsentAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<iOSBridgeListener>("", "iOSBridgeListener", kConsentAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

}  // namespace Modules
