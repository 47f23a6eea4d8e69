#include "engine/core/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

thread_local bool onWorker = false;

// One generation of the pool: its threads run the queued jobs until stopped, and finish the queue first.
class Crew {
public:
    explicit Crew(unsigned count) {
        threads_.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] { Work(); });
        }
    }

    ~Crew() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    bool WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        const bool busy = !jobs_.empty() || running_ > 0;
        idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
        return busy;
    }

private:
    void Work() {
        onWorker = true;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++running_;
            }
            // Run keeps the work's own exceptions in its task; this only guards the thread.
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("A worker job threw: ") + e.what());
            } catch (...) {
                Log::Error("A worker job threw an exception of unknown type.");
            }
            job = nullptr;
            std::lock_guard lock(mutex_);
            --running_;
            if (jobs_.empty() && running_ == 0) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    // Jobs taken from the queue and not finished yet.
    unsigned running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

struct Pool {
    std::mutex mutex;
    std::shared_ptr<Crew> crew;
    // Threads of the next crew; 0: the hardware's default.
    unsigned threadCount = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

unsigned PoolSize(unsigned threadCount) {
    return threadCount > 0 ? threadCount : std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
}

}  // namespace

void Workers::Post(std::function<void()> job) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (!pool.crew) {
        pool.crew = std::make_shared<Crew>(PoolSize(pool.threadCount));
    }
    pool.crew->Post(std::move(job));
}

void Workers::Shutdown() {
    if (onWorker) {
        throw InvalidOperationException("Workers::Shutdown cannot be called from a worker thread.");
    }
    std::shared_ptr<Crew> crew;
    {
        Pool& pool = ThePool();
        std::lock_guard lock(pool.mutex);
        crew = std::move(pool.crew);
    }
    // Destroying the crew finishes its queue and joins its threads.
}

bool Workers::WaitUntilIdle() {
    if (onWorker) {
        throw InvalidOperationException("Workers::WaitUntilIdle cannot be called from a worker thread.");
    }
    std::shared_ptr<Crew> crew;
    {
        Pool& pool = ThePool();
        std::lock_guard lock(pool.mutex);
        crew = pool.crew;
    }
    // The copy keeps the crew alive while it is waited for, even if Shutdown drops it meanwhile.
    return crew != nullptr && crew->WaitUntilIdle();
}

void Workers::SetThreadCount(unsigned count) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    pool.threadCount = count;
}

}  // namespace Engine
