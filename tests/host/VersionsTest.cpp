/*
 * Checks four small host utilities: versions parsed from text, assertions with built-in messages,
 * splash descriptions, and access to members by name through registered callbacks. Messages are
 * compared in full, so a change of wording in those classes breaks these tests. The reflection
 * test works on a process-wide registry and clears it at its start and end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "host/misc/Assert.h"
#include "host/misc/ExtendedVersion.h"
#include "host/misc/PlatformSplash.h"
#include "host/misc/ReflectionHelper.h"

using Modules::Tessel::ExtendedVersion;
using namespace Modules::Tessel::Assertions;

TEST(ExtendedVersions, ParseTextAndRefuseBadParts) {
    EXPECT_EQ(ExtendedVersion("1.2.3").Numbers(), (std::vector<int32_t>{1, 2, 3}));
    // Blanks around a part and a leading plus are accepted, so the parts read as 4 and 5. ToString
    // still returns the text as it was given.
    EXPECT_EQ(ExtendedVersion(" 4 .+5").Numbers(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(ExtendedVersion(" 4 .+5").ToString(), " 4 .+5");
    struct Refused {
        const char* text;
        const char* message;
        const char* parameter;
    };
    // The message quotes only the part that failed, not the whole text. 99999999999 is above the
    // int32_t limit of 2147483647 and is reported just like a part that is not a number. Of these
    // cases, only the negative one also names a parameter.
    const std::vector<Refused> cases = {
        {"1..2", "Can't parse version !", ""},
        {"1.x", "Can't parse version x!", ""},
        {"1.99999999999", "Can't parse version 99999999999!", ""},
        {"  ", "Empty version string is not allowed!", ""},
        {"1.-2", "Negative version numbers like -2 are not allowed!", "subversion"},
    };
    for (const Refused& c : cases) {
        try {
            ExtendedVersion version(c.text);
            // Reached only if the constructor did not throw; the failure is recorded and the loop
            // goes on to the other cases.
            ADD_FAILURE() << c.text;
        } catch (const Engine::ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.paramName, c.parameter);
        }
    }
    // Building from numbers has its own checks: the list needs at least one number, and none may
    // be negative.
    EXPECT_THROW(ExtendedVersion(std::vector<int32_t>{}), Engine::ArgumentException);
    EXPECT_THROW(ExtendedVersion(std::vector<int32_t>{1, -1}), Engine::ArgumentOutOfRangeException);
}

TEST(ExtendedVersions, OrderByNumbersThenTextAndEqualByText) {
    const auto v = [](const char* text) { return ExtendedVersion(text); };
    // Parts compare as numbers, 9 before 10; a plain text comparison would put 1.10 first.
    EXPECT_TRUE(v("1.9") < v("1.10"));
    // When all shared parts are equal, the longer version is the greater.
    EXPECT_TRUE(v("1.2") < v("1.2.0"));
    // Both read as 1 and 2, so the text decides: the third character is 0 in one and 2 in the
    // other.
    EXPECT_TRUE(v("1.02") < v("1.2"));
    EXPECT_TRUE(v("1.2.0") > v("1.2"));
    EXPECT_FALSE(v("1.02") == v("1.2"));
    // A version built from numbers gets the text 1.2, which is why it equals the parsed one,
    // compares as 0 and has the same hash code.
    EXPECT_EQ(ExtendedVersion(std::vector<int32_t>{1, 2}), v("1.2"));
    EXPECT_EQ(ExtendedVersion(std::vector<int32_t>{1, 2}).CompareTo(v("1.2")), 0);
    EXPECT_EQ(v("1.2").GetHashCode(), ExtendedVersion(std::vector<int32_t>{1, 2}).GetHashCode());
    const ExtendedVersion clone = v("1.02").Clone();
    // The clone takes its text from the numbers, so the leading zero is gone and the clone no
    // longer equals its source.
    EXPECT_EQ(clone.ToString(), "1.2");
    EXPECT_FALSE(clone == v("1.02"));
}

TEST(Assertions, FailWithTheGivenOrTheDefaultMessage) {
    // Turns the outcome of a check into text, so that passing and failing can be compared in one
    // line. An exception of another type is not caught here and fails the test.
    const auto message = [](auto check) -> std::string {
        try {
            check();
        } catch (const AssertionException& error) {
            return error.what();
        }
        return "passed";
    };
    EXPECT_EQ(message([] { Assert::IsTrue(true); }), "passed");
    EXPECT_EQ(message([] { Assert::IsTrue(false); }), "Assertion exception.\nExpected: 'true'\nBut was: 'false'");
    EXPECT_EQ(message([] { Assert::IsTrue(false, "mine"); }), "mine");
    int value = 0;
    // The null option keeps the default message, and the last argument is the word shown for the
    // actual value.
    EXPECT_EQ(message([&] { Assert::IsNull(&value, std::nullopt, "object"); }),
              "Assertion exception.\nExpected: 'null'\nBut was: 'object'");
    EXPECT_EQ(message([] { Assert::IsNotNull(nullptr); }),
              "Assertion exception.\nExpected: 'not null'\nBut was: 'null'");
    // The first argument is the actual value and the second the expected one, so 3 appears after
    // "But was".
    EXPECT_EQ(message([] { Assert::AreEquals(3, 4); }), "Assertion exception.\nExpected: '4'\nBut was: '3'");
    EXPECT_EQ(message([] { Assert::AreEquals(4, 4); }), "passed");
    EXPECT_EQ(message([] { Assert::Throw(); }), "Assertion exception was thrown explicitly.");
}

TEST(PlatformSplashes, DescribeThemselvesBySizeAndOrientation) {
    using namespace Modules::Tessel::Utilities;
    EXPECT_EQ(PlatformSplash("p", "Phone", 1080, 1920, 0, PlatformSplashOrientation::Portrait).ToString(),
              "Phone (1080x1920, Portrait)");
    // This overload takes no width and height, so the brackets hold only the orientation.
    EXPECT_EQ(PlatformSplash("p", "Phone", 0, PlatformSplashOrientation::Landscape).ToString(), "Phone (Landscape)");
    // With neither size nor orientation the brackets go, but the space after the name stays.
    EXPECT_EQ(PlatformSplash("p", "Phone", 0, PlatformSplashOrientation::Universal).ToString(), "Phone ");
    // A blank name is dropped together with its space.
    EXPECT_EQ(PlatformSplash("p", " ", 10, 20, 0, PlatformSplashOrientation::Universal).ToString(), "(10x20)");
    // Both sides have to be set: a width of 10 with a height of 0 does not count.
    EXPECT_FALSE(PlatformSplash("p", "x", 10, 0, 0, PlatformSplashOrientation::Universal).HasFixedSize());
}

namespace {

class Gadget : public Engine::Object {
public:
    int32_t power = 3;
    static inline std::string label = "gadget";
    // The result depends on the instance as well as on the argument, so a call that reached the
    // wrong object would show.
    int32_t Twice(int32_t x) const { return 2 * x + power; }
};

}  // namespace

TEST(Reflection, ReachesOnlyRegisteredMembersByTheirNames) {
    using Modules::Tessel::Reflection::ReflectionHelper;
    ReflectionHelper::Clear();
    const std::type_index type = typeid(Gadget);
    // Values pass through std::any, so a caller has to ask for exactly int32_t. The false marks a
    // member that needs an object.
    ReflectionHelper::RegisterField(
        type, "power", false, [](Engine::Object* o) { return std::any(static_cast<Gadget*>(o)->power); },
        [](Engine::Object* o, const std::any& v) { static_cast<Gadget*>(o)->power = std::any_cast<int32_t>(v); });
    // Backed by a static variable, so the callbacks ignore the object and callers may pass null.
    ReflectionHelper::RegisterProperty(
        type, "Label", true, [](Engine::Object*) { return std::any(Gadget::label); },
        [](Engine::Object*, const std::any& v) { Gadget::label = std::any_cast<std::string>(v); });
    ReflectionHelper::RegisterMethod(
        type, "Twice", false, ReflectionHelper::Visibility::NonPublic,
        std::function<int32_t(Engine::Object*, int32_t)>([](Engine::Object* o, int32_t x) {
            return static_cast<Gadget*>(o)->Twice(x);
        }));

    auto gadget = std::make_shared<Gadget>();
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int32_t>(type, gadget.get(), "power"), 3);
    ReflectionHelper::SetFieldValue<int32_t>(type, gadget.get(), "power", 5);
    EXPECT_EQ(gadget->power, 5);
    // An unknown name, a missing object and a missing type each give an empty result; asking for
    // the wrong value type throws instead.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int32_t>(type, gadget.get(), "missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int32_t>(type, nullptr, "power"), std::nullopt);  // not static
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int32_t>(std::nullopt, gadget.get(), "power"), std::nullopt);
    EXPECT_THROW(ReflectionHelper::GetFieldValue<std::string>(type, gadget.get(), "power"), Engine::InvalidCastException);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<std::string>(type, nullptr, "Label"), "gadget");

    const auto twice = ReflectionHelper::CreateDelegateToMethod<int32_t(int32_t)>(
        type, "Twice", ReflectionHelper::Visibility::NonPublic, true, gadget);
    // power is 5 by now, so the result is 2 * 10 + 5.
    EXPECT_EQ(twice(10), 25);
    // Twice was registered as NonPublic, so a search for Public finds nothing, and the true flag
    // turns that into an exception.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod<int32_t(int32_t)>(
                     type, "Twice", ReflectionHelper::Visibility::Public, true, gadget),
                 Engine::ArgumentException);
    // Here the visibility matches but there is no object to bind. With false, the result is an
    // empty function.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<int32_t(int32_t)>(
        type, "Twice", ReflectionHelper::Visibility::NonPublic, false, nullptr));
    // Made before the label changes and called after, so the delegate has to read the value on
    // each call.
    const auto get = ReflectionHelper::CreateDelegateToPropertyGet<std::string>(type, nullptr, "Label", true);
    ReflectionHelper::CreateDelegateToPropertySet<std::string>(type, nullptr, "Label", true)("renamed");
    EXPECT_EQ(get(), "renamed");
    ReflectionHelper::Clear();
}
