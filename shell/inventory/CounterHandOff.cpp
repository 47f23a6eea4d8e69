/*
 * Lets a flow continue once after an inventory change, whether or not a counter animates it. Run
 * wraps the continuation in a one-shot callback and lists it as active while the change runs; a
 * counter's Take, called during that change, marks it as taken by delegate identity. Nested runs
 * stack up.
 */
#include "shell/inventory/CounterHandOff.h"

#include <memory>
#include <vector>

namespace {

struct Pending {
    Engine::DelegateIdentity callback;
    bool taken = false;
};

// The hand-offs whose change is running, innermost last; empty between changes.
std::vector<Pending*>& Active() {
    static std::vector<Pending*> active;
    return active;
}

class ActiveScope {
public:
    explicit ActiveScope(Pending& pending) { Active().push_back(&pending); }
    ~ActiveScope() { Active().pop_back(); }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;
};

}  // namespace

void CounterHandOff::Run(const std::function<void(Engine::Action<>)>& change, Engine::Action<> continuation) {
    auto done = std::make_shared<bool>(false);
    const Engine::Action<> once([done, continuation = std::move(continuation)] {
        if (*done) {
            return;
        }
        *done = true;
        continuation();
    });
    Pending pending{once.Identity()};
    {
        ActiveScope scope(pending);
        change(once);
    }
    // If a listener already called the callback during the change without taking it, the done flag
    // makes this call do nothing.
    if (!pending.taken) {
        once();
    }
}

void CounterHandOff::Take(const Engine::Action<>& callback) {
    if (!callback) {
        return;
    }
    for (Pending* pending : Active()) {
        if (pending->callback == callback.Identity()) {
            pending->taken = true;
        }
    }
}
