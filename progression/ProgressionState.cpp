/*
 * Resets the gameplay state first, then clears two static shop events.
 */
#include "progression/ProgressionState.h"

#include "progression/shop/ShopItem.h"

void ResetProgressionState(ResetScope scope) {
    ResetGameplayState(scope);
    ShopItem::OnShopItemSelected.Clear();
    ShopItemNotificationInfo::OnHighlightNewChanged.Clear();
}
