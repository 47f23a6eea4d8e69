/*
 * Describes the settings contract and the settings asset class to the engine's type registry, so
 * they can be handled by name and field.
 */
#include "host/gpgs/GpgsRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "host/gpgs/GpgsContracts.h"
#include "host/gpgs/ZqGPGSSettings.h"

void RegisterGpgsTypes() {
    using Engine::TypeRegistry;
    using Modules::General::Abstraction::GooglePlayGameServices::IGpgsSettings;
    using Modules::General::GooglePlayGameServices::ZqGPGSSettings;
    // The engine's types go first, since the asset class below names Engine::ScriptableObject as
    // its base.
    Engine::RegisterTypes();

    TypeRegistry::Register<IGpgsSettings>("Modules.General.Abstraction.GooglePlayGameServices",
                                          "IGpgsSettings", "Modules.General")
        .AsInterface();
    // Comes after the contract it lists as its interface. The field names are plain strings, so
    // renaming a member does not rename its field here.
    TypeRegistry::Register<ZqGPGSSettings>("Modules.General.GooglePlayGameServices", "ZqGPGSSettings",
                                           "Modules.General")
        .Base<Engine::ScriptableObject>()
        .Interface<IGpgsSettings>()
        .Constructor<>()
        .Field("isGpgsEnabled", &ZqGPGSSettings::isGpgsEnabled)
        .Field("appId", &ZqGPGSSettings::appId)
        .Field("webClientId", &ZqGPGSSettings::webClientId);
}
