/*
 * Lays text out on a grid of equally wide characters and answers size, link and hit-test questions
 * from it. Parsed supplies the characters without markup, LayOut breaks them into lines, and
 * ShownLines picks the size, truncates and aligns those lines. GetCharacterIndexAt reverses that
 * placement, so both must use the same size and measures. Indices refer to the shown characters,
 * not to the source text with its tags.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// Room for float noise when a text is measured against its rectangle.
constexpr float kFitSlack = 0.001f;

}  // namespace

// Parses on demand and keeps the result until the text or the rich text flag differs from what was
// parsed. A returned reference shows the new content after a later reparse, so don't hold it
// across a SetText.
const ParsedText& Text::Parsed() const {
    if (!parsedOnce_ || parsedRich_ != supportRichText_ || parsedText_ != text_) {
        parsed_ = supportRichText_ ? RichText::Parse(text_) : RichText::Plain(text_);
        parsedText_ = text_;
        parsedRich_ = supportRichText_;
        parsedOnce_ = true;
    }
    return parsed_;
}

float Text::CharacterWidth(int32_t size) const {
    return static_cast<float>(size) * (font_ ? font_->characterWidth() : Font::kDefaultCharacterWidth);
}

float Text::LineHeight(int32_t size) const {
    return static_cast<float>(size) * (font_ ? font_->lineHeight() : Font::kDefaultLineHeight) * lineSpacing_;
}

Rect Text::OwnRect() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->rect() : Rect();
}

// Infinity tells LayOut to break only at '\n'.
float Text::WrapWidth() const {
    return horizontalOverflow_ == HorizontalWrapMode::Wrap ? OwnRect().width
                                                           : std::numeric_limits<float>::infinity();
}

// Each line is a range of the shown characters; the space or '\n' it breaks at belongs to no line.
// With 8 characters per line, "hello world foo" gives the ranges (0, 5), (6, 5) and (12, 3). Empty
// text gives no lines.
std::vector<Text::Line> Text::LayOut(int32_t size, float width) const {
    const std::u32string& chars = Parsed().characters;
    const float characterWidth = CharacterWidth(size);
    int32_t perLine = std::numeric_limits<int32_t>::max();
    if (characterWidth > 0.0f && width < std::numeric_limits<float>::infinity()) {
        // The slack keeps a width meant for exactly 10 characters from rounding down to 9. At
        // least one character per line is required, or the loop below would never advance through
        // a long word.
        perLine = Mathf::Max(1, Mathf::FloorToInt(width / characterWidth + kFitSlack));
    }
    std::vector<Line> lines;
    const auto total = static_cast<int32_t>(chars.size());
    if (total == 0) {
        return lines;
    }
    int32_t paragraph = 0;
    // Running up to and including total gives text that ends in '\n' a last empty line: "a\n"
    // yields (0, 1) and (2, 0).
    while (paragraph <= total) {
        int32_t end = paragraph;
        while (end < total && chars[static_cast<size_t>(end)] != U'\n') {
            ++end;
        }
        int32_t start = paragraph;
        if (start == end) {
            lines.push_back({start, 0});
        }
        while (start < end) {
            if (end - start <= perLine) {
                lines.push_back({start, end - start});
                break;
            }
            // Starts one past the last character that fits, since a space there is dropped: "hello
            // world" at 5 per line breaks after "hello". The index is in range because more than
            // perLine characters remain.
            int32_t space = start + perLine;
            while (space > start && chars[static_cast<size_t>(space)] != U' ') {
                --space;
            }
            if (space > start) {
                lines.push_back({start, space - start});
                start = space + 1;
            } else {
                // No space was found after the line's start, so the word is cut at the full width.
                lines.push_back({start, perLine});
                start += perLine;
            }
        }
        paragraph = end + 1;
    }
    return lines;
}

int32_t Text::fontSizeUsedForBestFit() const {
    if (!resizeTextForBestFit_) {
        return fontSize_;
    }
    const Rect area = OwnRect();
    const bool wraps = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Goes down from the maximum, so the first size that fits is the largest. The minimum is
    // returned untested, even if the text does not fit at it. Each size tried costs a whole
    // layout.
    for (int32_t size = resizeTextMaxSize_; size > resizeTextMinSize_; --size) {
        const std::vector<Line> lines = LayOut(size, WrapWidth());
        int32_t widest = 0;
        for (const Line& line : lines) {
            widest = Mathf::Max(widest, line.count);
        }
        const bool fitsHeight =
            static_cast<float>(lines.size()) * LineHeight(size) <= area.height + kFitSlack;
        // Wrapped lines were already broken to the width, so only overflowing text needs this
        // check.
        const bool fitsWidth =
            wraps || static_cast<float>(widest) * CharacterWidth(size) <= area.width + kFitSlack;
        if (fitsHeight && fitsWidth) {
            return size;
        }
    }
    return resizeTextMinSize_;
}

std::vector<std::string> Text::GetLinkIds() const {
    std::vector<std::string> ids;
    for (const TextLink& link : links()) {
        // Several links can share an id; it is listed once, at its first appearance.
        if (std::find(ids.begin(), ids.end(), link.id) == ids.end()) {
            ids.push_back(link.id);
        }
    }
    return ids;
}

std::optional<TextLink> Text::FindLinkAt(int32_t characterIndex) const {
    for (const TextLink& link : links()) {
        if (link.Contains(characterIndex)) {
            return link;
        }
    }
    return std::nullopt;
}

std::vector<Text::ShownLine> Text::ShownLines() const {
    const Rect area = OwnRect();
    const int32_t size = fontSizeUsedForBestFit();
    const float lineHeight = LineHeight(size);
    const float characterWidth = CharacterWidth(size);
    std::vector<Line> lines = LayOut(size, WrapWidth());
    // Truncation comes before alignment, so only the remaining lines are aligned as a block. A
    // height of 50 with lines of 16 keeps 3.
    if (verticalOverflow_ == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // Lines that do not fit the rectangle whole are not shown.
        lines.resize(std::min(
            lines.size(),
            static_cast<size_t>(Mathf::Max(0, Mathf::FloorToInt(area.height / lineHeight + kFitSlack)))));
    }
    std::vector<ShownLine> shown;
    if (lineHeight <= 0.0f || characterWidth <= 0.0f) {
        return shown;
    }
    const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
    // The alignment share of the spare height goes above the block: with a height of 100, a block
    // of 48 and a share of 0.5, the top is 26 below the rectangle's. A block taller than the
    // rectangle makes the spare height negative and sticks out by the same rule.
    const float top = area.yMax() - (area.height - blockHeight) * AlignmentOnAxis(alignment_, 1);
    shown.reserve(lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const float lineWidth = static_cast<float>(line.count) * characterWidth;
        const float left = area.xMin() + (area.width - lineWidth) * AlignmentOnAxis(alignment_, 0);
        // Rows go down while y grows upward, and the rectangle starts at its lower edge, hence the
        // subtraction of one more line height.
        const float lineTop = top - static_cast<float>(row) * lineHeight;
        shown.push_back({line.first, line.count, Rect(left, lineTop - lineHeight, lineWidth, lineHeight)});
    }
    return shown;
}

std::optional<int32_t> Text::GetCharacterIndexAt(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    Vector2 local;
    // Text that overflows the rectangle cannot be hit outside it.
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) {
        return std::nullopt;
    }
    const std::vector<ShownLine> lines = ShownLines();
    if (lines.empty()) {
        return std::nullopt;
    }
    const float lineHeight = lines.front().rect.height;
    // ShownLines returns lines only when both measures are positive, so neither division here is
    // by zero. With the top at 50 and y at 20, lines of 16 give 30 / 16, which is row 1.
    const int32_t row = Mathf::FloorToInt((lines.front().rect.yMax() - local.y) / lineHeight);
    if (row < 0 || row >= static_cast<int32_t>(lines.size())) {
        return std::nullopt;
    }
    const ShownLine& line = lines[static_cast<size_t>(row)];
    const float characterWidth = CharacterWidth(fontSizeUsedForBestFit());
    const int32_t column = Mathf::FloorToInt((local.x - line.rect.xMin()) / characterWidth);
    // Rejects the blank area beside a line, which differs per row because each line is aligned by
    // its own width.
    if (column < 0 || column >= line.count) {
        return std::nullopt;
    }
    return line.first + column;
}

std::optional<TextLink> Text::FindLinkAtPosition(Vector2 screenPoint) const {
    const std::optional<int32_t> index = GetCharacterIndexAt(screenPoint);
    return index ? FindLinkAt(*index) : std::nullopt;
}

// The id is checked against the current text, so one remembered from before a SetText may be
// refused.
void Text::ClickLink(const std::string& id) {
    const std::vector<std::string> ids = GetLinkIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        Log::Warning("Text '" + gameObject().name() + "': there is no link '" + id +
                     "'; the click is ignored.");
        return;
    }
    OnLinkClicked.Invoke(id);
}

// Uses fontSize rather than the best fit, so the result does not depend on the rectangle.
float Text::preferredWidth() const {
    int32_t widest = 0;
    for (const Line& line : LayOut(fontSize_, std::numeric_limits<float>::infinity())) {
        widest = Mathf::Max(widest, line.count);
    }
    return static_cast<float>(widest) * CharacterWidth(fontSize_);
}

// When the text wraps this depends on the rectangle's present width, so the width must be settled
// before the height is read.
float Text::preferredHeight() const {
    return static_cast<float>(LayOut(fontSize_, WrapWidth()).size()) * LineHeight(fontSize_);
}

}  // namespace Engine
