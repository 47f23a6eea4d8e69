/*
 * Holds the texts of the system popups and the version data that decides between the tracking
 * popup and the consent popup. The text setters replace stored strings, and a popup type is mapped
 * to one of two text providers that a derived class supplies.
 */
#include "ads_analytics/consent/PrivacyContracts.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace Modules::General::Abstraction {

PopupContentTexts::PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                                     std::string secondButtonText)
    : header_(std::move(header)),
      message_(std::move(message)),
      firstButtonText_(std::move(firstButtonText)),
      secondButtonText_(std::move(secondButtonText)) {}

void PopupContentTexts::UpdateAll(std::string header, std::string message, std::string firstButtonText,
                                  std::string secondButtonText) {
    header_ = std::move(header);
    message_ = std::move(message);
    firstButtonText_ = std::move(firstButtonText);
    secondButtonText_ = std::move(secondButtonText);
}

// The With methods return the object itself, so calls can be chained on one instance; no copy is
// made.
PopupContentTexts& PopupContentTexts::WithHeader(std::string value) {
    header_ = std::move(value);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithMessage(std::string value) {
    message_ = std::move(value);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithFirstButtonText(std::string value) {
    firstButtonText_ = std::move(value);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithSecondButtonText(std::string value) {
    secondButtonText_ = std::move(value);
    return *this;
}

std::shared_ptr<PopupContentTexts> PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) {
    switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 3.
    throw Engine::ArgumentOutOfRangeException("systemPopupType");
}

// Until a current version is set, 1.0 is compared with 14.5, so the consent popup is chosen and
// the tracking popup is not.
AbTestPopupData::AbTestPopupData() : targetIosVersion(Version::Parse(DefaultTargetIosVersion)) {}

// Not const, because the first call without a set version stores the default.
Version AbTestPopupData::CurrentIosVersion() {
    if (!currentIosVersion) {
        currentIosVersion = Version::Parse(DefaultCurrentIosVersion);
    }
    return *currentIosVersion;
}

}  // namespace Modules::General::Abstraction
