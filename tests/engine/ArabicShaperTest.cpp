#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/text/ArabicShaper.h"
#include "engine/ui/RichText.h"

namespace {

using Engine::ArabicShaper;
using Engine::ArabicShaperOptions;

std::u32string Shape(std::u32string_view text, ArabicShaperOptions options = {}) {
    return ArabicShaper::Shape(text, options);
}

TEST(ArabicShaper, JoinsLettersIntoTheirContextualForms) {
    const std::tuple<std::u32string, std::u32string> cases[] = {
        // meem, hah, meem, dal: initial, medial, medial, final.
        {U"\u0645\u062D\u0645\u062F", U"\uFEE3\uFEA4\uFEE4\uFEAA"},
        // dal, alef, reh join nothing after them: all isolated.
        {U"\u062F\u0627\u0631", U"\uFEA9\uFE8D\uFEAD"},
        // seen, lam, alef, meem: the lam-alef ligature in its final form, then an isolated meem.
        {U"\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1"},
        // A lone lam-alef is isolated.
        {U"\u0644\u0623", U"\uFEF7"},
        // A fatha between two behs does not break their joining.
        {U"\u0628\u064E\u0628", U"\uFE91\u064E\uFE90"},
        // A space ends the word: each beh stands alone.
        {U"\u0628 \u0628", U"\uFE8F \uFE8F"},
        // Persian gaf joins like a dual-joining letter; Latin passes through.
        {U"\u06AF\u0628 ok", U"\uFB94\uFE90 ok"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Shape(input), expected) << Engine::RichText::EncodeUtf8(input);
    }
}

TEST(ArabicShaper, HidesDiacriticsAndWritesHinduNumeralsOnRequest) {
    EXPECT_EQ(Shape(U"\u0628\u064E\u0628 12", {.hideDiacritics = true, .hinduNumerals = true}),
              U"\uFE91\uFE90 \u0661\u0662");
    EXPECT_EQ(Shape(U"12"), U"12");
}

TEST(ArabicShaper, RightToLeftOrdersEachLineByTheBidirectionalAlgorithm) {
    const ArabicShaperOptions rtl{.rightToLeft = true};
    const std::tuple<std::u32string, std::u32string> cases[] = {
        // Arabic alone runs from its last letter to its first.
        {U"\u0645\u062D\u0645\u062F", U"\uFEAA\uFEE4\uFEA4\uFEE3"},
        // Latin and number runs keep their order; brackets around Arabic are mirrored.
        {U"\u0628 Acme Co 2024 (\u0628)", U"(\uFE8F) Acme Co 2024 \uFE8F"},
        // Each line is ordered on its own.
        {U"\u0628\u0628\n\u062F\u0627", U"\uFE90\uFE91\n\uFE8D\uFEA9"},
        // Numbers after an Arabic word stay with their brackets, which read as they do around the number;
        // the Latin word that ends the text stands at the left.
        {U"\u0643\u0644\u0645\u0629 (123) abc", U"abc (123) \uFE94\uFEE4\uFEE0\uFEDB"},
        // A vowel mark stays after the letter it sits on.
        {U"\u0628\u064E\u0628", U"\uFE90\uFE91\u064E"},
        {U"\u0628\u0650\u0627 \u062F\u064F", U"\uFEA9\u064F \uFE8E\uFE91\u0650"},
        // A line without Arabic keeps its order.
        {U"ok 12", U"ok 12"},
        {U"", U""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Shape(input, rtl), expected) << Engine::RichText::EncodeUtf8(input);
    }
}

TEST(ArabicShaper, RightToLeftWithHinduNumeralsKeepsTheNumberInOrder) {
    EXPECT_EQ(Shape(U"\u0628 12", {.rightToLeft = true, .hinduNumerals = true}), U"\u0661\u0662 \uFE8F");
}

TEST(ArabicShaper, BaseLetterFindsTheLetterOfAnyForm) {
    for (const char32_t form : {U'\uFEC1', U'\uFEC2', U'\uFEC3', U'\uFEC4', U'\u0637'}) {
        EXPECT_EQ(ArabicShaper::BaseLetter(form), U'\u0637');
    }
    EXPECT_EQ(ArabicShaper::BaseLetter(U'\uFE8E'), U'\u0627');
    EXPECT_EQ(ArabicShaper::BaseLetter(U'x'), U'x');
}

}  // namespace
