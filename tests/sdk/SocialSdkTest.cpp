/*
 * Tests how the social SDK starts up, logs app events and obeys scripted answers. Init posts its
 * completion to the main-thread queue unless a script says otherwise, and until that runs the SDK
 * counts the request as pending and drops events. Each test therefore drains the queue to move
 * from one state to the next.
 */
#include "sdk/social/SocialSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk::Social;
using Engine::Json;
using ::testing::IsEmpty;

namespace {

class Social : public SdkFixture {
protected:
    void SetUp() override { SdkFixture::SetUp(); }
    void TearDown() override { SdkFixture::TearDown(); }
};

TEST_F(Social, AnInitialisationCompletesAtTheNextDrain) {
    int completed = 0;
    SocialSdk::Init([&completed] { ++completed; });
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::PendingInits(), 1);

    SocialSdk::LogAppEvent("early", std::nullopt, Json::object());
    // The early event is not kept for later: after the drain the log holds just the event sent
    // once initialised.
    EXPECT_THAT(SocialSdk::LoggedEvents(), IsEmpty());
    EXPECT_EQ(SocialSdk::CallsOf("LogAppEvent")[0].args["dropped"], true);

    Engine::MainThreadQueue::Drain();
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SocialSdk::PendingInits(), 0);
    EXPECT_EQ(SocialSdk::CallsOf("OnInitComplete").size(), 1u);

    SocialSdk::LogAppEvent("ad_revenue_max", 0.5f, Json{{"currency", "USD"}});
    EXPECT_EQ(SocialSdk::LoggedEvents(),
              std::vector<Json>{Json(
                  {{"name", "ad_revenue_max"}, {"valueToSum", 0.5}, {"parameters", {{"currency", "USD"}}}})});
}

TEST_F(Social, ScriptedInitialisationsAnswerAtOnceOrNeverOrThrow) {
    int completed = 0;
    SocialSdk::ScriptInit(InitAnswer::Never);
    SocialSdk::Init([&completed] { ++completed; });
    Engine::MainThreadQueue::Drain();
    EXPECT_FALSE(SocialSdk::IsInitialized());

    // Applies to the next Init and does not revive the first one, so completed rises to 1 and not
    // 2.
    SocialSdk::ScriptInit(InitAnswer::AtOnce);
    SocialSdk::Init([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SocialSdk::PendingInits(), 1);  // the one that never answers

    SocialSdk::ScriptThrows(SocialCall::ActivateApp, "not ready");
    EXPECT_THROW(SocialSdk::ActivateApp(), Engine::InvalidOperationException);
    // The call is journaled even though it threw.
    EXPECT_EQ(SocialSdk::CallsOf("ActivateApp").size(), 1u);
}

TEST_F(Social, AResetDropsACompletionAlreadyPosted) {
    int completed = 0;
    SocialSdk::Init([&completed] { ++completed; });
    SocialSdk::Reset();
    // The posted entry may still be in the queue, so draining proves that the reset made it
    // harmless: no completion, no initialised state and no journal record.
    Engine::MainThreadQueue::Drain();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_THAT(SocialSdk::Journal(), IsEmpty());
}

}  // namespace
