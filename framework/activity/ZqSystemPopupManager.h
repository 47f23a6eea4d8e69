#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"

namespace Modules::General {

// Native system popups. Usable once Initialize ran (the start-up queue's SystemPopupService does it);
// before that every popup operation fails. Only the popup without buttons exists on Android: the other
// operations check the initialisation and show or hide nothing. Main thread only.
class ZqSystemPopupManager {
public:
    static constexpr std::string_view NoSystemPopupManagerText =
        "ZqSystemPopupManager: You need to Initialize() it first!";

    ZqSystemPopupManager() = delete;

    static void Initialize();

    // A popup that cannot be dismissed; an absent title or message reads as the empty text.
    static void ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                        const std::optional<std::string>& message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          const std::optional<std::string>& buttonTitle, const Engine::Action<>& callback);
    static void ShowPopUpWithTwoButtons(const std::optional<std::string>& title,
                                        const std::optional<std::string>& message,
                                        const std::optional<std::string>& firstButtonTitle,
                                        const std::optional<std::string>& secondButtonTitle,
                                        const Engine::Action<>& firstButtonCallback,
                                        const Engine::Action<>& secondButtonCallback, bool isVerticalLayout,
                                        bool isSecondButtonBold);

    // InvalidOperationException with NoSystemPopupManagerText before Initialize.
    static void CheckInitialization();
    // The value, or the empty text (logged) when it is absent.
    static std::string CheckText(const std::optional<std::string>& value);
    // Keeps the callback under a new random key and returns the key; the empty text, keeping nothing, for
    // an absent callback.
    static std::string CheckCallback(Engine::Action<> callback);
    // Runs and forgets the callback kept under the key; an empty or unknown key does nothing.
    static void PopUpManagerCallback(const std::string& callbackName);

    // Back to not initialised with no kept callbacks (test fixtures and a host's shutdown).
    static void Reset();
};

}  // namespace Modules::General
