#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A label. With supportRichText its text's markup (RichText) is not shown and its links can be found and
// clicked. Headless the text is laid out by its font's measures (GraphicAssets.h: every character equally
// wide): lines break at the last space that fits the rectangle's width (or inside a word too long for a
// line) when the text wraps, and at every '\n'. Sizes, best fit and what lies under a point all come from
// that layout.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    // None lays out with the default font measures.
    const Ref<Font>& font() const { return font_; }
    void SetFont(Ref<Font> value) { font_ = std::move(value); }
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t value) { fontSize_ = value; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { lineSpacing_ = value; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value) { supportRichText_ = value; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { horizontalOverflow_ = value; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow_ = value; }
    // With best fit the text takes the largest size from resizeTextMaxSize down to resizeTextMinSize at which
    // it fits its rectangle, instead of fontSize.
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool value) { resizeTextForBestFit_ = value; }
    int32_t resizeTextMinSize() const { return resizeTextMinSize_; }
    void SetResizeTextMinSize(int32_t value) { resizeTextMinSize_ = value; }
    int32_t resizeTextMaxSize() const { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int32_t value) { resizeTextMaxSize_ = value; }

    // The text as shown: without its tags when rich text is on.
    std::string GetParsedText() const { return Parsed().ToString(); }
    // The number of characters shown.
    int32_t characterCount() const { return static_cast<int32_t>(Parsed().characters.size()); }
    // The size the text is laid out with: fontSize, or the best fit.
    int32_t fontSizeUsedForBestFit() const;

    const std::vector<TextLink>& links() const { return Parsed().links; }
    std::vector<std::string> GetLinkIds() const;
    // The link over the character at that index of the shown text, or none.
    std::optional<TextLink> FindLinkAt(int32_t characterIndex) const;
    // The character shown under a screen point, or none between and beside the lines.
    std::optional<int32_t> GetCharacterIndexAt(Vector2 screenPoint) const;
    std::optional<TextLink> FindLinkAtPosition(Vector2 screenPoint) const;

    // A line as the label shows it: `count` characters of the shown text from `first`, in the order they
    // are stored, placed left to right in `rect` (the rectangle's local space) as the alignment puts them.
    struct ShownLine {
        int32_t first = 0;
        int32_t count = 0;
        Rect rect;
    };
    // The lines shown at fontSizeUsedForBestFit(), top to bottom; lines that do not fit a truncating
    // rectangle whole are left out.
    std::vector<ShownLine> ShownLines() const;

    // Raised with a link's id when it is clicked.
    Event<std::string> OnLinkClicked;
    // Raises OnLinkClicked for a link of this text; an id it has no link for is logged and ignored.
    void ClickLink(const std::string& id);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    // The widest line, unwrapped, at fontSize.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    // The lines at fontSize, wrapped at the rectangle's width when the text wraps.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int32_t layoutPriority() const override { return 0; }

private:
    friend void RegisterUiTypes();

    struct Line {
        int32_t first = 0;
        int32_t count = 0;
    };

    const ParsedText& Parsed() const;
    float CharacterWidth(int32_t size) const;
    float LineHeight(int32_t size) const;
    // The shown text broken into lines no wider than `width`.
    std::vector<Line> LayOut(int32_t size, float width) const;
    // The width the text wraps at: the rectangle's, or none when it overflows.
    float WrapWidth() const;
    Rect OwnRect() const;

    std::string text_;
    Ref<Font> font_;
    int32_t fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int32_t resizeTextMinSize_ = 10;
    int32_t resizeTextMaxSize_ = 40;

    // The parse of parsedText_ with parsedRich_, redone when either changed.
    mutable ParsedText parsed_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsedOnce_ = false;
};

}  // namespace Engine
