/*
 * Plays the part of an attribution SDK: it journals the game's calls and answers with scripted
 * callbacks. Calls run on the caller's thread and share one State under its mutex. Callbacks are
 * queued to State's own thread, where Deliver journals them and calls the listener without holding
 * that mutex, so a listener may call back into the SDK. InitSdk must come before StartSdk and
 * Post, as it supplies the listener they deliver to.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "sdk/callbacks/CallbackThread.h"

namespace Sdk::Attribution {
namespace {

// Holds the listener known at posting time, so a later InitSdk does not redirect callbacks already
// queued. The weak pointer keeps the queue from prolonging the listener's life.
struct Delivery {
    std::weak_ptr<IAttributionListener> listener;
    AttributionCallback callback;
};

// The listener's operation and the name of its parameter, as the journal shows a callback.
std::pair<std::string_view, std::string_view> NamesOf(AttributionCallbackKind kind) {
    switch (kind) {
        case AttributionCallbackKind::ConversionDataSuccess:
            return {"onConversionDataSuccess", "conversionData"};
        case AttributionCallbackKind::ConversionDataFail:
            return {"onConversionDataFail", "error"};
        case AttributionCallbackKind::AppOpenAttribution:
            return {"onAppOpenAttribution", "attributionData"};
        case AttributionCallbackKind::AppOpenAttributionFailure:
            return {"onAppOpenAttributionFailure", "error"};
    }
    // Reached only by a value outside the enumeration.
    return {"onUnknown", "text"};
}

void Record(std::string_view call, Engine::Json args = Engine::Json::object()) {
    Journal::Append(AttributionSdk::kJournalName, call, std::move(args));
}

// Two runs with the same dev key get the same id, so a seeded desktop run repeats: 13 digits, a dash and 19
// digits, the shape of a millisecond time stamp and a random number.
std::string InstallIdOf(const std::string& devKey) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : devKey) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // where char is signed. The product wraps at 32 bits, as FNV-1a expects.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    Engine::RandomSource random(static_cast<int32_t>(hash));
    std::string id = "1";
    // The leading "1" and the passes 1 to 12 make 13 digits. Pass 13 adds the dash and a digit
    // from 1 to 9, so the second number has no leading zero, and passes 14 to 31 bring it to 19
    // digits.
    for (int i = 1; i < 32; ++i) {
        if (i == 13) {
            id += '-';
        }
        id += static_cast<char>('0' + random.Range(i == 13 ? 1 : 0, 10));
    }
    return id;
}

// Everything the SDK knows, under one lock; callbacks are delivered on the SDK thread.
class State {
public:
    // Takes the lock held and gives it back released, so the thread is never handed work under the
    // mutex. A caller that goes on using the state must lock again.
    void Post(std::unique_lock<std::mutex>& lock, Delivery delivery) {
        lock.unlock();
        thread.Post([delivery = std::move(delivery)] { Deliver(delivery); });
    }

    // Throws the scripted failure of `call`, if any; called without the lock held.
    void ThrowIfScripted(AttributionCall call) {
        // The message is copied out so that the throw happens after the lock is released. The
        // script stays in place, so later calls throw as well.
        std::optional<std::string> message;
        {
            std::lock_guard lock(mutex);
            if (const auto found = throws.find(call); found != throws.end()) {
                message = found->second;
            }
        }
        if (message) {
            throw Engine::InvalidOperationException(*message);
        }
    }

    std::mutex mutex;
    std::string devKey;
    std::string installId;
    std::weak_ptr<IAttributionListener> listener;
    bool initialized = false;
    std::map<AttributionCall, std::string> throws;
    // Unset means nothing was scripted; an empty list is a script too, and makes StartSdk deliver
    // nothing even in the desktop behaviour.
    std::optional<std::vector<AttributionCallback>> startCallbacks;
    bool desktop = false;
    // Last, so that it stops before the rest goes.
    Sdk::CallbackThread thread;

private:
    static void Deliver(const Delivery& delivery) {
        // Holds the listener alive for the whole call. If it is already gone, the callback is
        // dropped without a journal record.
        const std::shared_ptr<IAttributionListener> listener = delivery.listener.lock();
        if (!listener) {
            return;
        }
        const auto [operation, parameter] = NamesOf(delivery.callback.kind);
        const std::string& text = delivery.callback.text;
        // Written before the call, so a callback whose listener throws is still on record.
        Record(operation, {{parameter, text}});
        // Whatever the listener throws ends as a logged error here and does not travel up the SDK
        // thread.
        try {
            switch (delivery.callback.kind) {
                case AttributionCallbackKind::ConversionDataSuccess:
                    listener->onConversionDataSuccess(text);
                    break;
                case AttributionCallbackKind::ConversionDataFail:
                    listener->onConversionDataFail(text);
                    break;
                case AttributionCallbackKind::AppOpenAttribution:
                    listener->onAppOpenAttribution(text);
                    break;
                case AttributionCallbackKind::AppOpenAttributionFailure:
                    listener->onAppOpenAttributionFailure(text);
                    break;
            }
        } catch (const std::exception& e) {
            Engine::Log::Error("Attribution SDK: the listener's " + std::string(operation) +
                               " threw: " + e.what());
        } catch (...) {
            Engine::Log::Error("Attribution SDK: the listener's " + std::string(operation) +
                               " threw an exception of unknown type.");
        }
    }
};

State& TheState() {
    static State state;
    return state;
}

std::string OrganicInstall() {
    return Engine::Json{{"status", "Organic"}, {"is_first_launch", true}}.dump();
}

}  // namespace

void AttributionSdk::InitSdk(const std::string& devKey,
                             const std::shared_ptr<IAttributionListener>& listener) {
    // The journal gets the key in redacted form, and of the listener only whether there was one.
    Record("InitSdk", {{"devKey", Sdk::Journal::Redacted(devKey)}, {"listener", listener != nullptr}});
    State& state = TheState();
    // Before anything is stored: a scripted failure leaves the former key, listener and
    // initialized flag as they were.
    state.ThrowIfScripted(AttributionCall::InitSdk);
    std::string installId = InstallIdOf(devKey);
    std::lock_guard lock(state.mutex);
    state.devKey = devKey;
    state.installId = std::move(installId);
    state.listener = listener;
    state.initialized = true;
}

void AttributionSdk::StartSdk() {
    Record("StartSdk");
    State& state = TheState();
    state.ThrowIfScripted(AttributionCall::StartSdk);
    std::unique_lock lock(state.mutex);
    if (!state.initialized) {
        lock.unlock();
        Engine::Log::Warning("Attribution SDK: StartSdk was called before InitSdk; nothing is started.");
        return;
    }
    std::vector<AttributionCallback> callbacks;
    if (state.startCallbacks) {
        // A copy, because the moves below would otherwise empty the script and a second StartSdk
        // would deliver blank texts. A script takes precedence over the desktop behaviour.
        callbacks = *state.startCallbacks;
    } else if (state.desktop) {
        callbacks = {{AttributionCallbackKind::ConversionDataSuccess, OrganicInstall()}};
    }
    for (AttributionCallback& callback : callbacks) {
        state.Post(lock, {state.listener, std::move(callback)});
        // Post released the lock, and the next pass reads state.listener again.
        lock.lock();
    }
}

void AttributionSdk::SendEvent(const std::string& eventName, const EventValues& values) {
    // Made an object up front, so an event without values is journaled as an empty object and not
    // as null.
    Engine::Json valuesJson = Engine::Json::object();
    for (const auto& [key, value] : values) {
        valuesJson[key] = value;
    }
    Record("SendEvent", {{"eventName", eventName}, {"values", std::move(valuesJson)}});
    TheState().ThrowIfScripted(AttributionCall::SendEvent);
}

std::string AttributionSdk::GetInstallId() {
    State& state = TheState();
    std::string id;
    {
        // The lock ends with this block, since ThrowIfScripted takes the same mutex, which cannot
        // be locked twice by one thread.
        std::lock_guard lock(state.mutex);
        id = state.installId;
    }
    Record("GetInstallId", {{"result", id}});
    state.ThrowIfScripted(AttributionCall::GetInstallId);
    return id;
}

void AttributionSdk::ScriptThrows(AttributionCall call, std::string message) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // A second script for the same call replaces the first message.
    state.throws.insert_or_assign(call, std::move(message));
}

void AttributionSdk::ScriptStart(std::vector<AttributionCallback> callbacks) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.startCallbacks = std::move(callbacks);
}

void AttributionSdk::InstallDesktopBehaviour() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.desktop = true;
}

void AttributionSdk::Post(AttributionCallback callback) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    // Tests the flag and not the listener: after InitSdk with a null listener the callback is
    // queued, and Deliver then drops it.
    if (!state.initialized) {
        lock.unlock();
        Engine::Log::Warning(
            "Attribution SDK: a callback was posted before InitSdk gave a listener; dropped.");
        return;
    }
    state.Post(lock, {state.listener, std::move(callback)});
}

bool AttributionSdk::WaitForCallbacks() {
    return TheState().thread.WaitUntilIdle("attribution SDK");
}

bool AttributionSdk::IsSdkThread() {
    return TheState().thread.IsCurrent();
}

std::string AttributionSdk::DevKey() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.devKey;
}

std::vector<JournalRecord> AttributionSdk::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

std::vector<JournalRecord> AttributionSdk::CallsOf(std::string_view call) {
    return Sdk::Journal::CallsOf(kJournalName, call);
}

void AttributionSdk::Reset() {
    // Must come first and without the lock: a callback delivered later would add a journal record
    // after Forget, and a listener that calls the SDK needs the mutex to finish.
    WaitForCallbacks();
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        state.devKey.clear();
        state.installId.clear();
        state.listener.reset();
        state.initialized = false;
        state.throws.clear();
        state.startCallbacks.reset();
        state.desktop = false;
    }
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::Attribution
