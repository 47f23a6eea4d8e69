/*
 * Describes the options panel and the link handler to the type registry under their assembly. The
 * types they build on are registered first, then each class is listed with its base, constructor
 * and named members.
 */
#include "shell/settings/SettingsPanelRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "shell/env/EnvRegistration.h"
#include "shell/localization/LocalizationRegistration.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/settings/TextLinkHandler.h"
#include "shell/ui/UiRegistration.h"

namespace {

// Shared by both registrations below, so that the two types carry the same assembly name.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterSettingsPanelTypes() {
    using Engine::TypeRegistry;
    // These four calls come first so that the UI, room, environment and localization types are
    // known before the two classes below.
    RegisterUiTypes();
    RegisterRoomTypes();
    RegisterEnvTypes();
    RegisterLocalizationTypes();

    TypeRegistry::Register<OptionsPanel>("", "OptionsPanel", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loading", &OptionsPanel::loading)
        .Field("Close", &OptionsPanel::Close)
        .Field("_onColor", &OptionsPanel::_onColor)
        .Field("_offColor", &OptionsPanel::_offColor)
        .Field("_vibro", &OptionsPanel::_vibro)
        .Field("_vibroIcon", &OptionsPanel::_vibroIcon)
        .Field("_sound", &OptionsPanel::_sound)
        .Field("_soundIcon", &OptionsPanel::_soundIcon)
        .Field("_termsAndPrivacy", &OptionsPanel::_termsAndPrivacy)
        .Field("_backgroundImage", &OptionsPanel::_backgroundImage)
        .Field("buttonsLayoutGroup", &OptionsPanel::buttonsLayoutGroup);
    // The click interface is declared besides the base class. The label reference is left out
    // because OnEnable finds it itself.
    TypeRegistry::Register<TextLinkHandler>("", "TextLinkHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Interface<Engine::IPointerClickHandler>()
        .Constructor<>()
        .Field("TermsOfUseLink", &TextLinkHandler::TermsOfUseLink)
        .Field("PrivacyPolicyLink", &TextLinkHandler::PrivacyPolicyLink);
}
