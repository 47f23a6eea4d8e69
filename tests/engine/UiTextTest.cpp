#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

class UiText : public UiTest::UiFixture {
protected:
    // A 200 x 48 label at the canvas's centre (screen x 440..640, y 936..984) of 20-point characters: each 10
    // wide, each line 24 high.
    Ref<Text> Label(const std::string& content, TextAnchor alignment = TextAnchor::UpperLeft) {
        Ref<Text> text = Box("Label", CanvasRect(), {}, {200, 48}).gameObject().AddComponent<Text>();
        text->SetFontSize(20);
        text->SetAlignment(alignment);
        text->SetText(content);
        return text;
    }
};

}  // namespace

TEST(RichText, StripsItsTagsAndMarksItsLinks) {
    struct Case {
        const char* markup;
        const char* shown;
        std::vector<TextLink> links;
    };
    // An opening tag that is unknown or malformed stays in the text, while the closing tag of a
    // known kind is dropped even without a valid opening one. A new link ends the one before it,
    // and a link left open runs to the end. Positions count shown characters and not bytes: the
    // Cyrillic greeting puts its link at 8.
    const std::vector<Case> cases = {
        {"<b>Bold</b> and <i>italic</i>", "Bold and italic", {}},
        {"<color=#ff0000>red</color> <size=40>big</size> <material=2>m</material>", "red big m", {}},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", {}},
        {"<unknown>kept</unknown> <b=1>kept</b>", "<unknown>kept</unknown> <b=1>kept", {}},
        {"<size>no value</size>", "<size>no value", {}},
        {"Read <link=\"TermsOfUse\">the terms</link> and <link=PrivacyPolicy>the policy</link>.",
         "Read the terms and the policy.",
         {{"TermsOfUse", 5, 9}, {"PrivacyPolicy", 19, 10}}},
        {"<link='a'>one<link=\"b\">two", "onetwo", {{"a", 0, 3}, {"b", 3, 3}}},
        {"<link=\"broken>x</link>", "<link=\"broken>x", {}},
        {"Привет, <link=\"w\"><b>мир</b></link>!", "Привет, мир!", {{"w", 8, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const ParsedText parsed = RichText::Parse(c.markup);
        EXPECT_EQ(parsed.ToString(), c.shown);
        EXPECT_EQ(parsed.links, c.links);
    }
    EXPECT_EQ(RichText::Plain("<b>x</b>").ToString(), "<b>x</b>");
    // The byte 0xff cannot occur in UTF-8 and becomes one replacement character. Decoding then
    // goes on with the next byte, so the two bytes of the last letter still make one character.
    EXPECT_EQ(RichText::DecodeUtf8("a\xff\xc3\xa9"), (std::u32string{U'a', 0xFFFD, U'é'}));
}

TEST_F(UiText, FindsTheLinkUnderAPoint) {
    Ref<Text> text =
        Label("Accept <link=\"TermsOfUse\">terms</link> and <link=\"PrivacyPolicy\">privacy policy</link>",
              TextAnchor::MiddleCenter);
    EXPECT_EQ(text->GetParsedText(), "Accept terms and privacy policy");
    EXPECT_EQ(text->GetLinkIds(), (std::vector<std::string>{"TermsOfUse", "PrivacyPolicy"}));
    EXPECT_EQ(text->FindLinkAt(7)->id, "TermsOfUse");
    EXPECT_EQ(text->FindLinkAt(30)->id, "PrivacyPolicy");
    // Character 6 is the space before the first link, and 31 is one past the last character, so
    // neither belongs to a link.
    EXPECT_FALSE(text->FindLinkAt(6));
    EXPECT_FALSE(text->FindLinkAt(31));

    // Two centred lines fill the label: "Accept terms and" (x 460..620) over "privacy policy" (x 470..610).
    struct Probe {
        Vector2 point;
        std::optional<int32_t> character;
    };
    // The index is the line's first character plus the distance from its left end divided by 10: x
    // 535 gives (535 - 460) / 10 = 7.5, so 7, and x 475 on the second line gives 17 + 0. The space
    // at 16, where the text wraps, has no place in either line. Points beside the shorter lines
    // hit nothing, though they are inside the label.
    const std::vector<Probe> probes = {
        {{461, 983}, 0},
        {{535, 970}, 7},
        {{619, 961}, 15},
        {{475, 959}, 17},
        {{609, 937}, 30},
        {{455, 970}, std::nullopt},
        {{615, 950}, std::nullopt},
        {{540, 990}, std::nullopt},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(::testing::Message() << probe.point);
        EXPECT_EQ(text->GetCharacterIndexAt(probe.point), probe.character);
    }
    EXPECT_EQ(text->FindLinkAtPosition({535, 970})->id, "TermsOfUse");
    EXPECT_EQ(text->FindLinkAtPosition({475, 959})->id, "PrivacyPolicy");
    EXPECT_FALSE(text->FindLinkAtPosition({461, 983}));

    // Upper left, the first line starts at the label's corner.
    text->SetAlignment(TextAnchor::UpperLeft);
    EXPECT_EQ(text->GetCharacterIndexAt({441, 983}), 0);
    EXPECT_EQ(text->GetCharacterIndexAt({441, 959}), 17);
}

TEST_F(UiText, ClicksRaiseKnownLinksAndLogUnknownOnes) {
    Ref<Text> text = Label("<link=\"TermsOfUse\">Terms</link>");
    std::vector<std::string> clicked;
    text->OnLinkClicked.Add([&clicked](std::string id) { clicked.push_back(std::move(id)); });
    LogCapture log;
    text->ClickLink("TermsOfUse");
    text->ClickLink("Refund");
    EXPECT_EQ(clicked, (std::vector<std::string>{"TermsOfUse"}));
    EXPECT_TRUE(log.Contains("Text 'Label': there is no link 'Refund'", LogLevel::Warning));

    // Without rich text the tags are shown and there are no links.
    text->SetSupportRichText(false);
    EXPECT_EQ(text->GetParsedText(), "<link=\"TermsOfUse\">Terms</link>");
    EXPECT_TRUE(text->links().empty());
    // With no links left, an id that worked before raises nothing, so the count stays at one.
    text->ClickLink("TermsOfUse");
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(UiText, SizesFollowTheFontsMeasuresAndTheWrapping) {
    struct Case {
        const char* text;
        HorizontalWrapMode overflow;
        float width;
        float height;
    };
    // The preferred width ignores the label's 200 and takes the longest unwrapped line, while the
    // height counts the lines after wrapping: 25 characters want 250, yet break into two lines of
    // 24. A run of 30 letters without a space is broken inside the word. Empty text takes no
    // height at all.
    const std::vector<Case> cases = {
        {"abc", HorizontalWrapMode::Wrap, 30, 24},
        {"abc\ndefgh", HorizontalWrapMode::Wrap, 50, 48},
        {"", HorizontalWrapMode::Wrap, 0, 0},
        {"twenty-five characters ok", HorizontalWrapMode::Wrap, 250, 48},
        {"twenty-five characters ok", HorizontalWrapMode::Overflow, 250, 24},
        {"abcdefghijklmnopqrstuvwxyz0123", HorizontalWrapMode::Wrap, 300, 48},
        {"<b>abc</b>", HorizontalWrapMode::Wrap, 30, 24},
    };
    Ref<Text> text = Label("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        text->SetHorizontalOverflow(c.overflow);
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.width);
        EXPECT_FLOAT_EQ(text->preferredHeight(), c.height);
    }

    text->SetText("abc");
    // This font is twice as wide per character: 3 x 20 x 1 = 60, and one line is 20 x 2 = 40 high.
    const auto wide = std::make_shared<Font>(1.0f, 2.0f);
    text->SetFont(wide);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 60.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40.0f);
}

TEST_F(UiText, BestFitTakesTheLargestSizeThatFits) {
    Ref<Text> text = Label("Accept terms and privacy policy");
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 20);
    text->SetResizeTextForBestFit(true);
    // The upper limit is above 20, so the result comes from the label's height: 21 points would
    // need 2 x 25.2 = 50.4.
    text->SetResizeTextMaxSize(40);
    // At 21 points and up the two lines no longer fit 48 high; one line needs 12 points or less.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 20);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // On one line the 31 characters need 15.5 times the font size: 12 points take 186 of the 200,
    // 13 would take 201.5.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 12);
    text->SetResizeTextMinSize(14);
    // The lower limit wins over the fit: 14 points need 217 and run past the label.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 14);
}
