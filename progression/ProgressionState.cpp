#include "progression/ProgressionState.h"

#include "gameplay/GameplayState.h"
#include "progression/shop/ShopItem.h"

void ResetProgressionState() {
    ResetGameplayState();
    ShopItem::OnShopItemSelected.Clear();
    ShopItemNotificationInfo::OnHighlightNewChanged.Clear();
}
