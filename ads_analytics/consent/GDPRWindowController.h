#pragma once

#include <string>

#include "ads_analytics/consent/HindiBlockController.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The consent popup window: fills its labels in the language's font and form, and wires its buttons:
// accept runs the caller's actions, terms and privacy open their links in the system browser.
class GDPRWindowController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> headerLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> termsLabel;
    Engine::Ref<Engine::Text> privacyLabel;
    Engine::Ref<Engine::Text> acceptLabel;
    Engine::Ref<Engine::Button> _acceptButton;
    Engine::Ref<Engine::Button> _termsButton;
    Engine::Ref<Engine::Button> _privacyButton;
    Engine::Ref<Engine::Font> thaiFont;
    Engine::Ref<Engine::Font> hindiFontChankaya;
    Engine::Ref<Engine::Font> defaultFont;
    Engine::Ref<HindiBlockController> hindiBlockController;
    Engine::Ref<Engine::Image> logoImage;
    Engine::Ref<Engine::Text> isoIosText;

    // Thai labels are large: the header's and accept label's best fit goes up to this size, the body's up
    // to kThaiBodyMaxSize; the terms and privacy labels take kThaiHeaderMaxSize as their size.
    static constexpr int32_t kThaiHeaderMaxSize = 80;
    static constexpr int32_t kThaiBodyMaxSize = 120;

    // `iso` is the language code, which the window does not show.
    void Initialize(Engine::Action<> onAccept, const std::string& headerText, const std::string& mainText,
                    const std::string& termsButton, const std::string& privacyButton,
                    const std::string& linkTerms, const std::string& linkPrivacy, const std::string& accept,
                    bool isHindi, bool goesOverflow, bool isThai, const std::string& companyName,
                    const Engine::Ref<Engine::Sprite>& companyLogo, const std::string& iso);
    // Adds an action that the accept button runs after those added before it.
    void AddOnClickListener(Engine::Action<> onConfirmed);

    const std::string& termsLink() const { return _linkTerms; }
    const std::string& privacyLink() const { return _linkPrivacy; }

private:
    void OpenTerms();
    void OpenPrivacy();

    std::string _linkTerms;
    std::string _linkPrivacy;
};
