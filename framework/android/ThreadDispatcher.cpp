/*
 * Decides whether the calling thread is the main one and attaches other threads to the Java VM.
 * The dispatcher reference is shared between threads under a mutex, while the attach depth is kept
 * per thread and needs no lock.
 */
#include "framework/android/ThreadDispatcher.h"

#include <mutex>

#include "engine/core/MainThread.h"
#include "engine/scene/Objects.h"

namespace Modules::General {
namespace {

// The one dispatcher; asked about from every thread that calls into Java, so it is guarded.
struct DispatcherState {
    std::mutex mutex;
    Engine::Ref<ThreadDispatcher> instance;
};

DispatcherState& TheState() {
    static DispatcherState state;
    return state;
}

thread_local int attachDepth = 0;

}  // namespace

// The constructing thread counts as the main one from then on, so Initialize belongs on the main
// thread.
ThreadDispatcher::ThreadDispatcher() : mainThread(std::this_thread::get_id()) {}

void ThreadDispatcher::Initialize() {
    DispatcherState& state = TheState();
    {
        std::lock_guard lock(state.mutex);
        if (state.instance) {
            return;
        }
    }
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("ThreadDispatcher");
    Engine::Ref<ThreadDispatcher> dispatcher = object->AddComponent<ThreadDispatcher>();
    Engine::DontDestroyOnLoad(object);
    std::lock_guard lock(state.mutex);
    state.instance = dispatcher;
}

bool ThreadDispatcher::IsMainThread() {
    DispatcherState& state = TheState();
    std::lock_guard lock(state.mutex);
    if (const ThreadDispatcher* dispatcher = state.instance.Get()) {
        return dispatcher->mainThread == std::this_thread::get_id();
    }
    return Engine::MainThread::IsCurrent();
}

ThreadDispatcher::AttachScope::AttachScope() {
    if (attachDepth == 0) {
        Sdk::Java::VirtualMachine::AttachCurrentThread();
    }
    // Counted after the attach, so that a throwing attach leaves the depth at 0. Two nested scopes
    // go 0, 1, 2 and back: only the step from 0 attaches and only the return to 0 detaches.
    ++attachDepth;
}

ThreadDispatcher::AttachScope::~AttachScope() {
    if (--attachDepth == 0) {
        Sdk::Java::VirtualMachine::DetachCurrentThread();
    }
}

void ThreadDispatcher::Reset() {
    DispatcherState& state = TheState();
    std::lock_guard lock(state.mutex);
    // Lets go of the reference only; IsMainThread then asks the engine again.
    state.instance = {};
}

}  // namespace Modules::General
