/*
 * Calls static methods of a Java activity class and turns its visibility reports into an event for
 * C++ subscribers. Outgoing calls pass straight through the Activity alias. Incoming reports
 * arrive at InvokeOnChangeVisibleState, which hands them to the scheduler, and the handlers run
 * from there. The handler list is the only state kept here, and subscribing, removing and
 * resetting share one mutex.
 */
#include "framework/activity/ZqActivity.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/android/ZqAndroidJavaSingletone.h"
#include "framework/debug/CustomDebug.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules::General {
namespace {

using Activity = ZqAndroidJavaSingletone<ZqActivity>;
using Proxy = ZqAndroidJavaCallback::AndroidJavaProxyCallback;

// Tied to the three separate callback arguments of the popup call below; a fourth slot would need
// a change to that call as well.
constexpr size_t kButtonSlots = 3;

// The visibility handlers. Subscriptions are serialised so that exactly one listener is registered with
// Java each time the handler list stops being empty; the Java thread only reads the handler count.
struct VisibleState {
    std::mutex subscriptionMutex;
    Engine::Event<bool> callbackChangeVisibleState;
};

VisibleState& TheState() {
    static VisibleState state;
    return state;
}

}  // namespace

bool ZqActivity::IsNeedUpdate() {
    return Activity::CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE);
}

Engine::EventToken ZqActivity::AddOnChangeVisibleState(Engine::Action<bool> handler) {
    // An empty handler gets an empty token and causes no registration with Java.
    if (!handler) {
        return {};
    }
    VisibleState& state = TheState();
    std::lock_guard lock(state.subscriptionMutex);
    // The listener belongs to the list, not to a handler. Adding two handlers registers it once;
    // removing both and adding a third registers it again.
    if (state.callbackChangeVisibleState.Count() == 0) {
        auto proxy =
            ZqAndroidJavaCallback::ProxyCallback(Engine::Action<bool>(&InvokeOnChangeVisibleState), -1.0f);
        // Made with the subscription lock held. InvokeOnChangeVisibleState does not take that
        // lock, so a report arriving during this call does not block.
        Activity::CallStatic(METHOD_CALLBACK_CHANGE_VISIBLE_STATE, {std::move(proxy)});
    }
    return state.callbackChangeVisibleState.Add(std::move(handler));
}

bool ZqActivity::RemoveOnChangeVisibleState(Engine::EventToken token) {
    VisibleState& state = TheState();
    std::lock_guard lock(state.subscriptionMutex);
    // Java is not told of a removal. Once the list is empty, later reports are dropped by the
    // count check in InvokeOnChangeVisibleState.
    return state.callbackChangeVisibleState.Remove(token);
}

bool ZqActivity::RemoveOnChangeVisibleState(const Engine::Action<bool>& handler) {
    VisibleState& state = TheState();
    std::lock_guard lock(state.subscriptionMutex);
    return state.callbackChangeVisibleState.Remove(handler);
}

void ZqActivity::SetDebugEnable(bool value) {
    Activity::CallStatic(METHOD_DEBUG_ENABLE, {value});
}

void ZqActivity::ShowToast(const std::optional<std::string>& text) {
    Activity::CallStatic(METHOD_SHOW_TOAST, {text});
}

void ZqActivity::ShowPopup(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           bool isCancelable,
                           const std::optional<std::vector<ZqAndroidButtonOnPopup>>& buttons,
                           bool isBoldAcceptButton) {
    CustomDebug::Log("ShowPopup " + title.value_or("") + ": " + message.value_or(""));
    std::vector<Sdk::Java::JavaString> labels(kButtonSlots);
    // Slots without a button keep a null callback and a default label.
    std::array<std::shared_ptr<Proxy>, kButtonSlots> proxies;
    if (buttons) {
        for (const ZqAndroidButtonOnPopup& button : *buttons) {
            // The button's index picks the slot, not its position in the list. Buttons with
            // indices 2 and 0, in that order, fill slots 2 and 0 and leave 1 unset; of two with
            // the same index, the later wins. An index outside 0 to 2 is skipped.
            const auto slot = static_cast<int32_t>(button.index);
            if (slot < 0 || slot >= static_cast<int32_t>(kButtonSlots)) {
                continue;
            }
            labels[slot] = button.label;
            proxies[slot] = ZqAndroidJavaCallback::ProxyCallback(button.clickCallback, 0.0f);
        }
    }
    // Labels travel as one array but callbacks as three single arguments, so both must use the
    // same slot numbering.
    Activity::CallStatic(METHOD_SHOW_POPUP, {title, message, isCancelable, std::move(labels), proxies[0],
                                             proxies[1], proxies[2], isBoldAcceptButton});
}

void ZqActivity::InvokeOnChangeVisibleState(bool isVisible) {
    if (TheState().callbackChangeVisibleState.Count() == 0) {
        return;
    }
    // Every report takes the same road, so the handlers see the reports in order and on the main thread;
    // they are the handlers subscribed when the call runs.
    const std::shared_ptr<IScheduler> scheduler = Scheduler::Instance();
    // The task captures just the flag and looks the state up again when it runs, so it holds no
    // reference to any handler.
    scheduler->CallMethodWithDelay(
        scheduler, Engine::Action<>([isVisible] { TheState().callbackChangeVisibleState.Invoke(isVisible); }),
        0.0f, false);
}

bool ZqActivity::IsReferrerInfoValid() {
    return Activity::CallStatic<bool>(METHOD_IS_REFERRER_INFO_VALID);
}

std::optional<std::string> ZqActivity::ReferrerScheme() {
    return Activity::CallStatic<Sdk::Java::JavaString>(METHOD_GET_REFERRER_SCHEME);
}

std::optional<std::string> ZqActivity::ReferrerInfo() {
    return Activity::CallStatic<Sdk::Java::JavaString>(METHOD_GET_REFERRER_INFO);
}

std::optional<std::string> ZqActivity::ReferrerString() {
    return Activity::CallStatic<Sdk::Java::JavaString>(METHOD_GET_REFERRER_STRING);
}

void ZqActivity::ProcessReferrer() {
    Activity::CallStatic(METHOD_PROCESS_REFERRER);
}

void ZqActivity::Reset() {
    VisibleState& state = TheState();
    std::lock_guard lock(state.subscriptionMutex);
    // Empties the list without contacting Java; the next subscription finds a count of zero and
    // registers a listener afresh.
    state.callbackChangeVisibleState.Clear();
}

}  // namespace Modules::General
