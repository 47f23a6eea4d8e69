/*
 * Shows a won item's icon and hands the item over on a single press of the get button. Init stores
 * the item and callback, loads the icon and subscribes the button; Get then grants the prize,
 * covers the screen, runs the callback and closes the box.
 */
#include "progression/shop/ContentReceiveBox.h"

#include "engine/resources/Resources.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/content/ContentManager.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/sound/AudioKeys.h"

void ContentReceiveBox::Init(std::shared_ptr<ContentItemInfo> info, Engine::Action<> getAction) {
    itemInfo = std::move(info);
    onGet = std::move(getAction);
    if (ContentManager* content = RewardBoxTools::TheContent(); content != nullptr && itemInfo != nullptr) {
        iconRef = content->LoadContentItemIconRef(itemInfo->AssetType(), itemInfo->Name());
    }
    if (_icon) {
        _icon->SetSprite(iconRef != nullptr ? iconRef->Icon : Engine::Ref<Engine::Sprite>());
    }
    RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
    // The token keeps a repeated Init from adding a second click handler.
    if (_get && !getToken) {
        getToken = _get->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->Get();
            }
        });
    }
}

void ContentReceiveBox::Get() {
    // A second press while the overlay fades would grant and close twice.
    if (getting) {
        return;
    }
    getting = true;
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    if (Inventory* inventory = RewardBoxTools::TheInventory(); inventory != nullptr && itemInfo != nullptr) {
        // The prize is applied before the cover starts, so the grant does not depend on the box
        // surviving the fade.
        inventory->Delivery()->ApplyPrize(itemInfo);
    }
    const Engine::Ref<ContentReceiveBox> self = Engine::RefTo(this);
    RewardBoxTools::CoverScreen(self, [self](const UIOverlay::OverlayInstancePtr& overlay) {
        overlay->Close();
        if (!self) {
            return;
        }
        // Called through a local copy, since the callback may destroy the box that holds onGet;
        // hence also the second check of self below.
        const Engine::Action<> action = self->onGet;
        action();
        if (self) {
            self->Close();
        }
    });
}

void ContentReceiveBox::OnDestroy() {
    if (iconRef != nullptr) {
        Engine::Resources::UnloadAsset(Engine::Ref<Engine::Object>(iconRef));
        iconRef.reset();
    }
}
