#pragma once

// Registers the settings panel and the rich-text link handler with the type registry (and what they
// build on). Idempotent.
void RegisterSettingsPanelTypes();
