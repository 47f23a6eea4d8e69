/*
 * Makes the static popup manager available as an injectable service. The object has no state of
 * its own: each popup call passes its arguments on, and the start-up step initialises the manager,
 * so that step has to run before popups are shown.
 */
#include "framework/activity/SystemPopupService.h"

#include "framework/activity/ZqSystemPopupManager.h"

namespace Modules::General {

void SystemPopupService::ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                                 const std::optional<std::string>& message) {
    ZqSystemPopupManager::ShowPopupWithoutButtons(title, message);
}

void SystemPopupService::HidePopupWithoutButtons() {
    ZqSystemPopupManager::HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::optional<std::string>& title,
                                   const std::optional<std::string>& message,
                                   const std::optional<std::string>& buttonTitle, Engine::Action<> callback) {
    ZqSystemPopupManager::ShowPopUp(title, message, buttonTitle, callback);
}

void SystemPopupService::ShowPopUpWithTwoButtons(
    const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::optional<std::string>& firstButtonTitle, const std::optional<std::string>& secondButtonTitle,
    Engine::Action<> firstButtonCallback, Engine::Action<> secondButtonCallback, bool isVerticalLayout) {
    // The final true is fixed here and does not appear in the interface: it makes the second
    // button the bold one, and callers of the service cannot choose otherwise.
    ZqSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  firstButtonCallback, secondButtonCallback, isVerticalLayout,
                                                  true);
}

void SystemPopupService::InitializeService(
    Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                   ServicesInitialization::InitializationStatus>
        onErrorCallback) {
    // Initialisation comes before the completion call, so whatever the queue runs next can already
    // show popups. Completion is reported synchronously, before this method returns; if Initialize
    // throws, it is not reported at all.
    ZqSystemPopupManager::Initialize();
    onCompleteCallback();
}

}  // namespace Modules::General
