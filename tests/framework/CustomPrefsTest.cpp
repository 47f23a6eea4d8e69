/*
 * Pins down how CustomPrefs maps typed values onto the int, float and string slots of PlayerPrefs,
 * and what it returns when a slot is absent or unreadable. Each test runs against a fresh
 * in-memory store installed behind the static PlayerPrefs, so a value can be written through
 * CustomPrefs and then inspected raw, or a raw text planted and then read as a typed value. The
 * store also counts flushes, which shows when a write is saved and when it is merely pending.
 * Records travel as JSON through the type registry, with a lenient reader taking over where the
 * exact one refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/prefs/LenientJson.h"
#include "tests/engine/ScopedTimeZone.h"

using namespace Engine;
using Modules::General::CustomPrefs;
using Modules::General::LenientJson;

namespace {

// The defaults differ from zero and empty on purpose of the checks below: a field that was skipped
// while reading shows up as "Plain" or 1, which cannot be mistaken for a blank value or for a
// test's fallback.
struct Topping {
    std::string name = "Plain";
    int32_t count = 1;
    bool operator==(const Topping&) const = default;
};

// Tests build this by position in braces, so the order of the fields is part of how they are
// written. The defaulted comparison is exact, also for weight, so a round trip that loses one bit
// of a double fails.
struct Order {
    std::optional<std::string> type;
    std::string eventName;
    double weight = 0.0;
    std::vector<int32_t> sizes;
    Topping main;
    bool operator==(const Order&) const = default;
};

// SetUp calls this before each test, so one process may register the same two types many times.
// The order of the Field calls decides the order of the keys in the written JSON.
void RegisterTypes() {
    TypeRegistry::Register<Topping>("PrefsTest", "Topping")
        .Field("name", &Topping::name)
        .Field("count", &Topping::count);
    TypeRegistry::Register<Order>("PrefsTest", "Order")
        .Field("type", &Order::type)
        .Field("eventName", &Order::eventName)
        .Field("weight", &Order::weight)
        .Field("sizes", &Order::sizes)
        .Field("main", &Order::main);
}

// 2021-01-01 00:00:00.
constexpr int64_t kNewYear2021Ticks = 637'450'560'000'000'000;

class CustomPrefsTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        PlayerPrefs::SetStore(store);
    }
    // PlayerPrefs is static, so this test's store is taken out again before the next fixture
    // installs its own.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    // The raw value the store holds under the key.
    PrefsValue Stored(const std::string& key) const { return store->Image().at(key); }

    // Held by the fixture as well as by PlayerPrefs, so a test can look at the image and the flush
    // count behind the back of CustomPrefs.
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
};

}  // namespace

TEST_F(CustomPrefsTest, EachKindIsStoredInItsSlotAndForm) {
    CustomPrefs::SetInt("int", -7, false);
    CustomPrefs::SetFloat("float", 0.25f, false);
    CustomPrefs::SetString("string", "caf\xC3\xA9", false);
    CustomPrefs::SetBool("true", true, false);
    CustomPrefs::SetBool("false", false, false);
    CustomPrefs::SetDouble("double", 0.1, false);
    CustomPrefs::SetDateTime("utc", DateTime(kNewYear2021Ticks, DateTimeKind::Utc), false);
    CustomPrefs::SetDateTime("unspecified", DateTime(kNewYear2021Ticks), false);

    EXPECT_EQ(Stored("int"), PrefsValue(int32_t{-7}));
    // 0.25 is a power of two and so exact in a float, which lets the stored value be compared
    // without a tolerance.
    EXPECT_EQ(Stored("float"), PrefsValue(0.25f));
    EXPECT_EQ(Stored("string"), PrefsValue(std::string("caf\xC3\xA9")));
    EXPECT_EQ(Stored("true"), PrefsValue(int32_t{1}));
    EXPECT_EQ(Stored("false"), PrefsValue(int32_t{0}));
    EXPECT_EQ(Stored("double"), PrefsValue(std::string("0.10000000000000001")));
    // The kind is packed above the ticks in one 64-bit number. UTC adds 2^62: 637450560000000000 +
    // 4611686018427387904 = 5249136578427387904. An unspecified kind adds nothing, so the next
    // text is the bare ticks.
    EXPECT_EQ(Stored("utc"), PrefsValue(std::string("5249136578427387904")));
    EXPECT_EQ(Stored("unspecified"), PrefsValue(std::string("637450560000000000")));
}

TEST_F(CustomPrefsTest, AbsentKeysReadAsTheDefaults) {
    EXPECT_EQ(CustomPrefs::GetInt("none"), 0);
    EXPECT_EQ(CustomPrefs::GetInt("none", 9), 9);
    EXPECT_EQ(CustomPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(CustomPrefs::GetString("none"), "");
    EXPECT_EQ(CustomPrefs::GetString("none", "x"), "x");
    EXPECT_FALSE(CustomPrefs::GetBool("none"));
    EXPECT_TRUE(CustomPrefs::GetBool("none", true));
    EXPECT_EQ(CustomPrefs::GetDouble("none"), 0.0);
    EXPECT_EQ(CustomPrefs::GetDouble("none", 5.0), 5.0);
    // Zero ticks with an unspecified kind is the default when the caller passes none.
    const DateTime date = CustomPrefs::GetDateTime("none");
    EXPECT_EQ(date.Ticks(), 0);
    EXPECT_EQ(date.Kind(), DateTimeKind::Unspecified);
    EXPECT_FALSE(CustomPrefs::HasKey("none"));
}

TEST_F(CustomPrefsTest, BoolIsTrueExactlyWhenTheIntSlotHoldsOne) {
    const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        CustomPrefs::SetInt("flag", stored, false);
        EXPECT_EQ(CustomPrefs::GetBool("flag"), expected) << stored;
        // Reading again with a default of true shows that a stored 2 or -1 counts as a present
        // false and does not fall back to the default.
        EXPECT_EQ(CustomPrefs::GetBool("flag", true), expected) << stored;
    }
    CustomPrefs::SetBool("flag", true, false);
    EXPECT_EQ(CustomPrefs::GetInt("flag"), 1);
}

TEST_F(CustomPrefsTest, DoublesAreStoredAsG17TextsAndReadBackExactly) {
    // The texts follow .NET's G17 form and not C's %.17g, which would give "1e+20" and "inf".
    // Seventeen significant digits are enough to restore any finite double exactly, at the price
    // of 0.1 being written as 0.10000000000000001.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},
        {0.5, "0.5"},
        {0.1, "0.10000000000000001"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {std::ldexp(1.0, -20), "9.5367431640625E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& [value, text] : cases) {
        CustomPrefs::SetDouble("d", value, false);
        EXPECT_EQ(CustomPrefs::GetString("d"), text);
        EXPECT_EQ(CustomPrefs::GetDouble("d"), value) << text;
    }
    // NaN compares unequal to itself, so it cannot go through the equality check of the loop
    // above.
    CustomPrefs::SetDouble("d", std::numeric_limits<double>::quiet_NaN(), false);
    EXPECT_EQ(CustomPrefs::GetString("d"), "NaN");
    EXPECT_TRUE(std::isnan(CustomPrefs::GetDouble("d")));
}

TEST_F(CustomPrefsTest, NumberTextsFollowTheCurrentCulture) {
    Culture culture;
    culture.name = "test-comma";
    culture.numberDecimalSeparator = ",";
    culture.numberGroupSeparator = ".";
    // A sign other than "-" proves that the culture's sign is used for both writing and parsing,
    // for doubles and for the packed date alike.
    culture.negativeSign = "~";
    ScopedCulture scoped(culture);

    CustomPrefs::SetDouble("d", -0.1, false);
    EXPECT_EQ(CustomPrefs::GetString("d"), "~0,10000000000000001");
    EXPECT_EQ(CustomPrefs::GetDouble("d"), -0.1);

    // With a zero offset the packed local time is simply the ticks minus 2^63, which is negative.
    // The culture's sign therefore appears in front of it: 637450560000000000 -
    // 9223372036854775808 gives ~8585921476854775808.
    ScopedTimeZone zone("UTC0");
    const DateTime local(kNewYear2021Ticks, DateTimeKind::Local);
    CustomPrefs::SetDateTime("t", local, false);
    EXPECT_EQ(CustomPrefs::GetString("t"), "~8585921476854775808");
    EXPECT_EQ(CustomPrefs::GetDateTime("t").Ticks(), kNewYear2021Ticks);
}

TEST_F(CustomPrefsTest, DateTimesReadBackWithTheirTicksAndKind) {
    // UTC and unspecified values keep their ticks in any zone.
    CustomPrefs::SetDateTime("utc", DateTime(kNewYear2021Ticks, DateTimeKind::Utc), false);
    CustomPrefs::SetDateTime("unspecified", DateTime(kNewYear2021Ticks), false);
    {
        // Both values were written before this zone took effect, so a conversion by the local
        // offset would show as shifted ticks.
        ScopedTimeZone zone(kUsEastern);
        EXPECT_EQ(CustomPrefs::GetDateTime("utc").Ticks(), kNewYear2021Ticks);
        EXPECT_EQ(CustomPrefs::GetDateTime("utc").Kind(), DateTimeKind::Utc);
        EXPECT_EQ(CustomPrefs::GetDateTime("unspecified").Ticks(), kNewYear2021Ticks);
        EXPECT_EQ(CustomPrefs::GetDateTime("unspecified").Kind(), DateTimeKind::Unspecified);
    }
    {
        ScopedTimeZone zone("UTC0");
        CustomPrefs::SetDateTime("local", DateTime(kNewYear2021Ticks, DateTimeKind::Local), false);
        // The UTC0 zone keeps the expected number free of any offset: 637450560000000000 - 2^63 =
        // -8585921476854775808.
        EXPECT_EQ(CustomPrefs::GetString("local"), "-8585921476854775808");
    }
    // A local time comes back as the same wall-clock time in the zone that wrote it, including the
    // first pass through the hour that repeats when the clocks go back.
    ScopedTimeZone zone(kCentralEurope);
    const DateTime summer(2021, 7, 1, 14, 0, 0, DateTimeKind::Local);
    // Built from UTC because the wall-clock time alone is ambiguous: 00:30 UTC is 02:30 summer
    // time, and one hour later the clocks show 02:30 again.
    const DateTime repeated = DateTime(2021, 10, 31, 0, 30, 0, DateTimeKind::Utc).ToLocalTime();
    for (const DateTime& local : {summer, repeated}) {
        CustomPrefs::SetDateTime("local", local, false);
        const DateTime restored = CustomPrefs::GetDateTime("local");
        EXPECT_EQ(restored, local) << local.ToString("o");
        EXPECT_EQ(restored.Kind(), DateTimeKind::Local);
        // The wall-clock check cannot tell the two passes through 02:30 apart. In UTC they differ,
        // 00:30 against 01:30, so this line catches a value restored to the wrong pass.
        EXPECT_EQ(restored.ToUniversalTime(), local.ToUniversalTime()) << local.ToString("o");
    }
}

TEST_F(CustomPrefsTest, UnreadableTextsGiveTheDefaultAndAWarning) {
    const DateTime fallback(2000, 1, 1, DateTimeKind::Utc);
    // The flags select the readers that must refuse the text. "1.5" and the twenty nines are valid
    // doubles, so they are tried as a date-time alone.
    struct Case {
        const char* text;
        bool forDouble;
        bool forDateTime;
    };
    const Case cases[] = {
        {"abc", true, true},
        {"12abc", true, true},
        {"1.5", false, true},                   // not an integer
        {"99999999999999999999", false, true},  // past the 64-bit range
        {"3155378976000000000", false, true},   // one tick past the calendar
    };
    for (const auto& c : cases) {
        CustomPrefs::SetString("k", c.text, false);
        if (c.forDouble) {
            // A capture of its own for each read keeps the warning of one reader from satisfying
            // the check of the other.
            LogCapture log;
            EXPECT_EQ(CustomPrefs::GetDouble("k", 5.0), 5.0) << c.text;
            EXPECT_TRUE(log.Contains("\"k\" is not a number", LogLevel::Warning)) << c.text;
        }
        if (c.forDateTime) {
            LogCapture log;
            const DateTime read = CustomPrefs::GetDateTime("k", fallback);
            EXPECT_EQ(read, fallback) << c.text;
            // The kind is compared separately, so the test does not depend on whether date-time
            // equality looks at it.
            EXPECT_EQ(read.Kind(), DateTimeKind::Utc) << c.text;
            EXPECT_TRUE(log.Contains("\"k\" is not a packed date-time", LogLevel::Warning)) << c.text;
        }
    }
    // An empty text is simply absent.
    LogCapture log;
    CustomPrefs::SetString("k", "", false);
    EXPECT_EQ(CustomPrefs::GetDouble("k", 5.0), 5.0);
    EXPECT_EQ(CustomPrefs::GetDateTime("k", fallback), fallback);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CustomPrefsTest, SettersFlushOnlyWhenAsked) {
    // Each entry wraps one setter so that the save flag is all that varies. They share the key
    // "k", so later entries overwrite a value of another kind.
    const std::pair<const char*, std::function<void(bool)>> setters[] = {
        {"SetInt", [](bool save) { CustomPrefs::SetInt("k", 1, save); }},
        {"SetFloat", [](bool save) { CustomPrefs::SetFloat("k", 1.0f, save); }},
        {"SetString", [](bool save) { CustomPrefs::SetString("k", "v", save); }},
        {"SetBool", [](bool save) { CustomPrefs::SetBool("k", true, save); }},
        {"SetDouble", [](bool save) { CustomPrefs::SetDouble("k", 1.0, save); }},
        {"SetDateTime", [](bool save) { CustomPrefs::SetDateTime("k", DateTime(1), save); }},
        {"SetObjectValue", [](bool save) { CustomPrefs::SetObjectValue("k", Topping{}, save); }},
        {"SetObjectValue(none)",
         [](bool save) { CustomPrefs::SetObjectValue<Topping>("k", std::nullopt, save); }},
    };
    for (const auto& [name, set] : setters) {
        // The count is taken afresh for each setter, and the previous round ended with a save, so
        // the store starts clean here. The unsaved write that follows must leave it dirty, and the
        // saved one must add exactly one flush.
        const size_t before = store->FlushCount();
        set(false);
        EXPECT_EQ(store->FlushCount(), before) << name;
        EXPECT_TRUE(store->HasUnsavedChanges()) << name;
        set(true);
        EXPECT_EQ(store->FlushCount(), before + 1) << name;
        EXPECT_FALSE(store->HasUnsavedChanges()) << name;
    }
}

TEST_F(CustomPrefsTest, ReadsNeverFlushButDeletionsAndSaveAlways) {
    CustomPrefs::SetInt("a", 1, false);
    CustomPrefs::GetInt("a");
    CustomPrefs::GetBool("a");
    CustomPrefs::GetDouble("a");
    CustomPrefs::HasKey("a");
    EXPECT_EQ(store->FlushCount(), 0u);

    // Deleting a key that is not there still flushes the write before it.
    CustomPrefs::DeleteKey("absent");
    ASSERT_EQ(store->FlushCount(), 1u);
    // The flushed image holds "a", although DeleteKey was called for another key: a deletion saves
    // whatever is pending, not just its own change.
    EXPECT_EQ(store->Flushes().back().at("a"), PrefsValue(int32_t{1}));

    CustomPrefs::SetInt("b", 2, false);
    CustomPrefs::DeleteKey("a");
    ASSERT_EQ(store->FlushCount(), 2u);
    // The write of "b" and the removal of "a" reach the store in one flush, so the image goes from
    // {a: 1} straight to {b: 2}.
    EXPECT_EQ(store->Flushes().back(), (PrefsImage{{"b", int32_t{2}}}));

    CustomPrefs::DeleteAll();
    ASSERT_EQ(store->FlushCount(), 3u);
    EXPECT_TRUE(store->Flushes().back().empty());

    CustomPrefs::SetInt("c", 3, false);
    CustomPrefs::Save();
    EXPECT_EQ(store->FlushCount(), 4u);
}

TEST_F(CustomPrefsTest, ObjectsRoundTripAsCompactJson) {
    CustomPrefs::SetObjectValue("topping", Topping{"Cream", 2}, false);
    // Fields are written in the order they were registered.
    EXPECT_EQ(CustomPrefs::GetString("topping"), R"({"name":"Cream","count":2})");
    EXPECT_EQ(CustomPrefs::GetObjectValue("topping", Topping{}), (Topping{"Cream", 2}));

    // The second order covers the sparse side: no type, an empty list, a default topping and a
    // small negative weight that needs an exponent.
    const std::vector<Order> orders{
        {"Analytics.Hub, Game", "level_start", 0.1, {1, 2}, {"Mint", 3}},
        {std::nullopt, "level_finish", -1e-7, {}, {}},
    };
    CustomPrefs::SetObjectValue("orders", orders, false);
    EXPECT_EQ(CustomPrefs::GetObjectValue("orders", std::vector<Order>{}), orders);

    CustomPrefs::SetObjectValue("maybe", std::optional<Topping>(Topping{"Nut", 4}), false);
    // The type is spelled out because nullopt does not say which optional is meant.
    EXPECT_EQ(CustomPrefs::GetObjectValue<std::optional<Topping>>("maybe", std::nullopt),
              (Topping{"Nut", 4}));
}

TEST_F(CustomPrefsTest, AnAbsentObjectIsStoredAsTheEmptyTextAndReadsAsTheDefault) {
    const Topping fallback{"Fallback", 9};
    EXPECT_EQ(CustomPrefs::GetObjectValue("topping", fallback), fallback);

    CustomPrefs::SetObjectValue("topping", Topping{"Cream", 2}, false);
    // Storing none overwrites the earlier topping with an empty text and keeps the key. The read
    // below then gives the caller's fallback, not the defaults of Topping.
    CustomPrefs::SetObjectValue<Topping>("topping", std::nullopt, false);
    EXPECT_EQ(Stored("topping"), PrefsValue(std::string()));
    EXPECT_EQ(CustomPrefs::GetObjectValue("topping", fallback), fallback);
}

TEST_F(CustomPrefsTest, TextsTheExactReaderRefusesAreReadLeniently) {
    struct Case {
        const char* text;
        Topping expected;
    };
    const Case cases[] = {
        {R"({"name":"Cream","count":2,"extra":[1,2]})", {"Cream", 2}},  // unknown key
        {R"({"name":"Cream","count":"3"})", {"Cream", 3}},              // number in a text
        {R"({"name":"Cream","count":" 4.0 "})", {"Cream", 4}},
        {R"({"name":null,"count":5})", {"Plain", 5}},  // null keeps the field's default
        {"null", {}},
    };
    for (const auto& c : cases) {
        CustomPrefs::SetString("topping", c.text, false);
        // The fallback differs from Topping's own defaults, so the last case shows that a stored
        // "null" counts as a present value: it reads as {"Plain", 1} and not as {"Fallback", 0}.
        EXPECT_EQ(CustomPrefs::GetObjectValue("topping", Topping{"Fallback", 0}), c.expected) << c.text;
    }

    // Records inside records and lists of records get the same tolerance.
    CustomPrefs::SetString(
        "orders", R"([{"eventName":"a","weight":"2.5","main":{"count":"7","x":0},"y":1},null])", false);
    // In the first order the texts "2.5" and "7" become numbers, the unknown keys x and y are
    // dropped, and the missing name stays "Plain". The null element becomes an order made of
    // defaults instead of being left out.
    const std::vector<Order> expected{{std::nullopt, "a", 2.5, {}, {"Plain", 7}}, {}};
    EXPECT_EQ(CustomPrefs::GetObjectValue("orders", std::vector<Order>{}), expected);
}

TEST_F(CustomPrefsTest, WhatTheLenientReaderCannotReadReachesTheCaller) {
    // The second member is the path the error must carry: the field name when one field is at
    // fault, or an empty text when the document as a whole is. 99999999999 is a well-formed number
    // but does not fit the 32-bit count.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name":"Cream","count":"many"})", "count"},
        {R"({"name":"Cream","count":"99999999999"})", "count"},
        {R"({"name":7})", "name"},
        {"[1,2]", ""},
        {"{oops", ""},
    };
    for (const auto& [text, path] : cases) {
        CustomPrefs::SetString("topping", text, false);
        try {
            // A default is passed, yet a text that is present and unreadable throws instead of
            // returning it, unlike the number and date-time getters.
            CustomPrefs::GetObjectValue("topping", Topping{});
            ADD_FAILURE() << text << " was read";
        } catch (const SerializationError& e) {
            EXPECT_EQ(e.path, path) << text;
        } catch (const FormatException&) {
            // This exception has no path to compare, so it is accepted just for the cases that
            // expect none.
            EXPECT_STREQ(path, "") << text;
        }
    }
    EXPECT_THROW(LenientJson::Read<std::vector<Topping>>(R"([{"count":"x"}])"), FormatException);
}
