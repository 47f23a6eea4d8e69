/*
 * Dispatches the game's events to the registered hub and builds the parameters common to them,
 * reading both prefs and the balance source anew on each call.
 */
#include "shell/analytics/GameEvents.h"

#include <cctype>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "shell/vorn/BehaviourBase.h"

namespace {

// A function-local static is built on first use, so the setter works however early it is called.
std::function<int32_t()>& SoftBalanceSource() {
    static std::function<int32_t()> source;
    return source;
}

}  // namespace

void GameEvents::Send(const std::string& eventName, Vorn::Dictionary parameters) {
    const std::shared_ptr<Vorn::IAnalytics> hub = Vorn::BehaviourBase::Analytics();
    if (!hub) {
        Engine::Log::Warning("The analytics hub is not registered; the event " + eventName + " is dropped");
        return;
    }
    hub->SendEvent(eventName, parameters);
}

std::string GameEvents::ToAnalyticsId(std::string_view name) {
    std::string id(name);
    for (char& c : id) {
        // The unsigned char cast is needed because tolower is undefined for negative values; "Gold
        // Pack 2" becomes "gold_pack_2".
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

Vorn::Dictionary GameEvents::GlobalParameters() {
    const std::function<int32_t()>& softBalance = SoftBalanceSource();
    // The source is tested first because calling an empty std::function throws.
    return Vorn::Dictionary{{"level_count", dataLevelCount.Value()},
                            {"payer", payerPrefs.Value()},
                            {"soft_balance", softBalance ? softBalance() : 0}};
}

void GameEvents::SetSoftBalanceSource(std::function<int32_t()> source) {
    SoftBalanceSource() = std::move(source);
}
