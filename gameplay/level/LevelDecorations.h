#pragma once

// Small pieces of a level's decoration: the fever plate's ribbon and the HUD progress bar's looks.

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

// The ribbon of the fever start plate: its animation starts the first time the nozzle passes over the plate.
class RibbonController : public Engine::Behaviour {
public:
    static constexpr const char* kGoTrigger = "Go";

    // Sets the animator's "Go" trigger once; later calls do nothing.
    void StartRibbonAnimation();

    Engine::Ref<Engine::Animator> animator;
    bool animationStarted = false;
};

// The HUD progress bar's decoration: the level's icon and the tint of the fill.
class ProgressBarController : public Engine::Behaviour {
public:
    void InitProgressBar(const Engine::Ref<Engine::Sprite>& levelIcon, Engine::Color progressFillingColor);

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> fill;
};

// Marks the HUD's combo panel in the scene data; it has no behaviour.
class ComboPanel : public Engine::Behaviour {};
