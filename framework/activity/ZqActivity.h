#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"

namespace Modules::General {

// One button of a native popup.
struct ZqAndroidButtonOnPopup {
    enum class ButtonIndex : int32_t { Positive = 0, Negative = 1, Neutral = 2 };

    std::string label;
    Engine::Action<> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

// The Android activity through the Java class com.vellumkit.ZqActivity.ZqActivity: its visibility, native
// popups, the update check, the debug switch, toasts and the install referrer. A failing Java call reaches
// the caller. Calls and subscriptions come from the main thread; visibility reports come from a Java thread.
class ZqActivity {
public:
    static constexpr std::string_view METHOD_DEBUG_ENABLE = "ZqActivitySetDebugEnable";
    static constexpr std::string_view METHOD_CALLBACK_CHANGE_VISIBLE_STATE =
        "ZqActivitySetCallbackChangeVisibleState";
    static constexpr std::string_view METHOD_SHOW_TOAST = "ZqActivityShowToast";
    static constexpr std::string_view METHOD_SHOW_POPUP = "ZqActivityShowPopup";
    static constexpr std::string_view METHOD_IS_NEED_TO_UPDATE = "ZqActivityIsNeedToUpdate";
    static constexpr std::string_view METHOD_PROCESS_REFERRER = "ZqActivityProcessReferrer";
    static constexpr std::string_view METHOD_IS_REFERRER_INFO_VALID = "ZqActivityGetIsReferrerInfoValid";
    static constexpr std::string_view METHOD_GET_REFERRER_SCHEME = "ZqActivityGetReferrerScheme";
    static constexpr std::string_view METHOD_GET_REFERRER_INFO = "ZqActivityGetReferrerInfo";
    static constexpr std::string_view METHOD_GET_REFERRER_STRING = "ZqActivityGetReferrerString";

    ZqActivity() = delete;

    [[nodiscard]] static bool IsNeedUpdate();

    // The event OnChangeVisibleState: handlers take isVisible and run on the main thread, at the first
    // scheduler pass after the Java side reported the change, in the order of the reports. The first
    // handler (again after the last one left) registers a visibility listener with Java; when that call
    // fails, the handler is not added and the Java error reaches the caller.
    static Engine::EventToken AddOnChangeVisibleState(Engine::Action<bool> handler);
    static bool RemoveOnChangeVisibleState(Engine::EventToken token);
    static bool RemoveOnChangeVisibleState(const Engine::Action<bool>& handler);

    static void SetDebugEnable(bool value);
    static void ShowToast(const std::optional<std::string>& text);
    // Shows a native popup with up to one button per ButtonIndex; a later button of an index replaces an
    // earlier one and buttons of other indexes are skipped. A click runs its callback on the main thread.
    static void ShowPopup(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          bool isCancelable,
                          const std::optional<std::vector<ZqAndroidButtonOnPopup>>& buttons,
                          bool isBoldAcceptButton);

    // The visibility listener's handler, run on the Java thread that reports the change: it only queues the
    // call of the handlers with the scheduler. Dropped while no handler is subscribed.
    static void InvokeOnChangeVisibleState(bool isVisible);
    // Drops every visibility handler; the next one registers a new listener with Java. Part of
    // ResetFrameworkState.
    static void Reset();

    [[nodiscard]] static bool IsReferrerInfoValid();
    [[nodiscard]] static std::optional<std::string> ReferrerScheme();
    [[nodiscard]] static std::optional<std::string> ReferrerInfo();
    [[nodiscard]] static std::optional<std::string> ReferrerString();
    static void ProcessReferrer();
};

}  // namespace Modules::General
