#pragma once

namespace Engine {

// Registers the UI widgets of engine/ui with the type registry (after the scene and resource types), with
// their serialized fields, so that scene and template files can author them, and the UI's assets (Texture2D,
// Sprite, Font), records and enums. Safe to call twice.
void RegisterUiTypes();

}  // namespace Engine
