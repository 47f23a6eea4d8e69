/*
 * Checks the helper families for arrays, lists, sets, strings, numbers, time spans, enums,
 * versions and object references against literal expected values. Most tests build small inputs,
 * call a static helper and compare either the returned value or the container it changed. Random
 * choices are made checkable by a scripted factory that replays given answers, or by a seed with
 * assertions that hold for any draw. A few tests touch state beyond their own locals: the random
 * seed, the debug sink, the current culture and the type registry. The sink is put back by hand,
 * because its callback refers to a local of the test.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeInfo.h"
#include "framework/debug/CustomDebug.h"
#include "framework/extensions/ArrayExtension.h"
#include "framework/extensions/ArrayHelper.h"
#include "framework/extensions/BaseExtension.h"
#include "framework/extensions/HashSetExtensions.h"
#include "framework/extensions/LinkedListExtensions.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/NumericExtension.h"
#include "framework/extensions/ObjectExtension.h"
#include "framework/extensions/StringExtension.h"
#include "framework/extensions/TimeSpanExtension.h"

using namespace Modules::General;

namespace {

using ObjectPtr = std::shared_ptr<Engine::Object>;

// Returns a shared owner, so a test can mark the object destroyed while its pointer stays
// non-null. No expectation reads the name.
ObjectPtr MakeObject(std::string name) {
    return std::make_shared<Engine::Object>(std::move(name));
}

// Answers a random factory's calls from a script and records what it was asked.
struct ScriptedRandom {
    // The default empty script suits a test that expects no draw at all. Inside the initializer,
    // the moved `answers` is the parameter, not the member.
    explicit ScriptedRandom(std::vector<int32_t> answers = {}) : answers(std::move(answers)) {}

    // Used by position: the first call gets the first entry, and so on.
    std::vector<int32_t> answers;
    // The (min, max) pairs in call order. Its size also serves as the cursor into `answers`.
    std::vector<std::pair<int32_t, int32_t>> calls;

    // The returned function captures `this`, so this object must stay alive and in place for as
    // long as the function may be called.
    ArrayExtension::RandomFactory Factory() {
        return [this](int32_t min, int32_t max) {
            // Recording comes first, which is why the answer's index is the size minus one. A call
            // past the end of the script is still recorded, then `at` throws std::out_of_range.
            calls.emplace_back(min, max);
            return answers.at(calls.size() - 1);
        };
    }
};

}  // namespace

// --- ArrayExtension ---

TEST(ArrayExtension, InsertExclusiveClampsTheIndexAndRefusesPresentElements) {
    struct Case {
        int32_t index;
        int32_t element;
        bool inserted;
        std::vector<int32_t> expected;
    };
    // Index -5 becomes 0 and 100 becomes 3, the end of the list, where inserting is still valid.
    // In the last case 2 is already present, so a valid index does not help and the list stays as
    // it was.
    const Case cases[] = {
        {-5, 9, true, {9, 1, 2, 3}}, {100, 9, true, {1, 2, 3, 9}}, {3, 9, true, {1, 2, 3, 9}},
        {1, 9, true, {1, 9, 2, 3}},  {0, 2, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Rebuilt for each case because InsertExclusive changes the list in place.
        std::vector<int32_t> list{1, 2, 3};
        EXPECT_EQ(ArrayExtension::InsertExclusive(list, c.index, c.element), c.inserted) << c.index;
        EXPECT_EQ(list, c.expected) << c.index;
    }
}

TEST(ArrayExtension, AddExclusiveAndAddRangeExclusiveKeepOneOfEach) {
    std::vector<int32_t> list{1};
    EXPECT_TRUE(ArrayExtension::AddExclusive(list, 2));
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 1));
    // 2 is already there, and the second 3 must be refused because of the first one, so the
    // presence check has to see what the same call has just appended.
    ArrayExtension::AddRangeExclusive(list, std::vector<int32_t>{2, 3, 3, 4});
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(ArrayExtension, EnsureLengthKeepsALongEnoughArrayElseMakesAnEmptyOne) {
    const std::vector<int32_t> five{1, 2, 3, 4, 5};
    // The flag decides only what happens to an array that is too long: true keeps all five
    // elements, false gives a new array of exactly three zeros. At an exact match, as with length
    // 5 below, even false keeps the contents.
    EXPECT_EQ(ArrayExtension::EnsureLength(five, 3, true), five);
    EXPECT_EQ(ArrayExtension::EnsureLength(five, 3, false), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(ArrayExtension::EnsureLength(five, 5, false), five);
    // Growing does not copy the old elements over.
    EXPECT_EQ(ArrayExtension::EnsureLength(five, 6, true), (std::vector<int32_t>(6, 0)));
    // The flag that accepts longer arrays does not let a negative length through.
    EXPECT_THROW(ArrayExtension::EnsureLength(five, -1, true), Engine::ArgumentOutOfRangeException);
}

TEST(ArrayExtension, ArrayEqualSkipsPositionsWhereTheFirstListHoldsNone) {
    const ObjectPtr a = MakeObject("a");
    const ObjectPtr b = MakeObject("b");
    const ObjectPtr destroyed = MakeObject("gone");
    // The shared pointer remains non-null after this, so the expectations below tell a destroyed
    // object apart from a plain null.
    destroyed->MarkDestroyed();

    // Position 0 is skipped because the first list has nothing there, so b on the other side does
    // not matter; only a against a is compared.
    EXPECT_TRUE(ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{nullptr, a}, std::vector<ObjectPtr>{b, a}));
    EXPECT_TRUE(
        ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{destroyed, a}, std::vector<ObjectPtr>{b, a}));
    // The same two lists the other way round: b now stands in the first list and is compared with
    // null, so the result is not symmetric.
    EXPECT_FALSE(
        ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{b, a}, std::vector<ObjectPtr>{nullptr, a}));
    // Every position of the first list matches here, so it is the difference in length that makes
    // them unequal.
    EXPECT_FALSE(ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{a}, std::vector<ObjectPtr>{a, a}));
    // A live object equals a destroyed reference of nothing but none.
    EXPECT_FALSE(ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{a}, std::vector<ObjectPtr>{destroyed}));

    // A list that is not set is unequal even to an empty one, on whichever side it stands.
    const std::shared_ptr<std::vector<ObjectPtr>> unset;
    EXPECT_FALSE(ArrayExtension::ArrayEqual(unset, std::vector<ObjectPtr>{}));
    EXPECT_FALSE(ArrayExtension::ArrayEqual(std::vector<ObjectPtr>{}, unset));
}

TEST(ArrayExtension, ArrayContainsUsesEngineObjectEquality) {
    const ObjectPtr a = MakeObject("a");
    const ObjectPtr destroyed = MakeObject("gone");
    destroyed->MarkDestroyed();
    // The destroyed entry comes first, so a search for a has to get past it. The elements are Ref
    // wrappers, while the searches below use both a Ref and a shared pointer.
    const std::vector<Engine::Ref<Engine::Object>> array{Engine::Ref<Engine::Object>(destroyed),
                                                         Engine::Ref<Engine::Object>(a)};

    EXPECT_TRUE(ArrayExtension::ArrayContains(array, Engine::Ref<Engine::Object>(a)));
    EXPECT_TRUE(ArrayExtension::ArrayContains(array, a));
    // A destroyed object is none, and none is never found.
    EXPECT_FALSE(ArrayExtension::ArrayContains(array, destroyed));
    EXPECT_FALSE(ArrayExtension::ArrayContains(array, nullptr));
    EXPECT_FALSE(ArrayExtension::ArrayContains(std::optional<std::vector<ObjectPtr>>{}, a));
}

TEST(ArrayExtension, DiffListsTheMissingElementsOfBothSidesWithDuplicates) {
    // The shared 3 drops out. What is left of the first list comes first as 1, 2, 2, then 4, 4
    // from the second, with repeats kept and order preserved.
    EXPECT_EQ(ArrayExtension::Diff(std::vector<int32_t>{1, 2, 2, 3}, std::vector<int32_t>{3, 4, 4}),
              (std::vector<int32_t>{1, 2, 2, 4, 4}));
}

TEST(ArrayExtension, FillWithTakesAValueAFactoryOrAnIndexFactory) {
    std::vector<int32_t> array(3);
    EXPECT_EQ(ArrayExtension::FillWith(array, 7), (std::vector<int32_t>{7, 7, 7}));
    int32_t calls = 0;
    // Counting up in the lambda shows that the factory runs once for each slot, in ascending
    // order; a single call copied to all slots would give 1, 1, 1.
    EXPECT_EQ(ArrayExtension::FillWith(array, [&calls] { return ++calls; }), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ArrayExtension::FillWith(array, [](int32_t i) { return i * 10; }),
              (std::vector<int32_t>{0, 10, 20}));
}

TEST(ArrayExtension, FillWithOnAGridRunsTheSecondIndexInTheOuterLoop) {
    // Two rows of three, so the first index runs over 0 to 1 and the second over 0 to 2. The
    // unequal sizes would expose swapped indices.
    std::vector<std::vector<int32_t>> grid(2, std::vector<int32_t>(3));
    std::vector<std::pair<int32_t, int32_t>> order;
    ArrayExtension::FillWith(grid, [&order](int32_t i, int32_t j) {
        order.emplace_back(i, j);
        return i * 10 + j;
    });
    // The order of calls matters to a factory with side effects: both rows are visited for j = 0
    // before j becomes 1.
    EXPECT_EQ(order,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    // Despite that order, the value for (i, j) is stored at grid[i][j]: i = 1 and j = 2 give 12,
    // the last element of the second row.
    EXPECT_EQ(grid, (std::vector<std::vector<int32_t>>{{0, 1, 2}, {10, 11, 12}}));
}

TEST(ArrayExtension, InitWithReplacesTheContents) {
    // The two old elements neither survive nor count towards the new length, which comes from the
    // last argument alone.
    std::vector<int32_t> list{5, 5};
    EXPECT_EQ(ArrayExtension::InitWith(
                  list, [](int32_t i) { return i + 1; }, 3),
              (std::vector<int32_t>{1, 2, 3}));
    // A negative count acts as zero, so the three elements from the call above are cleared and
    // none is added.
    EXPECT_EQ(ArrayExtension::InitWith(list, 4, -2), std::vector<int32_t>{});
}

TEST(ArrayExtension, EndsAndRandomPicksGiveTheDefaultForAnEmptyList) {
    const std::vector<ObjectPtr> empty;
    EXPECT_EQ(ArrayExtension::FirstObject(empty), nullptr);
    EXPECT_EQ(ArrayExtension::LastObject(empty), nullptr);
    EXPECT_EQ(ArrayExtension::RandomObject(empty), nullptr);
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int32_t>{}), 0);

    const std::vector<int32_t> list{4, 5, 6};
    EXPECT_EQ(ArrayExtension::FirstObject(list), 4);
    EXPECT_EQ(ArrayExtension::LastObject(list), 6);
    // The scripted 1 is used directly as the index and picks 5. The recorded range {0, 3} shows
    // that the upper bound passed is the element count, one past the last index.
    ScriptedRandom random({1});
    EXPECT_EQ(ArrayExtension::RandomObject(list, random.Factory()), 5);
    EXPECT_EQ(random.calls, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
}

TEST(ArrayExtension, RandomObjectsTakesDistinctElementsClampedToTheCount) {
    // Makes the picks repeatable. The expectations do not depend on which elements this seed
    // yields, only on how many there are and that they differ.
    Engine::Random::InitState(7);
    const std::vector<int32_t> items{1, 2, 3, 4, 5};
    struct Case {
        int32_t requested;
        size_t taken;
    };
    // Requests of 0 and -4 are raised to one element, and 9 is lowered to the five that exist.
    for (const auto& c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{9, 5}}) {
        const auto picked = ArrayExtension::RandomObjects(items, c.requested);
        EXPECT_EQ(picked.size(), c.taken) << c.requested;
        // A set drops repeats, and the items are all different, so an equal size proves that no
        // element was taken twice.
        EXPECT_EQ(std::set<int32_t>(picked.begin(), picked.end()).size(), c.taken) << c.requested;
    }
    // The minimum of one element does not apply when there is nothing to take.
    EXPECT_TRUE(ArrayExtension::RandomObjects(std::vector<int32_t>{}, 2).empty());
}

TEST(ArrayExtension, ShuffleSwapsFromTheEndWithTheFactorysIndices) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // Four elements need three draws, since the walk goes from the last index down to 1. The
    // exclusive upper bound is i + 1, so an element may be swapped with itself, as the scripted 2
    // does.
    ScriptedRandom random({0, 2, 0});
    ArrayExtension::Shuffle(list, random.Factory());
    EXPECT_EQ(random.calls, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {0, 3}, {0, 2}}));
    // i=3 swaps with 0: d b c a; i=2 with 2: unchanged; i=1 with 0: b d c a.
    EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));

    std::vector<char> single{'x'};
    // With no answers scripted, even one draw would throw, so a single-element list must be left
    // without asking the factory.
    ScriptedRandom unused;
    ArrayExtension::Shuffle(single, unused.Factory());
    EXPECT_TRUE(unused.calls.empty());
}

TEST(ArrayExtension, RemoveAtLeavesTheArrayForAnIndexOutOfRange) {
    // The array is const: RemoveAt returns its result instead of changing its argument. Index 3
    // equals the size and so is already out of range.
    const std::vector<int32_t> array{1, 2, 3};
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 1), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(ArrayExtension::RemoveAt(array, -1), array);
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 3), array);
}

TEST(ArrayExtension, ForEachStopsAtTheFirstTrue) {
    std::vector<int32_t> seen;
    ArrayExtension::ForEach(std::vector<int32_t>{1, 2, 3, 4}, [&seen](const int32_t& item) {
        // Recorded before the decision to stop, so the element that ends the loop appears in
        // `seen` while 3 and 4 do not.
        seen.push_back(item);
        return item == 2;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
    // The list has an element on purpose: a null callback must be passed over without being
    // called.
    ArrayExtension::ForEach(std::vector<int32_t>{1}, nullptr);
}

// --- ArrayHelper ---

TEST(ArrayHelper, DeleteArrayElementOutOfRangeWarnsAndKeepsTheArray) {
    std::vector<std::string> warnings;
    // The callback holds a reference to `warnings`, so it must not stay installed after this test
    // ends. The sink it replaces is kept for that reason.
    const auto previous =
        CustomDebug::SetSink([&warnings](Engine::LogLevel level, std::string_view text, auto*) {
            // Only warnings are collected, so output at another level cannot upset the exact
            // comparison below.
            if (level == Engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
    std::vector<int32_t> array{1, 2, 3};
    // Index 3 is one past the end and changes nothing. The next call then removes the 1 at index
    // 0, and the single collected message shows that a valid deletion gives no warning.
    ArrayHelper::DeleteArrayElement(array, 3);
    ArrayHelper::DeleteArrayElement(array, 0);
    // Restored before the checks, so nothing logged from here on reaches `warnings`.
    CustomDebug::SetSink(previous);

    EXPECT_EQ(array, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(warnings, std::vector<std::string>{"invalid index in DeleteArrayElement: 3"});
}

TEST(ArrayHelper, AddArrayElementAppends) {
    std::vector<int32_t> array;
    EXPECT_EQ(ArrayHelper::AddArrayElement(array, 4), 4);
    // Without a value, the element type's default is appended, and the return value is the element
    // just added.
    EXPECT_EQ(ArrayHelper::AddArrayElement(array), 0);
    EXPECT_EQ(array, (std::vector<int32_t>{4, 0}));
}

// --- ListExtensions, LinkedListExtensions, HashSetExtensions ---

TEST(ListExtensions, AnUnsetListReadsAsEmpty) {
    // Three ways of having no list are covered: a null shared pointer, an empty optional and a
    // null raw pointer.
    const std::shared_ptr<std::vector<std::string>> unset;
    const std::optional<std::vector<int32_t>> absent;
    const std::vector<int32_t>* none = nullptr;
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(unset));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::vector<int32_t>{}));
    // With no element to return, the caller gets the element type's default, so an empty string
    // here cannot be told from a stored one.
    EXPECT_EQ(ListExtensions::First(unset), "");
    EXPECT_EQ(ListExtensions::Last(absent), 0);

    const auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"});
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(list));
    EXPECT_EQ(ListExtensions::First(list), "a");
    EXPECT_EQ(ListExtensions::Last(*list), "b");
}

TEST(ListExtensions, EnqueueAndDequeueWorkAtOppositeEnds) {
    std::vector<int32_t> queue;
    ListExtensions::Enqueue(queue, 1);
    ListExtensions::Enqueue(queue, 2);
    // Peek leaves the element in place, which is why the Dequeue after it returns 1 again.
    EXPECT_EQ(ListExtensions::Peek(queue), 1);
    EXPECT_EQ(ListExtensions::Dequeue(queue), 1);
    EXPECT_EQ(queue, std::vector<int32_t>{2});
    // Takes the last element, so the next call meets an empty queue. Unlike First and Last on an
    // empty list, Dequeue throws instead of giving a default.
    ListExtensions::Dequeue(queue);
    EXPECT_THROW(ListExtensions::Dequeue(queue), Engine::InvalidOperationException);
}

TEST(LinkedListExtensions, AddRangeAsLastAppendsInOrder) {
    // Starts with one element to show that the range goes after what is already there.
    std::list<int32_t> list{1};
    LinkedListExtensions::AddRangeAsLast(list, std::vector<int32_t>{2, 3});
    EXPECT_EQ(list, (std::list<int32_t>{1, 2, 3}));
    EXPECT_TRUE(LinkedListExtensions::IsNullOrEmpty(std::shared_ptr<std::list<int32_t>>()));
    EXPECT_FALSE(LinkedListExtensions::IsNullOrEmpty(list));
}

TEST(HashSetExtensions, ItemAtIndexLinearWalksTheSetAndDefaultsOutsideIt) {
    // An ordered set makes the position predictable: index 1 is 7. Index 3 equals the size and,
    // like -1, gives the default 0.
    const std::set<int32_t> set{5, 7, 9};
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 1), 7);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 3), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, -1), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(std::shared_ptr<std::set<int32_t>>(), 0), 0);

    HashSet_Flash<int32_t> flash;
    EXPECT_TRUE(HashSetExtensions::AddIfNotContains(flash, 1));
    EXPECT_FALSE(HashSetExtensions::AddIfNotContains(flash, 1));
    // 1 is already in the set and 2 comes twice in the range, so only one element is added and the
    // size ends at 2.
    HashSetExtensions::AddRangeIfNotContains(flash, std::vector<int32_t>{1, 2, 2});
    EXPECT_EQ(flash.size(), 2u);
}

// --- StringExtension ---

TEST(StringExtension, GetShortNumberFormTruncatesEveryLongRunOfDigits) {
    // Runs of up to three digits stay as they are, and the text around a run is kept, including a
    // minus sign. The fraction is cut, not rounded: 1999 gives 1.9k. A zero tenth is dropped, so
    // 1050 gives 1k. From three whole digits on there is no fraction: 123456 gives 123k. M is the
    // largest unit, hence 1234M. In "1,234" the comma splits the digits into two short runs.
    const std::pair<const char*, const char*> cases[] = {
        {"999", "999"},
        {"1234", "1.2k"},
        {"1034", "1k"},
        {"1050", "1k"},
        {"1999", "1.9k"},
        {"12345", "12.3k"},
        {"123456", "123k"},
        {"1234567", "1.2M"},
        {"1000000", "1M"},
        {"123456789", "123M"},
        {"1234567890", "1234M"},
        {"Score 12345", "Score 12.3k"},
        {"-5000 of 20500 coins", "-5k of 20.5k coins"},
        {"1,234", "1,234"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::GetShortNumberForm(text), expected) << text;
    }
}

TEST(StringExtension, PascalToSnakeCaseSplitsBeforeEveryCapital) {
    // A capital at the start gets no underscore. Neighbouring capitals are split one by one, so
    // URL becomes u_r_l, and a digit does not start a new word.
    const std::pair<const char*, const char*> cases[] = {
        {"PlayerScore", "player_score"}, {"URL", "u_r_l"},   {"playerScore", "player_score"},
        {"Level2Done", "level2_done"},   {"lower", "lower"}, {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::PascalToSnakeCase(text), expected) << text;
    }
}

TEST(StringExtension, RemoveCharsControlKeepsNewlinesAndDropsOtherControlCharacters) {
    // The tab, the carriage return and \x01 go, while the line feed and the space stay. The space
    // after \x01 also ends the hex escape; a d placed directly behind it would be read as another
    // hex digit.
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\r\nc\x01 d"), "ab\nc d");
    // A missing string stays missing and does not turn into an empty one.
    EXPECT_EQ(StringExtension::RemoveCharsControl(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(StringExtension::RemoveCharsNewline("a\nb\n"), "ab");
    // Only the space is removed; the tab stays in spite of the method's name.
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace("a b\tc"), "ab\tc");
    EXPECT_EQ(StringExtension::RemoveChars(std::optional<std::string>("x-y-"), '-'), "xy");
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace(std::optional<std::string>()), std::nullopt);
}

TEST(StringExtension, ReplaceLastOccurrenceReplacesOnlyTheLastOne) {
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a.b.c", ".", "_"), "a.b_c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "_"), "abc");
    // The match at index 8 is replaced by a longer text, and the same word at index 0 is left
    // alone.
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("one two one", "one", "three"), "one two three");
}

TEST(StringExtension, ParsersFallBackToTheDefault) {
    EXPECT_EQ(StringExtension::ParseInt("42", 7), 42);
    // Spaces around the number and a leading minus are accepted.
    EXPECT_EQ(StringExtension::ParseInt(" -3 ", 7), -3);
    // A fraction makes the whole text invalid; it is not cut to 4.
    EXPECT_EQ(StringExtension::ParseInt("4.5", 7), 7);
    EXPECT_EQ(StringExtension::ParseInt(std::optional<std::string>(), 7), 7);
    EXPECT_EQ(StringExtension::ParseUShort("65535", 1), 65535);
    // 65536 is one above the largest 16-bit value and must give the default, not wrap to 0.
    // Likewise -1 must not wrap to 65535.
    EXPECT_EQ(StringExtension::ParseUShort("65536", 1), 1);
    EXPECT_EQ(StringExtension::ParseUShort("-1", 1), 1);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("2.5", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("abc", 1.5f), 1.5f);
}

TEST(StringExtension, ParseFloatReadsTheCurrentCulture) {
    // Both separators are set, so the comma can only mean the decimal point while `scoped` is
    // alive.
    Engine::Culture comma;
    comma.numberDecimalSeparator = ",";
    comma.numberGroupSeparator = ".";
    const Engine::ScopedCulture scoped(comma);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("2,5", 0.0f), 2.5f);
}

TEST(StringExtension, IsNullOrEmptyAndCharacterSearches) {
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>("")));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty("a"));

    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Indices count from zero: the digits stand at 2, 3 and 5, so the first and last matches are 2
    // and 5. No match gives -1, also for empty text.
    EXPECT_EQ(StringExtension::IndexOf("ab12c3", isDigit), 2);
    EXPECT_EQ(StringExtension::LastIndexOf("ab12c3", isDigit), 5);
    EXPECT_EQ(StringExtension::IndexOf("abc", isDigit), -1);
    EXPECT_EQ(StringExtension::LastIndexOf("", isDigit), -1);
}

// --- NumericExtension ---

TEST(NumericExtension, ClampTestsTheMinimumFirst) {
    // The bounds are crossed here, with a minimum of 10 above a maximum of 0. Since 5 is below 10,
    // the minimum is returned before the maximum is looked at; testing the maximum first would
    // give 0.
    EXPECT_EQ(NumericExtension::Clamp(5, 10, 0), 10);
    EXPECT_EQ(NumericExtension::Clamp(5, 0, 3), 3);
    EXPECT_EQ(NumericExtension::Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    // Strings work as well, compared by their ordering: "m" comes after "k" and is brought down to
    // it.
    EXPECT_EQ(NumericExtension::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
}

TEST(NumericExtension, CutTruncatesTowardZero) {
    // `tail` is the number of decimals kept: 2.789 with 2 becomes 2.78. The negative case
    // separates cutting from rounding down, which would give -2.79.
    const struct {
        float value;
        int32_t tail;
        float expected;
    } cases[] = {{2.789f, 2, 2.78f}, {-2.789f, 2, -2.78f}, {2.789f, 0, 2.0f}, {0.125f, 1, 0.1f}};
    for (const auto& c : cases) {
        // Values such as 2.78 have no exact float form, hence the comparison with tolerance.
        EXPECT_FLOAT_EQ(NumericExtension::Cut(c.value, c.tail), c.expected) << c.value << " " << c.tail;
    }
}

TEST(NumericExtension, ParityGoesByTheLowestBit) {
    // A negative odd number is the case to watch: in C++ -3 % 2 is -1, so a test for a remainder
    // of 1 would miss it, while the lowest bit is set.
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    EXPECT_TRUE(NumericExtension::IsEven(-4));
    EXPECT_TRUE(NumericExtension::IsEven(0));
    EXPECT_FALSE(NumericExtension::IsOdd(int64_t{10}));
}

// --- TimeSpanExtension ---

TEST(TimeSpanExtension, ClockTexts) {
    using Engine::TimeSpan;
    using F = std::string (*)(TimeSpan);
    // One table drives five formatters through a function pointer. Three TimeSpan arguments are
    // hours, minutes and seconds; a fourth puts days in front. ToTimerString folds hours into
    // minutes, so 1:02:03 gives 62:03, but leaves out days: 1 day 2:03:04 gives 123:04.
    // ToShortTimeString does count days, giving 26:03:04, and does not pad the hours. Negative
    // spans show as zero in the cases listed.
    const struct {
        const char* name;
        F format;
        TimeSpan span;
        const char* expected;
    } cases[] = {
        {"ToTimerString", TimeSpanExtension::ToTimerString, TimeSpan(1, 2, 3), "62:03"},
        {"ToTimerString", TimeSpanExtension::ToTimerString, TimeSpan(1, 2, 3, 4), "123:04"},
        {"ToTimerString", TimeSpanExtension::ToTimerString, TimeSpan(0, 0, 5), "00:05"},
        {"ToTimerString", TimeSpanExtension::ToTimerString, TimeSpan(0, -1, -2), "00:00"},
        {"ToHHMMSS", TimeSpanExtension::ToHHMMSS, TimeSpan(1, 2, 0, 0), "02:00:00"},
        {"ToHHMMSS", TimeSpanExtension::ToHHMMSS, TimeSpan(3, 4, 5), "03:04:05"},
        {"ToHHMMSS", TimeSpanExtension::ToHHMMSS, TimeSpan(0, 0, -5), "00:00:00"},
        {"ToHHMMSS", TimeSpanExtension::ToHHMMSS, TimeSpan::FromMilliseconds(500), "00:00:00"},
        {"ToHHMM", TimeSpanExtension::ToHHMM, TimeSpan(1, 13, 7, 59), "13:07"},
        {"ToHHMM", TimeSpanExtension::ToHHMM, TimeSpan::Zero(), "00:00"},
        {"ToMMSS", TimeSpanExtension::ToMMSS, TimeSpan(2, 3, 4), "03:04"},
        {"ToMMSS", TimeSpanExtension::ToMMSS, TimeSpan(0, -3, 0), "00:00"},
        {"ToShortTimeString", TimeSpanExtension::ToShortTimeString, TimeSpan(1, 2, 3, 4), "26:03:04"},
        {"ToShortTimeString", TimeSpanExtension::ToShortTimeString, TimeSpan(0, 0, 9), "0:00:09"},
        {"ToShortTimeString", TimeSpanExtension::ToShortTimeString, TimeSpan(0, -1, -2), "0:00:00"},
    };
    for (const auto& c : cases) {
        // The formatter's name and the span are printed on failure, as the rows share this one
        // expectation.
        EXPECT_EQ(c.format(c.span), c.expected) << c.name << " of " << c.span.ToString();
    }
}

// --- BaseExtension ---

namespace {
// Declared out of numeric order and with a negative value, so neither declaration order nor an
// unsigned comparison would give the expected result.
enum class Shuffled : int32_t { Late = 5, Early = -2, Middle = 1 };
}

TEST(BaseExtension, GetEnumValuesOrdersTheMembersByValue) {
    // The members must be registered before GetEnumValues is called, since C++ itself offers no
    // list of them. They are added in declaration order, which leaves the ordering to the method
    // under test.
    Engine::TypeRegistry::Register<Shuffled>("Tests", "Shuffled")
        .Value("Late", Shuffled::Late)
        .Value("Early", Shuffled::Early)
        .Value("Middle", Shuffled::Middle);
    EXPECT_EQ(BaseExtension::GetEnumValues<Shuffled>(),
              (std::vector<Shuffled>{Shuffled::Early, Shuffled::Middle, Shuffled::Late}));
}

TEST(BaseExtension, ToVersionParsesTwoToFourComponents) {
    // A component that is not given is stored as -1, which keeps "1.2" distinct from a version
    // with explicit zeros. ToString leaves such components out.
    EXPECT_EQ(BaseExtension::ToVersion("1.2"), (Version{1, 2, -1, -1}));
    EXPECT_EQ(BaseExtension::ToVersion("1.2.3.4"), (Version{1, 2, 3, 4}));
    EXPECT_EQ(BaseExtension::ToVersion("10.0.7").ToString(), "10.0.7");
    // Components compare as numbers, 9 below 10; as text, "1.10" would come first.
    EXPECT_LT(BaseExtension::ToVersion("1.9"), BaseExtension::ToVersion("1.10"));
    // Each kind of bad input has its own exception type: too few components, a component that is
    // not a number, and a negative one.
    EXPECT_THROW(BaseExtension::ToVersion("1"), Engine::ArgumentException);
    EXPECT_THROW(BaseExtension::ToVersion("1.x"), Engine::FormatException);
    EXPECT_THROW(BaseExtension::ToVersion("1.-2"), Engine::ArgumentOutOfRangeException);
}

// --- ObjectExtension ---

TEST(ObjectExtension, IsNullTreatsADestroyedEngineObjectAsNone) {
    const ObjectPtr live = MakeObject("live");
    const ObjectPtr destroyed = MakeObject("gone");
    destroyed->MarkDestroyed();
    // An int has no destroyed state, so for this pointer only being null can count as none.
    const auto plain = std::make_shared<int32_t>(1);

    EXPECT_TRUE(ObjectExtension::IsNull(nullptr));
    EXPECT_TRUE(ObjectExtension::IsNull(ObjectPtr()));
    EXPECT_TRUE(ObjectExtension::IsNull(destroyed));
    // The answer is the same through a Ref wrapper as through the shared pointer.
    EXPECT_TRUE(ObjectExtension::IsNull(Engine::Ref<Engine::Object>(destroyed)));
    EXPECT_FALSE(ObjectExtension::IsNull(live));
    EXPECT_FALSE(ObjectExtension::IsNull(live.get()));
    EXPECT_FALSE(ObjectExtension::IsNull(plain));
    EXPECT_TRUE(ObjectExtension::IsNull(std::shared_ptr<int32_t>()));
}
