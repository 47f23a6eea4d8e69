#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "progression/shop/PagesHandler.h"
#include "progression/shop/ScrollRectHandler.h"
#include "progression/shop/ShopItemsGrid.h"
#include "shell/content/ContentItemInfo.h"

// The shop's horizontal pages of item cells with their dots. The view always comes to rest on a page: a
// fast swipe turns one page, a slow glide snaps to the page under the position. A reveal brings an item's
// page into view and uncovers the item while touches on the grid are blocked. Pages are pooled across tab
// changes. Positions are the scroll view's horizontal normalized position (0 first page, 1 last page).
class ShopItemsScroll : public Engine::Behaviour {
public:
    // Lays the list out as pages from the first one.
    void Init(const std::vector<std::shared_ptr<ContentItemInfo>>& items);
    // Brings the item's page into view and reveals the item; none (and onComplete at once) when no cell
    // holds it.
    Engine::Ref<ShopItem> ShowItem(const ContentItemInfo& itemInfo, bool isTabChanged,
                                   Engine::Action<> onComplete);
    // The page of the first cell holding the item, -1 when none; nextItem is the cell after it, on the
    // following page for a page's last cell.
    int32_t FindItemPage(const ContentItemInfo& itemInfo, Engine::Ref<ShopItem>& item,
                         Engine::Ref<ShopItem>& nextItem) const;

    void UpdateLayout();
    void PlayShowAnimation(Engine::Action<> onComplete);
    // Snaps to the current page.
    void SnapScroll();
    void SnapScroll(float targetPosition, float duration, Engine::Action<> onComplete);
    void StopSnapping();

    void MoveActiveGridsToPool();
    Engine::Ref<ShopItemsGrid> GetItemsGridFromPool();
    void MoveGridToPool(const Engine::Ref<ShopItemsGrid>& shopGrid);

    void ScrollRect_OnValueChanged(Engine::Vector2 value);
    void ScrollRectHandler_OnDragStateChanged(bool isDragging);
    void SnappingTweener_OnComplete() { isSnapping = false; }
    void OpenAnimation_OnItemAppeared(const Engine::Ref<ShopItem>& item,
                                      const Engine::Ref<ShopItem>& nextItem, Engine::Action<> onComplete);

    // Width of the pages' row times the position's change since the last frame.
    float ScrollDelta() const;
    float SwipeOffset() const;
    double SwipeTime() const;
    bool IsSnapping() const { return isSnapping; }
    const std::vector<Engine::Ref<ShopItemsGrid>>& ActiveGrids() const { return activeGrids; }
    size_t PooledGridsCount() const { return gridsPool.size(); }

    Engine::Ref<ShopItemsGrid> shopGridTemplate;
    Engine::Ref<PagesHandler> pagesHandler;
    Engine::Ref<Engine::HorizontalLayoutGroup> gridsLayout;
    Engine::Ref<Engine::RectTransform> gridRect;
    Engine::Ref<Engine::RectTransform> tabRect;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<ScrollRectHandler> scrollRectHandler;
    Engine::Ref<Engine::GameObject> touchBlocker;
    Engine::Ref<Engine::ParticleSystem> particleEffect;
    int32_t nextItemOffset = 10;
    int32_t scrollMaxBorderOffset = 200;
    float maxSwipeTimeForPageChange = 0.1f;
    int32_t minSwipeDistanceToPageChange = 40;
    Engine::AnimationCurve snappingCurve;
    float snappingCellTime = 1.0f;
    float maxSpeedForSnapping = 50.0f;
    float showItemScrollDuration = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    float Position() const;
    void SetPosition(float value);
    float LayoutWidth() const;
    int32_t PagesCount() const { return static_cast<int32_t>(activeGrids.size()); }
    int32_t CurrentPage() const { return pagesHandler ? pagesHandler->CurrentPage() : 0; }
    void SetCurrentPage(int32_t page);
    void SetHorizontalScrolling(bool enabled);

    std::vector<Engine::Ref<ShopItemsGrid>> activeGrids;
    std::vector<Engine::Ref<ShopItemsGrid>> gridsPool;
    float lastScrollPosition = 0.0f;
    float swipeStartPosition = 0.0f;
    Engine::DateTime swipeStartTime = Engine::DateTime::MinValue();
    int32_t pageOnSwipeBegin = -1;
    bool isSnapping = false;
    Engine::EventToken valueChangedToken;
    Engine::EventToken dragStateToken;
};
