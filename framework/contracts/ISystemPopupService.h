/*
 * Offers two kinds of popup. One without buttons reports nothing back, so the code that shows it
 * also ends it through HidePopupWithoutButtons. Those with buttons answer through callbacks, one
 * for each button, so the caller learns the choice from which callback runs.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// Native system popups. An absent text reads as the empty text.
class ISystemPopupService : public virtual Engine::Object {
public:
    virtual void ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                         const std::optional<std::string>& message) = 0;
    // Takes no argument because showing returns no handle; which popup to hide is implied.
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           const std::optional<std::string>& buttonTitle, Engine::Action<> callback) = 0;
    virtual void ShowPopUpWithTwoButtons(const std::optional<std::string>& title,
                                         const std::optional<std::string>& message,
                                         const std::optional<std::string>& firstButtonTitle,
                                         const std::optional<std::string>& secondButtonTitle,
                                         Engine::Action<> firstButtonCallback,
                                         Engine::Action<> secondButtonCallback, bool isVerticalLayout) = 0;
};

}  // namespace Modules::General::Abstraction
