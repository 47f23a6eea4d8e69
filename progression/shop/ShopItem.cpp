/*
 * Draws one shop cell and equips its item when pressed. UpdateInfo is the centre: it takes the
 * item, loads its icon and derives from ownership and the two forced flags which images show and
 * whether the button reacts. A press or the highlight animation leads to TrySelectElement, which
 * stores the choice in the inventory, applies it to a running level and raises OnShopItemSelected,
 * to which enabled items listen.
 */
#include "progression/shop/ShopItem.h"

#include <utility>

#include "engine/haptics/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/cream/Valve.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/NewItemsDetectionHelper.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

namespace {

using AssetType = ContentAsset::AssetType;

void SetShown(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) {
        image->gameObject().SetActive(shown);
    }
}

}  // namespace

void ShopItem::Awake() {
    if (button) {
        buttonToken = button->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->Button_OnClick();
            }
        });
    }
}

void ShopItem::OnEnable() {
    // The token guards against subscribing twice; OnDisable clears it so that the next enable
    // subscribes again.
    if (!selectedToken) {
        selectedToken = OnShopItemSelected.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->ShopItem_OnShopItemSelected();
            }
        });
    }
}

void ShopItem::OnDisable() {
    if (selectedToken) {
        OnShopItemSelected.Remove(selectedToken);
    }
    selectedToken = {};
}

void ShopItem::OnDestroy() {
    UnloadIcon();
    // The highlight tween has this component as its target, so it is killed here before it can act
    // on a destroyed cell.
    Engine::Tweens::Kill(*this, false);
}

void ShopItem::UnloadIcon() {
    currentIconRef.reset();
}

void ShopItem::SetIsUnknownForced(bool value) {
    isUnknownForced = value;
    // Passing the same info keeps the flag just set, because UpdateInfo resets the flags only when
    // the item changes.
    UpdateInfo(itemInfo);
}

void ShopItem::SetIsPreviewForced(bool value) {
    isPreviewForced = value;
    UpdateInfo(itemInfo);
}

// Only these three kinds can be equipped; a shape never makes the button pressable, even when
// owned.
bool ShopItem::IsSelectable() const {
    if (!itemInfo) {
        return false;
    }
    const AssetType kind = itemInfo->AssetType();
    return kind == AssetType::Valve || kind == AssetType::CreamSkin || kind == AssetType::Confiture;
}

bool ShopItem::IsItemAvailable() const {
    const std::shared_ptr<Env>& env = Env::Instance();
    return itemInfo && env && env->Inventory() && env->Inventory()->Contains(itemInfo->Name());
}

bool ShopItem::IsNextToOpen() const {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!itemInfo || !env || !env->Inventory()) {
        return false;
    }
    // GetNext may have nothing left to offer, so the result is tested before its kind and name are
    // compared.
    const Inventory::Element next = env->Inventory()->GetNext(itemInfo->AssetType());
    return next && next->Info && next->Info->AssetType() == itemInfo->AssetType() &&
           next->Info->Name() == itemInfo->Name();
}

bool ShopItem::IsShape() const {
    return itemInfo && itemInfo->AssetType() == AssetType::Shape;
}

void ShopItem::UpdateInfo(std::shared_ptr<ContentItemInfo> info) {
    // Compares pointers, not names: the same object only refreshes the view, while another object
    // resets the forced flags and reloads the icon.
    if (info != itemInfo) {
        itemInfo = std::move(info);
        isUnknownForced = false;
        isPreviewForced = false;
        UnloadIcon();
        const std::shared_ptr<Env>& env = Env::Instance();
        if (itemInfo && env && env->Content()) {
            currentIconRef = env->Content()->LoadContentItemIconRef(itemInfo->AssetType(), itemInfo->Name());
        }
    }
    // Must follow the reset and the load above, since the choice of sprite uses both the flags and
    // the icon ref.
    UpdateIcon();

    const bool owned = IsItemAvailable();
    // Precedence: forced unknown wins over preview and ownership. Without any of these, a shape is
    // revealed only if it is next to open, and other kinds stay unknown. So an unowned valve shows
    // the unknown icon, while the next unowned shape shows its alternative icon.
    bool unknown = true;
    if (isUnknownForced) {
        unknown = true;
    } else if (isPreviewForced || owned) {
        unknown = false;
    } else if (IsShape()) {
        unknown = !IsNextToOpen();
    }
    SetShown(itemIcon, !unknown);
    SetShown(unknownItemIcon, unknown);

    bool isNew = false;
    if (itemInfo && !isUnknownForced && !isPreviewForced && owned) {
        const std::shared_ptr<Env>& env = Env::Instance();
        // No null test is needed here: owned is true only if the environment and inventory exist.
        const auto& detector = env->Inventory()->NewItemsDetector();
        isNew = detector && detector->IsHasUnknowns({itemInfo->Name()});
    }
    SetShown(newIcon, isNew);

    if (button) {
        // An item revealed only by preview can be seen but not pressed, as it is not owned.
        button->SetInteractable(IsSelectable() && !isUnknownForced && owned);
    }
    if (selectedFrame) {
        selectedFrame->SetActive(!unknown && CheckItemSelected());
    }
    SetShown(background, true);
}

