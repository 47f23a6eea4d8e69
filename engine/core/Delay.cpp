/*
 * Pending delays live in one ordered map, earliest due first, and each holds the source of the
 * task its caller awaits. Delay settles the immediate cases itself and hands the rest to a single
 * shared service. From there an entry leaves the map once, through expiry, cancellation or a
 * reset, and whoever removes it completes its task. Expiry is driven by a background thread in
 * real time and by the caller of Advance in manual time. One mutex guards the shared state, and
 * tasks are completed with it released.
 */
#include "engine/core/Delay.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using Key = std::pair<int64_t, uint64_t>;  // due time in ticks, then the order of creation

struct Pending {
    TaskCompletionSource<void> source;
    // Owned here so that it unregisters when the delay is done; never destroyed inside its own call.
    std::unique_ptr<std::stop_callback<std::function<void()>>> cancel;
};

class TimerService {
public:
    ~TimerService() {
        {
            // Setting the flag under the lock keeps Run from missing the wake-up between testing
            // it and starting to wait.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    Task<void> Add(TimeSpan delay, std::stop_token cancellation) {
        auto pending = std::make_unique<Pending>();
        Task<void> task = pending->source.Task();
        Key key;
        // Declared before the lock so that old entries are destroyed after it is released:
        // destroying a stop callback waits for one still running on another thread, and that one
        // may need the mutex.
        std::vector<std::unique_ptr<Pending>> dead;
        {
            std::lock_guard lock(mutex_);
            dead.swap(graveyard_);
            // The running id keeps keys unique, so the insertion cannot collide, and delays due at
            // the same tick complete in order of creation.
            key = Key{NowLocked() + delay.Ticks(), nextId_++};
            timers_.emplace(key, std::move(pending));
            if (!manual_ && !thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
            }
        }
        // The new delay may be due before the one the thread is sleeping for, so the thread has to
        // work out its wait again.
        wake_.notify_all();
        if (cancellation.stop_possible()) {
            // If stop was requested meanwhile, this constructor calls Cancel at once on this
            // thread. The entry must therefore already be in the map, and the mutex must not be
            // held.
            auto callback = std::make_unique<std::stop_callback<std::function<void()>>>(
                cancellation, std::function<void()>([this, key] { Cancel(key); }));
            std::lock_guard lock(mutex_);
            const auto found = timers_.find(key);
            if (found != timers_.end()) {
                found->second->cancel = std::move(callback);
            } else {
                // Already done (or cancelled while the callback was being made): the callback is not
                // running any more, so it may go now, outside the lock.
                graveyard_.push_back(std::make_unique<Pending>());
                // The fresh entry only carries the callback; its own source is never used.
                graveyard_.back()->cancel = std::move(callback);
            }
        }
        return task;
    }

    void UseManual(bool manual) {
        std::lock_guard lock(mutex_);
        if (manual == manual_) {
            return;
        }
        const int64_t now = NowLocked();
        manual_ = manual;
        manualNow_ = 0;
        // The difference between the new clock and the old. With the old clock at 1000 and a delay
        // due at 1500, entering manual time gives a shift of -1000 and a new due time of 500, so
        // 500 ticks still remain.
        const int64_t shift = NowLocked() - now;
        std::map<Key, std::unique_ptr<Pending>> shifted;
        for (auto& [key, pending] : timers_) {
            shifted.emplace(Key{key.first + shift, key.second}, std::move(pending));
        }
        timers_.swap(shifted);
        if (!manual_ && !timers_.empty() && !thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }

    bool IsManual() {
        std::lock_guard lock(mutex_);
        return manual_;
    }

    void Advance(TimeSpan elapsed) {
        if (elapsed.Ticks() < 0) {
            throw ArgumentOutOfRangeException("elapsed");
        }
        {
            std::lock_guard lock(mutex_);
            if (!manual_) {
                throw InvalidOperationException("Time can only be advanced by hand in manual time.");
            }
            // Time jumps the whole way before anything fires, so a delay added by a continuation
            // during the firing counts from the new time.
            manualNow_ += elapsed.Ticks();
        }
        FireDue();
    }

    size_t Count() {
        std::lock_guard lock(mutex_);
        return timers_.size();
    }

    void Reset() {
        std::map<Key, std::unique_ptr<Pending>> cancelled;
        {
            std::lock_guard lock(mutex_);
            cancelled.swap(timers_);
            manual_ = false;
            manualNow_ = 0;
        }
        for (auto& [key, pending] : cancelled) {
            pending->source.TrySetException(std::make_exception_ptr(TaskCanceledException()));
        }
    }

private:
    int64_t NowLocked() const {
        if (manual_) {
            return manualNow_;
        }
        return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>>(
                   Clock::now().time_since_epoch())
            .count();
    }

    void Cancel(Key key) {
        std::unique_ptr<Pending> pending;
        {
            std::lock_guard lock(mutex_);
            const auto found = timers_.find(key);
            // Whoever took the entry out first completes it, so a late cancellation does nothing.
            if (found == timers_.end()) {
                return;
            }
            pending = std::move(found->second);
            timers_.erase(found);
        }
        pending->source.TrySetException(std::make_exception_ptr(TaskCanceledException()));
        // This runs inside the stop callback that `pending` owns: it is dropped later, not here.
        std::lock_guard lock(mutex_);
        graveyard_.push_back(std::move(pending));
    }

    // Completes the delays that are due, earliest first, outside the lock (their continuations may add
    // new delays).
    void FireDue() {
        for (;;) {
            std::unique_ptr<Pending> pending;
            {
                std::lock_guard lock(mutex_);
                // The front is looked up afresh on each pass, and a delay due exactly now fires.
                if (timers_.empty() || timers_.begin()->first.first > NowLocked()) {
                    return;
                }
                pending = std::move(timers_.begin()->second);
                timers_.erase(timers_.begin());
            }
            // Unregister first: once the delay has completed, a cancellation no longer applies.
            pending->cancel.reset();
            pending->source.TrySetResult();
        }
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (manual_ || timers_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const int64_t wait = timers_.begin()->first.first - NowLocked();
            if (wait > 0) {
                // Ticks are 100 ns, so ten make a microsecond. Adding one avoids a zero wait: 5
                // ticks wait 1 microsecond and 25 wait 3. The loop then checks again, which also
                // covers early wake-ups.
                wake_.wait_for(lock, std::chrono::microseconds(wait / 10 + 1));
                continue;
            }
            // FireDue takes the same non-recursive mutex itself.
            lock.unlock();
            FireDue();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, std::unique_ptr<Pending>> timers_;
    // Finished entries whose stop callback may still be running; the next Add clears them out.
    std::vector<std::unique_ptr<Pending>> graveyard_;
    uint64_t nextId_ = 0;
    bool manual_ = false;
    int64_t manualNow_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

TimerService& Service() {
    static TimerService service;
    return service;
}

}  // namespace

Task<void> Delay(TimeSpan delay, std::stop_token cancellation) {
    if (delay.Ticks() < 0) {
        throw ArgumentOutOfRangeException("delay");
    }
    // Tested before the zero case, so a signalled token with a zero delay gives a cancelled task.
    if (cancellation.stop_requested()) {
        return Task<void>::FromException(std::make_exception_ptr(TaskCanceledException()));
    }
    if (delay.Ticks() == 0) {
        return Task<void>::FromResult();
    }
    return Service().Add(delay, std::move(cancellation));
}

void Timers::UseManualTime(bool manual) {
    Service().UseManual(manual);
}

bool Timers::IsManualTime() {
    return Service().IsManual();
}

void Timers::Advance(TimeSpan elapsed) {
    Service().Advance(elapsed);
}

size_t Timers::PendingCount() {
    return Service().Count();
}

void Timers::Reset() {
    Service().Reset();
}

}  // namespace Engine
