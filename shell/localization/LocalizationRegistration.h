#pragma once

// Registers the localization service, its table records and the label groups with the type registry.
// Idempotent.
void RegisterLocalizationTypes();
