#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Which thread is the main thread: the one that owns the scene and every game object. Until Set is
// called it is the thread that ran the program's static initialisation, which is the process's first thread.
class MainThread {
public:
    // Marks the calling thread as the main thread; the host calls it at start.
    static void Set();
    static bool IsCurrent();
};

// The process-wide queue through which other threads hand work to the main thread.
class MainThreadQueue {
public:
    // Safe from any thread. An empty function is ignored.
    static void Post(std::function<void()> work);

    // Runs, on the main thread, the work posted before this call started and returns how many items ran;
    // work posted meanwhile waits for the next drain. An item that throws is logged as an error and the
    // drain carries on. Throws InvalidOperationException off the main thread.
    static size_t Drain();
    // Drops the work not run yet, without running it (work for a game that was reset). Safe from any thread.
    static void Discard();
};

}  // namespace Engine
