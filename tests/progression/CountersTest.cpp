/*
 * Drives the reward counters through the inventory and steps time by hand, to check when a label
 * changes, when the caller's callback runs and when flying copies exist. A change in the inventory
 * reaches the active counters; depending on the counter and on whether a starting point was given,
 * it shows at once, bounces, or waits for a flight. Counter objects are built inactive, given
 * their fields and only then activated, so that they wake fully set up. Timing checks sit shortly
 * before and after each expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "progression/rewards/CoinsFlightController.h"
#include "progression/rewards/CurrencyCounters.h"
#include "progression/rewards/KeyCounters.h"
#include "tests/progression/RewardsTestSupport.h"
#include "shell/inventory/CounterHandOff.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;

class Counters : public RewardsFixture {
protected:
    // A coins counter on screen, with a flight into its own object when withFlight.
    Ref<BucksCounterController> MakeBucksCounter(bool withFlight) {
        auto object = Engine::GameObject::Create("BucksCounter");
        object->SetActive(false);
        auto counter = object->AddComponent<BucksCounterController>();
        counter->text = object->AddComponent<Engine::Text>();
        // The top of the bounce is at half of this, 0.15 s, which the timing checks build on.
        counter->gainAnimationDuration = 0.3f;
        if (withFlight) {
            counter->flightController = MakeFlight(object->transform());
        }
        object->SetActive(true);
        return counter;
    }

    // The flight lives on an object of its own, so a test can destroy it and leave the target
    // alone.
    Ref<CoinsFlightController> MakeFlight(Engine::Transform& target) {
        auto flightObject = Engine::GameObject::Create("Flight");
        auto flight = flightObject->AddComponent<CoinsFlightController>();
        flight->targetRoot = Engine::RefTo(&target);
        coinTemplate = Engine::GameObject::Create("CoinTemplate");
        coinTemplate->SetActive(false);
        flight->coinTemplate = coinTemplate;
        flight->flightOutTime = 0.3f;
        flight->flightTime = 0.5f;
        flight->scaleTime = 0.2f;
        flight->movementRandomSide = 50.0f;
        return flight;
    }

    Ref<Engine::Transform> MakeRoot() {
        auto object = Engine::GameObject::Create("Root");
        // Away from the origin, where the targets stay, so that a flight has a distance to cover.
        object->transform().SetPosition({3.0f, 4.0f, 0.0f});
        return Engine::RefTo(&object->transform());
    }

    // Finds flying copies by name, inactive objects included, which is why the template has to be
    // ruled out. A test that uses this count must not give its other objects names starting with
    // "Coin".
    static int CountCoins() {
        int count = 0;
        for (const auto& transform : Engine::FindObjectsOfType<Engine::Transform>(true)) {
            const std::string& name = transform->gameObject().name();
            if (name.rfind("Coin", 0) == 0 && name != "CoinTemplate") {
                ++count;
            }
        }
        return count;
    }

    Ref<Engine::GameObject> coinTemplate;
};

TEST_F(Counters, ACoinSpendShowsAtOnceAndCallsBackAtOnce) {
    TheInventory().AddBucks(100, {}, {}, "test", "test");
    auto counter = MakeBucksCounter(true);
    // Lets the bounce of the gain finish, so that the label shows 100 before the spend.
    Run(1.0f);
    int called = 0;
    ASSERT_TRUE(TheInventory().TrySpendBucks(30, MakeRoot(), [&] { ++called; }, "test", "test"));
    // No frame has run since the spend, so label and callback were immediate. Nothing flies,
    // although a root was given and the counter has a flight.
    EXPECT_EQ(counter->text->text(), "70");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(CountCoins(), 0);
}

TEST_F(Counters, ACoinGainWithARootFliesSevenCoinsThenTheNumberChangesAtTheTopOfTheBounce) {
    auto counter = MakeBucksCounter(true);
    std::vector<std::string> order;
    // The callback records the label at the moment it runs, which proves that the label had
    // already changed by then.
    TheInventory().AddBucks(25, MakeRoot(), [&] { order.push_back("callback:" + counter->text->text()); }, "reward",
                            "test");
    EXPECT_EQ(counter->text->text(), "0");
    Frame();
    EXPECT_EQ(CountCoins(), 7);
    // The flight takes 0.3 + 0.5 s; the bounce's top is half its 0.3 s later.
    Run(0.78f);
    // Just short of 0.8 s: the coins are still on their way and neither label nor callback has
    // moved.
    EXPECT_EQ(counter->text->text(), "0");
    EXPECT_TRUE(order.empty());
    // Past 0.8 s the coins are gone and the bounce has begun, but its top is due only at 0.95 s,
    // so the label still waits.
    Run(0.1f);
    EXPECT_EQ(CountCoins(), 0);
    EXPECT_EQ(counter->text->text(), "0");
    // This passes the top, where the label changes first and the callback follows.
    Run(0.15f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback:25"}));
    // A further second shows that the callback is not repeated and that the scale returns to 1.
    Run(1.0f);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1.0f);
}

TEST_F(Counters, ASecondBounceCompletesTheFirstWhosePeakRunsThenAndEachCallbackRunsOnce) {
    auto counter = MakeBucksCounter(false);
    std::vector<std::string> calls;
    TheInventory().AddBucks(5, {}, [&] { calls.push_back("first:" + counter->text->text()); }, "test", "test");
    Frame();
    TheInventory().AddBucks(7, {}, [&] { calls.push_back("second:" + counter->text->text()); }, "test", "test");
    // No frame has run since the second gain, so the gain itself completed the first bounce. The
    // label shows the inventory's total, 5 + 7, which is why the first callback already reads 12.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:12"}));
    Run(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:12", "second:12"}));
}

TEST_F(Counters, TheStarsCounterBouncesWhateverTheRootAndTheCallbackFollowsTheLabel) {
    auto object = Engine::GameObject::Create("Stars");
    object->SetActive(false);
    auto counter = object->AddComponent<StarsCounterController>();
    counter->text = object->AddComponent<Engine::Text>();
    counter->gainAnimationDuration = 0.4f;
    object->SetActive(true);
    std::string seen;
    TheInventory().AddStars(2, MakeRoot(), [&] { seen = counter->text->text(); });
    // A bounce of 0.4 s has its top at 0.2 s: the old number still shows after 0.1 s and the new
    // one after 0.3 s.
    Run(0.1f);
    EXPECT_EQ(counter->text->text(), "0");
    Run(0.2f);
    EXPECT_EQ(seen, "2");
    EXPECT_EQ(CountCoins(), 0);
}

TEST_F(Counters, ACoinsCounterCallsBackOnlyAfterAFlightAndOtherwiseOnlyRefreshes) {
    auto object = Engine::GameObject::Create("CoinsCounter");
    object->SetActive(false);
    auto counter = object->AddComponent<CoinsCounter>();
    counter->_counter = object->AddComponent<Engine::Text>();
    counter->flightController = MakeFlight(object->transform());
    object->SetActive(true);

    int called = 0;
    // Without a root there is no flight, so the label refreshes at once and the callback is not
    // called. The spend below behaves the same even with a root.
    TheInventory().AddBucks(10, {}, [&] { ++called; }, "test", "test");
    EXPECT_EQ(counter->_counter->text(), "10");
    EXPECT_EQ(counter->_count, 10);
    EXPECT_TRUE(TheInventory().TrySpendBucks(4, MakeRoot(), [&] { ++called; }, "test", "test"));
    EXPECT_EQ(counter->_counter->text(), "6");
    // A whole second without a call shows that the callbacks are dropped and not merely late.
    Run(1.0f);
    EXPECT_EQ(called, 0);

    std::vector<std::string> order;
    TheInventory().AddBucks(9, MakeRoot(), [&] { order.push_back("callback:" + counter->_counter->text()); }, "t",
                            "t");
    Run(1.0f);
    // At the flight's end the callback runs first, then the label refreshes.
    EXPECT_EQ(order, (std::vector<std::string>{"callback:6"}));
    EXPECT_EQ(counter->_counter->text(), "15");
}

TEST_F(Counters, AFlowWaitingForACounterGoesOnWithNoneAndRunsOnceWithSeveral) {
    int ran = 0;
    const auto pay = [&] {
        // The first function makes the change and passes on the callback it is given; the second
        // is the rest of the flow. It has to run exactly once, whether no counter calls back or
        // several do.
        CounterHandOff::Run(
            [](Engine::Action<> callback) {
                TheInventory().AddBucks(10, {}, std::move(callback), "reward", "test");
            },
            [&] { ++ran; });
    };
    pay();
    EXPECT_EQ(ran, 1) << "no counter listens: the flow goes on at once";

    // The returned references are not kept; the scene holds the objects, so both counters go on
    // listening. The gain has no root, so the one with a flight bounces too.
    MakeBucksCounter(false);
    MakeBucksCounter(true);
    pay();
    EXPECT_EQ(ran, 1) << "the counters are still bouncing";
    Run(1.0f);
    EXPECT_EQ(ran, 2) << "two counters called back; the flow ran once";

    // A counter destroyed mid-bounce still shows its change, so the flow goes on.
    auto doomed = MakeBucksCounter(false);
    pay();
    Engine::DestroyImmediate(doomed->gameObject());
    // The other two counters are still in mid-bounce, so the callback of the destroyed one is
    // enough to let the flow go on.
    EXPECT_EQ(ran, 3);
}

TEST_F(Counters, AFlightsLengthIsItsTwoParts) {
    auto object = Engine::GameObject::Create("Target");
    auto flight = MakeFlight(object->transform());
    // 0.3 s out plus 0.5 s of flight; the 0.2 s scale time adds nothing.
    EXPECT_FLOAT_EQ(flight->AnimationTime(), 0.8f);

    // The copies are destroyed and onFinished runs when the flight's component goes mid-flight.
    int finished = 0;
    flight->ProcessCoinsAnimation(MakeRoot(), [&] { ++finished; });
    Frame();
    EXPECT_EQ(CountCoins(), 7);
    Engine::DestroyImmediate(flight->gameObject());
    Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CountCoins(), 0);
}

TEST_F(Counters, KeysProgressShowsOneIconPerKeyAndItsCurrentKeyIsTheHighestFilled) {
    auto object = Engine::GameObject::Create("KeysProgress");
    object->SetActive(false);
    auto progress = object->AddComponent<KeysProgressController>();
    std::vector<Ref<Engine::GameObject>> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(Engine::GameObject::Create("Key" + std::to_string(i)));
        icons.back()->transform().SetParent(&object->transform(), false);
        progress->keys.push_back(Engine::RefTo(&icons.back()->transform()));
    }
    object->SetActive(true);
    // No key is held yet, so there is no current one.
    EXPECT_FALSE(progress->CurrentKey());

    // Two keys light the first two icons in list order, and the current key is the last one lit.
    TheInventory().AddKeys(2, {}, {});
    EXPECT_TRUE(icons[0]->activeSelf());
    EXPECT_TRUE(icons[1]->activeSelf());
    EXPECT_FALSE(icons[2]->activeSelf());
    EXPECT_EQ(progress->CurrentKey().Get(), &icons[1]->transform());

    // Two keys are held but only one icon is left. The result is null, not the last icon there is.
    progress->keys.resize(1);
    EXPECT_FALSE(progress->CurrentKey()) << "more keys than icons";
}

TEST_F(Counters, AKeyWithARootShrinksToATenthThenTheCounterBouncesAndTheNumberChangesAtTheTop) {
    auto object = Engine::GameObject::Create("Keys");
    object->SetActive(false);
    auto counter = object->AddComponent<KeysCounterController>();
    counter->text = object->AddComponent<Engine::Text>();
    object->SetActive(true);
    auto key = Engine::GameObject::Create("Key");
    // Starting from 2 tells a shrink to a tenth of the key's own scale, 0.2, from one to a fixed
    // 0.1.
    key->transform().SetLocalScale({2.0f, 2.0f, 2.0f});

    std::string seen;
    {
        Engine::LogCapture quiet;  // no gameplay room: the key shrinks in place
        TheInventory().AddKeys(1, Engine::RefTo(&key->transform()), [&] { seen = counter->text->text(); });
    }
    EXPECT_EQ(counter->text->text(), "0");
    // The shrink has ended by now, but the bounce that follows has not reached its top, so the
    // callback still waits.
    Run(1.02f);
    EXPECT_NEAR(key->transform().localScale().x, 0.2f, 1e-4f);
    EXPECT_TRUE(seen.empty());
    Run(0.5f);
    EXPECT_EQ(seen, "1");
    EXPECT_FALSE(key->IsDestroyed()) << "the key belongs to whoever gave it";

    // Without a root a key change, whatever its sign, shows at once.
    int called = 0;
    // Takes the count from 1 back to 0 with no frame in between, so label and callback have to be
    // immediate.
    EXPECT_TRUE(TheInventory().TrySpendKeys(1, {}, [&] { ++called; }));
    EXPECT_EQ(counter->text->text(), "0");
    EXPECT_EQ(called, 1);
}

TEST_F(Counters, AKeyFliesToThePointSeenUnderTheCounterAtItsOwnDepth) {
    auto canvasObject = Engine::GameObject::Create("CanvasCamera");
    auto canvas = canvasObject->AddComponent<Engine::Camera>();
    // Only this camera is set to orthographic, so the same screen point lies at different world
    // positions for the two cameras.
    canvas->SetOrthographic(true);
    auto gameplayObject = Engine::GameObject::Create("GameplayCamera");
    auto gameplay = gameplayObject->AddComponent<Engine::Camera>();
    // Ten units back, so the key at z 5 is 15 units in front of this camera.
    gameplayObject->transform().SetPosition({0.0f, 0.0f, -10.0f});

    const Engine::Vector3 key{1.0f, -2.0f, 5.0f};
    const Engine::Vector3 screen{0.0f, 0.0f, 0.0f};
    const Engine::Vector3 destination = KeyFlightDestination(*canvas, *gameplay, screen, key);
    // The destination is checked by projecting it back: across the view it has to match the
    // counter as the canvas camera sees it, while its depth has to stay that of the key.
    const Engine::Vector3 seen = gameplay->WorldToViewportPoint(destination);
    const Engine::Vector3 under = canvas->WorldToViewportPoint(screen);
    EXPECT_NEAR(seen.x, under.x, 1e-4f);
    EXPECT_NEAR(seen.y, under.y, 1e-4f);
    EXPECT_NEAR(seen.z, gameplay->WorldToViewportPoint(key).z, 1e-3f);
}

}  // namespace
