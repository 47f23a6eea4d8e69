#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Object.h"

namespace Modules::General {

class IScheduler;

// One scheduled call: a repeating call every Interval seconds, or a one-shot call (AutoRemove) after
// Interval seconds, advanced by the scaled or the unscaled frame time. The task keeps its target alive,
// so a call keeps firing after its scene object was destroyed, until its owner drops it.
class SchedulerTask : public std::enable_shared_from_this<SchedulerTask> {
public:
    SchedulerTask(std::shared_ptr<Engine::Object> target, Engine::Action<> name, float interval,
                  bool isNeedUseUnscaledDeltaTime, bool autoRemove = false)
        : Target(std::move(target)),
          Method(std::move(name)),
          Interval(interval),
          AutoRemove(autoRemove),
          IsNeedUnscaledDeltaTime(isNeedUseUnscaledDeltaTime) {}

    // Advances the task by one frame and fires it at most once; a firing one-shot first asks the
    // scheduler that made it to drop it.
    void CustomUpdate(float deltaTime);
    // Interval minus Elapsed, clamped to 0..Interval.
    [[nodiscard]] float GetRemainingTime() const;

    std::shared_ptr<Engine::Object> Target;  // the owner; a task without one does nothing
    Engine::Action<> Method;
    float Interval;
    float Elapsed = 0.0f;
    bool AutoRemove;
    bool Paused = false;
    bool IsNeedUnscaledDeltaTime;

private:
    friend class Scheduler;

    std::weak_ptr<IScheduler> owner;
};

}  // namespace Modules::General
