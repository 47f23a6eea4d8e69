/*
 * Sizes one page's cells and animates their entrance. UpdateLayout takes the page rectangle,
 * derives the gaps from the free space, then one scale for the cells, then the padding that
 * centres them, and writes all of it to the layout group. ContentSize later subtracts that same
 * padding, so it is meaningful after a layout pass. Resetting and the pop-in share one tween
 * target, the grid's game object, which is how each stops a pop-in still running.
 */
#include "progression/shop/ShopItemsGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

// Computed on the first call that gives a positive count and then kept, so later changes to
// columns, rows or cells have no effect. A 3 by 3 grid with 9 cells gives 9, with 6 cells 6.
int32_t ShopItemsGrid::ItemsPerPage() {
    if (itemsPerPage <= 0) {
        itemsPerPage = std::min(columnsNum * rowsNum, static_cast<int32_t>(availableItems.size()));
    }
    return itemsPerPage;
}

Engine::Vector2 ShopItemsGrid::Size() const {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform());
    return rect != nullptr ? rect->rect().size() : Engine::Vector2::zero();
}

Engine::Vector2 ShopItemsGrid::ContentSize() const {
    Engine::Vector2 size = Size();
    if (gridLayout) {
        const Engine::RectOffset padding = gridLayout->padding();
        size.x -= static_cast<float>(padding.horizontal());
        size.y -= static_cast<float>(padding.vertical());
    }
    return size;
}

Engine::Vector2 ShopItemsGrid::CalculateSpacing(Engine::Vector2 layoutSize) const {
    const Engine::Vector2 cell = gridLayout ? gridLayout->cellSize() : Engine::Vector2::zero();
    // Shares the free length among the count - 1 gaps: a width of 400 with three cells of 100
    // leaves 100, so 50 per gap. Cells too large for the space make it negative and yield the
    // minimum, as does a single column.
    const auto spread = [](float free, int32_t count, float low, float high) {
        const float gap = count > 1 ? free / static_cast<float>(count - 1) : low;
        return std::clamp(gap, low, high);
    };
    return {spread(layoutSize.x - cell.x * static_cast<float>(columnsNum), columnsNum, minimalSpacing.x,
                   maximalSpacing.x),
            spread(layoutSize.y - cell.y * static_cast<float>(rowsNum), rowsNum, minimalSpacing.y,
                   maximalSpacing.y)};
}

void ShopItemsGrid::UpdateLayout(const Engine::RectTransform& rect) {
    const Engine::Vector2 size = rect.rect().size();
    if (auto* own = dynamic_cast<Engine::RectTransform*>(&transform())) {
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
    }
    if (!gridLayout) {
        return;
    }
    const Engine::Vector2 cell = gridLayout->cellSize();
    const Engine::Vector2 spacing = CalculateSpacing(size);
    const float columns = static_cast<float>(columnsNum);
    const float rows = static_cast<float>(rowsNum);
    const float a = cell.x * columns + spacing.x * (columns - 1.0f);
    const float b = cell.y * rows + spacing.y * (rows - 1.0f);
    // One factor for both axes keeps the cells' proportions; the tighter axis decides it.
    const float k = std::min(size.x / a, size.y / b);
    Engine::RectOffset padding;
    padding.left = padding.right = static_cast<int32_t>(std::trunc((size.x - k * a) / 2.0f));
    padding.top = padding.bottom = static_cast<int32_t>(std::trunc((size.y - k * b) / 2.0f));
    gridLayout->SetPadding(padding);
    gridLayout->SetCellSize({k * cell.x, k * cell.y});
    gridLayout->SetSpacing(spacing);
    gridLayout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    gridLayout->SetConstraintCount(columnsNum);
}

void ShopItemsGrid::ResetItems() {
    // Stopped first, or a running pop-in could go on writing scales after the reset.
    Engine::Tweens::Kill(gameObject(), true);
    for (const Engine::Ref<ShopItem>& item : availableItems) {
        if (item) {
            item->UpdateInfo(nullptr);
            item->transform().SetLocalScale(Engine::Vector3::one());
        }
    }
}

void ShopItemsGrid::PlayShowAnimation(Engine::Action<> onComplete) {
    Engine::Tweens::Kill(gameObject(), true);
    const std::shared_ptr<Engine::Sequence> sequence = Engine::Sequence::Create();
    float start = 0.0f;
    for (const Engine::Ref<ShopItem>& item : availableItems) {
        if (!item || !item->gameObject().activeInHierarchy()) {
            continue;
        }
        // Advanced before use and just for active cells, so hidden ones leave no pause: with a
        // delay of 0.1 the first cell starts at 0.1 and the third at 0.3.
        start += delayBetweenItems;
        item->transform().SetLocalScale(Engine::Vector3::zero());
        sequence->Insert(start, Engine::DOScale(item->transform(), 1.0f, scaleDuration)->SetEase(scaleCurve));
    }
    // Lets the kills by game object find this sequence.
    sequence->SetTarget(gameObject());
    sequence->SetAutoKill(true);
    sequence->OnComplete(std::move(onComplete));
}

void ShopItemsGrid::OnDestroy() {
    Engine::Tweens::Kill(gameObject(), true);
}
