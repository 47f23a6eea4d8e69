#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/TaskAwait.h"
#include "engine/core/TypeNameHelper.h"

namespace Modules::Tessel::Pipeline {

enum class PipelineStatus : int32_t { None = 0, WaitingToRun = 1, Running = 2, Succeeded = 3, Failed = 4, Canceled = 5 };

// When a task runs: OnFailure lets it run after a failed task, OnCancel after a cancellation request.
enum class PipelineTaskRunCase : int32_t { None = 0, OnSuccess = 1, OnFailure = 2, OnCancel = 4, Always = 7 };

constexpr bool HasFlag(PipelineTaskRunCase value, PipelineTaskRunCase flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
constexpr PipelineTaskRunCase operator|(PipelineTaskRunCase a, PipelineTaskRunCase b) {
    return static_cast<PipelineTaskRunCase>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

enum class PipelineTaskStatus : int32_t { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };

class IPipelineContext {
public:
    virtual ~IPipelineContext() = default;
};

class NullPipelineContext : public IPipelineContext {};

class IPipeline {
public:
    virtual ~IPipeline() = default;
    virtual PipelineStatus Status() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr exception) = 0;
    // Interrupts nothing: later tasks run only when their run case asks for it, and the pipeline ends
    // Canceled.
    virtual void Cancel() = 0;
};

template <class T>
class IPipelineOf : public virtual IPipeline {
public:
    virtual T& Context() const = 0;
};

class IExecutablePipeline : public virtual IPipeline {
public:
    // The final status.
    virtual Engine::Task<PipelineStatus> ExecuteAsync() = 0;
};

// A step of a pipeline over a context of type TContext; the game writes these.
template <class TContext>
class IPipelineTask {
public:
    virtual ~IPipelineTask() = default;
    virtual PipelineTaskRunCase RunCase() const = 0;
    virtual PipelineTaskStatus Status() const = 0;
    virtual void Prepare(IPipelineOf<TContext>& pipeline) = 0;
    virtual Engine::Task<PipelineTaskStatus> ExecuteAsync(IPipelineOf<TContext>& pipeline, TContext& context) = 0;
};

class PipelineBase : public virtual IExecutablePipeline, public virtual Engine::Object {
public:
    PipelineStatus Status() const override { return status; }
    bool IsCompleted() const override;
    bool IsCancellationRequested() const override { return isCancellationRequested; }
    bool HasFailedTasks() const override { return hasFailedTasks; }
    void RegisterException(std::exception_ptr exception) override { exceptions.push_back(std::move(exception)); }
    void Cancel() override { isCancellationRequested = true; }

    // A new aggregate error over the registered errors, on each read.
    Engine::AggregateException Exceptions() const { return Engine::AggregateException(exceptions); }
    // From None to WaitingToRun; false and no change from any other status.
    bool TrySetWaitingToRun();

protected:
    void SetStatus(PipelineStatus value) { status = value; }
    void SetHasFailedTasks(bool value) { hasFailedTasks = value; }

private:
    std::vector<std::exception_ptr> exceptions;
    PipelineStatus status = PipelineStatus::None;
    bool isCancellationRequested = false;
    bool hasFailedTasks = false;
};

template <class T>
using TaskQueue = std::deque<std::shared_ptr<IPipelineTask<T>>>;

class PipelineUtilities {
public:
    // Runs the task when nothing failed or it runs on failure, and nothing was cancelled or it runs on
    // cancellation; None when it does not run. Its error is logged, registered and counts as Failed.
    template <class T>
    static Engine::Task<PipelineTaskStatus> ExecuteTaskAsync(IPipelineOf<T>& pipeline, IPipelineTask<T>& task, T& context);
};

// Prepares every task, then runs them one after another over the context.
template <class T>
class Pipeline : public PipelineBase, public virtual IPipelineOf<T> {
public:
    Pipeline(std::shared_ptr<T> context, const std::vector<std::shared_ptr<IPipelineTask<T>>>& tasks)
        : tasksQueue(std::make_shared<TaskQueue<T>>(tasks.begin(), tasks.end())), context_(std::move(context)) {}
    // Over the given queue itself, which running the pipeline empties.
    Pipeline(std::shared_ptr<T> context, std::shared_ptr<TaskQueue<T>> queue)
        : tasksQueue(std::move(queue)), context_(std::move(context)) {}

    T& Context() const override { return *context_; }

    // InvalidOperationException "The pipeline is already awaiting execution." once it ran or runs.
    Engine::Task<PipelineStatus> ExecuteAsync() override {
        if (Status() != PipelineStatus::None && Status() != PipelineStatus::WaitingToRun) {
            throw Engine::InvalidOperationException("The pipeline is already awaiting execution.");
        }
        // Keeps the pipeline alive while its tasks run.
        const auto self = std::dynamic_pointer_cast<Pipeline>(shared_from_this());
        SetStatus(PipelineStatus::Running);
        for (const auto& task : *tasksQueue) {
            task->Prepare(*this);
        }
        while (!tasksQueue->empty()) {
            const std::shared_ptr<IPipelineTask<T>> task = tasksQueue->front();
            tasksQueue->pop_front();
            if (co_await PipelineUtilities::ExecuteTaskAsync<T>(*this, *task, *context_) == PipelineTaskStatus::Failed) {
                SetHasFailedTasks(true);
            }
        }
        const PipelineStatus final = IsCancellationRequested() ? PipelineStatus::Canceled
                                     : HasFailedTasks()         ? PipelineStatus::Failed
                                                                : PipelineStatus::Succeeded;
        SetStatus(final);
        co_return final;
    }

private:
    std::shared_ptr<TaskQueue<T>> tasksQueue;
    std::shared_ptr<T> context_;
};

class IPipelineExecutor {
public:
    virtual ~IPipelineExecutor() = default;
    virtual bool IsRunning() const = 0;
    virtual void Add(std::shared_ptr<PipelineBase> pipeline) = 0;
};

// Runs the pipelines added to it one at a time, in order; each next one starts from the main-thread queue
// after the previous one completed, whatever its outcome. Main thread only.
class PipelineExecutor : public IPipelineExecutor, public virtual Engine::Object {
public:
    static std::shared_ptr<PipelineExecutor> Instance();
    static void ResetInstance();

    bool IsRunning() const override { return isRunning; }
    // InvalidOperationException "The pipeline is already added to another pipeline executor" for a
    // pipeline that is not new.
    void Add(std::shared_ptr<PipelineBase> pipeline) override;

private:
    void Start();
    void Next();

    std::queue<std::shared_ptr<PipelineBase>> pipelines;
    bool isRunning = false;
};

template <class T>
class PipelineBuilder {
public:
    explicit PipelineBuilder(std::shared_ptr<T> context) : Context(std::move(context)) {}

    PipelineBuilder& AddTask(std::shared_ptr<IPipelineTask<T>> task) {
        tasks->push_back(std::move(task));
        return *this;
    }
    PipelineBuilder& SetExecutor(std::shared_ptr<PipelineExecutor> executor) {
        Executor = std::move(executor);
        return *this;
    }
    // Over the builder's own queue: running the pipeline empties it.
    std::shared_ptr<Pipeline<T>> Build() { return std::make_shared<Pipeline<T>>(Context, tasks); }
    std::shared_ptr<Pipeline<T>> BuildAndSubmit() {
        auto pipeline = Build();
        (Executor ? Executor : PipelineExecutor::Instance())->Add(pipeline);
        return pipeline;
    }

    const std::shared_ptr<T> Context;
    std::shared_ptr<PipelineExecutor> Executor;

private:
    std::shared_ptr<TaskQueue<T>> tasks = std::make_shared<TaskQueue<T>>();
};

class PipelineBuilders {
public:
    static PipelineBuilder<IPipelineContext> Create() {
        return PipelineBuilder<IPipelineContext>(std::make_shared<NullPipelineContext>());
    }
    template <class T>
    static PipelineBuilder<T> Create() {
        return PipelineBuilder<T>(std::make_shared<T>());
    }
    template <class T>
    static PipelineBuilder<T> Create(std::shared_ptr<T> context) {
        return PipelineBuilder<T>(std::move(context));
    }
};

void LogPipelineTaskError(const std::exception_ptr& error);

template <class T>
Engine::Task<PipelineTaskStatus> PipelineUtilities::ExecuteTaskAsync(IPipelineOf<T>& pipeline, IPipelineTask<T>& task,
                                                                     T& context) {
    const bool runs = (!pipeline.HasFailedTasks() || HasFlag(task.RunCase(), PipelineTaskRunCase::OnFailure)) &&
                      (!pipeline.IsCancellationRequested() || HasFlag(task.RunCase(), PipelineTaskRunCase::OnCancel));
    if (!runs) {
        co_return PipelineTaskStatus::None;
    }
    std::exception_ptr error;
    try {
        co_return co_await task.ExecuteAsync(pipeline, context);
    } catch (...) {
        error = std::current_exception();
    }
    LogPipelineTaskError(error);
    pipeline.RegisterException(error);
    co_return PipelineTaskStatus::Failed;
}

}  // namespace Modules::Tessel::Pipeline
