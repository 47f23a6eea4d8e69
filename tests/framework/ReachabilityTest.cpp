/*
 * Checks how a network status travels from Java to its readers, and how the editor class gets one
 * by polling. The handler tests script Java's answers before calling Instance(), because making
 * the handler already calls into Java. A pushed status is stored once its callback has been
 * delivered, while the change event waits for the next Frame() and is raised on the main thread.
 * The editor test scripts no Java answers: it changes the engine's own reachability value and
 * moves time on with Frame(seconds).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/runtime/Application.h"
#include "framework/reachability/ReachabilityEditor.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "tests/framework/JavaBridgeTestSupport.h"

using Engine::NetworkReachability;
using Modules::General::NetworkStatus;
using Modules::General::ReachabilityEditor;
using Modules::General::ReachabilityHandler;
using Sdk::Java::Answer;
using Sdk::Java::JavaException;
using Sdk::Java::VirtualMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string kReachability = "com.vellumkit.ZqNetworkReachability.ZqNetworkReachability";

class Reachability : public JavaBridgeTest::JavaBridgeFixture {
protected:
    void ScriptStatus(int32_t status) {
        VirtualMachine::Script(kReachability, "ZqNetworkReachabilityNetworkStatus", Answer::Returns(status));
    }

    // What the Java side pushes, delivered on the Java thread.
    static void Push(int32_t status) {
        // The callback is addressed by the class and method it was registered through, so the
        // handler must exist before a push can reach it.
        VirtualMachine::PostCallback(kReachability, "ZqNetworkReachabilityInit", 0, {status});
        // Waiting here means the status is already stored when Push returns, so a test can read it
        // without running a frame.
        VirtualMachine::WaitForCallbacks();
    }

    // The handler's change events, noted with the frame and thread they ran on.
    void Watch(ReachabilityHandler& handler) {
        handler.NetworkReachabilityStatusChanged.Add([this](NetworkStatus status) {
            // The entry joins the status number and the frame counter: status 1 raised during the
            // second Frame() gives "1 @2". A call on another thread would add " off main" and fail
            // the comparison.
            changes.push_back(std::to_string(static_cast<int>(status)) + " @" + std::to_string(frame) +
                              (Engine::MainThread::IsCurrent() ? "" : " off main"));
        });
    }

    std::vector<std::string> changes;  // written on the main thread only
};

}  // namespace

TEST_F(Reachability, TheFirstReaderAsksJavaForTheStatusAndListensForChanges) {
    ScriptStatus(0);
    const auto handler = ReachabilityHandler::Instance();
    EXPECT_EQ(handler->NetworkStatus(), NetworkStatus::NotReachable);
    EXPECT_EQ(ReachabilityHandler::Instance(), handler);

    std::vector<std::string> calls;
    // The journal also holds other kinds of entry, so only static calls are kept. One Init entry,
    // despite two Instance() calls, shows that the handler is shared.
    for (const auto& entry : VirtualMachine::Journal()) {
        if (entry.kind == Sdk::Java::JournalEntry::Kind::CallStatic) {
            calls.push_back(entry.className + "." + entry.member + "(" + entry.arguments + ")");
        }
    }
    EXPECT_THAT(calls, ElementsAre(kReachability + ".ZqNetworkReachabilityInit(<IVellumkitCallback>)",
                                   kReachability + ".ZqNetworkReachabilityNetworkStatus()"));
}

TEST_F(Reachability, AChangeIsStoredAtOnceAndRaisedOnTheMainThreadOnlyWhenTheStatusDiffers) {
    ScriptStatus(2);
    const auto handler = ReachabilityHandler::Instance();
    Watch(*handler);

    // Java already answered 2 when the handler was made, so pushing 2 again is no change and
    // raises nothing.
    Push(2);
    Frame();
    EXPECT_THAT(changes, IsEmpty());

    Push(1);
    EXPECT_EQ(handler->NetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_THAT(changes, IsEmpty());
    Frame();
    EXPECT_THAT(changes, ElementsAre("1 @2"));

    // Several changes before one pass arrive in the order pushed.
    Push(0);
    // The second 0 equals the status just stored, so the three pushes give two events, both in
    // frame 3.
    Push(0);
    Push(2);
    Frame();
    EXPECT_THAT(changes, ElementsAre("1 @2", "0 @3", "2 @3"));
    EXPECT_EQ(handler->NetworkStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST_F(Reachability, AJavaFailureWhileMakingTheHandlerReachesTheReaderAndTheNextReaderTriesAgain) {
    VirtualMachine::Script(kReachability, "ZqNetworkReachabilityInit",
                           Answer::Throws("java.lang.ClassNotFoundException", "ZqNetworkReachability"));
    // The failed attempt must leave no half-made handler behind, or the next Instance() would
    // return it instead of calling Java again.
    EXPECT_THROW(ReachabilityHandler::Instance(), JavaException);

    // An empty answer replaces the scripted exception, so the second Init call succeeds.
    VirtualMachine::Script(kReachability, "ZqNetworkReachabilityInit", {});
    ScriptStatus(1);
    const auto handler = ReachabilityHandler::Instance();
    EXPECT_EQ(handler->NetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_EQ(VirtualMachine::CallsOf("ZqNetworkReachabilityInit").size(), 2u);
}

TEST_F(Reachability, TheEditorPollNoticesAChangeWithinASecondUntilItStops) {
    Engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<NetworkStatus> pushed;
    auto editor =
        std::make_unique<ReachabilityEditor>([&pushed](NetworkStatus status) { pushed.push_back(status); });
    EXPECT_EQ(editor->GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);

    // The waits add up to 0.5, 0.9 and then 1.1 seconds. The change made after the first wait is
    // still unnoticed at 0.9 and is reported once the full second has passed.
    Frame(0.5);
    Engine::Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frame(0.4);
    EXPECT_THAT(pushed, IsEmpty());
    Frame(0.2);
    EXPECT_THAT(pushed, ElementsAre(NetworkStatus::ReachableViaWwan));

    // Destroying the editor ends the poll. The two one-second frames that follow would be long
    // enough to report NotReachable if it were still running.
    editor.reset();
    Engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    Frame(1.0);
    Frame(1.0);
    EXPECT_THAT(pushed, ElementsAre(NetworkStatus::ReachableViaWwan));
}
