/*
 * Builds pages from an item list, keeps the view resting on one of them and stages the reveal of
 * an item. Init fills pooled grids, lays them out and starts the first page's pop-in. After that,
 * scroll events turn the position into a page number held by the pages handler, and Update snaps
 * to that page once the view is slow and no drag or snap is active. ShowItem puts a disguise on
 * the cell, brings its page into view, and the end of that movement leads to
 * OpenAnimation_OnItemAppeared, which removes the disguise. Snaps are tweens targeted at the
 * scroll view, with isSnapping kept in step.
 */
#include "progression/shop/ShopItemsScroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "shell/env/Env.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

namespace {

void PlaySound(std::string_view key) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        env->Sound()->PlaySound(key, false);
    }
}

// Null when the transform is not a RectTransform; callers check for it.
Engine::RectTransform* RectOf(const Engine::Component& component) {
    return dynamic_cast<Engine::RectTransform*>(&component.transform());
}

}  // namespace

void ShopItemsScroll::OnEnable() {
    // The token check prevents a second subscription. The listeners hold a reference to this
    // object and test it, so an event arriving after its destruction does nothing.
    if (scrollRect && !valueChangedToken) {
        valueChangedToken =
            scrollRect->onValueChanged.Add([self = Engine::RefTo(this)](Engine::Vector2 value) {
                if (self) {
                    self->ScrollRect_OnValueChanged(value);
                }
            });
    }
    if (scrollRectHandler && !dragStateToken) {
        dragStateToken =
            scrollRectHandler->OnDragStateChanged.Add([self = Engine::RefTo(this)](bool dragging) {
                if (self) {
                    self->ScrollRectHandler_OnDragStateChanged(dragging);
                }
            });
    }
}

void ShopItemsScroll::OnDisable() {
    if (scrollRect && valueChangedToken) {
        scrollRect->onValueChanged.Remove(valueChangedToken);
    }
    if (scrollRectHandler && dragStateToken) {
        scrollRectHandler->OnDragStateChanged.Remove(dragStateToken);
    }
    // Cleared even when the sources are gone, because OnEnable subscribes just on an empty token.
    valueChangedToken = {};
    dragStateToken = {};
}

void ShopItemsScroll::OnDestroy() {
    StopSnapping();
    // Pooled grids were detached from the hierarchy, so destroying this object would not take them
    // along.
    for (const auto* list : {&activeGrids, &gridsPool}) {
        for (const Engine::Ref<ShopItemsGrid>& grid : *list) {
            if (grid) {
                Engine::Destroy(grid->gameObject());
            }
        }
    }
    activeGrids.clear();
    gridsPool.clear();
}

float ShopItemsScroll::Position() const {
    return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.0f;
}

void ShopItemsScroll::SetPosition(float value) {
    if (scrollRect) {
        scrollRect->SetHorizontalNormalizedPosition(value);
    }
}

float ShopItemsScroll::LayoutWidth() const {
    const Engine::RectTransform* rect = gridsLayout ? RectOf(*gridsLayout) : nullptr;
    return rect != nullptr ? rect->rect().width : 0.0f;
}

// A distance in layout units: a row 3000 wide whose position moved by 0.01 gives 30.
float ShopItemsScroll::ScrollDelta() const {
    return LayoutWidth() * std::abs(Position() - lastScrollPosition);
}

// Signed: positive means the view moved towards later pages.
float ShopItemsScroll::SwipeOffset() const {
    return LayoutWidth() * (Position() - swipeStartPosition);
}

double ShopItemsScroll::SwipeTime() const {
    return (Engine::Clock::UtcNow() - swipeStartTime).TotalSeconds();
}

void ShopItemsScroll::SetCurrentPage(int32_t page) {
    if (pagesHandler) {
        pagesHandler->SwitchPage(page);
    }
}

void ShopItemsScroll::SetHorizontalScrolling(bool enabled) {
    if (scrollRect) {
        scrollRect->SetHorizontal(enabled);
    }
}

