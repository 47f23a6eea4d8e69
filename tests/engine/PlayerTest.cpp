/*
 * Checks the order of events in a player's frame, in its trips to the background and back, and
 * when it quits. A recorder component and callbacks write to one shared journal, which TakeJournal
 * returns and empties, so each expected list covers what happened since the last call. A memory
 * store installed behind PlayerPrefs counts flushes, which shows when saving happens relative to
 * the hooks.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/MainThread.h"
#include "engine/player/Player.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"

using namespace Engine;
using SceneTest::Journal;
using SceneTest::TakeJournal;

namespace {

class PlayerTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        store = std::make_shared<MemoryPrefsStore>();
        PlayerPrefs::SetStore(store);
    }
    void TearDown() override {
        // PlayerPrefs is shared by the whole process, so the store is taken out before the scene
        // is torn down and cannot reach the next test.
        PlayerPrefs::SetStore(nullptr);
        SceneFixture::TearDown();
    }
    std::shared_ptr<MemoryPrefsStore> store;
};

}  // namespace

TEST_F(PlayerTest, AFrameRunsInputTimeHandedWorkThenTheScenePass) {
    // Each frame moves the clock by 0.5, so the first runs at 0.5 and the fourth ends at 2.0.
    Player player(PlayerSettings{0.5});
    auto recorder = Recorded("Cake");
    TakeJournal();
    // Silences the recorder's own entries, leaving those written by onHook.
    recorder->quiet = true;
    recorder->onHook = [](SceneTest::Recorder&, std::string_view hook) {
        if (hook == "Update") {
            Journal().push_back("Update at " + std::to_string(Time::time()));
        }
    };
    // Posted before the frame but run inside it: it already sees the new time, and comes ahead of
    // Update.
    MainThreadQueue::Post([] { Journal().push_back("handed work at " + std::to_string(Time::time())); });
    player.RunFrame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"handed work at 0.500000", "Update at 0.500000"}));
    player.RunFrames(3);
    EXPECT_EQ(player.framesRun(), 4);
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
}

TEST_F(PlayerTest, GoingToTheBackgroundReportsRunsOneFrameThenFlushes) {
    Player player;
    auto recorder = Recorded("Shop");
    player.RunFrame();
    TakeJournal();
    recorder->quiet = true;
    recorder->onHook = [this](SceneTest::Recorder&, std::string_view hook) {
        // The flush count in each entry proves the order: it is still 0 in the last LateUpdate, so
        // the flush follows the background frame.
        Journal().push_back(std::string(hook) + " flushes=" + std::to_string(store->FlushCount()));
    };
    PlayerPrefs::SetInt("coins", 5);
    player.visibilityChanged().Add([](bool visible) { Journal().push_back(visible ? "visible" : "hidden"); });

    player.EnterBackground();
    EXPECT_TRUE(player.inBackground());
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Focus(false) flushes=0", "hidden", "Pause(true) flushes=0",
                                                       "Update flushes=0", "LateUpdate flushes=0"}));
    EXPECT_EQ(store->FlushCount(), 1u);
    player.EnterBackground();  // already there: nothing happens
    EXPECT_TRUE(TakeJournal().empty());

    player.ReturnToForeground();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"visible", "Pause(false) flushes=1", "Focus(true) flushes=1",
                                                       "Update flushes=1", "LateUpdate flushes=1"}));
}

TEST_F(PlayerTest, QuittingNotifiesOnceAndFlushes) {
    Player player;
    auto recorder = Recorded("Shop");
    player.RunFrame();
    TakeJournal();
    int quitting = 0;
    Application::quitting().Add([&quitting] { ++quitting; });
    PlayerPrefs::SetInt("level", 2);
    player.Quit();
    player.Quit();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Shop.Quit"}));
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(store->FlushCount(), 1u);
    // Frames asked for after quitting do not run, so the count stays at the one frame from before.
    player.RunFrames(5);
    EXPECT_EQ(player.framesRun(), 1);
}
