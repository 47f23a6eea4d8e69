#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/content/ContentItem.h"
#include "shell/content/ContentItemInfo.h"

// Carries the news that the shop's new-item highlighting was switched; its listeners refresh their marks.
class ShopItemNotificationInfo {
public:
    static inline Engine::Event<bool> OnHighlightNewChanged;
};

// One cell of the shop's grid: shows a catalogue item as known, unknown or previewed, marks it new, frames
// it when equipped and equips it on a tap. The grid forces the unknown (or, for a shape, the preview) look
// before a reveal and plays the bounce whose top equips the item. Main thread only.
class ShopItem : public Engine::Behaviour {
public:
    // Raised after any cell equipped its item; every enabled cell refreshes on it.
    static inline Engine::Event<> OnShopItemSelected;

    const std::shared_ptr<ContentItemInfo>& ItemInfo() const { return itemInfo; }
    void SetItemInfo(std::shared_ptr<ContentItemInfo> value) { UpdateInfo(std::move(value)); }
    bool IsUnknownForced() const { return isUnknownForced; }
    void SetIsUnknownForced(bool value);
    bool IsPreviewForced() const { return isPreviewForced; }
    void SetIsPreviewForced(bool value);

    // Valve, CreamSkin or Confiture: the kinds a player equips.
    bool IsSelectable() const;
    bool IsItemAvailable() const;
    bool IsUnknown() const { return isUnknownForced || !IsItemAvailable(); }
    // The item is the kind's unowned receivable item of the lowest order.
    bool IsNextToOpen() const;
    bool IsShape() const;

    // Takes the item (or none) and refreshes every visual; another item clears both forced looks.
    void UpdateInfo(std::shared_ptr<ContentItemInfo> info);
    void UpdateContent() { UpdateInfo(itemInfo); }
    void UpdateIcon();
    // The item is the equipped one of its kind.
    bool CheckItemSelected() const;
    // Equips an owned item; highlight: a reveal, which the inventory does not report as a choice.
    bool TrySelectElement(bool highlight);
    // The reveal bounce: up and back, the item equipped at the top, onComplete at the end.
    void PlayHighlightAnimation(Engine::Action<> onComplete);
    void Button_OnClick();
    void ShopItem_OnShopItemSelected() { UpdateContent(); }

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> unknownItemIcon;
    Engine::Ref<Engine::Image> itemIcon;
    Engine::Ref<Engine::Image> newIcon;
    Engine::Ref<Engine::GameObject> selectedFrame;
    Engine::Ref<Engine::Button> button;
    Engine::AnimationCurve highlightItemCurve;
    float highlightTargetScale = 1.2f;
    float highlightDuration = 0.4f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UnloadIcon();

    std::shared_ptr<ContentItemInfo> itemInfo;
    std::shared_ptr<ContentItemIconRef> currentIconRef;
    bool isUnknownForced = false;
    bool isPreviewForced = false;
    Engine::EventToken selectedToken;
    Engine::EventToken buttonToken;
};