void ShopItemsScroll::Init(const std::vector<std::shared_ptr<ContentItemInfo>>& items) {
    // Done first so that the grids of the previous list can be reused for this one.
    MoveActiveGridsToPool();
    int32_t remaining = static_cast<int32_t>(items.size());
    size_t index = 0;
    int32_t pages = 0;
    Engine::Ref<ShopItemsGrid> last;
    int32_t lastCount = 0;
    while (remaining > 0) {
        const Engine::Ref<ShopItemsGrid> grid = GetItemsGridFromPool();
        const int32_t perPage = grid ? grid->ItemsPerPage() : 0;
        if (perPage <= 0) {
            // A page template without cells would never take an item.
            Engine::Log::Error("ShopItemsScroll: the page template holds no cells");
            if (grid) {
                MoveGridToPool(grid);
            }
            break;
        }
        activeGrids.push_back(grid);
        const auto& cells = grid->AvailableItems();
        const int32_t filled = std::min(remaining, static_cast<int32_t>(cells.size()));
        for (int32_t i = 0; i < filled; ++i) {
            if (cells[static_cast<size_t>(i)]) {
                cells[static_cast<size_t>(i)]->UpdateInfo(items[index + static_cast<size_t>(i)]);
            }
        }
        ++pages;
        last = grid;
        lastCount = std::min(remaining, perPage);
        // Goes below zero on a partly filled last page, which ends the loop: 20 items on pages of
        // 9 leave 11, 2, then -7.
        remaining -= perPage;
        index += static_cast<size_t>(perPage);
    }
    if (last) {
        const auto& cells = last->AvailableItems();
        // Hides the cells left over on the last page: with 9 cells and 2 items, 9 - (9 - 2) = 2,
        // so cells 2 to 8 go. A full page gives 9 and hides none.
        const size_t from = cells.size() - static_cast<size_t>(last->ItemsPerPage() - lastCount);
        for (size_t i = from; i < cells.size(); ++i) {
            if (cells[i]) {
                cells[i]->gameObject().SetActive(false);
            }
        }
    }
    // An old snap would pull the view away from the first page again, so it ends before the
    // position is set.
    StopSnapping();
    UpdateLayout();
    SetPosition(0.0f);
    // Brought up to date so that the jump to the first page is not measured as scroll speed in the
    // next Update.
    lastScrollPosition = Position();
    if (pagesHandler) {
        // Set up before the pop-in, which asks the handler for the current page.
        pagesHandler->Init(pages, 0);
    }
    PlayShowAnimation({});
    if (scrollRect) {
        scrollRect->SetEnabled(pages >= 2);
    }
}

void ShopItemsScroll::UpdateLayout() {
    const float tabWidth = tabRect ? tabRect->rect().width : 0.0f;
    // The grids go first, since ContentSize below depends on the padding they set here.
    for (const Engine::Ref<ShopItemsGrid>& grid : activeGrids) {
        if (grid && gridRect) {
            grid->UpdateLayout(*gridRect);
        }
    }
    if (activeGrids.empty() || !activeGrids.front() || !gridsLayout) {
        return;
    }
    const float content = activeGrids.front()->ContentSize().x;
    const float size = activeGrids.front()->Size().x;
    // Puts the next page's content nextItemOffset beyond the tab's edge when a page is centred.
    // With a tab of 1000, content of 800, page size of 900 and offset 10, the spacing is 900 - 900
    // + 10 = 10. Page centres are then 910 apart, so the next content starts at 910 - 400 = 510
    // from the middle, 10 past the edge at 500.
    const float spacing = (tabWidth + content) / 2.0f - size + static_cast<float>(nextItemOffset);
    gridsLayout->SetSpacing(spacing);
    const float pages = static_cast<float>(activeGrids.size());
    const float width =
        size * pages + spacing * (pages - 1.0f) + static_cast<float>(gridsLayout->padding().horizontal());
    if (Engine::RectTransform* rect = RectOf(*gridsLayout)) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
        // Applied at once, because callers set the scroll position right after this.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void ShopItemsScroll::PlayShowAnimation(Engine::Action<> onComplete) {
    const int32_t page = CurrentPage();
    // Without a page to animate the callback still runs, so a caller waiting for it is not left
    // hanging.
    if (page < 0 || page >= PagesCount() || !activeGrids[static_cast<size_t>(page)]) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Horizontal scrolling stays off until the pop-in ends; this flag is separate from the enabled
    // state Init sets for the scroll view.
    SetHorizontalScrolling(false);
    activeGrids[static_cast<size_t>(page)]->PlayShowAnimation(
        [self = Engine::RefTo(this), onComplete = std::move(onComplete)] {
            if (self) {
                self->SetHorizontalScrolling(true);
            }
            if (onComplete) {
                onComplete();
            }
        });
}

