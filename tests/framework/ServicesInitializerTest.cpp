/*
 * Runs a ServicesInitializer against scripted back-ends and checks the order, the thread and the
 * status of what it reports. The back-ends, the Manager subclass, the log sink and the
 * OnInitialized handler write to one shared Journal, so a test compares a list of lines instead of
 * separate flags. A test hands back-ends to Initialize, lets them report at once or later through
 * Report, then calls Pass or DrainUntil so that queued main-thread work runs before the results
 * are read. The available set and its changes are read under the initializer's own lock, because
 * reports can come from other threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeInfo.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/ServicesInitializer.h"
#include "framework/services/Services.h"
#include "tests/framework/SchedulerTestSupport.h"

using Modules::General::CustomDebug;
using Modules::General::NotifyCollectionChangedAction;
using Modules::General::NotifyCollectionChangedEventArgs;
using Modules::General::ObservableCollection;
using Modules::General::Services;
using namespace Modules::General::ServicesInitialization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

namespace InitializerTest {

// Must be evaluated where the event happens: the suffix tells which thread made the call, not
// which one reads the journal.
std::string Where() {
    return Engine::MainThread::IsCurrent() ? " on main" : " off main";
}

// A value outside the four cases falls through to "?", so an unexpected status shows up as a
// mismatch in the compared lines.
std::string Name(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::None:
            return "None";
        case InitializationStatus::Success:
            return "Success";
        case InitializationStatus::Failed:
            return "Failed";
        case InitializationStatus::Warning:
            return "Warning";
    }
    return "?";
}

// What happened, in order, noted from whichever thread it happened on.
class Journal {
public:
    // Back-ends note from workers while the test thread reads, so the list is touched under the
    // lock.
    void Note(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    // Hands out a copy made under the lock, so a caller can walk it while other threads still add
    // lines.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Compares whole lines, thread suffix included: "after.Initialize on main" can match,
    // "after.Initialize" alone cannot.
    bool Contains(const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// A back-end that notes its calls and reports when told to: at once inside Initialize, or later.
class Backend : public virtual IInitializable {
public:
    // The journal is kept by reference and must outlive the back-end. An async back-end differs
    // just in what IsAsyncInitializationEnabled answers; the initializer decides what to do with
    // it.
    Backend(std::string name, Journal& journal, bool async = false)
        : name(std::move(name)), journal(journal), async(async) {}

    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus>& OnServiceInitialized() override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return async; }
    // The line is noted before the throw, so the journal shows that this step was reached even
    // when it fails.
    void PreInitialize() override {
        journal.Note(name + ".PreInitialize" + Where());
        if (throwOnPreInitialize) {
            throw Engine::InvalidOperationException("not ready");
        }
    }
    // Stores the order along with the value: the text depends on whether Initialize has already
    // set its flag. Initialize may be running on a worker, hence the lock.
    void SetUserConsent(bool isConsentAvailable) override {
        std::lock_guard lock(mutex);
        consents.push_back(std::string(isConsentAvailable ? "true" : "false") +
                           (initialized ? " after Initialize" : " before Initialize"));
    }
    // The flag is set first, then the line is noted, then comes the throw or the report. A throw
    // wins: with throwOnInitialize set, reportAtOnce is not reached and it is up to the
    // initializer to notice the failure.
    void Initialize() override {
        {
            // The inner scope frees the mutex before the report goes out. The mutex is not
            // recursive, so a handler that called SetUserConsent or Consents on this back-end
            // would otherwise deadlock.
            std::lock_guard lock(mutex);
            initialized = true;
        }
        journal.Note(name + ".Initialize" + Where());
        if (throwOnInitialize) {
            throw Engine::InvalidOperationException("no network");
        }
        // Left empty, the back-end stays silent and counts as still starting until the test calls
        // Report itself.
        if (reportAtOnce) {
            Report(*reportAtOnce);
        }
    }

    // Raises the event on the calling thread, which is how tests imitate a report from elsewhere.
    // The back-end must be owned by a shared_ptr for shared_from_this to work; Make sees to that.
    void Report(InitializationStatus status) {
        onServiceInitialized.Invoke(std::dynamic_pointer_cast<IInitializable>(shared_from_this()), status);
    }
    std::vector<std::string> Consents() {
        std::lock_guard lock(mutex);
        return consents;
    }

    const std::string name;
    std::optional<InitializationStatus> reportAtOnce;
    bool throwOnPreInitialize = false;
    bool throwOnInitialize = false;

private:
    Journal& journal;
    const bool async;
    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus> onServiceInitialized;
    // Guards consents and initialized. The event and the public settings are outside it, so
    // settings have to be made before the back-end is started.
    std::mutex mutex;
    std::vector<std::string> consents;
    bool initialized = false;
};

// Notes its hooks; the change hook also notes whether it ran under the books' lock.
class Manager : public ServicesInitializer {
public:
    explicit Manager(Journal& journal) : journal(journal) {}

    // Collects the names in the order of the set, under the lock that guards it. The cast relies
    // on tests passing nothing but Backend objects; another type would give a null pointer here.
    std::vector<std::string> Available() {
        std::lock_guard lock(serviceInitializationLock);
        std::vector<std::string> names;
        for (const auto& service : availableServices) {
            names.push_back(std::dynamic_pointer_cast<Backend>(service)->name);
        }
        return names;
    }
    std::vector<std::string> Changes() {
        std::lock_guard lock(serviceInitializationLock);
        return changes;
    }

protected:
    // This hook, the OnInitialized handler and the after hook write to the same journal, so their
    // relative order can be checked.
    void BeforeInitializationCallback(InitializationStatus status) override {
        journal.Note("before " + Name(status) + Where());
    }
    void AfterInitializationCallback(InitializationStatus status) override {
        journal.Note("after " + Name(status) + Where());
    }
    void AvailableServices_OnCollectionChanged(
        const ObservableCollection<IInitializable>& sender,
        const NotifyCollectionChangedEventArgs<IInitializable>& change) override {
        // Another thread cannot take the lock while this hook holds it.
        bool locked = false;
        // The attempt has to come from another thread: trying a std::mutex that the calling thread
        // already owns is undefined, and a recursive one would let its owner in. The join makes
        // the result ready before it is read.
        std::thread([&] {
            locked = !serviceInitializationLock.try_lock();
            // A successful attempt must be undone by the thread that made it, or the lock would
            // stay taken after that thread ends.
            if (!locked) {
                serviceInitializationLock.unlock();
            }
        }).join();
        // Index and count describe the set after the change: a second item gives "+third at 1 of 2
        // locked", and taking out a sole item gives "-first at 0 of 0 locked". An action other
        // than Add is written as "-".
        changes.push_back((change.Action == NotifyCollectionChangedAction::Add ? "+" : "-") +
                          std::dynamic_pointer_cast<Backend>(change.Item)->name + " at " +
                          std::to_string(change.Index) + " of " + std::to_string(sender.Count()) +
                          (locked ? " locked" : " unlocked"));
    }

private:
    Journal& journal;
    std::vector<std::string> changes;  // guarded by serviceInitializationLock
};

// What the consent test needs is that some privacy manager is registered, so the answers are fixed
// and the URI callback is not invoked.
class FakePrivacyManager : public virtual Modules::General::Abstraction::IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() override { return false; }
    bool WasPersonalDataDeleted() override { return false; }
    void SetWasPersonalDataDeleted(bool) override {}
    void GetTermsAndPolicyURI(Engine::Action<bool, std::string>) override {}
};

class ServicesInitializerTest : public SchedulerTest::SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        // The expected log lines carry the type name given here, "Backend", and not the name of
        // the single back-end.
        Engine::TypeRegistry::Register<Backend>("InitializerTest", "Backend").Interface<IInitializable>();
        Engine::TypeRegistry::Register<FakePrivacyManager>("InitializerTest", "FakePrivacyManager")
            .Interface<Modules::General::Abstraction::IPrivacyManager>();
        // The sink captures this fixture, so the previous one is kept and must be put back before
        // the fixture goes away.
        previousSink =
            CustomDebug::SetSink([this](Engine::LogLevel, std::string_view message, const Engine::Object*) {
                journal.Note("log: " + std::string(message));
            });
        manager = std::make_shared<Manager>(journal);
        manager->OnInitialized.Add(
            [this](InitializationStatus status) { journal.Note("initialized " + Name(status) + Where()); });
    }

    // The sink goes back first, because it points into this fixture. The queue is then drained so
    // that work left by this test does not run during the next one.
    void TearDown() override {
        CustomDebug::SetSink(previousSink);
        Engine::MainThreadQueue::Drain();
        SchedulerFixture::TearDown();
    }

    std::shared_ptr<Backend> Make(std::string name, bool async = false) {
        return std::make_shared<Backend>(std::move(name), journal, async);
    }

    // One frame as the host runs it: the main-thread queue, then the scene with the scheduler.
    void Pass() {
        Engine::MainThreadQueue::Drain();
        Frame(1.0 / 60.0);
    }

    // Drains the main-thread queue until `done` holds, for work handed back from a worker.
    void DrainUntil(const std::function<bool()>& done) {
        // The limit turns a worker that does not come back into a failed test instead of a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Engine::MainThreadQueue::Drain();
            std::this_thread::yield();
        }
        // The condition is asked once more, so work that finished right at the limit still passes.
        // A fatal failure here leaves this helper, not the calling test.
        ASSERT_TRUE(done());
    }

    // Picks lines by their first word, so a back-end whose name starts with "before",
    // "initialized" or "after" would slip in. The test that names one "after" compares the full
    // journal instead.
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const auto& line : journal.Lines()) {
            if (line.starts_with("before") || line.starts_with("initialized") || line.starts_with("after")) {
                reports.push_back(line);
            }
        }
        return reports;
    }

    // Declared before the manager and so destroyed after it, as the manager holds a reference to
    // it.
    Journal journal;
    std::shared_ptr<Manager> manager;
    CustomDebug::Sink previousSink;
};

// With nothing to wait for, the report is made inside Initialize itself. The pass afterwards shows
// that no further report was queued.
TEST_F(ServicesInitializerTest, AnEmptyStartReportsNoneAtOnceWithoutTheAfterHook) {
    manager->Initialize({});

    EXPECT_THAT(journal.Lines(), ElementsAre("before None on main", "initialized None on main"));
    Pass();
    EXPECT_THAT(journal.Lines(), ElementsAre("before None on main", "initialized None on main"));
}

// Three silent back-ends report one by one, from the main thread and from others. One failure
// among three is enough to make the combined status Failed.
TEST_F(ServicesInitializerTest, OneCombinedFailedReportComesOnePassAfterTheLastReport) {
    const auto first = Make("first");
    const auto second = Make("second");
    const auto third = Make("third");
    manager->Initialize({first, second, third});
    EXPECT_THAT(journal.Lines(), ElementsAre("first.Initialize on main", "second.Initialize on main",
                                             "third.Initialize on main"));

    first->Report(InitializationStatus::Success);
    // Joining at once keeps the report off the main thread but finishes it before the pass, so the
    // result does not depend on timing.
    std::thread([&] { second->Report(InitializationStatus::Failed); }).join();
    Pass();
    EXPECT_THAT(Reports(), IsEmpty());

    std::thread([&] { third->Report(InitializationStatus::Success); }).join();
    // The last report alone is not enough: the combined one waits for the next pass, and so
    // arrives on the main thread although a worker triggered it.
    EXPECT_THAT(Reports(), IsEmpty());
    Pass();
    EXPECT_THAT(Reports(),
                ElementsAre("before Failed on main", "initialized Failed on main", "after Failed on main"));
    EXPECT_TRUE(journal.Contains("log: Service Backend initialized with status Failed"));
    // The failed back-end takes no place in the set, so the third one lands at index 1.
    EXPECT_THAT(manager->Available(), ElementsAre("first", "third"));
    EXPECT_THAT(manager->Changes(), ElementsAre("+first at 0 of 1 locked", "+third at 1 of 2 locked"));

    Pass();
    // Still the three lines of the one report; a further pass must not repeat it.
    EXPECT_EQ(Reports().size(), 3u);
}

// Both back-ends report inside Initialize. A None from a back-end counts towards Success, whereas
// the combined None comes from a start with an empty list.
TEST_F(ServicesInitializerTest, WarningAndNoneCountAsAvailableAndKeepTheStatusSuccessful) {
    const auto warned = Make("warned");
    warned->reportAtOnce = InitializationStatus::Warning;
    const auto silent = Make("silent");
    silent->reportAtOnce = InitializationStatus::None;
    manager->Initialize({warned, silent});
    Pass();

    EXPECT_THAT(Reports(), ElementsAre("before Success on main", "initialized Success on main",
                                       "after Success on main"));
    EXPECT_THAT(manager->Available(), ElementsAre("warned", "silent"));
}

// The same back-end is passed three times, twice in one list and once in a second call, before it
// has reported. One Initialize call and one combined report must come of it.
TEST_F(ServicesInitializerTest, ABackendStillStartingIsNotStartedAgain) {
    const auto backend = Make("backend");
    manager->Initialize({backend, backend});
    manager->Initialize({backend});
    EXPECT_THAT(journal.Lines(), ElementsAre("backend.Initialize on main"));

    backend->Report(InitializationStatus::Success);
    Pass();
    EXPECT_THAT(Reports(), ElementsAre("before Success on main", "initialized Success on main",
                                       "after Success on main"));
}

TEST_F(ServicesInitializerTest, AFailureIsKeptForEveryLaterReportAndALateFailureLeavesTheAvailableSet) {
    const auto first = Make("first");
    first->reportAtOnce = InitializationStatus::Success;
    manager->Initialize({first});
    Pass();
    ASSERT_THAT(manager->Available(), ElementsAre("first"));

    // A second report of a back-end that is no longer starting changes the books only.
    first->Report(InitializationStatus::Failed);
    Pass();
    EXPECT_THAT(manager->Available(), IsEmpty());
    // The removal shows a count of 0 because the hook runs after the item has left the set.
    EXPECT_THAT(manager->Changes(), ElementsAre("+first at 0 of 1 locked", "-first at 0 of 0 locked"));
    // The three lines are those of the first start; the late failure added none.
    EXPECT_EQ(Reports().size(), 3u);

    const auto next = Make("next");
    next->reportAtOnce = InitializationStatus::Success;
    manager->Initialize({next});
    Pass();
    // The second start succeeded by itself, yet its report says Failed, because the failure of the
    // first back-end is still on the books.
    EXPECT_THAT(Reports(),
                ElementsAre("before Success on main", "initialized Success on main", "after Success on main",
                            "before Failed on main", "initialized Failed on main", "after Failed on main"));
    EXPECT_THAT(manager->Available(), ElementsAre("next"));
}

// Eight back-ends report at nearly the same moment, to catch a lost report or a doubled combined
// one.
TEST_F(ServicesInitializerTest, BackendsReportingTogetherFromManyThreadsGiveOneReport) {
    std::vector<std::shared_ptr<Backend>> backends;
    std::vector<std::shared_ptr<IInitializable>> services;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        backends.push_back(Make("b" + std::to_string(i)));
        services.push_back(backends.back());
        names.push_back(backends.back()->name);
    }
    manager->Initialize(services);

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (const auto& backend : backends) {
        // The back-end is captured by value so that the thread owns it; the gate is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&go, backend] {
            while (!go) {
                std::this_thread::yield();
            }
            backend->Report(InitializationStatus::Success);
        });
    }
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    Pass();
    // A second pass gives a wrongly queued second report the chance to show up.
    Pass();

    EXPECT_THAT(Reports(), ElementsAre("before Success on main", "initialized Success on main",
                                       "after Success on main"));
    // The threads report in no fixed order, so the set is compared without regard to order.
    EXPECT_THAT(manager->Available(), UnorderedElementsAreArray(names));
}

TEST_F(ServicesInitializerTest, AnAsynchronousStartRunsOnAWorkerAndTheNextWaitsForItToReturn) {
    const auto worker = Make("worker", true);
    worker->reportAtOnce = InitializationStatus::Success;
    const auto after = Make("after");
    after->reportAtOnce = InitializationStatus::Success;
    manager->Initialize({worker, after});
    // This holds however fast the worker is: the next start is handed back to the main thread,
    // whose queue has not been drained yet.
    EXPECT_FALSE(journal.Contains("after.Initialize on main"));

    DrainUntil([&] { return journal.Contains("after.Initialize on main"); });
    Pass();
    // PreInitialize appears for the asynchronous back-end and not for the other, and it runs on
    // the main thread before the worker takes over.
    EXPECT_THAT(journal.Lines(), ElementsAre("worker.PreInitialize on main", "worker.Initialize off main",
                                             "after.Initialize on main", "before Success on main",
                                             "initialized Success on main", "after Success on main"));
}

// The first back-end fails in PreInitialize on the main thread, the second in Initialize on a
// worker. Neither reports itself, so the initializer has to turn the exceptions into Failed for
// the chain to go on.
TEST_F(ServicesInitializerTest, AThrowingAsynchronousStartIsReportedFailedAndTheNextStillStarts) {
    const auto unready = Make("unready", true);
    unready->throwOnPreInitialize = true;
    const auto offline = Make("offline", true);
    offline->throwOnInitialize = true;
    const auto last = Make("last");
    last->reportAtOnce = InitializationStatus::Success;
    manager->Initialize({unready, offline, last});

    DrainUntil([&] { return journal.Contains("last.Initialize on main"); });
    Pass();
    std::vector<std::string> logs;
    for (const auto& line : journal.Lines()) {
        if (line.starts_with("log: ")) {
            logs.push_back(line);
        }
    }
    // Two lines for each failed back-end: the exception, then the status. The place of the task
    // number is blank when PreInitialize threw and filled when Initialize threw; that number is
    // not fixed, hence the pattern.
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0], "log: Task  Exception Message not readywith StackTrace ");
    EXPECT_EQ(logs[1], "log: Service Backend initialized with status Failed");
    EXPECT_THAT(logs[2],
                ::testing::MatchesRegex("log: Task [0-9]+ Exception Message no networkwith StackTrace "));
    EXPECT_EQ(logs[3], "log: Service Backend initialized with status Failed");
    EXPECT_THAT(Reports(),
                ElementsAre("before Failed on main", "initialized Failed on main", "after Failed on main"));
    EXPECT_THAT(manager->Available(), ElementsAre("last"));
}

// The privacy manager, once registered, stays in the process-wide registry: this is the only test that
// registers one, and it looks at a start without it first unless an earlier run registered it.
TEST_F(ServicesInitializerTest, ConsentIsGivenToEveryBackendOnlyWhileNoPrivacyManagerIsRegistered) {
    if (Services::PrivacyManager() == nullptr) {
        const auto main = Make("main");
        const auto worker = Make("worker", true);
        const auto tail = Make("tail");
        manager->Initialize({main, worker, tail});
        DrainUntil([&] { return journal.Contains("tail.Initialize on main"); });
        // Exactly one consent, given before Initialize, on the synchronous and the asynchronous
        // path alike.
        for (const auto& backend : {main, worker, tail}) {
            EXPECT_THAT(backend->Consents(), ElementsAre("true before Initialize")) << backend->name;
        }
        Services::CreateServiceSingleton<Modules::General::Abstraction::IPrivacyManager, FakePrivacyManager>(
            std::make_shared<FakePrivacyManager>());
    }
    ASSERT_NE(Services::PrivacyManager(), nullptr);

    // New objects are needed because the first three have not reported and would not be started
    // again. New names are needed too, since the journal may already hold "tail.Initialize on
    // main" and the wait would end at once.
    const auto main = Make("main after");
    const auto worker = Make("worker after", true);
    const auto tail = Make("tail after");
    manager->Initialize({main, worker, tail});
    DrainUntil([&] { return journal.Contains("tail after.Initialize on main"); });
    for (const auto& backend : {main, worker, tail}) {
        // Empty means that SetUserConsent was not called at all, not that it was called with
        // false.
        EXPECT_THAT(backend->Consents(), IsEmpty()) << backend->name;
    }
}

}  // namespace InitializerTest
