/*
 * Checks when two delegates count as equal and what calling one does, for free functions, lambdas
 * and methods bound to an object. The method tests bind one small counter class in a plain, strong
 * or weak way, then read its total to see which calls arrived. Identity and lifetime are tested
 * apart: a binding's kind doesn't affect equality, but it decides what happens once the last
 * outside owner lets go.
 */
#include "engine/core/Action.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unordered_set>

using namespace Engine;

namespace {

// Hit and Other have the same signature but different bodies, so a linker that merges identical
// functions can't give them one address and make them compare equal.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
    int Hits() const { return hits; }
};

int freeCalls = 0;
void FreeHit() {
    ++freeCalls;
}
void OtherFreeHit() {
    freeCalls += 100;
}

}  // namespace

TEST(Action, TheSameMethodOnTheSameObjectIsEqualHoweverItWasBound) {
    auto counter = std::make_shared<Counter>();
    Counter other;
    const Action<> here = Action<>::Bind(counter.get(), &Counter::Hit);
    const Action<> there = Action<>::Bind(counter.get(), &Counter::Hit);

    EXPECT_EQ(here, there);
    EXPECT_EQ(here, Action<>::BindStrong(counter, &Counter::Hit));
    EXPECT_EQ(here, Action<>::BindWeak(counter, &Counter::Hit));
    EXPECT_NE(here, Action<>::Bind(&other, &Counter::Hit));
    EXPECT_NE(here, Action<>::Bind(counter.get(), &Counter::Other));

    // The first two are equal, so three delegates leave two entries; this also needs equal
    // delegates to hash alike.
    std::unordered_set<Action<>> set{here, there, Action<>::Bind(&other, &Counter::Hit)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(std::hash<DelegateIdentity>{}(here.Identity()),
              std::hash<DelegateIdentity>{}(there.Identity()));

    here();
    there();
    EXPECT_EQ(counter->hits, 2);
}

TEST(Action, FreeFunctionsCompareByFunctionAndLambdasByTheirOneWrapping) {
    EXPECT_EQ(Action<>(FreeHit), Action<>(&FreeHit));
    EXPECT_NE(Action<>(FreeHit), Action<>(OtherFreeHit));

    const auto body = [] {};
    const Action<> first = body;
    const Action<> second = body;
    const Action<> copy = first;
    // A closure has no equality of its own, so each conversion gets a new identity and only a copy
    // shares it.
    EXPECT_NE(first, second);
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, Action<>());
}

TEST(Action, CopiesShareTheStateOfAMutableLambda) {
    int calls = 0;
    // With its own n, the copy would write 1 again instead of 2.
    const Action<> first = [n = 0, &calls]() mutable { calls = ++n; };
    const Action<> copy = first;
    first();
    copy();
    EXPECT_EQ(calls, 2);
}

TEST(Action, AnEmptyDelegateIsNone) {
    void (*noFunction)() = nullptr;
    const std::function<void()> noCallable;
    for (const Action<>& empty :
         {Action<>(), Action<>(nullptr), Action<>(noFunction), Action<>(noCallable)}) {
        EXPECT_FALSE(empty);
        EXPECT_EQ(empty, nullptr);
        EXPECT_EQ(empty, Action<>());
        empty();  // does nothing
    }
    // A void delegate can skip the call, but here there is no result to return.
    EXPECT_THROW(Func<int>()(), InvalidOperationException);
}

TEST(Action, FuncReturnsTheResultOfItsTarget) {
    Counter counter;
    counter.hits = 7;
    EXPECT_EQ(Func<int>::Bind(&counter, &Counter::Hits)(), 7);
    EXPECT_EQ((Func<int, int, int>([](int a, int b) { return a * b; })(6, 7)), 42);
}

TEST(Action, AWeakBindingDoesNothingOnceItsObjectIsGone) {
    auto counter = std::make_shared<Counter>();
    const std::weak_ptr<Counter> watch = counter;
    const Action<> weak = Action<>::BindWeak(counter, &Counter::Hit);
    const Func<int> weakResult = Func<int>::BindWeak(watch, &Counter::Hits);

    weak();
    EXPECT_EQ(weakResult(), 1);
    // This was the only owner, so neither weak binding has kept the object alive.
    counter.reset();
    EXPECT_TRUE(watch.expired());
    weak();
    EXPECT_THROW(weakResult(), InvalidOperationException);
}

TEST(Action, AStrongBindingKeepsItsObjectAlive) {
    auto counter = std::make_shared<Counter>();
    const std::weak_ptr<Counter> watch = counter;
    const Action<> strong = Action<>::BindStrong(counter, &Counter::Hit);
    counter.reset();
    // Stops here on failure, since lock() below would give a null pointer.
    ASSERT_FALSE(watch.expired());
    strong();
    EXPECT_EQ(watch.lock()->hits, 1);
}

TEST(Action, BindingToNoObjectThrows) {
    Counter* none = nullptr;
    EXPECT_THROW(Action<>::Bind(none, &Counter::Hit), ArgumentNullException);
    EXPECT_THROW(Action<>::BindStrong(std::shared_ptr<Counter>(), &Counter::Hit), ArgumentNullException);
    // An empty weak pointer is refused when binding, unlike one that expires later.
    EXPECT_THROW(Action<>::BindWeak(std::weak_ptr<Counter>(), &Counter::Hit), ArgumentNullException);
}
