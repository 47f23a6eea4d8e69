/*
 * Runs queued pipelines strictly one after another. Add claims a pipeline and queues it, Start
 * sets the chain going if it is idle, and Next takes one pipeline and has itself called again on
 * the main thread when that one ends. With A running, adding B only queues it; B starts from A's
 * continuation.
 */
#include "host/misc/Pipeline.h"

#include <typeindex>

namespace Modules::Tessel::Pipeline {

namespace {

std::shared_ptr<PipelineExecutor>& ExecutorSlot() {
    static std::shared_ptr<PipelineExecutor> instance;
    return instance;
}

}  // namespace

bool PipelineBase::IsCompleted() const {
    return status == PipelineStatus::Succeeded || status == PipelineStatus::Failed || status == PipelineStatus::Canceled;
}

bool PipelineBase::TrySetWaitingToRun() {
    if (status != PipelineStatus::None) {
        return false;
    }
    status = PipelineStatus::WaitingToRun;
    return true;
}

void LogPipelineTaskError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The type is taken from the caught reference, so the log names the thrown class and not
        // std::exception.
        Engine::Log::Exception(Engine::TypeNameHelper::Demangle(std::type_index(typeid(e))) + ": " + e.what(), "");
    } catch (...) {
        Engine::Log::Exception("An exception of unknown type.", "");
    }
}

std::shared_ptr<PipelineExecutor> PipelineExecutor::Instance() {
    if (!ExecutorSlot()) {
        ExecutorSlot() = std::make_shared<PipelineExecutor>();
    }
    return ExecutorSlot();
}

void PipelineExecutor::ResetInstance() {
    ExecutorSlot().reset();
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (pipeline == nullptr) {
        throw Engine::ArgumentNullException("pipeline");
    }
    // Leaving None is the claim: a pipeline added twice, or already run, is refused here before it
    // reaches the queue.
    if (!pipeline->TrySetWaitingToRun()) {
        throw Engine::InvalidOperationException("The pipeline is already added to another pipeline executor");
    }
    pipelines.push(std::move(pipeline));
    Start();
}

void PipelineExecutor::Start() {
    if (isRunning || pipelines.empty()) {
        return;
    }
    Engine::Log::Info("Executor: Started.");
    isRunning = true;
    Next();
}

void PipelineExecutor::Next() {
    if (pipelines.empty()) {
        Engine::Log::Info("Executor: Finished.");
        isRunning = false;
        return;
    }
    const std::shared_ptr<PipelineBase> pipeline = std::move(pipelines.front());
    pipelines.pop();
    Engine::Task<PipelineStatus> run;
    try {
        run = pipeline->ExecuteAsync();
    } catch (...) {
        // An error thrown by the call itself becomes a failed task, so the continuation below is
        // still attached and the queue moves on.
        run = Engine::Task<PipelineStatus>::FromException(std::current_exception());
    }
    // The continuation holds the executor and the pipeline, so both outlive a ResetInstance during
    // the run.
    const auto self = std::dynamic_pointer_cast<PipelineExecutor>(shared_from_this());
    run.ContinueOnMainThread([self, pipeline](const Engine::Task<PipelineStatus>&) { self->Next(); });
}

}  // namespace Modules::Tessel::Pipeline
