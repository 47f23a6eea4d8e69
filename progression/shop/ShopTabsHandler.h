#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/shop/ShopItemsScroll.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemInfo.h"

// The button of one shop tab: its look follows whether the tab is shown, and a mark tells of new items.
class ShopTabButtonHandler : public Engine::Behaviour {
public:
    enum class ShopTabButtonState : int32_t { Inactive = 0, Active = 1 };

    struct ShopTabButtonSettings {
        Engine::Ref<Engine::Sprite> background;
        Engine::Ref<Engine::Sprite> icon;
        Engine::Vector2 iconOffset;
        Engine::Vector2 iconSize;
    };

    ShopTabButtonState State() const { return currentState; }
    // The property setter: applies only a change.
    void ChangeState(ShopTabButtonState state) {
        if (state != currentState) {
            SetState(state);
        }
    }
    // Always applies the state's sprites.
    void SetState(ShopTabButtonState state);
    const Engine::Ref<Engine::Button>& Button() const { return button; }
    void UpdateContent(bool isNewItemAvailable);

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> newAvailableIcon;
    ShopTabButtonSettings activeStateSettings;
    ShopTabButtonSettings inactiveStateSettings;

private:
    ShopTabButtonState currentState = ShopTabButtonState::Inactive;
};

// The shop's tabs, one per content kind, sharing one scroll: the tab change, each tab's list (owned
// items first), the new-item marks on the tab buttons and the draw of a random item to open.
class ShopTabsHandler : public Engine::Behaviour {
public:
    struct ShopTabSettings {
        ContentAsset::AssetType assetsType = ContentAsset::AssetType::None;
        Engine::Ref<ShopTabButtonHandler> buttonHandler;
        std::string title;
    };
    using Filter = std::function<bool(const ContentItemInfo&)>;

    void Init(const std::shared_ptr<ContentItemInfo>& itemToHighlight);
    void ChangeTab(const ShopTabSettings* tabSettings);
    void UpdateTabsButtons();
    void TabButton_OnClick(const ShopTabSettings* tabSettings);
    // Switches to the item's tab when needed and lets the scroll reveal it; the item's cell, or none.
    Engine::Ref<ShopItem> ShowItem(const ContentItemInfo& itemInfo, Engine::Action<> onComplete);
    // The owned items of the tab's kind in owned order, then the others in catalogue order.
    std::vector<std::shared_ptr<ContentItemInfo>> GetItemsInfosForTab(const ShopTabSettings& tabSettings,
                                                                      const Filter& filter) const;
    const ShopTabSettings* FindTabForItem(const ContentItemInfo& itemInfo) const;
    // False, with onComplete at once, when nothing was drawn or the inventory refused the item.
    bool TryOpenRandomItem(Engine::Action<> onComplete);
    std::shared_ptr<ContentItemInfo> GetRandomItemToOpen() const;
    bool CanOpenItem() const { return !GetAllAvailableToOpenItems().empty(); }
    // At most one per tab: its unowned receivable item of the lowest order.
    std::vector<std::shared_ptr<ContentItemInfo>> GetAllAvailableToOpenItems() const;
    void ShopItemNotificationInfo_OnHighlightNewChanged(bool) { UpdateTabsButtons(); }

    const ShopTabSettings* CurrentTab() const { return currentTabSettings; }
    const Engine::Ref<ShopItemsScroll>& Scroll() const { return itemsScroll; }
    const std::set<ContentAsset::AssetType>& ShowedAssetTypes() const { return showedAssetTypes; }

    Engine::Ref<Engine::Text> tabTitle;
    Engine::Ref<ShopItemsScroll> itemsScroll;
    ContentAsset::AssetType initialTabType = ContentAsset::AssetType::Valve;
    std::vector<ShopTabSettings> tabsSettings;
    std::vector<ContentAsset::AssetType> bannedOpenningTypes;
    Engine::Event<const ShopTabSettings*> OnTabChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const ShopTabSettings* currentTabSettings = nullptr;
    std::set<ContentAsset::AssetType> showedAssetTypes;
    std::optional<Engine::Guid> cellsSpawnSound;
    Engine::EventToken highlightToken;
    std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::EventToken>> tabButtonTokens;
};
