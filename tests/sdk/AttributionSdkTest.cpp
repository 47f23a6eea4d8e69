#include "sdk/attribution/AttributionSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "sdk/callbacks/CallbackThread.h"
#include "sdk/journal/Journal.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk;
using namespace Sdk::Attribution;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

namespace {

// Notes each callback as "<operation> <text>", with whether it ran on the SDK thread.
class RecordingListener : public IAttributionListener {
public:
    // The thread id is kept beside the flag, so a test can also compare it with its own thread.
    struct Call {
        std::string what;
        bool onSdkThread = false;
        std::thread::id thread;
    };

    // Like the other three operations, this only builds the text and passes it to Note, the one
    // place where calls are recorded.
    void onConversionDataSuccess(const std::string& conversionData) override {
        Note("onConversionDataSuccess " + conversionData);
    }
    void onConversionDataFail(const std::string& error) override { Note("onConversionDataFail " + error); }
    void onAppOpenAttribution(const std::string& attributionData) override {
        Note("onAppOpenAttribution " + attributionData);
    }
    void onAppOpenAttributionFailure(const std::string& error) override {
        Note("onAppOpenAttributionFailure " + error);
    }

    // Returns a copy made under the lock, so a test can read it while the SDK thread goes on
    // adding calls.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Takes the texts from the copy in order of arrival. It must not lock the mutex itself around
    // Calls, which locks it already; std::mutex cannot be taken twice by one thread.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : Calls()) {
            names.push_back(call.what);
        }
        return names;
    }

protected:
    // Runs on whichever thread delivers the callback, so the flag and the id describe that thread
    // and not the test's. Virtual, so that a derived listener can change what happens after
    // recording.
    virtual void Note(std::string what) {
        std::lock_guard lock(mutex_);
        calls_.push_back({std::move(what), AttributionSdk::IsSdkThread(), std::this_thread::get_id()});
    }

private:
    // Mutable, so that the const Calls can lock it.
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// Records first and throws afterwards, so a test can tell a callback that arrived and failed from
// one that never arrived.
class ThrowingListener : public RecordingListener {
protected:
    void Note(std::string what) override {
        RecordingListener::Note(what);
        throw std::runtime_error("listener failed");
    }
};

class AttributionSdkTest : public SdkFixture {
protected:
    // Lists SDK calls and delivered callbacks together, in journal order.
    static std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const JournalRecord& record : AttributionSdk::Journal()) {
            names.push_back(record.call);
        }
        return names;
    }
};

}  // namespace

// Held, the SDK thread keeps its callbacks until someone waits for it, then delivers them on its own thread.
TEST_F(AttributionSdkTest, HeldCallbacksWaitForTheHostsWait) {
    // Set before anything is posted; otherwise the SDK thread could deliver the callback before
    // the check for an empty list.
    CallbackThread::SetHeld(true);
    auto listener = std::make_shared<RecordingListener>();
    AttributionSdk::InitSdk("dev-key-123", listener);
    AttributionSdk::Post({AttributionCallbackKind::AppOpenAttribution, "deep-link"});
    // Gives a thread that ignored the hold time to deliver, so that the empty list means
    // something.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(listener->Calls(), IsEmpty());

    // True for the wait that had a callback to deliver, false for the second one, which finds
    // nothing left.
    EXPECT_TRUE(AttributionSdk::WaitForCallbacks());
    ASSERT_EQ(listener->Calls().size(), 1u);
    EXPECT_TRUE(listener->Calls()[0].onSdkThread);
    EXPECT_FALSE(AttributionSdk::WaitForCallbacks());
    CallbackThread::SetHeld(false);
}

