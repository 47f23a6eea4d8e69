/*
 * Registers Inventory with the type registry, after the content types it builds on.
 */
#include "shell/inventory/InventoryRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/content/ContentRegistration.h"
#include "shell/inventory/Inventory.h"

void RegisterInventoryTypes() {
    RegisterContentTypes();
    Engine::TypeRegistry::Register<Inventory>("", "Inventory", "Assembly-CSharp");
}
