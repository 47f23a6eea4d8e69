#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace Engine {

// Names one handler added to an event, for removing exactly that one later. An empty token names none.
class EventToken {
public:
    EventToken() = default;

    explicit operator bool() const { return id_ != 0; }
    bool operator==(const EventToken&) const = default;

private:
    template <class... Args>
    friend class Event;

    explicit EventToken(uint64_t id) : id_(id) {}

    // Unique across all events, so a token of one event never removes a handler of another.
    static EventToken Next() {
        static std::atomic<uint64_t> next{1};
        return EventToken(next.fetch_add(1, std::memory_order_relaxed));
    }

    uint64_t id_ = 0;
};

// A multicast event. Handlers run in the order they were added. Adding and removing replace the handler
// list as a whole, and a raise walks the list it started with: a handler added during a raise first runs on
// the next raise, and one removed during a raise still runs in it if it was not reached yet. An exception
// thrown by a handler reaches the raiser and skips the handlers after it. Safe to use from any thread.
template <class... Args>
class Event {
public:
    using Handler = Action<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adding an empty handler adds nothing and returns an empty token.
    EventToken Add(Handler handler) {
        if (!handler) {
            return {};
        }
        const EventToken token = EventToken::Next();
        std::unique_lock lock(mutex_);
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back({token, std::move(handler)});
        auto previous = std::exchange(handlers_, std::move(next));
        lock.unlock();
        return token;
    }

    // Removes the handler that `token` names; false when it is not (or no longer) there.
    bool Remove(EventToken token) {
        return token && RemoveLast([token](const Entry& entry) { return entry.token == token; });
    }

    // Removes the most recently added handler with the identity of `handler`; false when there is none.
    bool Remove(const Handler& handler) {
        return handler && RemoveLast([&handler](const Entry& entry) { return entry.handler == handler; });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }

    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.handler(args...);
        }
    }

    void Clear() {
        std::unique_lock lock(mutex_);
        auto previous = std::exchange(handlers_, nullptr);
        lock.unlock();
    }

    int32_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_ ? static_cast<int32_t>(handlers_->size()) : 0;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Match>
    bool RemoveLast(Match match) {
        std::unique_lock lock(mutex_);
        if (!handlers_) {
            return false;
        }
        const auto found = std::find_if(handlers_->rbegin(), handlers_->rend(), match);
        if (found == handlers_->rend()) {
            return false;
        }
        std::shared_ptr<List> next;
        if (handlers_->size() > 1) {
            next = std::make_shared<List>();
            next->reserve(handlers_->size() - 1);
            const auto removed = std::prev(found.base());
            next->insert(next->end(), handlers_->begin(), removed);
            next->insert(next->end(), std::next(removed), handlers_->end());
        }
        auto previous = std::exchange(handlers_, std::move(next));
        // Dropping the last copy of a handler may run a destructor that touches this event.
        lock.unlock();
        return true;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
};

}  // namespace Engine
