/*
 * Remembers which thread is the main one and lets other threads hand it work. Post appends to a
 * queue under a mutex, and Drain, which the main thread must call, takes the whole queue and runs
 * it in posting order. Until Set is called, the main thread is the one that initialised the
 * program.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

std::atomic<std::thread::id>& MainThreadId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

// Reached during static initialisation, so the default main thread is the one that initialised the program
// even when the first question comes from another thread.
[[maybe_unused]] const bool mainThreadIdInitialised = (MainThreadId(), true);

struct WorkQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

WorkQueue& TheQueue() {
    static WorkQueue queue;
    return queue;
}

}  // namespace

void MainThread::Set() {
    MainThreadId().store(std::this_thread::get_id());
}

bool MainThread::IsCurrent() {
    return MainThreadId().load() == std::this_thread::get_id();
}

void MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty function would throw in Drain, so it is never queued.
    if (!work) {
        return;
    }
    WorkQueue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.items.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    if (!MainThread::IsCurrent()) {
        throw InvalidOperationException("MainThreadQueue::Drain can only be called from the main thread.");
    }
    std::vector<std::function<void()>> batch;
    {
        WorkQueue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        // Taking the batch out lets the items run without the lock. Work may therefore call Post,
        // and what it adds waits for the next Drain.
        batch.swap(queue.items);
    }
    for (auto& work : batch) {
        // Caught per item, so one failure does not stop the rest; the returned count includes
        // items that threw.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread work item threw: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread work item threw an exception of unknown type.");
        }
    }
    return batch.size();
}

void MainThreadQueue::Discard() {
    // Declared outside the locked block so the items are destroyed after the unlock; a destructor
    // among their captures may then call Post without deadlock.
    std::vector<std::function<void()>> dropped;
    {
        WorkQueue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.items);
    }
}

}  // namespace Engine
