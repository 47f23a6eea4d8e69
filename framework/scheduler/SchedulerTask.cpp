#include "framework/scheduler/SchedulerTask.h"

#include <algorithm>

#include "framework/scheduler/IScheduler.h"

namespace Modules::General {

void SchedulerTask::CustomUpdate(float deltaTime) {
    if (Target == nullptr || !Method || Paused) {
        return;
    }
    Elapsed += deltaTime;
    // Written so that a comparison with a not-a-number value does not fire either.
    if (!(Elapsed >= Interval)) {
        return;
    }
    Elapsed -= Interval;
    if (AutoRemove) {
        if (auto scheduler = owner.lock()) {
            scheduler->UnscheduleTask(shared_from_this());
        }
    }
    Method();
}

float SchedulerTask::GetRemainingTime() const {
    return std::clamp(Interval - Elapsed, 0.0f, Interval);
}

}  // namespace Modules::General
