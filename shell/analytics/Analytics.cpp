/*
 * Fans events, ad-revenue reports and buffer flushes out to the analytics back-ends. Start
 * resolves the configured kinds into two instance lists through GetAnalytics, and the send methods
 * just walk those lists. Until Start has run the lists are empty, so a send reaches no back-end.
 */
#include "shell/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "shell/analytics/GameEvents.h"
#include "shell/storage/JsonHelper.h"
#include "shell/vorn/ExtensionsBase.h"

namespace Vorn {

void Analytics::Start() {
    if (Engine::Application::platform() == Engine::RuntimePlatform::WindowsPlayer) {
        return;
    }
    // A missing back-end is pushed as null too, so that index i means the same back-end in both
    // the kind list and the instance list.
    for (const Vorn::StaticType kind : eventsAnalitycs) {
        eventsAnalyticsInstances.push_back(GetAnalytics(kind));
    }
    for (const Vorn::StaticType kind : adAnalitycs) {
        adAnalyticsInstances.push_back(GetAnalytics(kind));
    }
}

std::shared_ptr<IAnalytics> Analytics::GetAnalytics(Vorn::StaticType staticType) {
    // A cached null counts as found, so a missing kind is looked up and logged here only once.
    if (const auto found = dicts.find(staticType); found != dicts.end()) {
        return found->second;
    }
    std::shared_ptr<IAnalytics> analytics = ExtensionsBase::Instance<IAnalytics>(staticType);
    if (analytics == nullptr) {
        Engine::Log::Info("StaticType: " + ToString(staticType) + " is NULL!");
    }
    dicts[staticType] = analytics;
    return analytics;
}

void Analytics::SendEvent(const std::string& eventName, Dictionary& data) {
    // A global parameter replaces a caller's entry with the same key, and the caller's dictionary
    // keeps the additions after the call.
    for (auto& [key, value] : GameEvents::GlobalParameters()) {
        data[key] = std::move(value);
    }
    for (size_t i = 0; i < eventsAnalyticsInstances.size(); ++i) {
        if (const auto& analytics = eventsAnalyticsInstances[i]) {
            analytics->SendEvent(eventName, data);
        } else {
            LogMissing(i);
        }
    }
    if (debug) {
        Engine::Log::Warning("Sent Event: " + eventName + "; Data: " + JsonHelper::ToJSON(data));
    }
}

void Analytics::SendADS(const std::string& eventName, Dictionary& data) {
    for (const auto& analytics : adAnalyticsInstances) {
        if (analytics != nullptr) {
            analytics->SendADS(eventName, data);
        }
    }
}

void Analytics::SendBuffer() {
    for (size_t i = 0; i < eventsAnalyticsInstances.size(); ++i) {
        if (const auto& analytics = eventsAnalyticsInstances[i]) {
            analytics->SendBuffer();
        } else {
            LogMissing(i);
        }
    }
}

void Analytics::LogMissing(size_t index) const {
    // Both lists are public and may differ in length. With one kind listed, index 2 is logged as
    // "Analytics 2 is null".
    const std::string kind =
        index < eventsAnalitycs.size() ? ToString(eventsAnalitycs[index]) : std::to_string(index);
    Engine::Log::Info("Analytics " + kind + " is null");
}

}  // namespace Vorn
