/*
 * Keeps a row of page dots matching the page count, with one dot active. Init takes dots from the
 * pool or instantiates them, returns the surplus to it and then selects the page through
 * SwitchPage. Later page changes only swap the states of two dots.
 */
#include "progression/shop/PagesHandler.h"

#include <algorithm>

#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"

void PageDot::SetState(PageDotState state) {
    currentState = state;
    if (icon) {
        icon->SetSprite(state == PageDotState::Active ? activeStateIcon : inactiveStateIcon);
    }
}

void PagesHandler::Init(int32_t pagesNum, int32_t page) {
    while (static_cast<int32_t>(activePages.size()) < pagesNum) {
        const Engine::Ref<PageDot> dot = GetPageDotFromPool();
        // No pooled dot and no template: the row stays shorter than asked, and PageMax follows the
        // real number of dots.
        if (!dot) {
            break;
        }
        activePages.push_back(dot);
    }
    // Going from 5 pages to 3 moves the two front dots to the pool; a negative count is taken as 0
    // and empties the row.
    while (static_cast<int32_t>(activePages.size()) > std::max(pagesNum, 0)) {
        const Engine::Ref<PageDot> dot = activePages.front();
        activePages.erase(activePages.begin());
        MovePageToPool(dot);
    }
    for (const Engine::Ref<PageDot>& dot : activePages) {
        if (dot) {
            // SetState, not ChangeState, so that the sprite is written even when the dot is
            // already inactive.
            dot->SetState(PageDot::PageDotState::Inactive);
        }
    }
    currentPage = {};
    SwitchPage(page);
    gameObject().SetActive(activePages.size() >= 2);
}

void PagesHandler::SwitchPage(int32_t pageIndex) {
    if (currentPage) {
        currentPage->ChangeState(PageDot::PageDotState::Inactive);
    }
    // With 3 dots an index of 7 becomes 2. With none PageMax is -1, and the outer max still yields
    // 0, while currentPage stays empty.
    currentPageIndex = std::max(std::min(pageIndex, PageMax()), 0);
    currentPage =
        activePages.empty() ? Engine::Ref<PageDot>() : activePages[static_cast<size_t>(currentPageIndex)];
    if (currentPage) {
        currentPage->ChangeState(PageDot::PageDotState::Active);
    }
}

Engine::Ref<PageDot> PagesHandler::GetPageDotFromPool() {
    // Pooled dots that no longer exist are dropped on the way to a usable one.
    while (!dotsPool.empty()) {
        const Engine::Ref<PageDot> dot = dotsPool.back();
        dotsPool.pop_back();
        if (dot) {
            dot->gameObject().SetActive(true);
            dot->transform().SetParent(&transform(), false);
            return dot;
        }
    }
    if (!pageDotTemplate) {
        return {};
    }
    return Engine::Instantiate(pageDotTemplate, &transform(), false);
}

void PagesHandler::MovePageToPool(const Engine::Ref<PageDot>& pageDot) {
    if (!pageDot) {
        return;
    }
    pageDot->transform().SetParent(nullptr, false);
    pageDot->gameObject().SetActive(false);
    pageDot->ChangeState(PageDot::PageDotState::Inactive);
    dotsPool.push_back(pageDot);
}

// Pooled dots have no parent, so they would not go with this object and are destroyed here
// explicitly.
void PagesHandler::OnDestroy() {
    for (const auto* list : {&activePages, &dotsPool}) {
        for (const Engine::Ref<PageDot>& dot : *list) {
            if (dot) {
                Engine::Destroy(dot->gameObject());
            }
        }
    }
    activePages.clear();
    dotsPool.clear();
}
