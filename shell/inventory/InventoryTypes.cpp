/*
 * Puts the content types into the type registry first, then adds the Inventory record.
 */
#include "shell/inventory/InventoryTypes.h"

#include "engine/core/TypeInfo.h"
#include "shell/content/ContentTypes.h"
#include "shell/inventory/Inventory.h"

void RegisterInventoryTypes() {
    RegisterContentTypes();
    Engine::TypeRegistry::Register<Inventory>("", "Inventory", "Assembly-CSharp");
}
