/*
 * Imitates a social SDK's start-up and event logging with one process-wide state that has no lock,
 * so callers must stay on one thread. Init, ActivateApp and LogAppEvent go through Enter, which
 * journals the call and may throw before anything else changes. Init then completes at once,
 * through the main-thread queue or not at all, as scripted, and LogAppEvent keeps events only once
 * an initialization has completed.
 */
#include "sdk/social/SocialSdk.h"

#include <map>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"

namespace Sdk::Social {
namespace {

std::string_view NameOf(SocialCall call) {
    switch (call) {
        case SocialCall::Init:
            return "Init";
        case SocialCall::ActivateApp:
            return "ActivateApp";
        case SocialCall::LogAppEvent:
            return "LogAppEvent";
    }
    return "Unknown";
}

struct State {
    bool initialized = false;
    InitAnswer answer = InitAnswer::NextDrain;
    std::map<SocialCall, std::string> throws;
    std::vector<Engine::Json> events;
    // Inits begun and not completed; with InitAnswer::Never the count stays up until Reset.
    int32_t pendingInits = 0;
    // Completions posted before a Reset belong to an older generation and are dropped.
    int64_t generation = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Journals the call and throws when scripted to.
void Enter(SocialCall call, Engine::Json args = Engine::Json::object()) {
    Sdk::Journal::Append(SocialSdk::kJournalName, NameOf(call), std::move(args));
    const State& state = TheState();
    if (const auto found = state.throws.find(call); found != state.throws.end()) {
        throw Engine::InvalidOperationException(found->second);
    }
}

void Complete(const Engine::Action<>& onInitComplete) {
    State& state = TheState();
    // The state is settled before the callback runs, so a callback that asks IsInitialized gets
    // true and PendingInits no longer counts its own init.
    --state.pendingInits;
    state.initialized = true;
    Sdk::Journal::Append(SocialSdk::kJournalName, "OnInitComplete");
    onInitComplete();
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return TheState().initialized;
}

void SocialSdk::Init(Engine::Action<> onInitComplete) {
    Enter(SocialCall::Init);
    State& state = TheState();
    switch (state.answer) {
        case InitAnswer::AtOnce:
            // Counted up even here because Complete counts down: 0 to 1 and back to 0.
            ++state.pendingInits;
            Complete(onInitComplete);
            break;
        case InitAnswer::NextDrain:
            ++state.pendingInits;
            Engine::MainThreadQueue::Post(
                [generation = state.generation, onInitComplete = std::move(onInitComplete)] {
                    // An Init posted in generation 0 finds generation 1 after a Reset and does
                    // nothing; otherwise it would take the fresh count from 0 to -1 and mark the
                    // new state initialized.
                    if (TheState().generation == generation) {
                        Complete(onInitComplete);
                    }
                });
            break;
        case InitAnswer::Never:
            ++state.pendingInits;
            break;
    }
}

void SocialSdk::ActivateApp() {
    Enter(SocialCall::ActivateApp);
}

void SocialSdk::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const Engine::Json& parameters) {
    // An absent value becomes JSON null, which keeps it apart from a real 0.
    Engine::Json event{{"name", logEvent},
                       {"valueToSum", valueToSum ? Engine::Json(*valueToSum) : Engine::Json(nullptr)},
                       {"parameters", parameters}};
    Engine::Json args{
        {"logEvent", logEvent}, {"valueToSum", event["valueToSum"]}, {"parameters", parameters}};
    const bool taken = IsInitialized();
    if (!taken) {
        args["dropped"] = true;
    }
    Enter(SocialCall::LogAppEvent, std::move(args));
    // Not reached when Enter throws, so a failed call is journaled but adds no event.
    if (taken) {
        TheState().events.push_back(std::move(event));
    }
}

void SocialSdk::ScriptInit(InitAnswer answer) {
    // Init reads the answer when it is called, so completions already posted are not affected.
    TheState().answer = answer;
}

void SocialSdk::ScriptThrows(SocialCall call, std::string message) {
    TheState().throws[call] = std::move(message);
}

std::vector<Engine::Json> SocialSdk::LoggedEvents() {
    return TheState().events;
}

int32_t SocialSdk::PendingInits() {
    return TheState().pendingInits;
}

std::vector<JournalRecord> SocialSdk::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

std::vector<JournalRecord> SocialSdk::CallsOf(std::string_view call) {
    return Sdk::Journal::CallsOf(kJournalName, call);
}

void SocialSdk::Reset() {
    State& state = TheState();
    // The number must survive the wipe: State{} sets it back to 0, and a completion posted in
    // generation 0 would match again.
    const int64_t generation = state.generation + 1;
    state = State{};
    state.generation = generation;
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::Social