TEST_F(AttributionSdkTest, StartDeliversTheScriptedCallbacksInOrderOnTheSdkThread) {
    auto listener = std::make_shared<RecordingListener>();
    // Scripted before StartSdk, the call that sets these callbacks going.
    AttributionSdk::ScriptStart(
        {{AttributionCallbackKind::ConversionDataSuccess, "{\"status\":\"Non-organic\"}"},
         {AttributionCallbackKind::AppOpenAttribution, "deep-link"}});

    AttributionSdk::InitSdk("dev-key-123", listener);
    AttributionSdk::StartSdk();
    AttributionSdk::WaitForCallbacks();

    EXPECT_THAT(listener->Names(), ElementsAre("onConversionDataSuccess {\"status\":\"Non-organic\"}",
                                               "onAppOpenAttribution deep-link"));
    for (const auto& call : listener->Calls()) {
        EXPECT_TRUE(call.onSdkThread);
        // Checks the SDK's own flag against the real thread id, so a wrong IsSdkThread could not
        // hide delivery on the test thread.
        EXPECT_NE(call.thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(AttributionSdk::IsSdkThread());

    EXPECT_THAT(CallNames(),
                ElementsAre("InitSdk", "StartSdk", "onConversionDataSuccess", "onAppOpenAttribution"));
    // Entries 0 and 1 are the two calls, 2 and 3 the callbacks. The 11 in the hidden text is the
    // length of "dev-key-123".
    const auto journal = AttributionSdk::Journal();
    // The dev key reaches the SDK but not the journal file.
    EXPECT_EQ(journal[0].args, (Engine::Json{{"devKey", "(hidden, 11 characters)"}, {"listener", true}}));
    EXPECT_EQ(AttributionSdk::DevKey(), "dev-key-123");
    EXPECT_EQ(journal[2].args, (Engine::Json{{"conversionData", "{\"status\":\"Non-organic\"}"}}));
    EXPECT_EQ(journal[3].args, (Engine::Json{{"attributionData", "deep-link"}}));
}

// Posts each kind with a text of its own, so two swapped operations would show. StartSdk is not
// called: posting needs only the listener from InitSdk.
TEST_F(AttributionSdkTest, EachCallbackReachesTheListenerOperationOfItsName) {
    auto listener = std::make_shared<RecordingListener>();
    AttributionSdk::InitSdk("key", listener);

    AttributionSdk::Post({AttributionCallbackKind::ConversionDataFail, "timeout"});
    AttributionSdk::Post({AttributionCallbackKind::AppOpenAttributionFailure, "bad link"});
    AttributionSdk::Post({AttributionCallbackKind::AppOpenAttribution, "link"});
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataSuccess, "data"});
    AttributionSdk::WaitForCallbacks();

    EXPECT_THAT(listener->Names(),
                ElementsAre("onConversionDataFail timeout", "onAppOpenAttributionFailure bad link",
                            "onAppOpenAttribution link", "onConversionDataSuccess data"));
    // The journal names the argument by operation: failures carry "error", while the successes
    // carry the name of their data.
    EXPECT_EQ(AttributionSdk::CallsOf("onAppOpenAttributionFailure")[0].args,
              (Engine::Json{{"error", "bad link"}}));
}

TEST_F(AttributionSdkTest, EventsSentFromManyThreadsAreAllJournaledInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEvents = 50;
    auto listener = std::make_shared<RecordingListener>();
    AttributionSdk::InitSdk("key", listener);
    AttributionSdk::StartSdk();

    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop variable changes and ends while
        // the senders still run.
        senders.emplace_back([t] {
            for (int i = 0; i < kEvents; ++i) {
                EventValues values;
                values.Add("thread", std::to_string(t));
                values.Add("index", std::to_string(i));
                AttributionSdk::SendEvent("level_finish", values);
            }
        });
    }
    // Callbacks go on meanwhile.
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataSuccess, "organic"});
    // All senders must have finished before the count; 4 threads with 50 events each make 200
    // records.
    for (std::thread& sender : senders) {
        sender.join();
    }
    AttributionSdk::WaitForCallbacks();

    const auto sent = AttributionSdk::CallsOf("SendEvent");
    ASSERT_EQ(sent.size(), static_cast<size_t>(kThreads * kEvents));
    // next[t] is the index expected from thread t's next record. Threads may interleave freely:
    // records 0/0, 2/0, 0/1 leave {2, 0, 1, 0}. A lost, repeated or reordered event breaks the
    // match for its thread.
    std::vector<int> next(kThreads, 0);
    for (const JournalRecord& record : sent) {
        EXPECT_EQ(record.args["eventName"], "level_finish");
        const int thread = std::stoi(record.args["values"]["thread"].get<std::string>());
        EXPECT_EQ(record.args["values"]["index"], std::to_string(next[thread]++));
    }
    EXPECT_THAT(listener->Names(), ElementsAre("onConversionDataSuccess organic"));
}

TEST_F(AttributionSdkTest, AScriptedFailureThrowsFromTheCallAfterItIsJournaled) {
    struct Case {
        AttributionCall call;
        std::string name;
    };
    // Listed in the order in which the try block makes the calls, so each case gets one call
    // further than the case before.
    const Case cases[] = {{AttributionCall::InitSdk, "InitSdk"},
                          {AttributionCall::StartSdk, "StartSdk"},
                          {AttributionCall::SendEvent, "SendEvent"},
                          {AttributionCall::GetInstallId, "GetInstallId"}};
    for (const Case& c : cases) {
        // Drops the journal and the scripted failure of the previous case, which would otherwise
        // throw or be counted again.
        AttributionSdk::Reset();
        AttributionSdk::ScriptStart({{AttributionCallbackKind::ConversionDataSuccess, "data"}});
        AttributionSdk::ScriptThrows(c.call, "sdk exploded");
        auto listener = std::make_shared<RecordingListener>();
        try {
            // The scripted call throws and the rest are skipped, so it must be the last call
            // journaled. For SendEvent the calls are InitSdk, StartSdk, SendEvent.
            AttributionSdk::InitSdk("key", listener);
            AttributionSdk::StartSdk();
            AttributionSdk::SendEvent("e", {});
            (void)AttributionSdk::GetInstallId();
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const Engine::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "sdk exploded");
        }
        AttributionSdk::WaitForCallbacks();
        std::vector<std::string> calls = CallNames();
        // Once the start has succeeded, its callback is journaled from the SDK thread and may come
        // after the failing call. Removing it leaves just the calls made by the test.
        std::erase(calls, "onConversionDataSuccess");
        EXPECT_EQ(calls.back(), c.name);
        // A start that threw, or came after a failed init, reports nothing.
        if (c.call == AttributionCall::InitSdk || c.call == AttributionCall::StartSdk) {
            EXPECT_THAT(listener->Names(), IsEmpty()) << c.name;
        }
    }
}

