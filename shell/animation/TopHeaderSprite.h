#pragma once

#include "engine/scene/Behaviour.h"

// Marks the sprite of a screen's top header in the editor data; it has no behaviour.
class TopHeaderSprite : public Engine::Behaviour {};