void ShopItemsScroll::SnapScroll() {
    const int32_t pages = PagesCount();
    if (pages < 2) {
        return;
    }
    // The number of steps between pages, as position 1 is the last page. With 4 pages, page 2 sits
    // at 2 / 3. From position 0.5 that is half a step, so the snap takes half of snappingCellTime.
    const float d = static_cast<float>(std::clamp(pages - 1, 1, pages));
    const float target = static_cast<float>(CurrentPage()) / d;
    SnapScroll(target, snappingCellTime * std::abs(Position() - target) * d, {});
}

void ShopItemsScroll::SnapScroll(float targetPosition, float duration, Engine::Action<> onComplete) {
    StopSnapping();
    if (!scrollRect) {
        return;
    }
    const Engine::Ref<Engine::ScrollRect> view = scrollRect;
    // The target is fixed when the tween starts, so page numbers reported while it moves the view
    // do not redirect it. Targeting the scroll view is what lets StopSnapping find the tween.
    Engine::Tween::To(
        Engine::Func<float>([view] { return view ? view->horizontalNormalizedPosition() : 0.0f; }),
        Engine::Action<float>([view](float value) {
            if (view) {
                view->SetHorizontalNormalizedPosition(value);
            }
        }),
        targetPosition, duration)
        ->SetEase(snappingCurve)
        ->SetTarget(*scrollRect)
        ->SetAutoKill(true)
        ->OnComplete([self = Engine::RefTo(this), onComplete = std::move(onComplete)] {
            if (self) {
                self->SnappingTweener_OnComplete();
            }
            if (onComplete) {
                onComplete();
            }
        });
    // Holds Update back from starting another snap until the tween completes or StopSnapping runs.
    isSnapping = true;
}

void ShopItemsScroll::StopSnapping() {
    if (scrollRect) {
        Engine::Tweens::Kill(*scrollRect, false);
    }
    isSnapping = false;
}

void ShopItemsScroll::Update() {
    const float delta = Engine::Time::deltaTime();
    // Layout units per second. A frame without elapsed time counts as standing still, which also
    // avoids a division by zero.
    const float speed = delta > 0.0f ? ScrollDelta() / delta : 0.0f;
    const bool dragging = scrollRectHandler && scrollRectHandler->IsDragging();
    if (!isSnapping && !dragging && speed <= maxSpeedForSnapping) {
        SnapScroll();
    }
    // Last, because ScrollDelta compares against the previous frame's position.
    lastScrollPosition = Position();
}

void ShopItemsScroll::ScrollRect_OnValueChanged(Engine::Vector2 value) {
    const float x = value.x;
    const int32_t pages = PagesCount();
    // Splits the range 0 to 1 into equal parts, one per page: with 4 pages, 0.6 gives 2.4 and so
    // page 2. Position 1 would give 4 and is held at 3; overscroll to the left, or no pages, gives
    // 0.
    const int32_t page =
        std::max(std::min(static_cast<int32_t>(std::trunc(x * static_cast<float>(pages))), pages - 1), 0);
    SetCurrentPage(page);
    const float w = LayoutWidth();
    const float b = static_cast<float>(scrollMaxBorderOffset);
    if (w <= 0.0f) {
        return;
    }
    // Limits overscroll to scrollMaxBorderOffset at both ends: with a width of 3000 and a border
    // of 200, the position is held between about -0.067 and 1.067.
    if (x * w - w >= b) {
        SetPosition(1.0f + b / w);
    } else if (x * w <= -b) {
        SetPosition(-b / w);
    }
}

