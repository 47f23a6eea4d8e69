#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "gameplay/level/PerfectsController.h"

// What the HUD's feedback pieces watch of the level being played: the loss of cream, the chunk results and
// whether the nozzle is over the fever section. The level's controller provides it; the HUD reaches it only
// through the gameplay room, never by a reference kept past its controller.
class ILevelFeedback {
public:
    virtual ~ILevelFeedback() = default;

    // Raised when cream falls on the visible belt.
    virtual Engine::Event<>& CreamLostEvent() = 0;
    virtual PerfectsController& LevelPerfects() = 0;
    virtual bool TubeInFeverZone() const = 0;
};

// A view's link to the current level's feedback, which lasts only as long as the level's controller.
class LevelFeedbackLink {
public:
    // Links to the feedback of the current gameplay room's controller; false outside a level or before its
    // controller was created.
    bool Link();
    // The linked feedback while its controller lives; nullptr otherwise.
    ILevelFeedback* Feedback() const;
    void Unlink() { controller = {}; }

private:
    Engine::Ref<Engine::Behaviour> controller;
};
