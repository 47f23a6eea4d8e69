/*
 * Lays out small UI trees with row, column and grid groups and compares where the children end up.
 * A test builds a container, adds a group component, sets its properties and calls Frame, which
 * applies the pending layout; positions are then read back as rectangles measured from the
 * parent's top-left corner. Size fitters turn the result around and size the container from its
 * contents. The last test covers the timing: layout waits for the end of the frame unless a
 * rebuild is forced.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

class UiLayout : public UiTest::UiFixture {
protected:
    // A 300 x 100 container (or `size`) with n children of the given sizes.
    RectTransform& Container(Vector2 size, const std::vector<Vector2>& children) {
        RectTransform& container = Box("Container", CanvasRect(), {}, size);
        for (size_t i = 0; i < children.size(); ++i) {
            Box("Child" + std::to_string(i), container, {}, children[i]);
        }
        return container;
    }
};

// Where a child sits in its parent, measured from the parent's top-left corner with y growing downwards:
// (left, top, width, height).
Rect Placed(const RectTransform& child) {
    // The parent is dereferenced without a check, so the child must sit directly under another
    // RectTransform.
    const Rect parent = dynamic_cast<const RectTransform*>(child.parent())->rect();
    const Rect own = child.rect();
    const Vector3 position = child.localPosition();
    // Each rect is relative to its own transform's origin. Adding the child's position and
    // subtracting the parent's edge cancels both origins out, so pivots do not affect the result.
    // For the top edge the subtraction is turned round, because y grows upwards in the rects.
    const float left = position.x + own.xMin() - parent.xMin();
    const float top = parent.yMax() - (position.y + own.yMax());
    return {left, top, own.width, own.height};
}

std::vector<Rect> PlacedChildren(const RectTransform& container) {
    std::vector<Rect> placed;
    // Goes by child index and skips nobody, so inactive and ignored children also appear in the
    // expected lists.
    for (int32_t i = 0; i < container.childCount(); ++i) {
        placed.push_back(Placed(*dynamic_cast<const RectTransform*>(container.GetChild(i))));
    }
    return placed;
}

void Sizes(RectTransform& child, float min, float preferred, float flexible = -1.0f) {
    // Only widths are set. A value of -1 leaves that width without a request of its own, which is
    // how the cases below give just a preferred size or keep a child from being flexible.
    Ref<LayoutElement> element = child.gameObject().AddComponent<LayoutElement>();
    element->SetMinWidth(min);
    element->SetPreferredWidth(preferred);
    element->SetFlexibleWidth(flexible);
}

}  // namespace

TEST_F(UiLayout, ARowPlacesItsChildrenBySizesSpacingPaddingAndAlignment) {
    struct Case {
        const char* name;
        std::function<void(HorizontalLayoutGroup&, RectTransform& container)> arrange;
        std::vector<Rect> expected;
    };
    // Turns off control and forced expansion in both directions, so the group moves its children
    // but keeps their sizes. The padding is given as left, right, top, bottom, here 5 on the left
    // and 7 at the top. The second child thus starts at 5 + 50 + 10 = 65.
    const auto placeOnly = [](HorizontalLayoutGroup& group) {
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        group.SetSpacing(10);
        group.SetPadding({5, 0, 7, 0});
    };
    const auto child = [](RectTransform& container, int i) -> RectTransform& {
        return *dynamic_cast<RectTransform*>(container.GetChild(i));
    };
    const std::vector<Case> cases = {
        {"fixed sizes from the top left",
         [&](HorizontalLayoutGroup& g, RectTransform&) { placeOnly(g); },
         {{5, 7, 50, 40}, {65, 7, 60, 40}}},
        {"fixed sizes in the middle",
         [&](HorizontalLayoutGroup& g, RectTransform&) {
             placeOnly(g);
             // The content is 50 + 10 + 60 = 120 wide in a padded width of 295, so half of the
             // spare 175 goes in front: 5 + 87.5 = 92.5. Vertically, 7 + (93 - 40) / 2 = 33.5.
             g.SetChildAlignment(TextAnchor::MiddleCenter);
         },
         {{92.5f, 33.5f, 50, 40}, {152.5f, 33.5f, 60, 40}}},
        {"controlled sizes share the spare room by flexibility",
         [&](HorizontalLayoutGroup&, RectTransform& c) {
             // The preferred widths add up to 150 of 300. Forced expansion is still on and gives
             // both children an equal share of the rest, 75 each, on top of what they prefer.
             Sizes(child(c, 0), -1, 50);
             Sizes(child(c, 1), -1, 100);
         },
         {{0, 0, 125, 100}, {125, 0, 175, 100}}},
        {"a short row gives sizes between the minimum and the preferred",
         [&](HorizontalLayoutGroup& g, RectTransform& c) {
             // The row needs 200 at least and would like 400. With 300 it stands halfway between,
             // so each child gets half of the way from 100 to 200.
             g.SetChildForceExpandWidth(false);
             Sizes(child(c, 0), 100, 200);
             Sizes(child(c, 1), 100, 200);
         },
         {{0, 0, 150, 100}, {150, 0, 150, 100}}},
        {"only flexible children grow",
         [&](HorizontalLayoutGroup& g, RectTransform& c) {
             // Without forced expansion the 200 units left over go to the child with a flexible
             // width of 1, which grows from 50 to 250.
             g.SetChildForceExpandWidth(false);
             Sizes(child(c, 0), -1, 50);
             Sizes(child(c, 1), -1, 50, 1);
         },
         {{0, 0, 50, 100}, {50, 0, 250, 100}}},
        {"ignored and inactive children are left alone",
         [&](HorizontalLayoutGroup& g, RectTransform& c) {
             placeOnly(g);
             // The ignored child stays in the middle of the container, at (300 - 50) / 2 = 125,
             // and so does the inactive one. They take up neither room nor spacing: the next
             // active child starts at 5 and the last at 5 + 60 + 10 = 75.
             child(c, 0).gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
             Box("Hidden", c, {}, {10, 10}).gameObject().SetActive(false);
             Box("Last", c, {}, {30, 30});
         },
         {{125, 30, 50, 40}, {5, 7, 60, 40}, {145, 45, 10, 10}, {75, 7, 30, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& container = Container({300, 100}, {{50, 40}, {60, 40}});
        Ref<HorizontalLayoutGroup> group = container.gameObject().AddComponent<HorizontalLayoutGroup>();
        c.arrange(*group, container);
        // The group has only been configured so far; the frame is what applies the layout.
        Frame();
        EXPECT_EQ(PlacedChildren(container), c.expected);
        // Each case builds its container anew, so the old one goes at once and takes no part in
        // the next frame.
        DestroyImmediate(&container.gameObject());
    }
}

TEST_F(UiLayout, AColumnStacksDownwardsAndStretchesAcross) {
    RectTransform& container = Container({100, 300}, {{40, 40}, {60, 20}});
    Ref<VerticalLayoutGroup> group = container.gameObject().AddComponent<VerticalLayoutGroup>();
    // Only the height is released. The width stays under the group's control, which stretches both
    // children to the full 100.
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(5);
    group->SetPadding({0, 0, 10, 0});
    Frame();
    EXPECT_EQ(PlacedChildren(container), (std::vector<Rect>{{0, 10, 100, 40}, {0, 55, 100, 20}}));
    // Top padding, both heights and one gap: 10 + 40 + 5 + 20. The minimum width is zero because
    // controlled children without a layout element ask for nothing.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 75.0f);
    EXPECT_FLOAT_EQ(group->minWidth(), 0.0f);
}

TEST_F(UiLayout, AGridFillsItsCellsByConstraintCornerAndAxis) {
    struct Case {
        const char* name;
        std::function<void(GridLayoutGroup&)> arrange;
        // (column, row) of each of the seven children.
        std::vector<std::pair<int, int>> cells;
    };
    const std::vector<Case> cases = {
        {"three columns",
         [](GridLayoutGroup& g) { g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount); },
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        {"three columns from the upper right",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
             // The corner reverses the order within the block of cells but does not move the
             // block, which still begins at the left padding. The seventh child therefore lands in
             // column 2.
             g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
         },
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {2, 2}}},
        {"two rows, filled along the rows",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
             // Replaces the count of 3 set before arrange runs. Seven children in two rows need 7
             // / 2 rounded up, four columns, so the first row takes four and the second three.
             g.SetConstraintCount(2);
         },
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"three columns, filled down the columns",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
             // Filling downwards puts three children into each of the first two columns and leaves
             // one for the third.
             g.SetStartAxis(GridLayoutGroup::Axis::Vertical);
         },
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {"as many columns as fit",
         [](GridLayoutGroup&) {},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& container = Container({400, 300}, std::vector<Vector2>(7, Vector2(10, 10)));
        Ref<GridLayoutGroup> grid = container.gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetPadding({10, 0, 20, 0});
        grid->SetConstraintCount(3);
        c.arrange(*grid);
        Frame();
        std::vector<Rect> expected;
        for (const auto& [column, row] : c.cells) {
            // Cells repeat every 100 + 10 across and 50 + 5 down, starting after the padding of 10
            // on the left and 20 at the top.
            expected.emplace_back(10.0f + 110.0f * static_cast<float>(column),
                                  20.0f + 55.0f * static_cast<float>(row), 100.0f, 50.0f);
        }
        EXPECT_EQ(PlacedChildren(container), expected);
        DestroyImmediate(&container.gameObject());
    }
}

TEST_F(UiLayout, AContentSizeFitterTakesThePreferredSizeOfItsLayout) {
    // A grid sized to its cells.
    RectTransform& grid = Container({10, 10}, std::vector<Vector2>(7, Vector2(10, 10)));
    Ref<GridLayoutGroup> cells = grid.gameObject().AddComponent<GridLayoutGroup>();
    cells->SetCellSize({100, 50});
    cells->SetSpacing({10, 5});
    cells->SetPadding({10, 0, 20, 0});
    cells->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    cells->SetConstraintCount(3);
    Ref<ContentSizeFitter> fitter = grid.gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    // A column of texts sized to their lines: texts of 20-point characters, 10 wide and 24 high a line.
    RectTransform& column = Box("Column", CanvasRect(), {}, {200, 10});
    Ref<VerticalLayoutGroup> stack = column.gameObject().AddComponent<VerticalLayoutGroup>();
    stack->SetChildForceExpandHeight(false);
    stack->SetSpacing(4);
    stack->SetPadding({0, 0, 6, 6});
    // Only the height is fitted, so the width stays 200 and the texts wrap to it. The second one
    // has 25 characters, 250 wide, and needs two lines.
    column.gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (const char* line : {"Short", "twenty-five characters ok"}) {
        Ref<Text> text = Box(line, column).gameObject().AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(line);
    }

    Frame();
    // The grid adds up to 10 + 3 * 100 + 2 * 10 = 330 by 20 + 3 * 50 + 2 * 5 = 180. The column is
    // 6 + 24 + 4 + 48 + 6 = 88 high.
    EXPECT_EQ(grid.rect().size(), Vector2(330, 180));
    EXPECT_EQ(column.rect().size(), Vector2(200, 88));
    EXPECT_EQ(PlacedChildren(column), (std::vector<Rect>{{0, 6, 200, 24}, {0, 34, 200, 48}}));

    // Minimum sizes instead: a grid's is its constraint's, a text's nothing.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    column.gameObject().GetComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::MinSize);
    Frame();
    EXPECT_EQ(grid.rect().size(), Vector2(330, 180));
    // With nothing from the texts, only padding and the gap remain: 6 + 4 + 6 = 16.
    EXPECT_EQ(column.rect().size(), Vector2(200, 16));
}

TEST_F(UiLayout, LayoutsApplyAtTheEndOfTheFrameOrWhenForced) {
    RectTransform& outer = Container({300, 100}, {});
    Ref<HorizontalLayoutGroup> row = outer.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The row sets the height of its child but not its width, so the inner box keeps 120 and is
    // stretched to 100 high. The column inside controls both and lets the leaf fill it, which
    // makes the leaf depend on two levels of layout.
    row->SetChildControlWidth(false);
    row->SetChildForceExpandWidth(false);
    RectTransform& inner = Box("Inner", outer, {}, {120, 10});
    Ref<VerticalLayoutGroup> column = inner.gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& leaf = Box("Leaf", inner, {}, {10, 10});
    // Taken before any frame has run, as the state that LateUpdate is expected to see.
    const Rect before = Placed(leaf);

    // A behaviour's LateUpdate sees what the previous frame laid out.
    Rect seenInLateUpdate;
    Ref<SceneTest::Recorder> watcher = SceneTest::SceneFixture::Recorded("Watcher");
    watcher->quiet = true;
    watcher->onHook = [&](SceneTest::Recorder&, std::string_view hook) {
        if (hook == "LateUpdate") {
            seenInLateUpdate = Placed(leaf);
        }
    };
    Frame();
    // The leaf had not moved yet when LateUpdate ran, but it has by the time Frame returns, so
    // layout comes after that hook within the same frame.
    EXPECT_EQ(seenInLateUpdate, before);
    EXPECT_EQ(Placed(inner), Rect(0, 0, 120, 100));
    EXPECT_EQ(Placed(leaf), Rect(0, 0, 120, 100));

    row->SetPadding({7, 0, 0, 0});
    column->SetPadding({0, 0, 3, 0});
    // Changing the padding moves nothing by itself; the old placement holds until a layout pass
    // runs.
    EXPECT_EQ(Placed(inner), Rect(0, 0, 120, 100));
    // Rebuilding from the outer container reaches the nested column as well. The leaf starts 3
    // lower and loses as much height, 100 - 3 = 97, without another frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    EXPECT_EQ(Placed(inner), Rect(7, 0, 120, 100));
    EXPECT_EQ(Placed(leaf), Rect(0, 3, 120, 97));
}