void ShopItem::UpdateIcon() {
    if (!itemIcon) {
        return;
    }
    // Without an icon the sprite is cleared, so that a reused cell does not keep the picture of
    // its former item.
    if (!currentIconRef) {
        itemIcon->SetSprite({});
    } else if (isPreviewForced || (IsShape() && IsNextToOpen())) {
        itemIcon->SetSprite(currentIconRef->AlternativeIcon);
    } else {
        itemIcon->SetSprite(currentIconRef->Icon);
    }
}

// Asks the inventory or the rules each time instead of storing a flag, so the frame follows
// changes made elsewhere. Kinds that cannot be equipped are never selected.
bool ShopItem::CheckItemSelected() const {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!itemInfo || !env || !env->Inventory()) {
        return false;
    }
    const Inventory& inventory = *env->Inventory();
    switch (itemInfo->AssetType()) {
        case AssetType::Valve:
            return inventory.ValveName() == itemInfo->Name();
        case AssetType::Confiture:
            return inventory.CurrentConfiture() == itemInfo->Name();
        case AssetType::CreamSkin:
            return env->Rules() && env->Rules()->CreamSkin.Value() == itemInfo->Name();
        default:
            return false;
    }
}

bool ShopItem::TrySelectElement(bool highlight) {
    // Passing this test also guarantees the item, environment and inventory that are dereferenced
    // below.
    if (!IsItemAvailable()) {
        return false;
    }
    if (selectedFrame) {
        selectedFrame->SetActive(true);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    Inventory& inventory = *env->Inventory();
    const std::string& name = itemInfo->Name();
    // Inside a level the equipped valve and cream are also put on the level's own objects at once.
    const std::shared_ptr<GameplayRoom> gameplayRoom = env->Rooms() ? env->Rooms()->GameplayRoom() : nullptr;
    Engine::Ref<Engine::Behaviour> controller;
    // The controller is taken only while the gameplay room is the current one; otherwise it stays
    // empty and just the stored choice changes.
    if (gameplayRoom && env->Rooms()->CurrentRoom() == gameplayRoom) {
        controller = gameplayRoom->Controller();
    }
    switch (itemInfo->AssetType()) {
        case AssetType::Valve:
            if (controller && env->Content()) {
                const Engine::Ref<Valve> valve = controller->GetComponentInChildren<Valve>(true);
                if (valve) {
                    valve->UpdateSkin(env->Content()->LoadContentAsset<ValveAsset>(AssetType::Valve, name));
                }
            }
            inventory.SetCurrentValve(name, highlight);
            inventory.Save();
            break;
        case AssetType::Confiture:
            inventory.SetCurrentConfiture(name, highlight);
            break;
        case AssetType::CreamSkin: {
            const Engine::Ref<CreamCreator> creator =
                controller ? controller->GetComponentInChildren<CreamCreator>(true)
                           : Engine::Ref<CreamCreator>();
            // With a creator in the level the name goes through it; otherwise the rule that
            // CheckItemSelected reads is set directly.
            if (creator) {
                creator->SetCreamSkinName(name);
            } else if (env->Rules()) {
                env->Rules()->CreamSkin.SetValue(name);
            }
            inventory.SetCurrentCream(name, highlight);
            break;
        }
        default:
            break;
    }
    // Raised after the choice is stored, so listeners that compare against the inventory see the
    // new value.
    OnShopItemSelected.Invoke();
    return true;
}

void ShopItem::PlayHighlightAnimation(Engine::Action<> onComplete) {
    const Engine::Ref<ShopItem> self = Engine::RefTo(this);
    // Held by a shared pointer, because the count must outlive this call and persist between the
    // steps.
    auto loops = std::make_shared<int32_t>(0);
    // Two yoyo loops of half the duration each: with 0.6 s the cell grows for 0.3 s and shrinks
    // back for 0.3 s, ending at its starting scale.
    Engine::DOScale(transform(), highlightTargetScale, highlightDuration / 2.0f)
        ->SetEase(highlightItemCurve)
        ->SetLoops(2, Engine::LoopType::Yoyo)
        ->SetTarget(*this)
        ->OnStepComplete([self, loops] {
            // The first loop's end is the top of the bounce.
            if (++*loops == 1 && self) {
                self->TrySelectElement(true);
            }
        })
        ->OnComplete(std::move(onComplete));
}

void ShopItem::Button_OnClick() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::Click, false);
    }
    // A press selects without the highlight flag; the highlight animation passes true.
    TrySelectElement(false);
}
