/*
 * Tests the shop's paged scroll in three groups: paging with its drags and snapping, the reveal of
 * a single item, and the looks and taps of cells. Each test fills the fixture's scroll through
 * Init, then lets time pass with Play, Settle or Frame before it reads the result; where it reads
 * earlier, the halfway state is what it checks. Drags are timed on the fixture's own clock, so a
 * swipe can last an exact time without any frames running.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopTestSupport.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/PointerEventData.h"
#include "shell/prizes/NewItemsDetectionHelper.h"

namespace {

using namespace ShopTest;

class ShopPages : public ShopScrollFixture {
protected:
    // Moves the view between the two positions as one swipe. No frame runs between begin and end,
    // and the clock moves by the given seconds alone, so distance and duration are exact.
    // Positions beyond 0 and 1 stand for overscroll.
    void Drag(float from, float to, double seconds) {
        scroll->scrollRect->SetHorizontalNormalizedPosition(from);
        // The current page follows the position when a frame runs, so this puts the swipe's
        // starting page in place before the drag begins.
        Frame();
        Engine::PointerEventData data;
        scroll->scrollRectHandler->OnBeginDrag(data);
        scroll->scrollRect->SetHorizontalNormalizedPosition(to);
        now = now + Engine::TimeSpan::FromSeconds(seconds);
        scroll->scrollRectHandler->OnEndDrag(data);
    }

    float Position() const { return scroll->scrollRect->horizontalNormalizedPosition(); }
};

TEST_F(ShopPages, ItemsAreLaidOutOnPagesOfNineWithTheLastPageCutShort) {
    struct Case {
        int items;
        int pages;
        int hiddenOnLast;
        bool dotsShown;
        bool scrolls;
    };
    // Twenty items split into 9, 9 and 2, which hides seven cells of the third page. Eighteen fill
    // two pages exactly and must not open an empty third.
    for (const Case& c : {Case{20, 3, 7, true, true}, Case{9, 1, 0, false, false},
                          Case{1, 1, 8, false, false}, Case{18, 2, 0, true, true}}) {
        SCOPED_TRACE(c.items);
        // The same scroll is filled for each case, from three pages down to one and up to two, so
        // leftovers of an earlier case would show here.
        scroll->Init(Items(c.items));
        ASSERT_EQ(static_cast<int>(scroll->ActiveGrids().size()), c.pages);
        int hidden = 0;
        for (const auto& cell : scroll->ActiveGrids().back()->AvailableItems()) {
            hidden += cell->gameObject().activeSelf() ? 0 : 1;
        }
        EXPECT_EQ(hidden, c.hiddenOnLast);
        EXPECT_EQ(static_cast<int>(scroll->pagesHandler->ActivePages().size()), c.pages);
        EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 0);
        EXPECT_EQ(DotsActive(), 1);
        // A single page still has its one active dot; it is the whole row that gets hidden.
        EXPECT_EQ(scroll->pagesHandler->gameObject().activeSelf(), c.dotsShown);
        EXPECT_EQ(scroll->scrollRect->enabled(), c.scrolls);
        // The items fill the cells in order, page after page.
        EXPECT_EQ(scroll->ActiveGrids().front()->AvailableItems().front()->ItemInfo()->Name(), "item0");
        // For twenty items the last page starts at (3 - 1) x 9, so its first cell holds item18.
        EXPECT_EQ(scroll->ActiveGrids().back()->AvailableItems().front()->ItemInfo()->Name(),
                  "item" + std::to_string((c.pages - 1) * 9));
    }
}

TEST_F(ShopPages, ATabChangeReusesThePooledPagesAndShowsEveryCellAgain) {
    scroll->Init(Items(20));
    const auto firstPage = scroll->ActiveGrids().front();
    scroll->Init(Items(4));
    EXPECT_EQ(scroll->ActiveGrids().size(), 1u);
    // Three pages were in use and four items need one, so two go back to the pool, and their dots
    // with them.
    EXPECT_EQ(scroll->PooledGridsCount(), 2u);
    EXPECT_EQ(scroll->pagesHandler->PooledCount(), 2u);
    scroll->Init(Items(20));
    EXPECT_EQ(scroll->PooledGridsCount(), 0u);
    // The four items left five cells hidden on their page. Those have to come back when the page
    // is used again, giving 9 + 9 + 2 = 20 shown cells.
    int shown = 0;
    for (const auto& page : scroll->ActiveGrids()) {
        for (const auto& cell : page->AvailableItems()) {
            shown += cell->gameObject().activeSelf() ? 1 : 0;
        }
    }
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(scroll->ActiveGrids().size(), 3u);
    int reused = 0;
    for (const auto& page : scroll->ActiveGrids()) {
        // Compared by identity: the first page has to be among the active ones, exactly once, but
        // its place in the order is left open.
        reused += page == firstPage ? 1 : 0;
    }
    EXPECT_EQ(reused, 1);
}

TEST_F(ShopPages, CellsPopInOneAfterAnotherAndThePageIsCompleteAfterItsLastCell) {
    scroll->Init(Items(9));
    const auto& cells = scroll->ActiveGrids().front()->AvailableItems();
    EXPECT_FLOAT_EQ(cells.front()->transform().localScale().x, 0.0f);
    EXPECT_FALSE(scroll->scrollRect->horizontal());
    // At 0.55 seconds the first cell is growing and the last has not started. After 0.75 more, 1.3
    // in all, the last is at full size and horizontal scrolling is allowed again.
    Play(0.55);
    EXPECT_GT(cells.front()->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(cells.back()->transform().localScale().x, 0.0f);
    Play(0.75);
    EXPECT_FLOAT_EQ(cells.back()->transform().localScale().x, 1.0f);
    EXPECT_TRUE(scroll->scrollRect->horizontal());
}

TEST_F(ShopPages, ThePageComesFromThePositionAndTheViewComesToRestOnIt) {
    scroll->Init(Items(20));
    // Waits out the pop-in, during which horizontal scrolling is off.
    Settle(1.5);
    // The expected pages fit equal thirds of the range, not the nearest resting place: 0.7 lies
    // closer to 0.5 than to 1, yet 0.7 x 3 = 2.1 gives page 2. Position 1.0 would give 3 and is
    // limited to the last page, 2.
    for (const auto& [position, page] :
         std::vector<std::pair<float, int>>{{0.0f, 0}, {0.4f, 1}, {0.7f, 2}, {1.0f, 2}}) {
        scroll->scrollRect->SetHorizontalNormalizedPosition(position);
        Frame();
        EXPECT_EQ(scroll->pagesHandler->CurrentPage(), page) << position;
    }
    scroll->scrollRect->SetHorizontalNormalizedPosition(0.4f);
    Settle(2.0);
    // Three pages rest at 0, 0.5 and 1, so page 1 pulls the view from 0.4 to 0.5.
    EXPECT_NEAR(Position(), 0.5f, 0.01f);
    EXPECT_FALSE(scroll->IsSnapping());
}

TEST_F(ShopPages, AFastLongSwipeTurnsOnePageWithinTheExistingPages) {
    scroll->Init(Items(20));
    Settle(1.5);
    const float layoutWidth =
        scroll->gridsLayout->transform().GetComponent<Engine::RectTransform>()->rect().width;
    // Turns 60 layout units into the scroll's normalized scale, so the swipe has the same length
    // whatever the layout's width.
    const float sixtyUnits = 60.0f / layoutWidth;

    // The same distance covered in 0.3 seconds leaves page 0 in place further down, so here the
    // speed turns the page and not the position reached.
    Drag(0.0f, sixtyUnits, 0.08);
    EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 1);
    Settle(2.0);
    EXPECT_NEAR(Position(), 0.5f, 0.01f);

    // The same swipe from the last page stays on it.
    Drag(1.0f, 1.0f + sixtyUnits, 0.08);
    // The swipe asks for a page after the last one and is limited to 2; the view then glides back
    // to 1.0 from beyond it.
    EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 2);
    Settle(2.0);
    EXPECT_NEAR(Position(), 1.0f, 0.01f);

    // Too slow or too short: the page under the position wins once the glide is slow.
    Drag(0.0f, sixtyUnits, 0.3);
    EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 0);
    // Quick enough this time, but half as long, so the distance is what keeps the page.
    Drag(0.0f, 30.0f / layoutWidth, 0.05);
    EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 0);
    Settle(2.0);
    EXPECT_NEAR(Position(), 0.0f, 0.01f);
}

TEST_F(ShopPages, TheOverscrollIsHeldWithinTheBorderOffset) {
    scroll->Init(Items(20));
    Settle(1.5);
    const float width = scroll->gridsLayout->transform().GetComponent<Engine::RectTransform>()->rect().width;
    // The handler is called directly with a position 500 units past the end. It moves the view
    // back to 200 units past it, and does the same on the other side of 0.
    scroll->ScrollRect_OnValueChanged({1.0f + 500.0f / width, 0.0f});
    EXPECT_NEAR(Position(), 1.0f + 200.0f / width, 0.001f);
    scroll->ScrollRect_OnValueChanged({-500.0f / width, 0.0f});
    EXPECT_NEAR(Position(), -200.0f / width, 0.001f);
}

TEST_F(ShopPages, WithOnePageThereIsNothingToSnap) {
    scroll->Init(Items(9));
    // Snapping is asked for by hand, without a drag. A single page has no second resting place, so
    // no glide may start.
    scroll->SnapScroll();
    EXPECT_FALSE(scroll->IsSnapping());
}

TEST_F(ShopPages, PageDotsAreLimitedToTheExistingPages) {
    scroll->Init(Items(20));
    // With three pages the valid range is 0 to 2: -3 is raised to 0 and 7 is lowered to 2.
    for (const auto& [asked, page] : std::vector<std::pair<int, int>>{{-3, 0}, {1, 1}, {7, 2}}) {
        scroll->pagesHandler->SwitchPage(asked);
        EXPECT_EQ(scroll->pagesHandler->CurrentPage(), page);
        // A single active dot after each switch shows that the previous one was turned off.
        EXPECT_EQ(DotsActive(), 1);
        EXPECT_EQ(scroll->pagesHandler->ActivePages()[static_cast<size_t>(page)]->State(),
                  PageDot::PageDotState::Active);
    }
}

class ShopReveal : public ShopScrollFixture {
protected:
    // The name must exist in the content, because the found item is used without a check.
    std::shared_ptr<ContentItemInfo> Valve(const std::string& name) const {
        return TheEnv().Content()->GetItem(AssetType::Valve, name)->Info;
    }
};

TEST_F(ShopReveal, ARevealOnTheShownPageUncoversTheItemAndEquipsItAtTheTopOfTheBounce) {
    scroll->Init(Catalogue(AssetType::Valve));
    Settle(1.5);
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v2", false));
    bool completed = false;
    const auto cell = scroll->ShowItem(*Valve("v2"), false, [&] { completed = true; });
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->IsUnknownForced());
    // The blocker stays up for the whole reveal and comes down when it completes.
    EXPECT_TRUE(blocker->activeSelf());
    // Within 0.05 / d of the page: no scroll time, the bounce starts at once.
    Frame();
    Frame();
    EXPECT_FALSE(cell->IsUnknownForced());
    EXPECT_GT(cell->transform().localScale().x, 1.0f);
    EXPECT_FALSE(cell->button->interactable() && cell->IsUnknownForced());
    EXPECT_NE(TheInventory().ValveName(), "v2");
    // Equipping waits for the top of the bounce, half of highlightDuration after its start, so v2
    // is not equipped after the first two frames but is after this. The extra 0.05 allows for
    // whole frame steps.
    Play(cell->highlightDuration / 2.0 + 0.05);
    EXPECT_EQ(TheInventory().ValveName(), "v2");
    EXPECT_FALSE(completed);
    // The second half of the bounce brings the cell back down, and completion is reported after
    // that, not at the moment of equipping.
    Play(cell->highlightDuration / 2.0 + 0.05);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(cell->selectedFrame->activeSelf());
    // A reveal equips without reporting a player's choice.
    for (const auto& event : analytics->Named("customize")) {
        EXPECT_NE(event.data.at("reason").ToText(), "owned");
    }
}

TEST_F(ShopReveal, AnItemThatNoCellHoldsCompletesAtOnce) {
    scroll->Init(Catalogue(AssetType::Valve));
    bool completed = false;
    ContentItemInfo stranger;
    stranger.name = "v2";
    // The name matches a listed valve but the kind does not, so a search by name alone would find
    // the wrong cell.
    stranger.assetType = AssetType::CreamSkin;
    EXPECT_FALSE(scroll->ShowItem(stranger, false, [&] { completed = true; }));
    // The callback runs inside the call even though nothing is revealed, so a caller that waits
    // for it is not left waiting.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(ShopReveal, AfterATabChangeTheViewJumpsToTheItemsPageAndRevealsItOnceThePageHasPoppedIn) {
    // Nineteen items put index 18 alone on the third page, since 18 / 9 = 2.
    auto items = Items(19);
    scroll->Init(items);
    bool completed = false;
    // There is no wait after Init, so the cells are still popping in. With true the view jumps at
    // once: page and position are checked before any time has passed.
    const auto cell = scroll->ShowItem(*items[18], true, [&] { completed = true; });
    ASSERT_TRUE(cell);
    EXPECT_EQ(scroll->pagesHandler->CurrentPage(), 2);
    EXPECT_NEAR(scroll->scrollRect->horizontalNormalizedPosition(), 1.0f, 0.001f);
    // The page is still popping in at 0.3 seconds, so the item has to stay covered. Two more
    // seconds cover the rest of the pop-in and the reveal.
    Play(0.3);
    EXPECT_TRUE(cell->IsUnknownForced());
    Play(2.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(cell->IsUnknownForced());
}

TEST_F(ShopReveal, AShapeIsShownPreviewedAndTheNextCellUnknownUntilBothAreUncovered) {
    const auto shapes = Catalogue(AssetType::Shape);
    // The test looks at the second cell and the one after it, so three shapes are the least it can
    // work with.
    ASSERT_GE(shapes.size(), 3u);
    scroll->Init(shapes);
    Settle(1.5);
    const auto& cells = scroll->ActiveGrids().front()->AvailableItems();
    // The completion callback is empty here, so the reveal also has to end properly without one.
    const auto cell = scroll->ShowItem(*shapes[1], false, {});
    ASSERT_EQ(cell, cells[1]);
    // Both looks are forced for the length of the reveal, on the shape and on its neighbour, and
    // both have to be lifted at the end or the cells would keep them.
    EXPECT_TRUE(cell->IsPreviewForced());
    EXPECT_TRUE(cells[2]->IsUnknownForced());
    EXPECT_TRUE(Shown(cell->itemIcon));
    EXPECT_TRUE(Shown(cells[2]->unknownItemIcon));
    Play(1.0);
    EXPECT_FALSE(cell->IsPreviewForced());
    EXPECT_FALSE(cells[2]->IsUnknownForced());
}

class ShopCells : public ShopScrollFixture {
protected:
    Engine::Ref<ShopItem> FirstCell() const {
        return scroll->ActiveGrids().front()->AvailableItems().front();
    }
    Engine::Ref<ShopItem> CellOf(const std::string& name) const {
        for (const auto& page : scroll->ActiveGrids()) {
            for (const auto& cell : page->AvailableItems()) {
                // A cell may hold no item, so that is checked before the name is read. When no
                // cell matches, the result is an empty reference.
                if (cell->ItemInfo() && cell->ItemInfo()->Name() == name) {
                    return cell;
                }
            }
        }
        return {};
    }
};

TEST_F(ShopCells, AnOwnedItemNotYetKnownIsMarkedNewUntilItsKindIsMarkedKnown) {
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v1", false));
    scroll->Init(Catalogue(AssetType::Valve));
    EXPECT_TRUE(Shown(CellOf("v1")->newIcon));
    EXPECT_FALSE(Shown(CellOf("v2")->newIcon));  // not owned
    EXPECT_TRUE(Shown(CellOf("v2")->unknownItemIcon));
    EXPECT_FALSE(CellOf("v2")->button->interactable());
    EXPECT_TRUE(CellOf("v1")->button->interactable());
    // Marks the kind as a whole, not single items. The cells are filled again before the mark is
    // read.
    TheInventory().SetItemsKnown({AssetType::Valve});
    scroll->Init(Catalogue(AssetType::Valve));
    EXPECT_FALSE(Shown(CellOf("v1")->newIcon));
}

TEST_F(ShopCells, TheNextShapeToUnlockIsPreviewedAndTheOneAfterItIsUnknown) {
    scroll->Init(Catalogue(AssetType::Shape));
    // The inventory says which shape comes next, so the test does not depend on shape names.
    const Inventory::Element next = TheInventory().GetNext(AssetType::Shape);
    ASSERT_TRUE(next);
    const auto cell = CellOf(next->Info->Name());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->IsNextToOpen());
    EXPECT_TRUE(Shown(cell->itemIcon));
    EXPECT_FALSE(Shown(cell->unknownItemIcon));
    EXPECT_FALSE(cell->button->interactable());  // shapes are never tapped
    const auto shapes = Catalogue(AssetType::Shape);
    // Stops one short so that shapes[i + 1] exists; if the next shape is the last in the catalogue
    // there is none after it and nothing is compared. Adding to i also avoids the wrap-around that
    // size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < shapes.size(); ++i) {
        if (shapes[i]->Name() == next->Info->Name()) {
            const auto after = CellOf(shapes[i + 1]->Name());
            EXPECT_TRUE(Shown(after->unknownItemIcon));
            EXPECT_FALSE(Shown(after->itemIcon));
        }
    }
}

TEST_F(ShopCells, TappingAnOwnedItemEquipsItMovesTheFrameAndReportsTheChoice) {
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::CreamSkin, "choco", false));
    scroll->Init(Catalogue(AssetType::CreamSkin));
    const auto start = CellOf("WhiteStar");
    const auto choco = CellOf("choco");
    // WhiteStar is the cream equipped at the start, so the frame has a cell to leave when choco is
    // tapped.
    EXPECT_TRUE(start->selectedFrame->activeSelf());
    EXPECT_FALSE(choco->selectedFrame->activeSelf());
    choco->Button_OnClick();
    EXPECT_EQ(TheEnv().Rules()->CreamSkin.Value(), "choco");
    EXPECT_TRUE(choco->selectedFrame->activeSelf());
    EXPECT_FALSE(start->selectedFrame->activeSelf());
    // The equipped item tapped again is equipped again and reported again.
    const size_t before = analytics->Named("customize").size();
    choco->Button_OnClick();
    EXPECT_TRUE(choco->selectedFrame->activeSelf());
    ASSERT_EQ(analytics->Named("customize").size(), before + 1);
    EXPECT_EQ(analytics->Named("customize").back().data.at("reason").ToText(), "owned");
    // An unowned item refuses.
    EXPECT_FALSE(CellOf("Strawberry")->TrySelectElement(false));
    EXPECT_EQ(TheEnv().Rules()->CreamSkin.Value(), "choco");
}

TEST_F(ShopCells, TheSameItemKeepsTheForcedLooksAndAnotherItemClearsThem) {
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v1", false));
    scroll->Init(Catalogue(AssetType::Valve));
    const auto cell = CellOf("v1");
    cell->SetIsUnknownForced(true);
    EXPECT_TRUE(Shown(cell->unknownItemIcon));
    EXPECT_FALSE(cell->button->interactable());
    EXPECT_FALSE(Shown(cell->newIcon));
    // Setting the same item again must keep the forced look, or filling a cell anew during a
    // reveal would uncover the item too early.
    cell->SetItemInfo(cell->ItemInfo());
    EXPECT_TRUE(cell->IsUnknownForced());
    // v0 is owned, so once the change of item has cleared the forced look its button can be
    // pressed again.
    cell->SetItemInfo(TheEnv().Content()->GetItem(AssetType::Valve, "v0")->Info);
    EXPECT_FALSE(cell->IsUnknownForced());
    EXPECT_TRUE(cell->button->interactable());
}

}  // namespace
