#pragma once

namespace Engine {

// Registers the types of tweening, animation, audio and haptics with the type registry, with their
// serialized fields, after the resource and scene types (RegisterResourceTypes). Safe to call twice.
void RegisterMediaTypes();

}  // namespace Engine
