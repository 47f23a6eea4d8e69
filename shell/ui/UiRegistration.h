#pragma once

// Registers the UI manager's types (the UI config, the message boxes, the overlay backgrounds) and the
// engine types they build on. Idempotent.
void RegisterUiTypes();
