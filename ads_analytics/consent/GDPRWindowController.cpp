/*
 * Fills the consent window from the values passed to Initialize and connects its buttons.
 * Initialize first stores the links, then picks fonts, sizes and text form for Hindi, Thai or any
 * other language, then writes the labels, and last adds the click actions. References that the
 * template leaves unassigned are skipped, so a window without some of its parts still works with
 * the rest. The stored links are read only when a button is clicked.
 */
#include "ads_analytics/consent/GDPRWindowController.h"

#include <array>
#include <utility>

#include "ads_analytics/consent/UnicodeToKruti.h"
#include "engine/runtime/Application.h"
#include "framework/build/BuildInfo.h"

namespace {

void SetFont(const Engine::Ref<Engine::Text>& label, const Engine::Ref<Engine::Font>& font) {
    if (label) {
        label->SetFont(font);
    }
}

void SetText(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

void Hide(const Engine::Ref<Engine::Text>& label) {
    if (label) {
        label->gameObject().SetActive(false);
    }
}

}  // namespace

// Each call adds its actions to the buttons' click events and removes none, so calling it twice on
// one window makes one click run both sets. The captions arrive as ordinary Unicode text in every
// language; conversion for the Hindi font happens here.
void GDPRWindowController::Initialize(Engine::Action<> onAccept, const std::string& headerText,
                                      const std::string& mainText, const std::string& termsButton,
                                      const std::string& privacyButton, const std::string& linkTerms,
                                      const std::string& linkPrivacy, const std::string& accept, bool isHindi,
                                      bool goesOverflow, bool isThai, const std::string& companyName,
                                      const Engine::Ref<Engine::Sprite>& companyLogo, const std::string&) {
    _linkTerms = linkTerms;
    _linkPrivacy = linkPrivacy;
    if (logoImage) {
        logoImage->SetSprite(companyLogo);
    }

    // These four are copied because the Hindi branch rewrites them; the main text is never
    // converted and is used directly.
    std::string header = headerText;
    std::string terms = termsButton;
    std::string privacy = privacyButton;
    std::string acceptText = accept;
    const std::array allLabels{headerLabel, bodyLabel, termsLabel, privacyLabel, acceptLabel};
    // Hindi is tested first, so it wins if both language flags are set.
    if (isHindi) {
        // The Hindi font is not Unicode: its texts are written in the font's codes, and the description is
        // the template's own Hindi block.
        for (const auto& label : {headerLabel, termsLabel, privacyLabel, acceptLabel}) {
            // The body label is left out because this branch hides it below.
            SetFont(label, hindiFontChankaya);
        }
        header = UnicodeToKruti::Convert(header);
        terms = UnicodeToKruti::Convert(terms);
        privacy = UnicodeToKruti::Convert(privacy);
        acceptText = UnicodeToKruti::Convert(acceptText);
        if (hindiBlockController) {
            // Only this branch touches the Hindi block; for other languages it keeps the active
            // state it has in the template.
            hindiBlockController->gameObject().SetActive(true);
            hindiBlockController->SetCompanyName(companyName);
        }
        Hide(bodyLabel);
    } else if (isThai) {
        for (const auto& label : allLabels) {
            SetFont(label, thaiFont);
        }
        // These two labels get an upper limit for best fit, whereas the terms and privacy labels
        // below get a direct font size.
        for (const auto& label : {headerLabel, acceptLabel}) {
            if (label) {
                label->SetResizeTextMaxSize(kThaiHeaderMaxSize);
            }
        }
        if (bodyLabel) {
            bodyLabel->SetResizeTextMaxSize(kThaiBodyMaxSize);
        }
        for (const auto& label : {termsLabel, privacyLabel}) {
            if (label) {
                label->SetFontSize(kThaiHeaderMaxSize);
            }
        }
    } else {
        for (const auto& label : allLabels) {
            SetFont(label, defaultFont);
        }
    }
    // Right-to-left lines are laid out by hand; wrapping them again would scramble their order.
    if (goesOverflow && bodyLabel) {
        bodyLabel->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    }

    SetText(headerLabel, std::move(header));
    // In Hindi this writes to a label that is already hidden, so it has no visible effect.
    SetText(bodyLabel, mainText);
    SetText(termsLabel, std::move(terms));
    SetText(privacyLabel, std::move(privacy));
    SetText(acceptLabel, std::move(acceptText));
    if (_acceptButton) {
        _acceptButton->onClick.Add(std::move(onAccept));
    }
    if (_privacyButton) {
        _privacyButton->onClick.Add(Engine::Action<>::Bind(this, &GDPRWindowController::OpenPrivacy));
    }
    if (_termsButton) {
        _termsButton->onClick.Add(Engine::Action<>::Bind(this, &GDPRWindowController::OpenTerms));
    }
    if (Modules::General::BuildInfo::IsDebugBuild()) {
        Hide(isoIosText);
    }
}

// Has no effect when the window has no accept button; the action is then dropped without an error.
void GDPRWindowController::AddOnClickListener(Engine::Action<> onConfirmed) {
    if (_acceptButton) {
        _acceptButton->onClick.Add(std::move(onConfirmed));
    }
}

void GDPRWindowController::OpenTerms() {
    Engine::Application::OpenURL(_linkTerms);
}

void GDPRWindowController::OpenPrivacy() {
    Engine::Application::OpenURL(_linkPrivacy);
}
