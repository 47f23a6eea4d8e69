#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "framework/scheduler/SchedulerTask.h"

namespace Modules::General {

// Timed calls on the frame tick, owned by target objects. Tasks are matched by target identity and by
// the identity of their action ("the same method on the same object"). CallMethodWithDelay may be called
// from any thread; everything else belongs to the main thread.
class IScheduler : public virtual Engine::Object {
public:
    // Starts a call every pInterval seconds, or retimes (interval set, elapsed time cleared) every task
    // of that target and action that already exists.
    virtual void ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector,
                                float pInterval, bool isNeedUnscaledDeltaTime) = 0;
    // A call every frame, on scaled time.
    virtual void ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector) = 0;
    // A new one-shot call after `delay` seconds; keep the task to cancel it.
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(std::shared_ptr<Engine::Object> target,
                                                               Engine::Action<> selector, float delay,
                                                               bool isNeedUnscaledDeltaTime) = 0;
    // Dropped tasks leave at the start of the next pass.
    virtual void UnscheduleAllMethodForTarget(const Engine::Object* target) = 0;
    virtual void UnscheduleMethod(const Engine::Object* target, const Engine::Action<>& selector) = 0;
    virtual void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) = 0;
    virtual void PauseMethod(const Engine::Object* target, const Engine::Action<>& selector) = 0;
    virtual void UnpauseMethod(const Engine::Object* target, const Engine::Action<>& selector) = 0;
    virtual void PauseAllMethodForTarget(const Engine::Object* target) = 0;
    virtual void UnpauseAllMethodForTarget(const Engine::Object* target) = 0;
};

}  // namespace Modules::General
