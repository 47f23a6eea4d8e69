#pragma once

// Registers the inventory record with the type registry (and what it builds on). Idempotent.
void RegisterInventoryTypes();
