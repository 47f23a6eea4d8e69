/*
 * Checks a hash map that keeps its entries in insertion order. The tests change a map by key, then
 * copy what iteration gives into a plain vector, so that content and order are compared together.
 * They also fix the texts of the exceptions, the independence of copies and the stability of
 * references to values.
 */
#include "engine/core/OrderedMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

template <class K, class V>
std::vector<std::pair<K, V>> Entries(const OrderedMap<K, V>& map) {
    std::vector<std::pair<K, V>> entries;
    for (const auto& [key, value] : map) {
        entries.emplace_back(key, value);
    }
    return entries;
}

// The vector's element type is deduced from the range's iterators, so one helper serves both keys
// and values.
template <class Range>
auto ToVector(const Range& range) {
    return std::vector(range.begin(), range.end());
}

// Has the equality and hash a key needs but no way to be printed, which leads at() to the message
// without a key.
struct Opaque {
    int id;
    bool operator==(const Opaque&) const = default;
};

struct OpaqueHash {
    size_t operator()(const Opaque& key) const { return std::hash<int>{}(key.id); }
};

}  // namespace

TEST(OrderedMap, IteratesInInsertionOrderThroughRemovalsAndReAdds) {
    OrderedMap<std::string, int> map{{"cherry", 3}, {"apple", 1}, {"banana", 2}};
    map["date"] = 4;
    map["apple"] = 10;  // an assignment keeps the place
    EXPECT_TRUE(map.Remove("cherry"));
    EXPECT_FALSE(map.Remove("cherry"));
    map.Add("cherry", 30);  // a re-added key goes to the end

    EXPECT_THAT(Entries(map),
                ElementsAre(Pair("apple", 10), Pair("banana", 2), Pair("date", 4), Pair("cherry", 30)));
    EXPECT_THAT(ToVector(map.Keys()), ElementsAre("apple", "banana", "date", "cherry"));
    EXPECT_THAT(ToVector(map.Values()), ElementsAre(10, 2, 4, 30));
    EXPECT_EQ(map.Count(), 4);

    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.ContainsKey("apple"));
    // Adding a key from before the Clear shows that the lookup side was emptied along with the
    // entries.
    map["apple"] = 1;
    EXPECT_THAT(Entries(map), ElementsAre(Pair("apple", 1)));
}

TEST(OrderedMap, EmplaceKeepsAnExistingValueAndAddRefusesIt) {
    OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.emplace("gold", 5).second);
    const auto [entry, inserted] = map.emplace("gold", 9);
    EXPECT_FALSE(inserted);
    // The returned entry is the one already there, so it holds 5 and not the refused 9.
    EXPECT_EQ(entry->second, 5);
    EXPECT_THAT([&] { map.Add("gold", 1); },
                ::testing::ThrowsMessage<ArgumentException>(
                    ::testing::StrEq("An item with the same key has already been added. Key: gold")));
}

TEST(OrderedMap, LookupsOfAMissingKey) {
    OrderedMap<int, std::string> map{{1, "one"}};
    std::string value = "stale";
    EXPECT_TRUE(map.TryGetValue(1, value));
    EXPECT_EQ(value, "one");
    EXPECT_FALSE(map.TryGetValue(2, value));
    // A failed lookup resets the output, so the "one" from the lookup before must not remain.
    EXPECT_EQ(value, "");
    EXPECT_EQ(map.Find(2), nullptr);
    ASSERT_NE(map.Find(1), nullptr);
    *map.Find(1) = "uno";
    EXPECT_EQ(map.at(1), "uno");
}

TEST(OrderedMap, AtNamesTheMissingKeyWhenItCanBePrinted) {
    const auto messageOf = [](auto&& lookup) {
        try {
            lookup();
        } catch (const KeyNotFoundException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    const OrderedMap<std::string, int> byName;
    const OrderedMap<int, int> byNumber;
    const OrderedMap<bool, int> byFlag;
    // uint8_t is a character type to C++ streams, which would print 65 as the letter A; the
    // message must give the number.
    const OrderedMap<uint8_t, int> byByte;
    const OrderedMap<Opaque, int, OpaqueHash> byOpaque;

    EXPECT_EQ(messageOf([&] { byName.at("gold"); }),
              "The given key 'gold' was not present in the dictionary.");
    EXPECT_EQ(messageOf([&] { byNumber.at(-7); }), "The given key '-7' was not present in the dictionary.");
    EXPECT_EQ(messageOf([&] { byFlag.at(true); }), "The given key 'True' was not present in the dictionary.");
    EXPECT_EQ(messageOf([&] { byByte.at(65); }), "The given key '65' was not present in the dictionary.");
    EXPECT_EQ(messageOf([&] { byOpaque.at(Opaque{1}); }), "The given key was not present in the dictionary.");
}

TEST(OrderedMap, ACopyHasItsOwnIndexAndAMoveKeepsIt) {
    OrderedMap<std::string, int> original{{"a", 1}, {"b", 2}};
    OrderedMap<std::string, int> copy = original;
    // The copy is changed by assignment and by removal, and the original must show neither; a
    // lookup still tied to the original's entries would fail here.
    copy["a"] = 100;
    copy.Remove("b");
    EXPECT_THAT(Entries(original), ElementsAre(Pair("a", 1), Pair("b", 2)));
    EXPECT_EQ(copy.at("a"), 100);
    EXPECT_FALSE(copy.ContainsKey("b"));

    copy = original;
    EXPECT_EQ(copy.at("b"), 2);

    OrderedMap<std::string, int> moved = std::move(original);
    // Writing through a key after the move must find the moved entry, not append a second "b".
    moved["b"] = 20;
    EXPECT_THAT(Entries(moved), ElementsAre(Pair("a", 1), Pair("b", 20)));
}

TEST(OrderedMap, AReferenceToAValueSurvivesLaterInsertions) {
    OrderedMap<int, int> map;
    // Held across 999 further insertions, enough to make a growing container move its storage
    // several times. The write through it must then be seen by a lookup.
    int& first = map[0];
    for (int i = 1; i < 1000; ++i) {
        map[i] = i;
    }
    first = -1;
    EXPECT_EQ(map.at(0), -1);
}
