#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "engine/scene/Behaviour.h"
#include "framework/scheduler/IScheduler.h"

namespace Modules::General {

// The frame-driven scheduler: once per frame, on the main thread, it merges the tasks added since the
// last pass, drops the tasks asked to leave, then advances every live task. The live list is never
// changed while it is walked, so calls may add or drop tasks freely; a task added during a pass is first
// advanced in the next one, a task dropped during a pass may still fire in it.
//
// CallMethodWithDelay is the road from other threads back to the main thread: the pending list it
// appends to is guarded by a lock, and no lock is held while a task's call runs.
class Scheduler : public Engine::Behaviour, public IScheduler {
public:
    Scheduler() = default;

    // The cached scheduler; else the IScheduler service of the registry (then cached); else a new
    // "Scheduler" object that survives scene loads (made on the main thread only; elsewhere
    // InvalidOperationException).
    static std::shared_ptr<IScheduler> Instance();
    // The cached scheduler only; none before the first Instance.
    static std::shared_ptr<IScheduler> InstanceIfExist();
    // Forgets the cached scheduler (for test fixtures and the host's shutdown).
    static void ResetInstance();

    void ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector, float pInterval,
                        bool isNeedUnscaledDeltaTime) override;
    void ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(std::shared_ptr<Engine::Object> target,
                                                       Engine::Action<> selector, float delay,
                                                       bool isNeedUnscaledDeltaTime) override;
    void UnscheduleAllMethodForTarget(const Engine::Object* target) override;
    void UnscheduleMethod(const Engine::Object* target, const Engine::Action<>& selector) override;
    void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) override;
    void PauseMethod(const Engine::Object* target, const Engine::Action<>& selector) override;
    void UnpauseMethod(const Engine::Object* target, const Engine::Action<>& selector) override;
    void PauseAllMethodForTarget(const Engine::Object* target) override;
    void UnpauseAllMethodForTarget(const Engine::Object* target) override;

protected:
    void Update() override;
    // Drops every task, so that tasks owned by the scheduler itself do not keep it alive.
    void OnDestroy() override;

private:
    using TaskList = std::list<std::shared_ptr<SchedulerTask>>;

    std::shared_ptr<SchedulerTask> MakeTask(std::shared_ptr<Engine::Object> target, Engine::Action<> selector,
                                            float interval, bool isNeedUnscaledDeltaTime, bool autoRemove);
    // Calls visit on every task of the target (and, when given, of the action), in the live list and
    // then in the pending list; returns how many were visited.
    template <class Visit>
    int ForEachTask(const Engine::Object* target, const Engine::Action<>* selector, Visit visit);

    TaskList schedulers;
    TaskList addList;  // guarded by addListMutex
    TaskList removeList;
    std::mutex addListMutex;
    bool walking = false;
    bool droppedWhileWalking = false;
};

}  // namespace Modules::General
