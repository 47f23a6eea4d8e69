#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/analytics/CachedAnalytics.h"
#include "framework/contracts/IAnalyticsManager.h"
#include "framework/contracts/IAnalyticsProcessor.h"

namespace Modules::Analytics {

// The analytics facade. Until an analytics processor is bound in Services it keeps every event and user
// property in a list that is stored in the preferences store after each item (without flushing the store),
// so that a restart before the processor comes up loses nothing that reached the disk; the first item sent
// once the processor is there replays the list in order ahead of itself. Main thread only.
class AnalyticsManager : public virtual General::Abstraction::IAnalyticsManager {
public:
    static constexpr std::string_view AnalyticsEventCache = "analytics_event_cache";
    static constexpr std::string_view AnalyticsPropertyCache = "analytics_property_cache";

    // Reads both caches back from the preferences store.
    AnalyticsManager();

    // The manager bound in Services, kept once found; none before that.
    static std::shared_ptr<General::Abstraction::IAnalyticsManager> Instance();

    void SendEvent(const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SendEvent(const TypeList& types, const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserProperty(const Engine::TypeInfo& type, const std::string& name,
                         const std::string& value) override;
    void SetUserProperty(const TypeList& types, const std::string& name, const std::string& value) override;

    // Forgets the process-wide instance. Part of ResetAdsAnalyticsState.
    static void ResetInstance() { instance = nullptr; }

private:
    // Replays the cached items to the processor in order, then forgets them and deletes their key.
    void FlushEvents(General::Abstraction::IAnalyticsProcessor& processor);
    void FlushUserProperties(General::Abstraction::IAnalyticsProcessor& processor);
    void CacheEvent(CachedEvent event);
    void CacheUserProperty(CachedUserProperty property);

    static inline std::shared_ptr<General::Abstraction::IAnalyticsManager> instance;

    std::vector<CachedEvent> cachedEvents;
    std::vector<CachedUserProperty> cachedUserProperties;
};

}  // namespace Modules::Analytics
