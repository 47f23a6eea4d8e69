#include "framework/android/ZqAndroidCallback.h"

#include <memory>

#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules::General {

void ZqAndroidCallback::DynamicInvoke(Sdk::Java::JavaArguments args) const {
    if (!proxyCallback) {
        return;
    }
    // Written so that a time that is not a number also runs at once.
    if (!(time >= 0.0f)) {
        proxyCallback(args);
        return;
    }
    const std::shared_ptr<IScheduler> scheduler = Scheduler::Instance();
    // A dummy that is gone with its scene (before a new proxy made another) leaves the call to the
    // scheduler itself, so that no callback is lost.
    std::shared_ptr<Engine::Object> owner =
        ZqAndroidJavaCallback::AndroidJavaProxyCallback::dummyObject().Lock();
    if (owner == nullptr) {
        owner = scheduler;
    }
    scheduler->CallMethodWithDelay(
        std::move(owner),
        Engine::Action<>([handler = proxyCallback, args = std::move(args)] { handler(args); }), time, true);
}

}  // namespace Modules::General
