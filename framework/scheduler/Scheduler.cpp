/*
 * Runs timed calls once per frame using three lists: new tasks wait in a pending list, and Update
 * moves them to the live list, takes out those named in the removal list and advances the rest.
 * The scheduling, dropping and pausing methods do not restructure the live list; they append to a
 * side list or set fields on the tasks. One mutex covers the pending list, while the other two
 * lists rely on being used from the main thread. A second mutex guards the cached process-wide
 * scheduler.
 */
#include "framework/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "framework/debug/CustomDebug.h"
#include "framework/services/Services.h"

namespace Modules::General {
namespace {

// The process-wide scheduler; read from other threads (Java callbacks), so it is guarded.
struct CachedInstance {
    std::mutex mutex;
    std::shared_ptr<IScheduler> scheduler;
};

CachedInstance& TheInstance() {
    static CachedInstance instance;
    return instance;
}

// Keeps the first scheduler cached and returns the cached one.
std::shared_ptr<IScheduler> Cache(std::shared_ptr<IScheduler> scheduler) {
    CachedInstance& instance = TheInstance();
    std::lock_guard lock(instance.mutex);
    if (instance.scheduler == nullptr) {
        instance.scheduler = std::move(scheduler);
    }
    return instance.scheduler;
}

}  // namespace

std::shared_ptr<IScheduler> Scheduler::Instance() {
    // The lock is released between this check and the call to Cache, so two threads may both get
    // past it; Cache then hands both of them whichever scheduler was stored first.
    if (auto cached = InstanceIfExist()) {
        return cached;
    }
    if (auto registered = Services::GetService<IScheduler>()) {
        return Cache(std::move(registered));
    }
    if (!Engine::MainThread::IsCurrent()) {
        throw Engine::InvalidOperationException(
            "The scheduler can only be made on the main thread; ask for Scheduler::Instance there first.");
    }
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Scheduler");
    Engine::DontDestroyOnLoad(object);
    return Cache(object->AddComponent<Scheduler>().Lock());
}

std::shared_ptr<IScheduler> Scheduler::InstanceIfExist() {
    CachedInstance& instance = TheInstance();
    std::lock_guard lock(instance.mutex);
    return instance.scheduler;
}

void Scheduler::ResetInstance() {
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the scheduler's destructor runs with the mutex already released.
    std::shared_ptr<IScheduler> dropped;
    CachedInstance& instance = TheInstance();
    std::lock_guard lock(instance.mutex);
    dropped.swap(instance.scheduler);
}

// The live list is walked without a lock because only the main thread touches it. For the pending
// list, visit runs with addListMutex held, and that mutex is not recursive, so a visitor must not
// add tasks or call back into anything that ends in ForEachTask.
template <class Visit>
int Scheduler::ForEachTask(const Engine::Object* target, const Engine::Action<>* selector, Visit visit) {
    int visited = 0;
    const auto visitMatching = [&](const TaskList& tasks) {
        for (const auto& task : tasks) {
            if (task->Target.get() == target && (selector == nullptr || task->Method == *selector)) {
                visit(task);
                ++visited;
            }
        }
    };
    visitMatching(schedulers);
    std::lock_guard lock(addListMutex);
    visitMatching(addList);
    return visited;
}

std::shared_ptr<SchedulerTask> Scheduler::MakeTask(std::shared_ptr<Engine::Object> target,
                                                   Engine::Action<> selector, float interval,
                                                   bool isNeedUnscaledDeltaTime, bool autoRemove) {
    auto task = std::make_shared<SchedulerTask>(std::move(target), std::move(selector), interval,
                                                isNeedUnscaledDeltaTime, autoRemove);
    // Set before the task is published in the pending list. The link is weak, so tasks do not keep
    // their scheduler alive; if it were empty, a one-shot could not ask to be dropped and would
    // fire again after each interval.
    task->owner = std::dynamic_pointer_cast<IScheduler>(weak_from_this().lock());
    {
        std::lock_guard lock(addListMutex);
        addList.push_back(task);
    }
    return task;
}

void Scheduler::ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector,
                               float pInterval, bool isNeedUnscaledDeltaTime) {
    const int retimed = ForEachTask(target.get(), &selector, [&](const std::shared_ptr<SchedulerTask>& task) {
        CustomDebug::LogFormat("Scheduler: update interval for method {0} from: {1} to: {2}",
                               task->Method.Identity().Hash(), task->Interval, pInterval);
        task->Interval = pInterval;
        // Cutting a 5 s interval to 2 s with 4 s elapsed would otherwise fire on the next pass and
        // again on the one after; cleared, the task waits a full 2 s.
        task->Elapsed = 0.0f;
    });
    if (retimed == 0) {
        // Reached after ForEachTask has returned and released addListMutex, which MakeTask locks
        // again.
        MakeTask(std::move(target), std::move(selector), pInterval, isNeedUnscaledDeltaTime, false);
    }
}

