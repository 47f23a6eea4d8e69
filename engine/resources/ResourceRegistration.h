#pragma once

namespace Engine {

// Registers the asset types of engine/resources and installs the writer that gives a loaded asset
// back as {"asset": path}. Safe to call more than once.
void RegisterResourceTypes();

}  // namespace Engine
