/*
 * Drives the activity, popup and memory warning services against a scripted Java side and checks
 * what reaches the subscribers. Visibility reports and clicks arrive on a Java thread, are queued
 * there and are delivered on the main thread when Frame() runs a pass. The handlers therefore note
 * the frame number and the thread along with the event, and the tests compare whole sequences of
 * notes. The calls recorded by the virtual machine show the other direction: how often a listener
 * was registered and which popup arguments were sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/player/Player.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "framework/activity/SystemPopupService.h"
#include "framework/activity/ZqActivity.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/activity/ZqMemoryWarningManager.h"
#include "framework/activity/ZqSystemPopupManager.h"
#include "framework/ioc/ServiceContainer.h"
#include "sdk/java/DesktopActivity.h"
#include "tests/framework/JavaBridgeTestSupport.h"

using namespace Modules::General;
using Sdk::Java::Answer;
using Sdk::Java::DesktopActivity;
using Sdk::Java::JavaException;
using Sdk::Java::VirtualMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Scripted answers and posted callbacks are looked up by this class path together with a method
// name.
const std::string kActivity = "com.vellumkit.ZqActivity.ZqActivity";
constexpr const char* kSetVisibilityListener = "ZqActivitySetCallbackChangeVisibleState";

using Button = ZqAndroidButtonOnPopup;

// Turns the outcome of a call into text. An exception of another type is not caught and fails the
// test, and a call that throws nothing yields a text that cannot match the expected message.
template <class E, class F>
std::string MessageOf(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    return "nothing thrown";
}

class ActivityServices : public JavaBridgeTest::JavaBridgeFixture {
protected:
    // A background handler that notes who saw what, at which frame and on which thread.
    Engine::Action<bool> Noting(std::string who) {
        // The handler keeps a pointer to the fixture, so it must not be called after the test has
        // ended. The thread is mentioned just when it is the wrong one, which keeps the expected
        // strings short.
        return Engine::Action<bool>([this, who](bool enteredBackground) {
            seen.push_back(who + (enteredBackground ? " background" : " foreground") + " @" +
                           std::to_string(frame) + (Engine::MainThread::IsCurrent() ? "" : " off main"));
        });
    }

    // The arguments of every popup shown, as the Java side received them.
    static std::vector<std::string> Popups() {
        std::vector<std::string> popups;
        // The calls come back in the order they were made, so a test can compare a sequence of
        // popups.
        for (const auto& call : VirtualMachine::CallsOf("ZqActivityShowPopup")) {
            popups.push_back(call.arguments);
        }
        return popups;
    }

    // A visibility handler noting the same way.
    Engine::Action<bool> NotingVisibility(std::string who) {
        return Engine::Action<bool>([this, who](bool isVisible) {
            seen.push_back(who + (isVisible ? " visible" : " hidden") + " @" + std::to_string(frame) +
                           (Engine::MainThread::IsCurrent() ? "" : " off main"));
        });
    }

    // No lock protects the list: a handler that ran on the Java thread would race with the test
    // besides being noted as off main.
    std::vector<std::string> seen;  // written on the main thread only
};

}  // namespace

TEST_F(ActivityServices, BackgroundReportsFromTheJavaThreadReachEverySubscriberOnTheMainThreadInOrder) {
    ZqApplicationStateRegister::AddOnApplicationEnteredBackground(Noting("first"));
    ZqApplicationStateRegister::AddOnApplicationEnteredBackground(Noting("second"));
    // Two subscribers share one Java listener, so the second subscription must not call Java
    // again.
    EXPECT_EQ(VirtualMachine::CallsOf(kSetVisibilityListener).size(), 1u) << "one listener for the process";

    // The Java side reports visibility and the subscribers hear about the background, so the flag
    // is inverted on the way: false here becomes "background".
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(false));
    EXPECT_THAT(seen, IsEmpty()) << "the Java thread only queues the report";
    // The first pass, frame 1, delivers the queued report to both handlers in the order they
    // subscribed.
    Frame();
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(true));
    Frame();
    EXPECT_THAT(seen, ElementsAre("first background @1", "second background @1", "first foreground @2",
                                  "second foreground @2"));

    // Both reports of a quick trip arrive at one pass, in the order reported.
    seen.clear();
    // The two reports must not be merged or cancel out although the final state equals the initial
    // one. All four notes carry frame 3.
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(false));
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(true));
    Frame();
    EXPECT_THAT(seen, ElementsAre("first background @3", "second background @3", "first foreground @3",
                                  "second foreground @3"));
}

TEST_F(ActivityServices, TheDesktopHostsTripToTheBackgroundReachesSubscribersBeforeTheFlush) {
    const auto store = std::make_shared<Engine::MemoryPrefsStore>();
    // The test keeps its own pointer to the store so that the handler can read the flush count at
    // the moment it is called.
    Engine::PlayerPrefs::SetStore(store);
    Engine::Player player;
    // Connects the desktop player to the Java activity, so the report takes the same route as on a
    // device.
    player.visibilityChanged().Add([](bool visible) { DesktopActivity::ChangeVisibleState(visible); });
    std::vector<std::string> reports;
    ZqApplicationStateRegister::AddOnApplicationEnteredBackground([&](bool enteredBackground) {
        reports.push_back(std::string(enteredBackground ? "background" : "foreground") +
                          " flushes=" + std::to_string(store->FlushCount()));
    });

    // A changed value gives the player something to flush when it goes to the background.
    Engine::PlayerPrefs::SetInt("level", 3);
    // No Frame() call follows, so the player has to deliver the queued report itself, and before
    // it flushes. That gives 0 flushes at the background report and 1 at the return.
    player.EnterBackground();
    player.ReturnToForeground();
    EXPECT_THAT(reports, ElementsAre("background flushes=0", "foreground flushes=1"));
    // The store and the application state are shared by the whole process, so they are put back
    // for the tests that follow.
    Engine::PlayerPrefs::SetStore(nullptr);
    Engine::Application::Reset();
}

TEST_F(ActivityServices, TheFirstSubscriptionsRacingFromTwoThreadsHookTheActivityOnce) {
    std::atomic<int> calls{0};
    const Engine::Action<bool> counting([&calls](bool) { ++calls; });
    // Either thread may be the first to subscribe. Checking for a listener and registering it must
    // act as one step, or both threads would register.
    std::thread other([&] { ZqApplicationStateRegister::AddOnApplicationEnteredBackground(counting); });
    ZqApplicationStateRegister::AddOnApplicationEnteredBackground(counting);
    // Both subscriptions must be finished before the calls are counted.
    other.join();

    EXPECT_EQ(VirtualMachine::CallsOf(kSetVisibilityListener).size(), 1u);
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(false));
    Frame();
    // The same handler was added twice and both entries count, so one report makes two calls. A
    // subscription lost in the race would leave 1.
    EXPECT_EQ(calls, 2);
}

TEST_F(ActivityServices, AReportIsDroppedWhileNoHandlerIsSubscribedAndTheNextSubscriptionListensAgain) {
    // The return value tells whether a Java listener took the report.
    EXPECT_FALSE(DesktopActivity::ChangeVisibleState(false)) << "no listener was registered yet";
    const Engine::Action<bool> first = NotingVisibility("first");
    ZqActivity::AddOnChangeVisibleState(first);
    // Removal works with the handler itself here and with the token further down.
    ASSERT_TRUE(ZqActivity::RemoveOnChangeVisibleState(first));
    // Java still holds its listener after the last handler has gone, so the report is accepted but
    // finds nobody to call.
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(false));
    Frame();

    // A handler removed after the report was queued is not called either.
    const Engine::Action<bool> second = NotingVisibility("second");
    const Engine::EventToken token = ZqActivity::AddOnChangeVisibleState(second);
    // Losing the last handler also forgets the registration, so this subscription registers a
    // second time.
    EXPECT_EQ(VirtualMachine::CallsOf(kSetVisibilityListener).size(), 2u);
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(true));
    // The handler leaves between the report and the pass. The handlers are therefore looked up at
    // delivery, not when the report is queued.
    ASSERT_TRUE(ZqActivity::RemoveOnChangeVisibleState(token));
    Frame();
    EXPECT_THAT(seen, IsEmpty());
    // Reports without a handler must end quietly, not as an exception on the Java thread.
    EXPECT_THAT(VirtualMachine::EscapedExceptions(), IsEmpty());
}

TEST_F(ActivityServices, AFailingListenerRegistrationReachesTheSubscriberAndAddsNothing) {
    // Makes the registration itself fail, so the exception has to travel through the subscribing
    // call.
    VirtualMachine::Script(kActivity, kSetVisibilityListener,
                           Answer::Throws("java.lang.IllegalStateException", "no activity"));
    EXPECT_THROW(ZqActivity::AddOnChangeVisibleState(NotingVisibility("refused")), JavaException);

    // An empty script takes the failure away again.
    VirtualMachine::Script(kActivity, kSetVisibilityListener, {});
    const Engine::EventToken token = ZqActivity::AddOnChangeVisibleState(NotingVisibility("kept"));
    // The failed attempt is counted too. Had it been remembered as a success, the second
    // subscription would never reach Java.
    EXPECT_EQ(VirtualMachine::CallsOf(kSetVisibilityListener).size(), 2u)
        << "the listener is asked for again";
    ASSERT_TRUE(DesktopActivity::ChangeVisibleState(false));
    Frame();
    // A note from "refused" would mean that its handler stayed in the list despite the exception.
    EXPECT_THAT(seen, ElementsAre("kept hidden @1"));
    ZqActivity::RemoveOnChangeVisibleState(token);
}

TEST_F(ActivityServices, PopupButtonsTakeTheSlotOfTheirIndexAndClicksRunOnTheMainThread) {
    std::vector<std::string> clicks;
    const auto click = [&](std::string name) {
        return Engine::Action<>([&clicks, name] {
            clicks.push_back(name + (Engine::MainThread::IsCurrent() ? "" : " off main"));
        });
    };
    // Two buttons claim the positive slot and the later one wins, with its text and its click
    // handler. Index 5 matches none of the three slots, so that button is dropped.
    ZqActivity::ShowPopup("Title", "Message", true,
                          std::vector<Button>{{"Early", click("early"), Button::ButtonIndex::Positive},
                                              {"Odd", click("odd"), static_cast<Button::ButtonIndex>(5)},
                                              {"Late", click("late"), Button::ButtonIndex::Positive}},
                          true);
    // Argument 4, counted from zero, is the callback of the first button, after the title, the
    // message, the flag and the array of texts.
    VirtualMachine::PostCallback(kActivity, "ZqActivityShowPopup", 4, {});
    // Waiting for the Java thread proves that the click is held back for the main thread and not
    // merely late.
    VirtualMachine::WaitForCallbacks();
    EXPECT_THAT(clicks, IsEmpty());
    Frame();
    EXPECT_THAT(clicks, ElementsAre("late"));

    // An absent title is passed on as null, and an absent button list still becomes an array of
    // three empty slots.
    ZqActivity::ShowPopup(std::nullopt, "Bare", false, std::nullopt, false);
    EXPECT_THAT(Popups(), ElementsAre("\"Title\", \"Message\", true, [\"Late\", null, null], "
                                      "<IVellumkitCallback>, null, null, true",
                                      "null, \"Bare\", false, [null, null, null], null, null, null, false"));
}

TEST_F(ActivityServices, PopupsFailUntilTheStartUpServiceInitialisesTheManager) {
    const std::string expected = "ZqSystemPopupManager: You need to Initialize() it first!";
    SystemPopupService service;
    EXPECT_EQ(
        MessageOf<Engine::InvalidOperationException>([&] { service.ShowPopupWithoutButtons("T", "M"); }),
        expected);
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { service.HidePopupWithoutButtons(); }),
              expected);
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { service.ShowPopUp("T", "M", "OK", {}); }),
              expected);
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { service.ShowPopUpWithTwoButtons("T", "M", "Yes", "No", {}, {}, false); }),
              expected);
    // The check for initialisation comes before the call to Java, so no popup may have been shown.
    EXPECT_THAT(Popups(), IsEmpty());

    Modules::Tessel::Ioc::ServiceContainer container;
    int completed = 0;
    // The completion callback runs before InitializeService returns, so the count can be checked
    // without a pass.
    service.InitializeService(container, [&] { ++completed; }, {});
    EXPECT_EQ(completed, 1);

    // None of these four calls may throw now, yet just the first one produces a popup.
    service.ShowPopupWithoutButtons(std::nullopt, "Offline");
    service.HidePopupWithoutButtons();
    service.ShowPopUp("T", "M", "OK", {});
    service.ShowPopUpWithTwoButtons("T", "M", "Yes", "No", {}, {}, true);
    EXPECT_THAT(Popups(),
                ElementsAre("\"\", \"Offline\", false, [null, null, null], null, null, null, false"))
        << "only the popup without buttons exists on Android; an absent title reads as empty";
}

TEST_F(ActivityServices, KeptPopupCallbacksRunOnceUnderTheirKey) {
    EXPECT_EQ(ZqSystemPopupManager::CheckCallback({}), "");
    ZqSystemPopupManager::PopUpManagerCallback("");
    ZqSystemPopupManager::PopUpManagerCallback("00000000-0000-0000-0000-000000000000");

    int runs = 0;
    // The key stands in for the callback, so it can be handed over as plain text and exchanged for
    // the call later.
    const std::string key = ZqSystemPopupManager::CheckCallback([&runs] { ++runs; });
    // The key is lower-case hexadecimal in groups of 8, 4, 4, 4 and 12 digits.
    EXPECT_TRUE(
        std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << key;
    EXPECT_NE(ZqSystemPopupManager::CheckCallback([] {}), key);
    ZqSystemPopupManager::PopUpManagerCallback(key);
    // The first call removed the callback together with its key, so a repeated answer runs
    // nothing.
    ZqSystemPopupManager::PopUpManagerCallback(key);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActivityServices, MemoryWarningsReachTheCallbacksStillRegistered) {
    std::vector<std::string> warned;
    const Engine::Action<> first([&] { warned.push_back("first"); });
    const Engine::Action<> second([&] { warned.push_back("second"); });
    ZqMemoryWarningManager::RegisterMemoryWarning(first);
    ZqMemoryWarningManager::RegisterMemoryWarning(second);
    // The handler is recognised by its value, so the caller has to keep the one it registered.
    ZqMemoryWarningManager::UnregisterMemoryWarning(first);
    EXPECT_TRUE(ZqMemoryWarningManager::initialized());

    ZqMemoryWarningManager::MemoryWarningCallback();
    ZqMemoryWarningManager::UnregisterMemoryWarning(second);
    // With no callback left the warning must pass without effect, so the list holds a single
    // entry.
    ZqMemoryWarningManager::MemoryWarningCallback();
    EXPECT_THAT(warned, ElementsAre("second"));
}
