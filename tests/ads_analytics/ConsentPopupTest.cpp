#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ads_analytics/consent/UserConsentManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Engine::MemoryPrefsStore;
using Engine::PlayerPrefs;
using Engine::PrefsValue;

class UserConsentManagerTest : public testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(store); }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
};

TEST_F(UserConsentManagerTest, FirstRunNeedsThePopupAndTheNextRunDoesNot) {
    Engine::LogCapture log;
    UserConsentManager firstRun;
    EXPECT_TRUE(firstRun.NoAnsweredBefore());
    EXPECT_FALSE(firstRun.HasUserConsent());
    EXPECT_TRUE(log.Contains("version 3.1.3, answer received: false", Engine::LogLevel::Info));

    firstRun.SetConsent();
    // The answer is fixed at creation: accepting does not make this run an answered one.
    EXPECT_TRUE(firstRun.NoAnsweredBefore());

    store->Restart();
    UserConsentManager secondRun;
    EXPECT_FALSE(secondRun.NoAnsweredBefore());
    EXPECT_TRUE(log.Contains("answer received: true", Engine::LogLevel::Info));
}

TEST_F(UserConsentManagerTest, AcceptingStoresOneAndFlushesAtOnce) {
    UserConsentManager manager;
    manager.SetConsent();

    EXPECT_TRUE(manager.HasUserConsent());
    ASSERT_EQ(store->FlushCount(), 1u);
    EXPECT_EQ(store->Flushes().back().at("cons"), PrefsValue(int32_t{1}));
}

TEST_F(UserConsentManagerTest, RemovalStoresMinusOneFlushesAndCountsAsAnswered) {
    UserConsentManager manager;
    manager.SetConsent();
    manager.RemoveConsent();

    EXPECT_FALSE(manager.HasUserConsent());
    ASSERT_EQ(store->FlushCount(), 2u);
    EXPECT_EQ(store->Flushes().back().at("cons"), PrefsValue(int32_t{-1}));

    // The removal survives a restart and is an answer: no popup on the next run.
    store->Restart();
    UserConsentManager nextRun;
    EXPECT_FALSE(nextRun.NoAnsweredBefore());
    EXPECT_FALSE(nextRun.HasUserConsent());
}

TEST_F(UserConsentManagerTest, InstanceIsOneProcessWideManager) {
    Engine::LogCapture log;
    EXPECT_EQ(&UserConsentManager::Instance(), &UserConsentManager::Instance());
}

}  // namespace
