#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "framework/contracts/ISystemPopupService.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"

namespace Modules::General {

// The start-up queue's service for native system popups (order -300, published as ISystemPopupService):
// every operation forwards to ZqSystemPopupManager, which its start makes usable.
class SystemPopupService : public virtual Abstraction::ISystemPopupService,
                           public virtual InitializationQueue::IInitializableService {
public:
    SystemPopupService() = default;

    void ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                 const std::optional<std::string>& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::optional<std::string>& buttonTitle, Engine::Action<> callback) override;
    // The second button is the bold one.
    void ShowPopUpWithTwoButtons(const std::optional<std::string>& title,
                                 const std::optional<std::string>& message,
                                 const std::optional<std::string>& firstButtonTitle,
                                 const std::optional<std::string>& secondButtonTitle,
                                 Engine::Action<> firstButtonCallback, Engine::Action<> secondButtonCallback,
                                 bool isVerticalLayout) override;

    // Initialises the popup manager and completes; it never reports an error.
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                                          ServicesInitialization::InitializationStatus>
                               onErrorCallback) override;
};

}  // namespace Modules::General
