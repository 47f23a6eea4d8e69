/*
 * Checks the text conversions behind the popup's labels without opening the popup. Hindi goes
 * through UnicodeToKruti, which rewrites Devanagari as the codes of a font, and
 * HindiBlockController picks a block by the length of the company name. Arabic goes through
 * UserConsentLanguage, which joins letters into their display forms, turns the text round for a
 * left-to-right label and breaks the description into lines. Expected Arabic strings are written
 * as code points in display order, so they read backwards against the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ads_analytics/consent/ConsentRegistration.h"
#include "ads_analytics/consent/HindiBlockController.h"
#include "ads_analytics/consent/TextRtlConverter.h"
#include "ads_analytics/consent/UnicodeToKruti.h"
#include "ads_analytics/consent/UserConsentLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/RichText.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace {

TEST(UnicodeToKruti, ConvertsSyllablesIntoTheFontCodes) {
    // The rows explain each other: d is the full KA, D its half form, f the short-i sign, h the
    // long one and Z the reph. So "अर्की" becomes v, d, h, Z, with the reph moved from before the
    // KA to behind the vowel sign.
    const std::tuple<std::string, std::string> cases[] = {
        {"कि", "fd"},              // the short-i sign goes before its consonant
        {"क्ति", "fDr"},            // ... and before the whole half-consonant cluster
        {"अर्क", "vdZ"},            // the reph goes after its syllable
        {"अर्की", "vdhZ"},          // ... signs included
        {"र्क", "j~d"},             // a reph at the very start stays
        {"ि", "ि"},                // a sign with nothing before it is left in place
        {"क़", "d"},                // nukta forms are composed first
        {"क्ष ज्ञ", "{k K"},         // conjuncts before their parts
        {"१२।", "ƒ„A"},            // digits and the danda
        {"‘“”’", "^Þß*"},          // curly quotation marks
        {"'a' \"b\"", "^a* ßbÞ"},  // straight quotes in pairs
        {"'", "^"},                // an unpaired straight quote opens
        {"को", "dks"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(UnicodeToKruti::Convert(input), expected) << input;
    }
}

// The order of the rows is part of the algorithm, since a longer sequence has to be replaced
// before its parts. The conjuncts in rows 53 and 56 stand before the single KA in row 89, and so
// does the half KA in row 88; otherwise its consonant would be taken first and the bare virama
// left over.
TEST(UnicodeToKruti, TableRowsKeepTheirPlaces) {
    for (size_t row = 0; row < UnicodeToKruti::kRowCount; ++row) {
        // Both tables are read by the same row number, so a blank on either side would spoil the
        // pair.
        EXPECT_FALSE(UnicodeToKruti::array_one[row].empty() || UnicodeToKruti::array_two[row].empty()) << row;
    }
    EXPECT_EQ(UnicodeToKruti::array_one[9], "।");
    EXPECT_EQ(UnicodeToKruti::array_two[9], "A");
    EXPECT_EQ(UnicodeToKruti::array_one[40], "त्त्");
    EXPECT_EQ(UnicodeToKruti::array_two[41], "Ùk");
    EXPECT_EQ(UnicodeToKruti::array_one[53], "क्ष");
    EXPECT_EQ(UnicodeToKruti::array_one[56], "ज्ञ");
    EXPECT_EQ(UnicodeToKruti::array_one[76], "्र");
    EXPECT_EQ(UnicodeToKruti::array_two[88], "D");
    EXPECT_EQ(UnicodeToKruti::array_two[89], "d");
    EXPECT_EQ(UnicodeToKruti::array_one[154], "ो");
    EXPECT_EQ(UnicodeToKruti::array_two[157], "h");
    EXPECT_EQ(UnicodeToKruti::array_one[169], "्");
    EXPECT_EQ(UnicodeToKruti::array_two[169], "~");
}

TEST(UnicodeToKruti, ReplaceFirstOccurrenceReplacesOnlyTheFirst) {
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abc", "x", "+"), "abc");
}

// Words change places but keep their letters in order. A single word and an empty text come back
// unchanged.
TEST(TextRtlConverter, ReversesTheWordOrderOnly) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL("אחד שניים שלוש"), "שלוש שניים אחד");
    EXPECT_EQ(TextRtlConverter::SwitchRTL("word"), "word");
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
}

// Builds the controller with its two blocks by hand, so the choice between them can be tested
// without the popup's template.
class HindiBlock : public AdsAnalyticsFixture {
protected:
    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        Modules::RegisterConsentTypes();
        auto object = Engine::GameObject::Create("Hindi");
        controller = object->AddComponent<HindiBlockController>();
        for (const bool isLong : {false, true}) {
            auto block = Engine::GameObject::Create(isLong ? "Long" : "Short");
            // Both blocks start switched off, so one found active was switched on by
            // SetCompanyName.
            block->SetActive(false);
            auto label = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
            (isLong ? controller->longCompanyNameBlock : controller->shortCompanyNameBlock) = block;
            (isLong ? controller->longCompanyNameTextView : controller->shortCompanyNameTextView) = label;
        }
    }
    void TearDown() override { AdsAnalyticsFixture::TearDown(); }

    Engine::Ref<HindiBlockController> controller;
};

// The space counts as a character: "Twelve chars" has 6 + 1 + 5 = 12, the first length to take the
// long block.
TEST_F(HindiBlock, ElevenCharactersShowTheShortBlockAndTwelveTheLongOne) {
    controller->SetCompanyName("Elevenchars");
    EXPECT_TRUE(controller->shortCompanyNameBlock->activeSelf());
    EXPECT_FALSE(controller->longCompanyNameBlock->activeSelf());
    EXPECT_EQ(controller->shortCompanyNameTextView->text(), "Elevenchars");

    controller->SetCompanyName("Twelve chars");
    EXPECT_TRUE(controller->longCompanyNameBlock->activeSelf());
    EXPECT_EQ(controller->longCompanyNameTextView->text(), "Twelve chars");
    // The label of the block that was not chosen is left with its earlier text.
    EXPECT_EQ(controller->shortCompanyNameTextView->text(), "Elevenchars");
}

TEST_F(HindiBlock, GlyphLabelConvertsItsTextWhenItStarts) {
    auto object = Engine::GameObject::Create("Glyph");
    auto label = object->AddComponent<Engine::Text>();
    label->SetText("कि");
    // The label is assigned after the component is added. That is early enough, because the
    // conversion waits for the component's start in the next frame.
    object->AddComponent<hindiGlyph>()->hindiText = label;
    Engine::SceneRuntime::RunFrame();
    EXPECT_EQ(label->text(), "fd");
}

TEST(UserConsentLanguageText, ArabicLabelsAreInDisplayOrderWithoutDiacriticsAndWithHinduNumerals) {
    UserConsentLanguage arabic;
    arabic.languageIso = "ar";
    // noon, sad, then a kasra on a beh and a number: read from the right, as a left-to-right label shows it.
    arabic.GDPRHeader = "نص بِ 12";
    // From the left: the number, with its digits still in reading order, then the lone beh without
    // its kasra, then sad in its final form and noon in its initial form.
    EXPECT_EQ(Engine::RichText::DecodeUtf8(arabic.Header()), U"\u0661\u0662 \uFE8F \uFEBA\uFEE7");
    arabic.GDPRAcceptButton = "نص";
    EXPECT_EQ(Engine::RichText::DecodeUtf8(arabic.Accept()), U"\uFEBA\uFEE7");
}

TEST(UserConsentLanguageText, ArabicDescriptionBreaksAroundTheCompanyAndTah) {
    UserConsentLanguage arabic;
    arabic.languageIso = "ar";
    // noon, sad, the company, tah, waw, yeh, lam.
    arabic.GDPRDescription = "نص <companyname> طويل";
    EXPECT_EQ(Engine::RichText::DecodeUtf8(arabic.Description("Acme")),
              U" Acme \uFEBA\uFEE7\n\uFEEE\uFEC3\n\uFEDE\uFEF3\n");
}

// The short name "Acme" shares its line with the neighbouring word, whereas these 17 characters
// get a line to themselves.
TEST(UserConsentLanguageText, ArabicDescriptionBreaksAfterALongCompanyName) {
    UserConsentLanguage arabic;
    arabic.languageIso = "ar";
    arabic.GDPRDescription = "نص <companyname> نص";
    // Reordered: "sad-noon Creamline Studios sad-noon"; breaks before the name and after it.
    EXPECT_EQ(Engine::RichText::DecodeUtf8(arabic.Description("Creamline Studios")),
              U" \uFEBA\uFEE7\n Creamline Studios\n\uFEBA\uFEE7\n");
}

TEST(UserConsentLanguageText, ArabicDescriptionWithoutTheCharactersInsertsNoBreaks) {
    UserConsentLanguage arabic;
    arabic.languageIso = "ar";
    arabic.GDPRDescription = "نص";
    // The line break at the end is there even for a single line.
    EXPECT_EQ(Engine::RichText::DecodeUtf8(arabic.Description("")), U"\uFEBA\uFEE7\n");
}

}  // namespace
