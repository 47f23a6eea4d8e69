#pragma once

// Registers the content catalogue's assets, records and content behaviours (and the config types they
// use) with the type registry. Idempotent.
void RegisterContentTypes();
