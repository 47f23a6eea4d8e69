/*
 * Gives the engine's type registry an entry for each service contract named below, marked as an
 * interface and listing no constructor, base or field. The entries are separate statements that
 * share one namespace and one assembly name.
 */
#include "framework/contracts/ContractRegistration.h"

#include "engine/core/TypeInfo.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"
#include "framework/contracts/IAnalyticsManager.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/contracts/IAtTrackingManager.h"
#include "framework/contracts/IEventsSamplingService.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/contracts/ISoundManager.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/contracts/ISystemPopupService.h"

namespace Modules {

void RegisterContractTypes() {
    using Engine::TypeRegistry;
    using namespace General::Abstraction;
    // The contracts sit in a nested namespace but carry the same assembly name as the build types,
    // so these two texts differ and their argument positions matter.
    const char* ns = "Modules.General.Abstraction";
    const char* kGeneralAssembly = "Modules.General";

    // The template argument selects the C++ type and the text is its registered name; renaming the
    // class does not change the text.
    TypeRegistry::Register<IAdvertisingManager>(ns, "IAdvertisingManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<ISoundManager>(ns, "ISoundManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAbTestService>(ns, "IAbTestService", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAdvertisingManagerSettings>(ns, "IAdvertisingManagerSettings", kGeneralAssembly)
        .AsInterface();
    TypeRegistry::Register<IStatisticsManager>(ns, "IStatisticsManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAtTrackingManager>(ns, "IAtTrackingManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAnalyticsManager>(ns, "IAnalyticsManager", kGeneralAssembly).AsInterface();
    // In C++ this contract combines four event and property interfaces; no base is named here, so
    // the entry itself carries no link to them.
    TypeRegistry::Register<IAnalyticsProcessor>(ns, "IAnalyticsProcessor", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAnalyticsManagerSettings>(ns, "IAnalyticsManagerSettings", kGeneralAssembly)
        .AsInterface();
    TypeRegistry::Register<IPrivacyManager>(ns, "IPrivacyManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<ISystemPopupService>(ns, "ISystemPopupService", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IEventsSamplingService>(ns, "IEventsSamplingService", kGeneralAssembly)
        .AsInterface();
}

}  // namespace Modules
