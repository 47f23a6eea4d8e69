/*
 * Puts process-wide state back to its starting point for a restart or a test. ResetFrameworkState
 * first clears the layer below, either through the SDK or by emptying parts of the engine, and
 * then resets the framework's statics one by one. Statics that exist per template argument cannot
 * be named in that list, so they hand a function to PerTypeState, whose ResetAll is one step of
 * the sequence.
 */
#include "framework/FrameworkState.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/audio/AudioJournal.h"
#include "engine/core/MainThread.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "framework/activity/ZqActivity.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/activity/ZqMemoryWarningManager.h"
#include "framework/activity/ZqSystemPopupManager.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/assets/AsyncOperationExtension.h"
#include "framework/assets/GUIDMapper.h"
#include "framework/build/BuildInfo.h"
#include "framework/build/CustomGUI.h"
#include "framework/debug/CustomDebug.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/reachability/Reachability.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "framework/state/DataStateService.h"
#include "framework/statistics/DeviceInfo.h"
#include "sdk/SdkState.h"

namespace Modules::General {
namespace {

struct PerTypeResets {
    std::mutex mutex;
    std::vector<void (*)()> resets;
};

// Built on first use, so a static initialiser in another source file can call AddReset before this
// file's own statics would be ready.
PerTypeResets& TheResets() {
    static PerTypeResets resets;
    return resets;
}

}  // namespace

void PerTypeState::AddReset(void (*reset)()) {
    PerTypeResets& all = TheResets();
    std::lock_guard lock(all.mutex);
    // Functions are compared by address; a second request with the same pointer leaves the list as
    // it was.
    if (std::find(all.resets.begin(), all.resets.end(), reset) == all.resets.end()) {
        all.resets.push_back(reset);
    }
}

void PerTypeState::ResetAll() {
    std::vector<void (*)()> resets;
    {
        PerTypeResets& all = TheResets();
        std::lock_guard lock(all.mutex);
        // The list is copied so that the resets run without the lock. One that calls AddReset
        // would otherwise block on the mutex its own thread holds. Anything added during the run
        // waits for the next ResetAll, and the list is never emptied, so later resets run the same
        // functions again.
        resets = all.resets;
    }
    for (void (*reset)() : resets) {
        reset();
    }
}

}  // namespace Modules::General

void ResetFrameworkState(ResetScope scope) {
    using namespace Modules::General;
    if (scope == ResetScope::Process) {
        Sdk::ResetState();
    } else {
        Engine::Resources::Reset();
        Engine::SceneRuntime::Reset();
        Engine::Tweens::Reset();
        Engine::AudioJournal::Clear();
        Engine::MainThreadQueue::Discard();
    }
    InitializationQueue::InitializationQueue::ResetInstance();
    Services::Reset();
    DataStateService::ResetInstance();
    PerTypeState::ResetAll();
    CustomGUI::ResetStatics();
    Scheduler::ResetInstance();
    ThreadDispatcher::Reset();
    ZqAndroidJavaCallback::AndroidJavaProxyCallback::ResetDummyObject();
    ZqActivity::Reset();
    ZqApplicationStateRegister::Reset();
    ZqMemoryWarningManager::Reset();
    ZqSystemPopupManager::Reset();
    ReachabilityHandler::ResetInstance();
    Reachability::ResetSetter();
    AsyncOperationExtension::Reset();
    GUIDMapper::Reset();
    DeviceInfo::ResetDeviceId();
    BuildInfo::Reset();
    SceneObjectExtension::replaceShader = nullptr;
    SceneObjectExtension::smrList.clear();
    SceneObjectExtension::mfList.clear();
    // Comes last, so messages logged by the steps above still reach the current sink.
    CustomDebug::SetSink(nullptr);
}
