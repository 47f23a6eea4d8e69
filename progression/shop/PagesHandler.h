#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

// One dot under the shop's pages: its sprite tells whether its page is the current one.
class PageDot : public Engine::Behaviour {
public:
    enum class PageDotState : int32_t { Inactive = 0, Active = 1 };

    PageDotState State() const { return currentState; }
    // The property setter: applies only a change.
    void ChangeState(PageDotState state) {
        if (state != currentState) {
            SetState(state);
        }
    }
    void SetState(PageDotState state);

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Sprite> activeStateIcon;
    Engine::Ref<Engine::Sprite> inactiveStateIcon;

protected:
    void Awake() override { SetState(PageDotState::Inactive); }

private:
    PageDotState currentState = PageDotState::Inactive;
};

// The page dots of the shop's scroll, pooled so that a tab change reuses them; shown only with 2 or more
// pages.
class PagesHandler : public Engine::Behaviour {
public:
    int32_t CurrentPage() const { return currentPageIndex; }
    void SetCurrentPage(int32_t value) { SwitchPage(value); }
    int32_t PageMin() const { return 0; }
    int32_t PageMax() const { return static_cast<int32_t>(activePages.size()) - 1; }

    void Init(int32_t pagesNum, int32_t currentPage);
    // The index is limited to the existing dots.
    void SwitchPage(int32_t pageIndex);
    Engine::Ref<PageDot> GetPageDotFromPool();
    void MovePageToPool(const Engine::Ref<PageDot>& pageDot);

    const std::vector<Engine::Ref<PageDot>>& ActivePages() const { return activePages; }
    size_t PooledCount() const { return dotsPool.size(); }

    Engine::Ref<PageDot> pageDotTemplate;

protected:
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<PageDot>> activePages;
    std::vector<Engine::Ref<PageDot>> dotsPool;
    Engine::Ref<PageDot> currentPage;
    int32_t currentPageIndex = -1;
};
