#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace Sdk {

// The thread on which an SDK stand-in delivers its callbacks, one after another in the order they were
// posted, as a device's SDK does from a thread of its own. It starts with the first post; when destroyed
// it delivers what is still waiting, then stops and is joined. Safe to use from any thread.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();

    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Queues the delivery; it runs on the thread without any lock of this object held, so it may post
    // again. What it throws is its own business: it must catch and report it.
    void Post(std::function<void()> delivery);
    // Blocks until every delivery posted so far, and those they posted, has run; true when there was any.
    // Held deliveries run now. On the thread itself it throws Engine::InvalidOperationException "The {who}
    // thread cannot wait for itself.".
    bool WaitUntilIdle(std::string_view who);

    // While held (process-wide), a callback thread runs its deliveries only while someone waits for it:
    // a host that waits once a frame has what other threads deliver land at a fixed point of its frame.
    // The destructor still delivers what is waiting; once the hold is lifted, a thread that holds
    // deliveries runs them at its next post or wait.
    static void SetHeld(bool held);
    [[nodiscard]] static bool Held();
    // Whether the calling thread is this one.
    [[nodiscard]] bool IsCurrent() const;

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> pending_;
    bool delivering_ = false;
    // Callers inside WaitUntilIdle, for whom held deliveries run.
    int waiting_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Sdk
