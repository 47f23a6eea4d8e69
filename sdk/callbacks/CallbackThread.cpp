/*
 * Runs posted deliveries one at a time on a worker thread that is started lazily. Posters, waiters
 * and the worker share the queue and its flags under one mutex: wake_ makes the worker look again,
 * idle_ tells waiters that the queue has drained. The hold flag lies outside that mutex, as an
 * atomic common to all instances.
 */
#include "sdk/callbacks/CallbackThread.h"

#include <atomic>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Sdk {
namespace {

thread_local const CallbackThread* currentThread = nullptr;
std::atomic<bool> held{false};

}  // namespace

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CallbackThread::Post(std::function<void()> delivery) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(delivery));
        if (!thread_.joinable()) {
            // Started under the lock, so two first posts cannot both create a thread; Run then
            // blocks on the mutex until it is released here.
            thread_ = std::thread([this] { Run(); });
        }
    }
    wake_.notify_one();
}

bool CallbackThread::WaitUntilIdle(std::string_view who) {
    if (IsCurrent()) {
        throw Engine::InvalidOperationException("The " + std::string(who) +
                                                " thread cannot wait for itself.");
    }
    std::unique_lock lock(mutex_);
    const bool busy = !pending_.empty() || delivering_;
    ++waiting_;
    // A worker parked by the hold has to re-check its condition, which waiting_ has just changed.
    wake_.notify_all();
    idle_.wait(lock, [this] { return pending_.empty() && !delivering_; });
    --waiting_;
    return busy;
}

void CallbackThread::SetHeld(bool hold) {
    held.store(hold);
}

bool CallbackThread::Held() {
    return held.load();
}

bool CallbackThread::IsCurrent() const {
    return currentThread == this;
}

void CallbackThread::Run() {
    currentThread = this;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] {
            return stopping_ || (!pending_.empty() && (waiting_ > 0 || !held.load()));
        });
        // An empty queue gets past the wait only when stopping_ is set, so the backlog is drained
        // before the thread ends.
        if (pending_.empty()) {
            return;
        }
        std::function<void()> delivery = std::move(pending_.front());
        pending_.pop_front();
        delivering_ = true;
        lock.unlock();
        delivery();
        // Releases the captures while unlocked, so a captured object's destructor may post, and
        // before any waiter can see the queue as idle.
        delivery = nullptr;
        lock.lock();
        delivering_ = false;
        if (pending_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace Sdk
