/*
 * Tests how the product analytics SDK buffers, sends and journals what its clients report. Clients
 * come from static factory methods, while activation, buffer, scripts and journal are read back
 * through static members, so that state belongs to the SDK and not to one client. Events need an
 * activation first, then wait in the buffer until a send, a pause or a full buffer moves them to
 * the sent list.
 */
#include "sdk/product_analytics/ProductAnalyticsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk::ProductAnalytics;
using Engine::Json;
using ::testing::IsEmpty;

namespace {

class ProductAnalytics : public SdkFixture {
protected:
};

TEST_F(ProductAnalytics, EventsWaitInTheBufferFromTheActivationUntilSent) {
    const auto client = ProductAnalyticsSdk::CreateAndroidClient();
    client->ReportEvent("early", Json::object());
    EXPECT_THAT(ProductAnalyticsSdk::BufferedEvents(), IsEmpty());
    // A report made before the activation is lost for good, but its journal record is kept and
    // marked as dropped.
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ReportEvent")[0].args["dropped"], true);

    client->ActivateWithConfiguration({.apiKey = "secret-key", .sessionTimeout = 30});
    EXPECT_TRUE(ProductAnalyticsSdk::IsActivated());
    EXPECT_EQ(ProductAnalyticsSdk::Configuration().sessionTimeout, 30);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ActivateWithConfiguration")[0].args["apiKey"],
              Sdk::Journal::Redacted("secret-key"));

    client->ReportEvent("level_start", Json{{"level", 1}});
    client->ReportError("boom", "at Game.Update");
    // Errors share the buffer with events and keep their place in the order, though their entries
    // have different keys.
    EXPECT_EQ(ProductAnalyticsSdk::BufferedEvents(),
              (std::vector<Json>{{{"name", "level_start"}, {"parameters", {{"level", 1}}}},
                                 {{"error", "boom"}, {"stackTrace", "at Game.Update"}}}));

    // A pause sends the buffer, as an explicit send does.
    client->PauseSession();
    EXPECT_TRUE(ProductAnalyticsSdk::IsPaused());
    EXPECT_THAT(ProductAnalyticsSdk::BufferedEvents(), IsEmpty());
    EXPECT_EQ(ProductAnalyticsSdk::SentEvents().size(), 2u);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("OnEventsSent")[0].args["events"].size(), 2u);
    client->SendEventsBuffer();
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("OnEventsSent").size(), 1u);  // nothing left to send
}

TEST_F(ProductAnalytics, AFullBufferSendsItself) {
    const auto client = ProductAnalyticsSdk::CreateAndroidClient();
    client->ActivateWithConfiguration({});
    // Reports exactly as many events as the buffer holds, so the last one must trigger the send. A
    // send that waited for one event more would leave the buffer full here.
    for (int i = 0; i < ProductAnalyticsSdk::bufferSize; ++i) {
        client->ReportEvent("tick", nullptr);
    }
    EXPECT_THAT(ProductAnalyticsSdk::BufferedEvents(), IsEmpty());
    EXPECT_EQ(ProductAnalyticsSdk::SentEvents().size(), static_cast<size_t>(ProductAnalyticsSdk::bufferSize));
}

TEST_F(ProductAnalytics, ScriptedCallsThrowOrAreRefusedAfterTheyAreJournaled) {
    const auto client = ProductAnalyticsSdk::CreateAndroidClient();
    ProductAnalyticsSdk::ScriptRefuses(ProductAnalyticsCall::ActivateWithConfiguration);
    client->ActivateWithConfiguration({});
    EXPECT_FALSE(ProductAnalyticsSdk::IsActivated());
    // A refused call returns normally. The caller gets no error, so the refusal shows in the
    // journal and in the missing activation.
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ActivateWithConfiguration")[0].args["refused"], true);

    ProductAnalyticsSdk::ScriptThrows(ProductAnalyticsCall::SendEventsBuffer, "no network");
    EXPECT_THROW(client->SendEventsBuffer(), Engine::InvalidOperationException);
    // The record exists although the call threw, so journaling comes before the scripted
    // exception.
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("SendEventsBuffer").size(), 1u);

    ProductAnalyticsSdk::Reset();
    // The client made before the reset is still usable. The reset cleared both scripts, so the
    // same two calls now succeed.
    client->ActivateWithConfiguration({});
    EXPECT_TRUE(ProductAnalyticsSdk::IsActivated());
    EXPECT_NO_THROW(client->SendEventsBuffer());
}

TEST_F(ProductAnalytics, TheDoNothingClientJournalsOnlyItsCreation) {
    const auto client = ProductAnalyticsSdk::CreateDummyClient();
    client->ActivateWithConfiguration({});
    client->ReportEvent("level_start", Json::object());
    client->SendEventsBuffer();
    // The single record comes from the factory method; the three calls on the client add none.
    ASSERT_EQ(ProductAnalyticsSdk::Journal().size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::Journal()[0].call, "CreateDummyClient");
    EXPECT_FALSE(ProductAnalyticsSdk::IsActivated());
}

}  // namespace
