/*
 * Checks that a Ref tests false once its object is destroyed or freed, yet still tells an unset
 * reference from one that was set, and that it converts along the class hierarchy and can be had
 * from a raw pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"

using namespace Engine;

namespace {
class Prop : public Object {
public:
    using Object::Object;
    int hits = 0;
};
class Candle : public Prop {};
}  // namespace

TEST(Ref, IsNoneWhenUnsetDestroyedOrFreed) {
    Ref<Prop> unset;
    EXPECT_FALSE(unset);
    EXPECT_FALSE(unset.WasSet());

    auto owner = std::make_shared<Prop>("cake");
    Ref<Prop> ref(owner);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->name(), "cake");

    // owner still holds the memory here, so this is the destroyed but allocated case;
    // other.reset() below covers the freed one.
    owner->MarkDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.WasSet());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW((void)ref->hits, MissingReferenceException);

    auto other = std::make_shared<Prop>();
    Ref<Prop> freed(other);
    other.reset();
    EXPECT_FALSE(freed);
    EXPECT_TRUE(freed.WasSet());
    EXPECT_TRUE(freed == nullptr);
}

TEST(Ref, ConvertsUpAndCastsDownWithinTheHierarchy) {
    auto candle = std::make_shared<Candle>();
    Ref<Prop> asProp = Ref<Candle>(candle);
    EXPECT_TRUE(asProp == Ref<Candle>(candle));
    EXPECT_TRUE(Ref<Candle>::Cast(asProp));
    auto plain = std::make_shared<Prop>();
    EXPECT_FALSE(Ref<Candle>::Cast(Ref<Prop>(plain)));
}

TEST(Ref, FromThisFindsTheOwningPointer) {
    auto prop = std::make_shared<Prop>();
    Ref<Prop> self = RefTo(prop.get());
    EXPECT_TRUE(self);
    // With no shared owner there is nothing to refer to, yet the result counts as set.
    Prop onStack;
    EXPECT_FALSE(RefTo(&onStack));
    EXPECT_TRUE(RefTo(&onStack).WasSet());
}

TEST(Object, InstanceIdsAreDistinct) {
    Prop a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}
