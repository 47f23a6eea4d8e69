#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"

// The consent popup's settings asset: the links it opens, the company it names and the window template it
// is built from.
class UserConsentSettings : public Engine::ScriptableObject {
public:
    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    const Engine::Ref<Engine::Sprite>& CompanyLogo() const { return companyLogo; }
    const Engine::Ref<Engine::GameObject>& PopupTemplate() const { return popupTemplate; }

    std::string termsLink;
    std::string privacyLink;
    std::string companyName;
    Engine::Ref<Engine::Sprite> companyLogo;
    Engine::Ref<Engine::GameObject> popupTemplate;
};