void ShopItemsScroll::ScrollRectHandler_OnDragStateChanged(bool isDragging) {
    // A snap still running would fight the finger, so it stops before the start values are taken.
    if (isDragging) {
        StopSnapping();
        swipeStartPosition = Position();
        swipeStartTime = Engine::Clock::UtcNow();
        pageOnSwipeBegin = CurrentPage();
        return;
    }
    const float offset = SwipeOffset();
    // The swipe must be both quick and long enough. Otherwise nothing happens here, and Update
    // snaps to the nearest page number once the view slows down.
    if (SwipeTime() <= maxSwipeTimeForPageChange &&
        std::abs(offset) >= static_cast<float>(minSwipeDistanceToPageChange)) {
        // Counted from the page where the drag began, since the drag itself may already have
        // switched pages: from page 1 dragged over into 2, the swipe still ends on 2, not 3.
        const int32_t from = pageOnSwipeBegin == -1 ? CurrentPage() : pageOnSwipeBegin;
        SetCurrentPage(from + (offset >= 0.0f ? 1 : -1));
        if (PagesCount() >= 2) {
            PlaySound(AudioKeys::UI::Whoosh);
        }
        SnapScroll();
    }
    pageOnSwipeBegin = -1;
}

Engine::Ref<ShopItem> ShopItemsScroll::ShowItem(const ContentItemInfo& itemInfo, bool isTabChanged,
                                                Engine::Action<> onComplete) {
    Engine::Ref<ShopItem> item;
    Engine::Ref<ShopItem> nextItem;
    const int32_t page = FindItemPage(itemInfo, item, nextItem);
    if (page < 0) {
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    if (touchBlocker) {
        touchBlocker->SetActive(true);
    }
    // The disguise goes on before the view moves, so the item is not seen uncovered ahead of its
    // reveal. For a shape the following cell is covered too, and both are released together.
    if (item->IsShape()) {
        item->SetIsPreviewForced(true);
        if (nextItem) {
            nextItem->SetIsUnknownForced(true);
        }
    } else {
        item->SetIsUnknownForced(true);
    }
    const int32_t pages = PagesCount();
    const float d = static_cast<float>(std::clamp(pages - 1, 1, pages));
    const float target = static_cast<float>(page) / d;
    // Mutable because the callback is moved out when it runs, so it serves for a single call.
    auto appeared = [self = Engine::RefTo(this), item, nextItem,
                     onComplete = std::move(onComplete)]() mutable {
        if (self) {
            self->OpenAnimation_OnItemAppeared(item, nextItem, std::move(onComplete));
        }
    };
    if (isTabChanged) {
        StopSnapping();
        SetPosition(target);
        // Set explicitly after the position, since the pop-in that follows plays on the handler's
        // current page.
        SetCurrentPage(page);
        PlayShowAnimation(std::move(appeared));
    } else {
        // Within a twentieth of a page step the view counts as already there: with 4 pages that is
        // 0.05 / 3, about 0.017.
        const float duration = std::abs(Position() - target) <= 0.05f / d ? 0.0f : showItemScrollDuration;
        SnapScroll(target, duration, std::move(appeared));
    }
    return item;
}

int32_t ShopItemsScroll::FindItemPage(const ContentItemInfo& itemInfo, Engine::Ref<ShopItem>& item,
                                      Engine::Ref<ShopItem>& nextItem) const {
    item = {};
    nextItem = {};
    for (size_t page = 0; page < activeGrids.size(); ++page) {
        if (!activeGrids[page]) {
            continue;
        }
        const auto& cells = activeGrids[page]->AvailableItems();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Engine::Ref<ShopItem>& cell = cells[i];
            // Matched by type and name rather than by pointer, so another info object describing
            // the same item is found as well.
            if (!cell || !cell->ItemInfo() || cell->ItemInfo()->AssetType() != itemInfo.AssetType() ||
                cell->ItemInfo()->Name() != itemInfo.Name()) {
                continue;
            }
            item = cell;
            // The neighbour may be a cell without an item; after the last cell of the last page
            // there is none.
            if (i + 1 < cells.size()) {
                nextItem = cells[i + 1];
            } else if (page + 1 < activeGrids.size() && activeGrids[page + 1] &&
                       !activeGrids[page + 1]->AvailableItems().empty()) {
                nextItem = activeGrids[page + 1]->AvailableItems().front();
            }
            return static_cast<int32_t>(page);
        }
    }
    return -1;
}

