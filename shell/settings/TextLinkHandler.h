#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

// Opens the terms-of-use or privacy-policy link that the player clicks inside the rich text of its label.
class TextLinkHandler : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr const char* TermsOfUseId = "TermsOfUse";
    static constexpr const char* PrivacyPolicyId = "PrivacyPolicy";

    // Finds the link under the pointer and opens its address; nothing happens off the links. A link of
    // another id throws ArgumentOutOfRangeException and opens nothing.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    std::string TermsOfUseLink;
    std::string PrivacyPolicyLink;
    Engine::Ref<Engine::Text> _text;

protected:
    // Takes both addresses from the mediation settings.
    void Awake() override;
    void OnEnable() override;
};
