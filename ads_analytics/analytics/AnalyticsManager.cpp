/*
 * Forwards events and user properties to the analytics processor, or stores them while none is
 * bound. Each call looks the processor up afresh: without one the item joins a list that is also
 * written to the preferences store, and with one the waiting list is replayed before the new item
 * goes out. Events and properties have separate lists and keys, and each kind is replayed only by
 * a call of its own kind, so the order between the two kinds is not kept.
 */
#include "ads_analytics/analytics/AnalyticsManager.h"

#include <utility>

#include "framework/prefs/CustomPrefs.h"
#include "framework/services/Services.h"

namespace Modules::Analytics {

using General::CustomPrefs;
using General::Services;
using General::Abstraction::AnalyticsParameters;
using General::Abstraction::IAnalyticsManager;
using General::Abstraction::IAnalyticsProcessor;

namespace {

// Asked of the container on every item rather than through the cached accessor, so that the manager sees
// exactly what is bound right now.
std::shared_ptr<IAnalyticsProcessor> Processor() {
    return Services::GetService<IAnalyticsProcessor>();
}

}  // namespace

// Items left by an earlier run are loaded here and wait for the first send of their kind; a
// missing key gives an empty list.
AnalyticsManager::AnalyticsManager()
    : cachedEvents(CustomPrefs::GetObjectValue(AnalyticsEventCache, std::vector<CachedEvent>{})),
      cachedUserProperties(
          CustomPrefs::GetObjectValue(AnalyticsPropertyCache, std::vector<CachedUserProperty>{})) {}

std::shared_ptr<IAnalyticsManager> AnalyticsManager::Instance() {
    // A failed lookup is not remembered: while the result is null, each call asks again.
    if (instance == nullptr) {
        instance = Services::AnalyticsManager();
    }
    return instance;
}

void AnalyticsManager::SendEvent(const std::string& eventName,
                                 const std::optional<AnalyticsParameters>& parameters) {
    const auto processor = Processor();
    if (processor == nullptr) {
        // The null type marks an item sent without a target type, which lets the replay pick the
        // matching overload.
        CacheEvent({nullptr, eventName, parameters});
        return;
    }
    if (!cachedEvents.empty()) {
        FlushEvents(*processor);
    }
    processor->SendEvent(eventName, parameters);
}

void AnalyticsManager::SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                                 const std::optional<AnalyticsParameters>& parameters) {
    const auto processor = Processor();
    if (processor == nullptr) {
        // The entry holds the address of the type, not a copy, so the TypeInfo must outlive the
        // entry.
        CacheEvent({&type, eventName, parameters});
        return;
    }
    // Called without an emptiness test: for an empty list the replay loop does nothing and only
    // the stored key is deleted.
    FlushEvents(*processor);
    processor->SendEvent(type, eventName, parameters);
}

void AnalyticsManager::SendEvent(const TypeList& types, const std::string& eventName,
                                 const std::optional<AnalyticsParameters>& parameters) {
    // Each type is a separate send with its own processor lookup. With three types and no
    // processor, three entries are cached; an empty list sends nothing.
    for (const Engine::TypeInfo& type : types) {
        SendEvent(type, eventName, parameters);
    }
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    const auto processor = Processor();
    if (processor == nullptr) {
        CacheUserProperty({nullptr, name, value});
        return;
    }
    if (!cachedUserProperties.empty()) {
        // The older values go first, so a property set again now ends with its newest value at the
        // processor.
        FlushUserProperties(*processor);
    }
    processor->SetUserProperty(name, value);
}

void AnalyticsManager::SetUserProperty(const Engine::TypeInfo& type, const std::string& name,
                                       const std::string& value) {
    const auto processor = Processor();
    if (processor == nullptr) {
        CacheUserProperty({&type, name, value});
        return;
    }
    FlushUserProperties(*processor);
    processor->SetUserProperty(type, name, value);
}

void AnalyticsManager::SetUserProperty(const TypeList& types, const std::string& name,
                                       const std::string& value) {
    for (const Engine::TypeInfo& type : types) {
        SetUserProperty(type, name, value);
    }
}

void AnalyticsManager::FlushEvents(IAnalyticsProcessor& processor) {
    // Taken out first, so that an item sent from inside the replay cannot be replayed twice.
    const std::vector<CachedEvent> events = std::exchange(cachedEvents, {});
    for (const CachedEvent& event : events) {
        if (event.type != nullptr) {
            processor.SendEvent(*event.type, event.eventName, event.parameters);
        } else {
            processor.SendEvent(event.eventName, event.parameters);
        }
    }
    // Deleted only after the whole replay, so a run that ends midway leaves the stored list to be
    // replayed at the next start.
    CustomPrefs::DeleteKey(AnalyticsEventCache);
}

void AnalyticsManager::FlushUserProperties(IAnalyticsProcessor& processor) {
    // Emptied before the loop for the same reason as in FlushEvents.
    const std::vector<CachedUserProperty> properties = std::exchange(cachedUserProperties, {});
    for (const CachedUserProperty& property : properties) {
        if (property.type != nullptr) {
            processor.SetUserProperty(*property.type, property.name, property.value);
        } else {
            processor.SetUserProperty(property.name, property.value);
        }
    }
    CustomPrefs::DeleteKey(AnalyticsPropertyCache);
}

void AnalyticsManager::CacheEvent(CachedEvent event) {
    cachedEvents.push_back(std::move(event));
    // The whole list is rewritten for each item, so the stored copy matches the one in memory.
    CustomPrefs::SetObjectValue(AnalyticsEventCache, cachedEvents, false);
}

void AnalyticsManager::CacheUserProperty(CachedUserProperty property) {
    cachedUserProperties.push_back(std::move(property));
    CustomPrefs::SetObjectValue(AnalyticsPropertyCache, cachedUserProperties, false);
}

}  // namespace Modules::Analytics
