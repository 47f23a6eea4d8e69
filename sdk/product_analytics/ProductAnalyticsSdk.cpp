#include "sdk/product_analytics/ProductAnalyticsSdk.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Sdk::ProductAnalytics {
namespace {

std::string_view NameOf(ProductAnalyticsCall call) {
    switch (call) {
        case ProductAnalyticsCall::ActivateWithConfiguration:
            return "ActivateWithConfiguration";
        case ProductAnalyticsCall::ResumeSession:
            return "ResumeSession";
        case ProductAnalyticsCall::PauseSession:
            return "PauseSession";
        case ProductAnalyticsCall::ReportEvent:
            return "ReportEvent";
        case ProductAnalyticsCall::ReportError:
            return "ReportError";
        case ProductAnalyticsCall::SendEventsBuffer:
            return "SendEventsBuffer";
    }
    return "Unknown";
}

void Record(std::string_view call, Engine::Json args = Engine::Json::object()) {
    Sdk::Journal::Append(ProductAnalyticsSdk::kJournalName, call, std::move(args));
}

// What the SDK knows: one state per process, as the SDK on a device keeps.
struct State {
    // Guards the fields below. It is not recursive, so code that holds it must not call Enter,
    // Buffer or IsActivatedNow, which lock it themselves.
    std::mutex mutex;
    // An entry stays until Reset, so a scripted call fails each time; scripting it again replaces
    // the message.
    std::map<ProductAnalyticsCall, std::string> throws;
    std::set<ProductAnalyticsCall> refuses;
    bool activated = false;
    bool paused = false;
    ActivationConfig config;
    std::vector<Engine::Json> buffer;
    std::vector<Engine::Json> sent;
};

State& TheState() {
    static State state;
    return state;
}

// Journals the call (marked "refused" when scripted so) and throws when scripted to; true when the call
// is to take effect.
bool Enter(ProductAnalyticsCall call, Engine::Json args = Engine::Json::object()) {
    State& state = TheState();
    std::optional<std::string> message;
    bool refused = false;
    {
        // The script is copied out under the lock, which is released before the journaling and the
        // throw; the calling method can then lock the same mutex for its own change.
        std::lock_guard lock(state.mutex);
        refused = state.refuses.contains(call);
        if (const auto found = state.throws.find(call); found != state.throws.end()) {
            message = found->second;
        }
    }
    // A call scripted both to refuse and to throw is journaled with the mark and still throws,
    // since the message is checked on its own.
    if (refused) {
        args["refused"] = true;
    }
    Record(NameOf(call), std::move(args));
    if (message) {
        throw Engine::InvalidOperationException(*message);
    }
    return !refused;
}

// Sends the buffer; the caller holds the lock.
void SendBuffer(State& state) {
    // An empty buffer leaves no OnEventsSent record, so a pause with nothing waiting journals only
    // the pause.
    if (state.buffer.empty()) {
        return;
    }
    // The record and the sent list both copy the items, so the buffer may be cleared only after
    // both.
    Record("OnEventsSent", {{"events", state.buffer}});
    state.sent.insert(state.sent.end(), state.buffer.begin(), state.buffer.end());
    state.buffer.clear();
}

// Buffers an item reported after the activation, sending the buffer when it is full.
void Buffer(Engine::Json item) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // The activation is tested again here, under the lock that guards the push; the callers'
    // earlier test only decides the "dropped" mark in the journal.
    if (!state.activated) {
        return;
    }
    state.buffer.push_back(std::move(item));
    // The new item counts: with bufferSize 20, nineteen waiting items plus this one make 20, all
    // twenty are sent and the buffer is empty again.
    if (static_cast<int32_t>(state.buffer.size()) >= ProductAnalyticsSdk::bufferSize) {
        SendBuffer(state);
    }
}

bool IsActivatedNow() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.activated;
}

class AndroidClient final : public IProductAnalyticsClient {
public:
    AndroidClient() { Record("CreateAndroidClient"); }

