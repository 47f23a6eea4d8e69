/*
 * Turns a click on a label into an opened web page: Awake fetches the addresses, OnEnable finds
 * the label, and a click maps the link id under the pointer to one of the addresses.
 */
#include "shell/settings/TextLinkHandler.h"

#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "engine/core/Exceptions.h"
#include "engine/runtime/Application.h"
#include "engine/ui/PointerEventData.h"

void TextLinkHandler::Awake() {
    const auto settings = Modules::Max::ZqMaxSettings::Instance();
    TermsOfUseLink = settings->TermsUrl;
    PrivacyPolicyLink = settings->PrivacyUrl;
}

void TextLinkHandler::OnEnable() {
    // The text must sit on the same object; without it clicks are ignored.
    _text = GetComponent<Engine::Text>();
}

void TextLinkHandler::OnPointerClick(Engine::PointerEventData& eventData) {
    if (!_text) {
        return;
    }
    const std::optional<Engine::TextLink> link = _text->FindLinkAtPosition(eventData.position);
    if (!link) {
        return;
    }
    if (link->id == TermsOfUseId) {
        Engine::Application::OpenURL(TermsOfUseLink);
    } else if (link->id == PrivacyPolicyId) {
        Engine::Application::OpenURL(PrivacyPolicyLink);
    } else {
        throw Engine::ArgumentOutOfRangeException("linkId", "Unknown link id: " + link->id);
    }
}
