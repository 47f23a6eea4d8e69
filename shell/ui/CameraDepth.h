#pragma once

#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Component.h"

// Puts the camera that draws a UI object at `depth`. Canvases on the object that a camera draws take
// the same depth, since that is what orders them on screen and for the pointer.
void ApplyCameraDepth(const Engine::Component& owner, const Engine::Ref<Engine::Camera>& camera, float depth);
