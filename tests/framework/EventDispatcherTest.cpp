/*
 * Exercises publish and subscribe at two levels: an EventAggregator made anew for each test, and
 * the static EventDispatcher, which the last two tests share. Subscribers come as typed objects,
 * plain objects or delegates; adding one gives a token, and either the token or the subscriber
 * itself ends the subscription. A publish selects subscribers by its static type argument, runs
 * the handlers on the calling thread and returns a task that joins theirs. The tests also cover
 * scopes that group subscriptions, changes made while a publish is running, and use from several
 * threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/TypeInfo.h"
#include "framework/FrameworkRegistration.h"
#include "framework/events/EventAggregator.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/EventRegistration.h"
#include "framework/events/IEvent.h"
#include "framework/events/IEventSubscriber.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "framework/events/SubscriberDescriptors.h"

using namespace Modules::Tessel::Ioc;
using Engine::Task;
using Engine::TaskCompletionSource;

namespace EventsTest {

class Baked : public IEvent {
public:
    // The default id also makes Sprinkled default-constructible, and its events are heard as
    // "baked 0".
    explicit Baked(int32_t id = 0) : id(id) {}
    int32_t id;
};
class Sprinkled : public Baked {};
class Iced : public IEvent {};

// Hears Baked and Iced, and writes down what it heard.
class Recorder : public IEventSubscriber<Baked>, public IEventSubscriber<Iced> {
public:
    Task<void> OnHandleEventAsync(const Baked& evt) override {
        // The id goes into the text so that a test can tell which event arrived and how often.
        heard.push_back("baked " + std::to_string(evt.id));
        return {};
    }
    Task<void> OnHandleEventAsync(const Iced&) override {
        heard.push_back("iced");
        return {};
    }
    std::vector<std::string> heard;
};

// An object without any subscriber interface, for the case where an object is asked to handle an
// event it cannot hear.
class Bystander : public virtual Engine::Object {};

// A handler method, so that two delegates of it on one object are the same subscriber.
class Counter {
public:
    Task<void> On(const Baked&) {
        ++calls;
        return Task<void>::FromResult();
    }
    int calls = 0;
};

// Runs before each aggregator test and in both dispatcher tests, so registration is repeated
// within one process. The names given to Iced and Bystander are the ones the warning about a deaf
// subscriber must print.
void RegisterTypes() {
    RegisterFrameworkTypes();
    Modules::RegisterEventTypes();
    Engine::TypeRegistry::Register<Iced>("EventsTest", "Iced").Interface<IEvent>();
    Engine::TypeRegistry::Register<Bystander>("EventsTest", "Bystander");
}

}  // namespace EventsTest

namespace {

using namespace EventsTest;

class EventAggregatorTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }

    // A delegate subscriber that counts its calls into `calls`.
    static EventSubscriberFunc<Baked> Counting(std::shared_ptr<int> calls) {
        // The lambda shares ownership of the counter, so it stays valid for as long as the hub
        // keeps the delegate. Lambdas have no equality, so two results of this helper are two
        // different subscribers, even over the same counter.
        return [calls](const Baked&) {
            ++*calls;
            return Task<void>::FromResult();
        };
    }

    // A new hub for each test, so subscriptions left behind cannot reach the next one.
    std::shared_ptr<EventAggregator> hub = std::make_shared<EventAggregator>();
};

TEST_F(EventAggregatorTest, AnEventNobodyHearsEndsAtOnceAndCallsNothing) {
    auto recorder = std::make_shared<Recorder>();
    hub->AddSubscriber<Baked>(std::static_pointer_cast<IEventSubscriber<Baked>>(recorder));

    const Task<void> unheard = hub->PublishEventAsync(std::make_shared<Iced>());
    // A null event is accepted and gives a completed task, just like an event without listeners.
    const Task<void> none = hub->PublishEventAsync(std::shared_ptr<Baked>());

    EXPECT_TRUE(unheard.IsCompleted());
    EXPECT_FALSE(unheard.IsFaulted());
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(recorder->heard.empty());
}

// Without an explicit argument the event type is deduced from the pointer, so what decides is the
// static type at the call and not the dynamic type of the object.
TEST_F(EventAggregatorTest, SubscribersHearExactlyTheTypeArgumentOfThePublish) {
    auto recorder = std::make_shared<Recorder>();
    auto calls = std::make_shared<int>(0);
    hub->AddSubscriber<Baked>(recorder);
    hub->AddSubscriber<Baked>(Counting(calls));

    // A derived event published under its own type reaches no subscriber of the base type...
    hub->PublishEventAsync(std::make_shared<Sprinkled>());
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(*calls, 0);

    // ...while the same object published as the base type reaches them all.
    hub->PublishEventAsync<Baked>(std::make_shared<Sprinkled>());
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"baked 0"});
    EXPECT_EQ(*calls, 1);
}

TEST_F(EventAggregatorTest, AnObjectSubscriberHearsEveryTypeItImplements) {
    auto recorder = std::make_shared<Recorder>();
    ASSERT_NE(hub->AddSubscriber(recorder), nullptr);
    // The object form and the typed form of one object are different subscriptions.
    hub->AddSubscriber<Baked>(recorder);

    hub->PublishEventAsync(std::make_shared<Baked>(7));
    hub->PublishEventAsync(std::make_shared<Iced>());

    EXPECT_EQ(hub->SubscribersCount(), 2);
    // Baked is heard twice, once through the object form and once through the typed form. Iced is
    // heard once, because the typed subscription covers Baked alone.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"baked 7", "baked 7", "iced"}));
}

// The three forms of a subscriber: how to add it, and how to remove it by the subscriber itself.
struct SubscriberForm {
    const char* name;
    // Both functions take the collection as a parameter and hold just the subscriber, so the same
    // form can be added and removed repeatedly.
    std::function<ISubscribersCollection::Token(ISubscribersCollection&)> add;
    std::function<bool(ISubscribersCollection&)> remove;
};

std::vector<SubscriberForm> SubscriberForms() {
    // The lambdas below capture these shared pointers, which keeps the subscribers alive after
    // this function has returned.
    auto subscriber = std::make_shared<Recorder>();
    auto typed = std::static_pointer_cast<IEventSubscriber<Baked>>(subscriber);
    // This conversion compiles only while Recorder has a single, unambiguous Object base, although
    // it implements two subscriber interfaces.
    auto object = std::static_pointer_cast<Engine::Object>(subscriber);
    auto counter = std::make_shared<Counter>();
    return {
        {"simple", [typed](auto& hub) { return hub.AddSubscriber(typed); },
         [typed](auto& hub) { return hub.RemoveSubscriber(typed); }},
        // Two delegates of one method on one object are equal.
        {"delegate",
         [counter](auto& hub) {
             // Bind receives a raw pointer, so the captured shared pointer is what keeps the
             // counter alive. The template keyword is needed because hub is a generic parameter
             // and its type is not known yet.
             return hub.template AddSubscriber<Baked>(
                 EventSubscriberFunc<Baked>::Bind(counter.get(), &Counter::On));
         },
         [counter](auto& hub) {
             // A new delegate is built here instead of reusing the added one, so the removal
             // succeeds only if delegates compare by object and method.
             return hub.template RemoveSubscriber<Baked>(
                 EventSubscriberFunc<Baked>::Bind(counter.get(), &Counter::On));
         }},
        {"object", [object](auto& hub) { return hub.AddSubscriber(object); },
         [object](auto& hub) { return hub.RemoveSubscriber(object); }},
    };
}

// The three forms run one after another on the same hub, so each round has to leave it empty for
// the counts of the next to hold.
TEST_F(EventAggregatorTest, AnEqualSubscriberIsKeptOnceAndRemovedByItself) {
    for (const SubscriberForm& form : SubscriberForms()) {
        SCOPED_TRACE(form.name);
        EXPECT_NE(form.add(*hub), nullptr);
        // The second add still returns a token, although it creates no second subscription; a null
        // token is kept for a subscriber that is none.
        EXPECT_NE(form.add(*hub), nullptr);
        EXPECT_EQ(hub->SubscribersCount(), 1);
        EXPECT_EQ(hub->GetSubscriberDescriptors().size(), 1u);

        EXPECT_TRUE(form.remove(*hub));
        EXPECT_EQ(hub->SubscribersCount(), 0);
        // The two adds left a single entry, so one removal used it up and a second finds nothing.
        EXPECT_FALSE(form.remove(*hub));
    }
}

TEST_F(EventAggregatorTest, ATokenEndsItsSubscriptionOnce) {
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    const auto token = hub->AddSubscriber<Baked>(Counting(first));
    hub->AddSubscriber<Baked>(Counting(second));

    // The first removal ends the subscription and reports true. Using the token again reports
    // false and leaves the second subscriber in place.
    EXPECT_TRUE(hub->RemoveSubscriber(token));
    EXPECT_FALSE(hub->RemoveSubscriber(token));
    hub->PublishEventAsync(std::make_shared<Baked>());

    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
    EXPECT_EQ(hub->SubscribersCount(), 1);
}

TEST_F(EventAggregatorTest, NoneIsNeitherAddedNorRemoved) {
    // A valid token of a kind the hub did not hand out, to show that it is turned down just like
    // an empty one.
    class ForeignToken : public ISubscriptionToken {};
    const ISubscribersCollection::Token none;

    EXPECT_EQ(hub->AddSubscriber(std::shared_ptr<IEventSubscriber<Baked>>()), nullptr);
    EXPECT_EQ(hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>()), nullptr);
    EXPECT_EQ(hub->AddSubscriber(std::shared_ptr<Engine::Object>()), nullptr);
    EXPECT_EQ(hub->SubscribersCount(), 0);

    // One real subscriber is present during the failed removals, so a call that removed something
    // by mistake would show in the count.
    hub->AddSubscriber<Baked>(Counting(std::make_shared<int>(0)));
    EXPECT_FALSE(hub->RemoveSubscriber(none));
    EXPECT_FALSE(hub->RemoveSubscriber(ISubscribersCollection::Token(std::make_shared<ForeignToken>())));
    EXPECT_FALSE(hub->RemoveSubscriber(std::shared_ptr<Engine::Object>()));
    EXPECT_EQ(hub->SubscribersCount(), 1);
}

TEST_F(EventAggregatorTest, ThePublishTaskEndsWithTheLastHandlerTask) {
    TaskCompletionSource<void> first;
    TaskCompletionSource<void> second;
    // The source is captured by copy, and the copies share one task, so completing the local
    // source below ends the task the handler returned.
    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([first](const Baked&) { return first.Task(); }));
    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([second](const Baked&) { return second.Task(); }));

    const Task<void> published = hub->PublishEventAsync(std::make_shared<Baked>());
    EXPECT_FALSE(published.IsCompleted());
    first.SetResult();
    // One of two handler tasks has finished here, which must not be enough to complete the
    // publish.
    EXPECT_FALSE(published.IsCompleted());
    second.SetResult();
    EXPECT_TRUE(published.IsCompleted());
    EXPECT_FALSE(published.IsFaulted());
}

TEST_F(EventAggregatorTest, AFailedHandlerTaskFailsThePublishTask) {
    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([](const Baked&) {
        // The handler does not throw; it returns a task that has already failed. The publish task
        // takes over that failure even though the other handler succeeds, and Result rethrows it.
        return Task<void>::FromException(std::make_exception_ptr(std::runtime_error("burnt")));
    }));
    hub->AddSubscriber<Baked>(Counting(std::make_shared<int>(0)));

    const Task<void> published = hub->PublishEventAsync(std::make_shared<Baked>());

    EXPECT_TRUE(published.IsFaulted());
    EXPECT_THROW(published.Result(), std::runtime_error);
}

TEST_F(EventAggregatorTest, SubscriptionsChangedByAHandlerCountFromTheNextPublish) {
    auto removedCalls = std::make_shared<int>(0);
    auto addedCalls = std::make_shared<int>(0);
    const auto removed = hub->AddSubscriber<Baked>(Counting(removedCalls));
    // Created outside the handler and captured by reference, so its counter can be checked after
    // both publishes.
    const EventSubscriberFunc<Baked> added = Counting(addedCalls);
    int changerCalls = 0;
    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([&](const Baked&) {
        // The handler calls back into the hub while a publish is running, so the hub must not hold
        // a non-recursive lock around its handlers. The guard limits the change to the first call.
        if (++changerCalls == 1) {
            hub->RemoveSubscriber(removed);
            hub->AddSubscriber<Baked>(added);
        }
        return Task<void>::FromResult();
    }));

    hub->PublishEventAsync(std::make_shared<Baked>());
    EXPECT_EQ(*removedCalls, 1);
    // The first publish gives removed 1 and added 0: a subscriber added midway has to wait. The
    // second publish swaps them, leaving removed at 1 and raising added to 1.
    EXPECT_EQ(*addedCalls, 0);

    hub->PublishEventAsync(std::make_shared<Baked>());
    EXPECT_EQ(changerCalls, 2);
    EXPECT_EQ(*removedCalls, 1);
    EXPECT_EQ(*addedCalls, 1);
}

TEST_F(EventAggregatorTest, DisposingAScopeEndsExactlyItsSubscriptions) {
    auto outside = std::make_shared<int>(0);
    auto inside = std::make_shared<int>(0);
    auto recorder = std::make_shared<Recorder>();
    hub->AddSubscriber<Baked>(Counting(outside));
    const auto scope = hub->CreateScope();
    scope->AddSubscriber<Baked>(Counting(inside));
    // A second lambda over the same counter is a separate subscription, so the scope reaches 3
    // with the recorder, and the hub 4 with the one added outside.
    scope->AddSubscriber<Baked>(Counting(inside));
    scope->AddSubscriber(std::static_pointer_cast<Engine::Object>(recorder));
    EXPECT_EQ(scope->SubscribersCount(), 3);
    EXPECT_EQ(hub->SubscribersCount(), 4);

    // Ends the three subscriptions made through the scope in the hub as well, and leaves the one
    // made directly on the hub.
    scope->Dispose();
    hub->PublishEventAsync(std::make_shared<Baked>());

    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(hub->SubscribersCount(), 1);
    EXPECT_EQ(*outside, 1);
    EXPECT_EQ(*inside, 0);
    EXPECT_TRUE(recorder->heard.empty());

    // The scope stays usable.
    scope->AddSubscriber<Baked>(Counting(inside));
    hub->PublishEventAsync(std::make_shared<Baked>());
    EXPECT_EQ(*inside, 1);
}

// A scope keeps its own record next to the hub's. A removal through the scope has to update both,
// or the two counts would drift apart.
TEST_F(EventAggregatorTest, AScopeForgetsWhatItRemoves) {
    auto recorder = std::make_shared<Recorder>();
    const auto object = std::static_pointer_cast<Engine::Object>(recorder);
    const auto scope = hub->CreateScope();
    const auto token = scope->AddSubscriber<Baked>(Counting(std::make_shared<int>(0)));
    scope->AddSubscriber(object);

    EXPECT_TRUE(scope->RemoveSubscriber(token));
    EXPECT_TRUE(scope->RemoveSubscriber(object));
    EXPECT_FALSE(scope->RemoveSubscriber(object));
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(hub->SubscribersCount(), 0);

    // A subscription of the hub removed through the scope is removed all the same.
    const auto direct = hub->AddSubscriber<Baked>(Counting(std::make_shared<int>(0)));
    EXPECT_TRUE(scope->RemoveSubscriber(direct));
    EXPECT_EQ(hub->SubscribersCount(), 0);
}

TEST_F(EventAggregatorTest, AnObjectAskedForATypeItDoesNotHearWarnsAndGivesNoTask) {
    // The descriptor is asked directly, with no hub in between, and answers a mismatch with an
    // empty result and a warning instead of an exception.
    const ComplexSubscriberDescriptor descriptor(std::make_shared<Bystander>());
    const Iced iced;
    Engine::LogCapture log;

    EXPECT_FALSE(descriptor.HandlesEvent<Iced>());
    EXPECT_FALSE(descriptor.PublishEventAsync(iced));
    EXPECT_TRUE(
        log.Contains("Failed to pass an event of type 'EventsTest.Iced' to subscriber of type "
                     "'EventsTest.Bystander' because the subscriber doesn't inherit interface "
                     "IEventSubscriber",
                     Engine::LogLevel::Warning));
}

TEST_F(EventAggregatorTest, HandlersRunOnThePublishingThread) {
    std::thread::id handlerThread;
    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([&](const Baked&) {
        handlerThread = std::this_thread::get_id();
        return Task<void>::FromResult();
    }));

    std::thread publisher([this] { hub->PublishEventAsync(std::make_shared<Baked>()); });
    // Read before the join, because a joined thread object no longer carries the id of the thread
    // it ran.
    const std::thread::id publisherThread = publisher.get_id();
    publisher.join();

    // The join also orders the handler's write before this read, so handlerThread needs no lock.
    EXPECT_EQ(handlerThread, publisherThread);
}

TEST_F(EventAggregatorTest, ThreadsSubscribePublishAndUnsubscribeTogether) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::atomic<int> allCalls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([this, &allCalls] {
            for (int round = 0; round < kRounds; ++round) {
                const auto token =
                    hub->AddSubscriber<Baked>(EventSubscriberFunc<Baked>([&allCalls](const Baked&) {
                        // Relaxed order is enough for a plain count, because the joins below make
                        // the increments visible before the total is read.
                        allCalls.fetch_add(1, std::memory_order_relaxed);
                        return Task<void>::FromResult();
                    }));
                hub->PublishEventAsync(std::make_shared<Baked>());
                // The token is used up within the same round, so a thread holds at most one
                // subscription at a time and the hub is empty at the end.
                EXPECT_TRUE(hub->RemoveSubscriber(token));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    // Each publish reaches at least the subscription its own thread holds at that moment.
    EXPECT_GE(allCalls.load(), kThreads * kRounds);
    EXPECT_EQ(hub->SubscribersCount(), 0);
}

// The dispatcher is static and the action refers to a local counter, so both subscriptions have to
// be ended before the test returns, or a later dispatch would write to a dead variable.
TEST(EventDispatcher, AnUnsubscribedActionIsNoLongerCalled) {
    RegisterTypes();
    int calls = 0;
    const Engine::Action<const Iced&> action = [&calls](const Iced&) { ++calls; };

    // The same action subscribed twice is two subscriptions.
    const auto first = EventDispatcher::Subscribe<Iced>(action);
    const auto second = EventDispatcher::Subscribe<Iced>(action);
    EventDispatcher::Dispatch(std::make_shared<Iced>());
    EXPECT_EQ(calls, 2);

    // Ending one of two subscriptions of the same action leaves the other, so the total goes from
    // 2 to 3 and then stays at 3 once the second is gone too.
    EXPECT_TRUE(EventDispatcher::Unsubscribe(first));
    EventDispatcher::Dispatch(std::make_shared<Iced>());
    EXPECT_EQ(calls, 3);

    EXPECT_TRUE(EventDispatcher::Unsubscribe(second));
    EventDispatcher::Dispatch(std::make_shared<Iced>());
    EXPECT_EQ(calls, 3);
}

TEST(EventDispatcher, CarriesThePersonalDataDeletionToTaskHandlers) {
    using Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected;
    RegisterTypes();
    int calls = 0;
    // A handler that returns a task is subscribed here, where the test above passes a plain
    // action; both kinds share Subscribe, Dispatch and Unsubscribe.
    const auto token = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
        EventSubscriberFunc<PrivacyPersonalDataDeletingDetected>(
            [&calls](const PrivacyPersonalDataDeletingDetected&) {
                ++calls;
                return Task<void>::FromResult();
            }));

    EventDispatcher::Dispatch(std::make_shared<PrivacyPersonalDataDeletingDetected>());
    EXPECT_TRUE(EventDispatcher::Unsubscribe(token));
    EventDispatcher::Dispatch(std::make_shared<PrivacyPersonalDataDeletingDetected>());

    // The event was dispatched twice, and the second time came after the unsubscribe, so one call
    // remains.
    EXPECT_EQ(calls, 1);
}

}  // namespace
