#pragma once

#include <mutex>

namespace Engine {

// Runs a library's type registration once per process. Every area registration calls the registration
// of the library it builds on, so without this the same lower registrations would run again for each
// area that needs them, their number multiplying with each layer. The registry keeps what was registered
// for the life of the process (no reset forgets it), so once is enough. A call made while the
// registration runs on the same thread returns at once; a call from another thread waits until it is
// done. Registrations only ever call those of lower libraries, so the waits cannot form a cycle.
class RegistrationOnce {
public:
    template <class F>
    void Run(F&& registration) {
        std::lock_guard lock(mutex_);
        if (started_) {
            return;
        }
        started_ = true;
        registration();
    }

private:
    std::recursive_mutex mutex_;
    bool started_ = false;
};

}  // namespace Engine
