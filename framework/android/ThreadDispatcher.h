#pragma once

#include <thread>
#include <type_traits>

#include "engine/scene/Behaviour.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General {

// The thread rule of every call into Java: on the main thread a call runs directly; any other thread is
// attached to the Java VM for the call and detached afterwards, also when the call fails. Attachment
// nests: the thread stays attached until its outermost call ends.
class ThreadDispatcher : public Engine::Behaviour {
public:
    // Records the creating thread, the main thread.
    ThreadDispatcher();

    // Makes the one dispatcher, on an object "ThreadDispatcher" that survives scene loads, unless one
    // exists. The host runs it at start, before the first scene is loaded.
    static void Initialize();
    // Forgets the dispatcher, as before Initialize. Part of ResetFrameworkState.
    static void Reset();

    // Whether the calling thread is the main thread: the one the dispatcher recorded, or, before there
    // is a dispatcher, the engine's main thread.
    [[nodiscard]] static bool IsMainThread();

    // Runs callback under the thread rule and returns its result; what it throws reaches the caller.
    template <class F>
    static std::invoke_result_t<F&> CheckThreadAttach(F&& callback) {
        if (IsMainThread()) {
            return callback();
        }
        const AttachScope attached;
        return callback();
    }

private:
    // Attaches the thread when it is the outermost scope on it, and detaches it when that one ends.
    class AttachScope {
    public:
        AttachScope();
        ~AttachScope();
        AttachScope(const AttachScope&) = delete;
        AttachScope& operator=(const AttachScope&) = delete;
    };

    std::thread::id mainThread;
};

}  // namespace Modules::General
