#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "progression/shop/ShopItem.h"

// One page of the shop: a fixed grid of cells, scaled to fit the page, whose cells pop in one after another.
class ShopItemsGrid : public Engine::Behaviour {
public:
    // The cells a page fills: the grid's size, or fewer when the page has fewer cells.
    int32_t ItemsPerPage();
    Engine::Vector2 Size() const;
    // Size without the grid's padding.
    Engine::Vector2 ContentSize() const;
    const std::vector<Engine::Ref<ShopItem>>& AvailableItems() const { return availableItems; }

    // Takes the rectangle's size and scales the cells to fit it, centred by the padding.
    void UpdateLayout(const Engine::RectTransform& rect);
    Engine::Vector2 CalculateSpacing(Engine::Vector2 layoutSize) const;
    // Every cell without an item, at full scale.
    void ResetItems();
    void PlayShowAnimation(Engine::Action<> onComplete);

    Engine::Ref<Engine::GridLayoutGroup> gridLayout;
    int32_t columnsNum = 3;
    int32_t rowsNum = 3;
    Engine::Vector2 minimalSpacing{10.0f, 10.0f};
    Engine::Vector2 maximalSpacing{60.0f, 60.0f};
    std::vector<Engine::Ref<ShopItem>> availableItems;
    Engine::AnimationCurve scaleCurve;
    float scaleDuration = 0.3f;
    float delayBetweenItems = 0.1f;

protected:
    void OnDestroy() override;

private:
    int32_t itemsPerPage = 0;
};