    void ActivateWithConfiguration(const ActivationConfig& config) override {
        // The redacted key goes to the journal only; the configuration stored below keeps the key
        // as given.
        const Engine::Json args{{"apiKey", Sdk::Journal::Redacted(config.apiKey)},
                                {"sessionTimeout", config.sessionTimeout},
                                {"logs", config.logs},
                                {"handleFirstActivationAsUpdate", config.handleFirstActivationAsUpdate},
                                {"statisticsSending", config.statisticsSending},
                                {"locationTracking", config.locationTracking},
                                {"revenueAutoTracking", config.revenueAutoTracking}};
        if (!Enter(ProductAnalyticsCall::ActivateWithConfiguration, args)) {
            return;
        }
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        // Reached only when Enter neither threw nor refused, so a failed activation leaves the
        // earlier state and configuration as they were. A second activation replaces the
        // configuration and keeps the buffered items.
        state.activated = true;
        state.config = config;
    }

    void ResumeSession() override {
        if (Enter(ProductAnalyticsCall::ResumeSession)) {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            state.paused = false;
        }
    }

    void PauseSession() override {
        if (Enter(ProductAnalyticsCall::PauseSession)) {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            state.paused = true;
            // Enter has already journaled the pause, so the journal shows PauseSession before
            // OnEventsSent.
            SendBuffer(state);
        }
    }

    void ReportEvent(const std::string& eventName, const Engine::Json& parameters) override {
        Engine::Json args{{"event", eventName}, {"params", parameters}};
        // The mark must be set before Enter, which writes the record.
        if (!IsActivatedNow()) {
            args["dropped"] = true;
        }
        if (Enter(ProductAnalyticsCall::ReportEvent, std::move(args))) {
            Buffer({{"name", eventName}, {"parameters", parameters}});
        }
    }

    void ReportError(const std::string& message, const std::string& stackTrace) override {
        Engine::Json args{{"message", message}, {"stackTrace", stackTrace}};
        if (!IsActivatedNow()) {
            args["dropped"] = true;
        }
        if (Enter(ProductAnalyticsCall::ReportError, std::move(args))) {
            // Errors share the events' buffer, so they count toward bufferSize and keep their
            // place in the order of reports.
            Buffer({{"error", message}, {"stackTrace", stackTrace}});
        }
    }

    void SendEventsBuffer() override {
        if (Enter(ProductAnalyticsCall::SendEventsBuffer)) {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            SendBuffer(state);
        }
    }
};

// What the SDK gives on platforms it does not support.
class DummyClient final : public IProductAnalyticsClient {
public:
    DummyClient() { Record("CreateDummyClient"); }

    void ActivateWithConfiguration(const ActivationConfig&) override {}
    void ResumeSession() override {}
    void PauseSession() override {}
    void ReportEvent(const std::string&, const Engine::Json&) override {}
    void ReportError(const std::string&, const std::string&) override {}
    void SendEventsBuffer() override {}
};

}  // namespace

std::shared_ptr<IProductAnalyticsClient> ProductAnalyticsSdk::CreateAndroidClient() {
    return std::make_shared<AndroidClient>();
}

std::shared_ptr<IProductAnalyticsClient> ProductAnalyticsSdk::CreateDummyClient() {
    return std::make_shared<DummyClient>();
}

void ProductAnalyticsSdk::ScriptThrows(ProductAnalyticsCall call, std::string message) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.throws[call] = std::move(message);
}

void ProductAnalyticsSdk::ScriptRefuses(ProductAnalyticsCall call) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.refuses.insert(call);
}

bool ProductAnalyticsSdk::IsActivated() {
    return IsActivatedNow();
}

bool ProductAnalyticsSdk::IsPaused() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.paused;
}

// Gives the default values until an activation takes effect, and again after Reset.
ActivationConfig ProductAnalyticsSdk::Configuration() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.config;
}

std::vector<Engine::Json> ProductAnalyticsSdk::BufferedEvents() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.buffer;
}

std::vector<Engine::Json> ProductAnalyticsSdk::SentEvents() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.sent;
}

std::vector<JournalRecord> ProductAnalyticsSdk::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

std::vector<JournalRecord> ProductAnalyticsSdk::CallsOf(std::string_view call) {
    return Sdk::Journal::CallsOf(kJournalName, call);
}

// Clients handed out earlier stay usable, because they reach the state through TheState, but their
// reports are buffered only after a new activation.
void ProductAnalyticsSdk::Reset() {
    State& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        state.throws.clear();
        state.refuses.clear();
        state.activated = false;
        state.paused = false;
        state.config = {};
        state.buffer.clear();
        state.sent.clear();
    }
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::ProductAnalytics
