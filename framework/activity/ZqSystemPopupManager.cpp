/*
 * Gates popup calls behind an initialisation flag and keeps callbacks for later under text keys.
 * The show and hide calls run CheckInitialization first, and ShowPopupWithoutButtons alone goes on
 * to ZqActivity. CheckCallback and PopUpManagerCallback are the two ends of the callback path: one
 * stores an Action under a fresh key, the other takes it out by that key and runs it. Neither
 * looks at the flag, but Reset clears the flag and the callbacks together.
 */
#include "framework/activity/ZqSystemPopupManager.h"

#include <map>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Guid.h"
#include "framework/activity/ZqActivity.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {
namespace {

struct PopupState {
    bool isInitialized = false;
    // An entry lives from CheckCallback until its callback is run or Reset clears the map.
    std::map<std::string, Engine::Action<>, std::less<>> sendersCallback;
};

PopupState& TheState() {
    static PopupState state;
    return state;
}

}  // namespace

void ZqSystemPopupManager::Initialize() {
    TheState().isInitialized = true;
}

void ZqSystemPopupManager::ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                                   const std::optional<std::string>& message) {
    // Checked before the texts, so that an uninitialised call throws without first logging about
    // null ones.
    CheckInitialization();
    // The first false is isCancelable, std::nullopt passes no buttons and the last false is
    // isBoldAcceptButton.
    ZqActivity::ShowPopup(CheckText(title), CheckText(message), false, std::nullopt, false);
}

void ZqSystemPopupManager::HidePopupWithoutButtons() {
    CheckInitialization();
}

void ZqSystemPopupManager::ShowPopUp(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     const std::optional<std::string>& buttonTitle,
                                     const Engine::Action<>& callback) {
    CheckInitialization();
}

void ZqSystemPopupManager::ShowPopUpWithTwoButtons(const std::optional<std::string>& title,
                                                   const std::optional<std::string>& message,
                                                   const std::optional<std::string>& firstButtonTitle,
                                                   const std::optional<std::string>& secondButtonTitle,
                                                   const Engine::Action<>& firstButtonCallback,
                                                   const Engine::Action<>& secondButtonCallback,
                                                   bool isVerticalLayout, bool isSecondButtonBold) {
    CheckInitialization();
}

void ZqSystemPopupManager::CheckInitialization() {
    if (!TheState().isInitialized) {
        throw Engine::InvalidOperationException(std::string(NoSystemPopupManagerText));
    }
}

std::string ZqSystemPopupManager::CheckText(const std::optional<std::string>& value) {
    if (!value) {
        CustomDebug::Log("Provided value is null");
        return {};
    }
    return *value;
}

std::string ZqSystemPopupManager::CheckCallback(Engine::Action<> callback) {
    if (!callback) {
        return {};
    }
    std::string key = Engine::Guid::NewGuid().ToString();
    TheState().sendersCallback.insert_or_assign(key, std::move(callback));
    return key;
}

void ZqSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    auto& callbacks = TheState().sendersCallback;
    const auto found = callbacks.find(callbackName);
    // A key works once: with a callback stored under K, the first call runs it and a second call
    // with K ends here.
    if (found == callbacks.end()) {
        return;
    }
    // Forgotten before it runs, so that a callback that shows the next popup cannot be run twice.
    const Engine::Action<> callback = std::move(found->second);
    // Erasing destroys the map's Action and invalidates found, which is why the callback was moved
    // to a local first.
    callbacks.erase(found);
    callback();
}

void ZqSystemPopupManager::Reset() {
    PopupState& state = TheState();
    state.isInitialized = false;
    state.sendersCallback.clear();
}

}  // namespace Modules::General