TEST_F(AttributionSdkTest, StartBeforeInitWarnsAndReportsNothing) {
    Engine::LogCapture log;
    // With the desktop behaviour installed, a start would have an install to report, so the
    // missing callback is due to the missing init.
    AttributionSdk::InstallDesktopBehaviour();
    AttributionSdk::StartSdk();
    AttributionSdk::WaitForCallbacks();

    EXPECT_TRUE(log.Contains("StartSdk was called before InitSdk", Engine::LogLevel::Warning));
    EXPECT_THAT(CallNames(), ElementsAre("StartSdk"));
}

TEST_F(AttributionSdkTest, TheDesktopStartReportsAnOrganicInstall) {
    auto listener = std::make_shared<RecordingListener>();
    AttributionSdk::InstallDesktopBehaviour();
    AttributionSdk::InitSdk("key", listener);
    AttributionSdk::StartSdk();
    AttributionSdk::WaitForCallbacks();

    ASSERT_EQ(listener->Calls().size(), 1u);
    // The conversion data is JSON text inside the JSON arguments, so it needs parsing a second
    // time.
    const auto data = Engine::Json::parse(
        AttributionSdk::CallsOf("onConversionDataSuccess")[0].args["conversionData"].get<std::string>());
    EXPECT_EQ(data["status"], "Organic");
}

TEST_F(AttributionSdkTest, TheInstallIdIsAStableTextOfTheDevKey) {
    // With no dev key yet the id is empty, but the call is journaled all the same.
    EXPECT_EQ(AttributionSdk::GetInstallId(), "");
    AttributionSdk::InitSdk("dev-key", std::make_shared<RecordingListener>());
    const std::string id = AttributionSdk::GetInstallId();
    // Thirteen digits, a dash, then nineteen digits of which the first is not zero.
    EXPECT_THAT(id, MatchesRegex("[0-9]{13}-[1-9][0-9]{18}"));

    std::string fromOtherThread;
    std::thread([&fromOtherThread] { fromOtherThread = AttributionSdk::GetInstallId(); }).join();
    EXPECT_EQ(fromOtherThread, id);
    // Entry 0 is the call made before init, so entry 1 is the first one that returned the id.
    EXPECT_EQ(AttributionSdk::CallsOf("GetInstallId")[1].args, (Engine::Json{{"result", id}}));

    // The same key after a reset must give the same id, which shows that it comes from the key and
    // not from a counter or the clock. The second init below, without a reset, replaces the key.
    AttributionSdk::Reset();
    AttributionSdk::InitSdk("dev-key", std::make_shared<RecordingListener>());
    EXPECT_EQ(AttributionSdk::GetInstallId(), id);
    AttributionSdk::InitSdk("other-key", std::make_shared<RecordingListener>());
    EXPECT_NE(AttributionSdk::GetInstallId(), id);
}

TEST_F(AttributionSdkTest, AGoneListenerGetsNothingAndAThrowingOneIsLogged) {
    auto gone = std::make_shared<RecordingListener>();
    AttributionSdk::InitSdk("key", gone);
    // Drops the last owner. The SDK must not keep the listener alive, and a callback with nobody
    // to receive it is not journaled either.
    gone.reset();
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataSuccess, "lost"});
    AttributionSdk::WaitForCallbacks();
    EXPECT_THAT(AttributionSdk::CallsOf("onConversionDataSuccess"), IsEmpty());

    Engine::LogCapture log;
    auto throwing = std::make_shared<ThrowingListener>();
    // A second init replaces the listener that is gone.
    AttributionSdk::InitSdk("key", throwing);
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataFail, "first"});
    // Posted behind a callback whose listener throws, to show that the exception neither ends the
    // SDK thread nor loses what is queued.
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataFail, "second"});
    AttributionSdk::WaitForCallbacks();

    EXPECT_THAT(throwing->Names(), ElementsAre("onConversionDataFail first", "onConversionDataFail second"));
    EXPECT_TRUE(
        log.Contains("the listener's onConversionDataFail threw: listener failed", Engine::LogLevel::Error));
}