void ShopItemsScroll::OpenAnimation_OnItemAppeared(const Engine::Ref<ShopItem>& item,
                                                   const Engine::Ref<ShopItem>& nextItem,
                                                   Engine::Action<> onComplete) {
    // Shared by the early exit and the end of the bounce, so touches are unblocked on both. The
    // callback runs even if this object is gone by then.
    const auto finish = [self = Engine::RefTo(this), onComplete = std::move(onComplete)] {
        if (self) {
            if (self->touchBlocker) {
                self->touchBlocker->SetActive(false);
            }
            if (self->particleEffect) {
                self->particleEffect->Stop();
            }
        }
        if (onComplete) {
            onComplete();
        }
    };
    if (!item) {
        finish();
        return;
    }
    // Must mirror the branches in ShowItem, or a forced look would stay on.
    if (item->IsShape()) {
        PlaySound(AudioKeys::UI::DessertUnlock);
        item->SetIsPreviewForced(false);
        if (nextItem) {
            nextItem->SetIsUnknownForced(false);
        }
    } else {
        PlaySound(AudioKeys::UI::Unlocked2);
        item->SetIsUnknownForced(false);
    }
    if (particleEffect) {
        if (!particleEffect->gameObject().activeSelf()) {
            particleEffect->gameObject().SetActive(true);
        }
        const Engine::Vector3 at = item->transform().position();
        particleEffect->transform().SetPosition({at.x, at.y, 0.0f});
        // Removes particles left from an earlier reveal before the effect restarts at the new
        // place.
        particleEffect->Clear();
        particleEffect->Play();
    }
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
    item->PlayHighlightAnimation(finish);
}

void ShopItemsScroll::MoveActiveGridsToPool() {
    while (!activeGrids.empty()) {
        // Copied, because the erase below would invalidate a reference into the list.
        const Engine::Ref<ShopItemsGrid> grid = activeGrids.front();
        activeGrids.erase(activeGrids.begin());
        MoveGridToPool(grid);
    }
}

Engine::Ref<ShopItemsGrid> ShopItemsScroll::GetItemsGridFromPool() {
    Engine::Transform* parent = gridsLayout ? &gridsLayout->transform() : &transform();
    Engine::Ref<ShopItemsGrid> grid;
    // Skips pooled grids that have been destroyed meanwhile; a new one is made from the template
    // when none is left.
    while (!grid && !gridsPool.empty()) {
        grid = gridsPool.back();
        gridsPool.pop_back();
        if (grid) {
            grid->gameObject().SetActive(true);
            grid->transform().SetParent(parent, false);
        }
    }
    if (!grid && shopGridTemplate) {
        grid = Engine::Instantiate(shopGridTemplate, parent, false);
    }
    if (grid) {
        grid->ResetItems();
        // Init hides unused cells on a last page, so a reused grid has to get them back.
        for (const Engine::Ref<ShopItem>& cell : grid->AvailableItems()) {
            if (cell) {
                cell->gameObject().SetActive(true);
            }
        }
    }
    return grid;
}

void ShopItemsScroll::MoveGridToPool(const Engine::Ref<ShopItemsGrid>& shopGrid) {
    if (!shopGrid) {
        return;
    }
    // Detached so that the row no longer lays it out. Its cells keep their items until
    // GetItemsGridFromPool resets them.
    shopGrid->transform().SetParent(nullptr, false);
    shopGrid->gameObject().SetActive(false);
    gridsPool.push_back(shopGrid);
}
