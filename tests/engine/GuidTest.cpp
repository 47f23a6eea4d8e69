/*
 * Checks how a Guid is made, written, parsed, compared and hashed. Text in several notations has
 * to lead to one value, which is written back in lower case with dashes. TryParse answers bad text
 * with an empty result, while Parse throws a FormatException.
 */
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Exceptions.h"

using namespace Engine;

namespace {
constexpr const char* kText = "0f8fad5b-d9cb-469f-a165-70867728950e";
}

TEST(Guid, EmptyIsAllZeros) {
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid(), Guid::Empty());
}

TEST(Guid, NewGuidIsARandomVersionFourIdentifier) {
    const Guid a = Guid::NewGuid();
    const Guid b = Guid::NewGuid();
    EXPECT_NE(a, b);
    EXPECT_NE(a, Guid::Empty());
    const std::string text = a.ToString();
    ASSERT_EQ(text.size(), 36u);
    // Dashes count in these positions. Index 14 opens the third group and holds the version digit;
    // index 19 opens the fourth, where the top two bits must be 10, which leaves 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
    EXPECT_EQ(Guid::Parse(text), a);
}

TEST(Guid, ParseAcceptsTheStandardFormsInEitherCase) {
    const Guid expected = Guid::Parse(kText);
    EXPECT_EQ(expected.ToString(), kText);
    // The bytes follow the order of the text: 0f comes first and 0e last, with no group reversed.
    EXPECT_EQ(expected.ToByteArray()[0], 0x0F);
    EXPECT_EQ(expected.ToByteArray()[15], 0x0E);
    for (const char* text : {"0F8FAD5B-D9CB-469F-A165-70867728950E", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                             "(0f8fad5b-d9cb-469f-a165-70867728950e)", "0f8fad5bd9cb469fa16570867728950e",
                             "  0f8fad5b-d9cb-469f-a165-70867728950e\n"}) {
        EXPECT_EQ(Guid::TryParse(text), expected) << text;
    }
}

TEST(Guid, ParseRejectsOtherShapes) {
    // Length, dash positions and digits are all strict. Brackets must match, and they are accepted
    // around the dashed form but not around the 32 bare digits.
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950",
                             "0f8fad5b-d9cb-469f-a165-70867728950e0", "0f8fad5bd-9cb-469f-a165-70867728950e",
                             "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e)",
                             "{0f8fad5bd9cb469fa16570867728950e}", "0f8fad5b d9cb 469f a165 70867728950e"}) {
        EXPECT_FALSE(Guid::TryParse(text)) << text;
    }
    EXPECT_THROW(Guid::Parse("not a guid"), FormatException);
}

TEST(Guid, EqualGuidsHashAlike) {
    std::unordered_set<Guid> set = {Guid::Parse(kText), Guid::Empty()};
    // Found although the text is in upper case, since hashing and equality work on the value and
    // not on its spelling.
    EXPECT_EQ(set.count(Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E")), 1u);
    EXPECT_EQ(set.count(Guid::NewGuid()), 0u);
    EXPECT_EQ(std::hash<Guid>{}(Guid::Parse(kText)), std::hash<Guid>{}(Guid::Parse(kText)));
    EXPECT_NE(std::hash<Guid>{}(Guid::Parse(kText)), std::hash<Guid>{}(Guid::Empty()));
    EXPECT_LT(Guid::Empty(), Guid::Parse(kText));
}