void Scheduler::ScheduleMethod(std::shared_ptr<Engine::Object> target, Engine::Action<> selector) {
    ScheduleMethod(std::move(target), std::move(selector), 0.0f, false);
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(std::shared_ptr<Engine::Object> target,
                                                              Engine::Action<> selector, float delay,
                                                              bool isNeedUnscaledDeltaTime) {
    return MakeTask(std::move(target), std::move(selector), delay, isNeedUnscaledDeltaTime, true);
}

void Scheduler::UnscheduleAllMethodForTarget(const Engine::Object* target) {
    ForEachTask(target, nullptr,
                [this](const std::shared_ptr<SchedulerTask>& task) { removeList.push_back(task); });
}

void Scheduler::UnscheduleMethod(const Engine::Object* target, const Engine::Action<>& selector) {
    ForEachTask(target, &selector,
                [this](const std::shared_ptr<SchedulerTask>& task) { removeList.push_back(task); });
}

// A firing one-shot calls this in the middle of Update's walk, so it only queues the request and
// leaves the live list alone.
void Scheduler::UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) {
    removeList.push_back(unTask);
}

// A paused task keeps its Elapsed: paused at 3 s of 5 s, it fires 2 s after being unpaused.
void Scheduler::PauseMethod(const Engine::Object* target, const Engine::Action<>& selector) {
    ForEachTask(target, &selector, [](const std::shared_ptr<SchedulerTask>& task) { task->Paused = true; });
}

void Scheduler::UnpauseMethod(const Engine::Object* target, const Engine::Action<>& selector) {
    ForEachTask(target, &selector, [](const std::shared_ptr<SchedulerTask>& task) { task->Paused = false; });
}

void Scheduler::PauseAllMethodForTarget(const Engine::Object* target) {
    ForEachTask(target, nullptr, [](const std::shared_ptr<SchedulerTask>& task) { task->Paused = true; });
}

void Scheduler::UnpauseAllMethodForTarget(const Engine::Object* target) {
    ForEachTask(target, nullptr, [](const std::shared_ptr<SchedulerTask>& task) { task->Paused = false; });
}

void Scheduler::Update() {
    {
        std::lock_guard lock(addListMutex);
        schedulers.splice(schedulers.end(), addList);
    }
    // Done after the merge, so a task both added and dropped since the last pass is found here and
    // never fires. A task queued twice, or one already gone, is not found and is skipped.
    for (const auto& task : removeList) {
        const auto found = std::find(schedulers.begin(), schedulers.end(), task);
        if (found != schedulers.end()) {
            schedulers.erase(found);
        }
    }
    removeList.clear();

    const float deltaTime = Engine::Time::deltaTime();
    const float unscaledDeltaTime = Engine::Time::unscaledDeltaTime();
    // A throwing call leaves the pass at once; the walk state is restored either way.
    struct WalkGuard {
        Scheduler& scheduler;
        ~WalkGuard() {
            scheduler.walking = false;
            // Clearing waits until the loop has ended, because doing it during the walk would
            // invalidate the iterator and could free the task whose call is still running.
            if (std::exchange(scheduler.droppedWhileWalking, false)) {
                scheduler.schedulers.clear();
            }
        }
    } guard{*this};
    walking = true;
    for (const auto& task : schedulers) {
        // The excess over the interval is carried on: a 1 s task at 0.9 s given a 0.25 s frame
        // fires and keeps about 0.15 s. After a 0.5 s frame, a 0.1 s task fires once and keeps
        // about 0.4 s, so it fires again on the next frame.
        task->CustomUpdate(task->IsNeedUnscaledDeltaTime ? unscaledDeltaTime : deltaTime);
        if (droppedWhileWalking) {
            break;
        }
    }
}

void Scheduler::OnDestroy() {
    TaskList pending;
    {
        std::lock_guard lock(addListMutex);
        // Swapped out so that the pending tasks, and any targets they alone keep alive, are
        // destroyed after the lock is released.
        pending.swap(addList);
    }
    removeList.clear();
    // Destroyed from within a task's call: the flag makes Update stop after that call, and its
    // guard then empties the list.
    if (walking) {
        droppedWhileWalking = true;
    } else {
        schedulers.clear();
    }
}

}  // namespace Modules::General
