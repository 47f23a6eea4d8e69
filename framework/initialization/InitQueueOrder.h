#pragma once

#include <cstdint>

// The start-up order of every service the start-up queue brings up, in one table so the whole start
// sequence reads in one place: a lower order starts first, and each service starts only once the one
// before it completed. The registrations of the services give these to their InitQueueServiceAttribute.
namespace Modules::General::InitializationQueue::InitQueueOrder {

inline constexpr int32_t AdvertisingIdentifierService = -20000;
inline constexpr int32_t AnalyticsManager = -999;
inline constexpr int32_t DataStateService = -667;
inline constexpr int32_t SystemPopupService = -300;
inline constexpr int32_t Scheduler = -250;
inline constexpr int32_t MaxPrivacyManager = -100;
inline constexpr int32_t StatisticsManager = -10;
inline constexpr int32_t MaxDebuggerService = 0;
inline constexpr int32_t AnalyticsProcessor = 1;
inline constexpr int32_t RemoteAvailabilityService = 3;
// The concrete ad managers inherit it from the AdvertisingManager base.
inline constexpr int32_t AdvertisingManager = 4;

}  // namespace Modules::General::InitializationQueue::InitQueueOrder
