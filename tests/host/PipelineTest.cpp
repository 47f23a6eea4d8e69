/*
 * Checks which tasks a pipeline runs after a failure or a cancellation, what status it ends with,
 * and how an executor queues pipelines. Steps append "prepare" and "run" entries to a shared
 * Trace, so one list shows the order of the calls. Preparation of a pipeline's tasks comes before
 * the first of them runs. The executor test holds one task open with a completion source and
 * drains the main thread queue by hand to move the work forward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "host/misc/Pipeline.h"
#include "tests/host/AppHostTestSupport.h"

using namespace Modules::Tessel::Pipeline;
using ::testing::ElementsAre;

namespace {

// Held by the builder as its Context, so a test can read the calls after the run. Two pipelines
// given the same Trace show their relative order in one list.
struct Trace : IPipelineContext {
    std::vector<std::string> calls;
};

// A task that records its steps, and ends as told: a status, an error, or a cancellation of its pipeline.
class Step : public IPipelineTask<Trace> {
public:
    // Fails returns a Failed status, while Throws leaves by an exception; both count as a failure
    // of the pipeline.
    enum class Ends { Succeeds, Fails, Throws, Cancels };

    Step(std::string name, PipelineTaskRunCase runCase, Ends ends = Ends::Succeeds)
        : name_(std::move(name)), runCase_(runCase), ends_(ends) {}

    PipelineTaskRunCase RunCase() const override { return runCase_; }
    // Stays None even after a run, so a task's outcome has to be taken from the result of
    // ExecuteAsync.
    PipelineTaskStatus Status() const override { return PipelineTaskStatus::None; }
    void Prepare(IPipelineOf<Trace>& pipeline) override { pipeline.Context().calls.push_back("prepare " + name_); }
    Engine::Task<PipelineTaskStatus> ExecuteAsync(IPipelineOf<Trace>& pipeline, Trace& context) override {
        context.calls.push_back("run " + name_);
        switch (ends_) {
            case Ends::Fails:
                return Engine::Task<PipelineTaskStatus>::FromResult(PipelineTaskStatus::Failed);
            case Ends::Throws:
                // Thrown from the call itself, before a task object exists, so the pipeline has to
                // catch around the call and not just look at a returned task.
                throw Engine::InvalidOperationException(name_ + " broke");
            case Ends::Cancels:
                // The step still reports Succeeded below, so a Canceled end can come from this
                // call alone.
                pipeline.Cancel();
                break;
            case Ends::Succeeds:
                break;
        }
        return Engine::Task<PipelineTaskStatus>::FromResult(PipelineTaskStatus::Succeeded);
    }

private:
    std::string name_;
    PipelineTaskRunCase runCase_;
    Ends ends_;
};

using Pipelines = HostTest::HostFixture;
using R = PipelineTaskRunCase;

}  // namespace

// A pipeline runs once: a second ExecuteAsync throws. A Cancel before the start counts even when
// there are no tasks to skip.
TEST_F(Pipelines, AnEmptyPipelineSucceedsOrEndsCanceled) {
    auto pipeline = PipelineBuilders::Create().Build();
    EXPECT_EQ(pipeline->ExecuteAsync().Result(), PipelineStatus::Succeeded);
    EXPECT_TRUE(pipeline->IsCompleted());
    EXPECT_THROW(pipeline->ExecuteAsync().Result(), Engine::InvalidOperationException);

    auto canceled = PipelineBuilders::Create().Build();
    canceled->Cancel();
    EXPECT_EQ(canceled->ExecuteAsync().Result(), PipelineStatus::Canceled);
}

// B is prepared but not run: preparation happens before A breaks, and with run case None the
// failure then rules B out. C accepts a failure and runs.
TEST_F(Pipelines, AFailureSkipsLaterTasksUnlessTheyRunOnFailure) {
    auto builder = PipelineBuilders::Create<Trace>();
    builder.AddTask(std::make_shared<Step>("A", R::None, Step::Ends::Throws))
        .AddTask(std::make_shared<Step>("B", R::None))
        .AddTask(std::make_shared<Step>("C", R::OnFailure));
    const auto pipeline = builder.Build();
    Engine::LogCapture log;
    EXPECT_EQ(pipeline->ExecuteAsync().Result(), PipelineStatus::Failed);
    EXPECT_THAT(builder.Context->calls, ElementsAre("prepare A", "prepare B", "prepare C", "run A", "run C"));
    EXPECT_TRUE(log.Contains("A broke", Engine::LogLevel::Error));
    EXPECT_EQ(pipeline->Exceptions().innerExceptions.size(), 1u);
    EXPECT_TRUE(pipeline->HasFailedTasks());
}

TEST_F(Pipelines, ACancellationFromATaskLetsOnlyCancelTasksRunAndEndsCanceled) {
    auto builder = PipelineBuilders::Create<Trace>();
    // "fails" puts the pipeline in the failed state, which lets "cancels" run. From then on it is
    // both failed and canceled, so "onCancel", which accepts just the cancellation, is skipped,
    // while "both" and "always" run.
    builder.AddTask(std::make_shared<Step>("fails", R::None, Step::Ends::Fails))
        .AddTask(std::make_shared<Step>("cancels", R::OnFailure, Step::Ends::Cancels))
        .AddTask(std::make_shared<Step>("onCancel", R::OnCancel))
        .AddTask(std::make_shared<Step>("both", R::OnCancel | R::OnFailure))
        .AddTask(std::make_shared<Step>("always", R::Always));
    EXPECT_EQ(builder.Build()->ExecuteAsync().Result(), PipelineStatus::Canceled);
    // The first five entries are the "prepare" calls of the five tasks; the comparison starts
    // after them.
    EXPECT_THAT(std::vector<std::string>(builder.Context->calls.begin() + 5, builder.Context->calls.end()),
                ElementsAre("run fails", "run cancels", "run both", "run always"));
}

TEST_F(Pipelines, TheExecutorRunsSubmittedPipelinesOneAfterAnother) {
    const auto executor = std::make_shared<PipelineExecutor>();
    auto first = PipelineBuilders::Create<Trace>();
    Engine::TaskCompletionSource<PipelineTaskStatus> gate;
    // Its task stays pending until the gate gets a result. The member is a copy of the test's
    // gate, so this works because copies share one state.
    struct Waits : Step {
        Engine::TaskCompletionSource<PipelineTaskStatus> gate;
        Waits(Engine::TaskCompletionSource<PipelineTaskStatus> g) : Step("waits", R::None), gate(std::move(g)) {}
        Engine::Task<PipelineTaskStatus> ExecuteAsync(IPipelineOf<Trace>& p, Trace& c) override {
            c.calls.push_back("run waits");
            return gate.Task();
        }
    };
    first.AddTask(std::make_shared<Waits>(gate)).SetExecutor(executor);
    // Uses the first pipeline's context, so both write to the same list.
    auto second = PipelineBuilders::Create<Trace>(first.Context);
    second.AddTask(std::make_shared<Step>("second", R::None)).SetExecutor(executor);

    Engine::LogCapture log;
    const auto a = first.BuildAndSubmit();
    const auto b = second.BuildAndSubmit();
    EXPECT_TRUE(executor->IsRunning());
    EXPECT_EQ(b->Status(), PipelineStatus::WaitingToRun);
    // The pipeline is already queued, and adding it again must throw rather than run it twice.
    EXPECT_THROW(executor->Add(b), Engine::InvalidOperationException);
    // The first pipeline now stops at the gate. The second has not even been prepared, which shows
    // that preparation belongs to the run and not to the submission.
    Engine::MainThreadQueue::Drain();
    EXPECT_THAT(first.Context->calls, ElementsAre("prepare waits", "run waits"));
    gate.SetResult(PipelineTaskStatus::Succeeded);
    // Finishing one step can queue the next, so draining repeats until a pass finds no work.
    while (Engine::MainThreadQueue::Drain() > 0) {
    }
    EXPECT_THAT(first.Context->calls, ElementsAre("prepare waits", "run waits", "prepare second", "run second"));
    EXPECT_FALSE(executor->IsRunning());
    EXPECT_EQ(a->Status(), PipelineStatus::Succeeded);
    EXPECT_EQ(b->Status(), PipelineStatus::Succeeded);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.message.starts_with("Executor:")) {
            lines.push_back(line.message);
        }
    }
    // One start and one finish for two pipelines: the executor does not stop between them.
    EXPECT_THAT(lines, ElementsAre("Executor: Started.", "Executor: Finished."));
}
