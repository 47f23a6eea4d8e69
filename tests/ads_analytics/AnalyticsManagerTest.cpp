/*
 * Checks how AnalyticsManager holds events and user properties back until an IAnalyticsProcessor
 * is bound in Services. Unbound items are written as JSON arrays to two PlayerPrefs keys, one for
 * events and one for properties; after binding, the next send of a kind replays that kind's cache
 * and then passes on its own item. RecordingProcessor turns what reaches it into text lines, so a
 * test compares order, target type and content in one list. Tests therefore send first, call
 * BindProcessor, and send again to trigger the replay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/analytics/AnalyticsManager.h"
#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/prefs/CustomPrefs.h"
#include "tests/ads_analytics/AnalyticsTestSupport.h"

using Modules::Analytics::AnalyticsManager;
using Modules::General::CustomPrefs;
using Modules::General::Abstraction::IAnalyticsProcessor;
using ::testing::ElementsAre;

namespace AnalyticsTest {

// A processor that notes what reaches it, by sender and service type.
class RecordingProcessor : public virtual IAnalyticsProcessor {
public:
    void SendEvent(const std::string& eventName,
                   const std::optional<AnalyticsParameters>& parameters) override {
        calls.push_back("event " + eventName + Describe(parameters));
    }
    void SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                   const std::optional<AnalyticsParameters>& parameters) override {
        calls.push_back("event " + type.Name() + " " + eventName + Describe(parameters));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    void SetUserProperty(const Engine::TypeInfo& type, const std::string& name,
                         const std::string& value) override {
        calls.push_back("property " + type.Name() + " " + name + "=" + value);
    }

    std::vector<std::string> calls;

private:
    // Appends " key=value" for each parameter, so {level: 3} becomes " level=3". A missing set and
    // an empty one both give an empty string, so the recorded lines can't tell those two apart.
    static std::string Describe(const std::optional<AnalyticsParameters>& parameters) {
        std::string text;
        if (parameters) {
            for (const auto& [key, value] : *parameters) {
                text += " " + key + "=" + value;
            }
        }
        return text;
    }
};

class AnalyticsManagerTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Engine::TypeRegistry::Register<RecordingProcessor>("Tests", "RecordingProcessor", "Tests")
            .Interface<IAnalyticsProcessor>();
    }

    // Ends the caching phase of a test. Binding alone replays nothing: the manager has to be
    // called once more. The processor is returned so that the test can read its calls.
    std::shared_ptr<RecordingProcessor> BindProcessor() {
        auto processor = std::make_shared<RecordingProcessor>();
        Bind<IAnalyticsProcessor>(processor);
        return processor;
    }

    // Counts the items in the JSON array under a key. An absent key reads as empty text, which is
    // not valid JSON, so it is answered with 0 before the parser sees it.
    static size_t Stored(std::string_view key) {
        const std::string text = Engine::PlayerPrefs::GetString(key);
        return text.empty() ? 0 : Engine::Json::parse(text).size();
    }

    static const Engine::TypeInfo& First() { return Engine::TypeRegistry::Require<FirstService>(); }
    static const Engine::TypeInfo& Second() { return Engine::TypeRegistry::Require<SecondService>(); }
};

// The stored count is read after each send, 1, 2, 3, because the cache must be complete at any
// moment the game might stop, not just at the end. The typed event in the middle shows that both
// forms share one cache and keep their relative order.
TEST_F(AnalyticsManagerTest, EventsBeforeTheProcessorAreStoredAfterEachAndReplayedInOrderFirst) {
    AnalyticsManager manager;
    manager.SendEvent("one", AnalyticsParameters{{"level", "3"}});
    EXPECT_EQ(Stored(AnalyticsManager::AnalyticsEventCache), 1u);
    manager.SendEvent(First(), "two", std::nullopt);
    EXPECT_EQ(Stored(AnalyticsManager::AnalyticsEventCache), 2u);
    manager.SendEvent("three", std::nullopt);
    EXPECT_EQ(Stored(AnalyticsManager::AnalyticsEventCache), 3u);
    EXPECT_EQ(store->FlushCount(), 0u) << "caching never flushes the store";

    const auto processor = BindProcessor();
    // This send finds the processor, so the three cached events go out ahead of "four".
    manager.SendEvent("four", std::nullopt);

    EXPECT_THAT(processor->calls,
                ElementsAre("event one level=3", "event FirstService two", "event three", "event four"));
    // The key itself has to go; an empty array left under it would fail here.
    EXPECT_FALSE(CustomPrefs::HasKey(AnalyticsManager::AnalyticsEventCache));
    manager.SendEvent("five", std::nullopt);
    // Four earlier calls plus "five" make 5. Had the cache been kept after the replay, the three
    // old events would have gone out again.
    EXPECT_EQ(processor->calls.size(), 5u) << "the replayed events went out once";
}

// Pins the stored format, which a later run has to read back. A plain send stores a null type and
// absent parameters store null, while a typed send stores the assembly-qualified name. Changing a
// field name here would make caches already on devices unreadable under the new name.
TEST_F(AnalyticsManagerTest, StoresEachItemAsItsFieldsByNameWithTheTypesQualifiedName) {
    AnalyticsManager manager;
    manager.SendEvent("plain", AnalyticsParameters{{"b", "2"}, {"a", "1"}});
    manager.SendEvent(Second(), "typed", std::nullopt);
    manager.SetUserProperty(First(), "payer", "yes");

    EXPECT_EQ(Engine::Json::parse(Engine::PlayerPrefs::GetString(AnalyticsManager::AnalyticsEventCache)),
              Engine::Json::parse(R"([{"type":null,"eventName":"plain","parameters":{"b":"2","a":"1"}},
                                      {"type":")" +
                                  Second().AssemblyQualifiedName() +
                                  R"(","eventName":"typed","parameters":null}])"));
    // Properties go to their own key, so the event array above holds two items and not three.
    EXPECT_EQ(Engine::Json::parse(Engine::PlayerPrefs::GetString(AnalyticsManager::AnalyticsPropertyCache)),
              Engine::Json::parse(R"([{"type":")" + First().AssemblyQualifiedName() +
                                  R"(","name":"payer","value":"yes"}])"));
}

// Fixes a difference between the two send forms: with nothing cached, the plain one leaves the
// store alone while the typed one still deletes the key. The flush count goes from 0 to 1 across
// the second send.
TEST_F(AnalyticsManagerTest, ATypedSendWithAnEmptyCacheStillDeletesTheKeyAndSends) {
    AnalyticsManager manager;
    const auto processor = BindProcessor();
    // An unsaved value shows each flush: deleting a key flushes the store even when the key is absent.
    Engine::PlayerPrefs::SetInt("pending", 1);

    manager.SendEvent("plain", std::nullopt);
    EXPECT_EQ(store->FlushCount(), 0u) << "a plain send with an empty cache deletes nothing";
    manager.SendEvent(First(), "typed", std::nullopt);

    EXPECT_THAT(processor->calls, ElementsAre("event plain", "event FirstService typed"));
    EXPECT_EQ(store->FlushCount(), 1u);
}

TEST_F(AnalyticsManagerTest, CachesSurviveARestartOnceFlushedUntilTheProcessorStarts) {
    {
        AnalyticsManager manager;
        manager.SendEvent(First(), "kept", AnalyticsParameters{{"k", "v"}});
        manager.SetUserProperty("country", "NL");
        // Divides the two events: "kept" and the property are flushed here, while "lost" is cached
        // afterwards and exists just in memory when the store restarts.
        Engine::PlayerPrefs::Save();
        manager.SendEvent("lost", std::nullopt);
    }
    store->Restart();

    AnalyticsManager restarted;
    const auto processor = BindProcessor();
    // A property send replays the property cache and leaves the event cache waiting for the next
    // event send. That is why both property lines come before "kept" in the expected list,
    // although "kept" was sent first.
    restarted.SetUserProperty(Second(), "payer", "no");
    restarted.SendEvent("after", std::nullopt);

    EXPECT_THAT(processor->calls, ElementsAre("property country=NL", "property SecondService payer=no",
                                              "event FirstService kept k=v", "event after"));
    EXPECT_FALSE(CustomPrefs::HasKey(AnalyticsManager::AnalyticsEventCache));
    EXPECT_FALSE(CustomPrefs::HasKey(AnalyticsManager::AnalyticsPropertyCache));
}

// A list is expanded to one typed call per entry, in the order of the list and not of
// registration: {Second, First} gives the SecondService line first. This holds for cached items as
// well as direct ones.
TEST_F(AnalyticsManagerTest, TypeListsSendTheTypedFormForEachTypeInOrder) {
    AnalyticsManager manager;
    manager.SetUserProperty({Second(), First()}, "tier", "gold");
    // An empty list sends to no type and caches nothing, so "nobody" must not turn up in the
    // replay below.
    manager.SendEvent({}, "nobody", std::nullopt);
    const auto processor = BindProcessor();
    manager.SendEvent({First(), Second()}, "both", std::nullopt);

    // The two cached "tier" properties are still waiting here, since only events have been sent
    // since the binding.
    EXPECT_THAT(processor->calls, ElementsAre("event FirstService both", "event SecondService both"));
    manager.SetUserProperty("flush", "now");
    EXPECT_THAT(processor->calls, ElementsAre("event FirstService both", "event SecondService both",
                                              "property SecondService tier=gold",
                                              "property FirstService tier=gold", "property flush=now"));
}

// The stored item lacks "type" and carries an extra "legacy" field. It must still be replayed, as
// a plain event, instead of the whole cache being lost over one unfamiliar field.
TEST_F(AnalyticsManagerTest, AStoredCacheWithUnknownKeysIsReadByTheLenientReader) {
    Engine::PlayerPrefs::SetString(AnalyticsManager::AnalyticsEventCache,
                                   R"([{"eventName":"old","parameters":{"n":"1"},"legacy":true}])");
    AnalyticsManager manager;
    const auto processor = BindProcessor();
    manager.SendEvent("new", std::nullopt);

    EXPECT_THAT(processor->calls, ElementsAre("event old n=1", "event new"));
}

}  // namespace AnalyticsTest
