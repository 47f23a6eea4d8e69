#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/shop/ShopTabsHandler.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"

// The shop: the content by kind in tabs, equipping owned items, a random unowned item for coins and coins
// for a video. Closing marks the owned items of every shown kind as known. Opened only through
// UIMessages::ShowShopBox, which stacks the box before Init. Main thread only.
class ShopBox : public UIMessageBox {
public:
    void Init(const std::shared_ptr<ContentItemInfo>& itemToHighlight);
    void UpdateButtons();

    void CloseButton_OnClick();
    void OpenNowButton_OnClick();
    void WatchAdButton_OnClick();
    void Inventory_OnBucksCounterUpdated(int32_t, Engine::Ref<Engine::Transform>, Engine::Action<>) {
        UpdateButtons();
    }
    void ShopItem_OnOpened() { UpdateButtons(); }
    void TabsHandler_OnTabChanged(const ShopTabsHandler::ShopTabSettings* tabSettings);

    bool IsInputLocked() const { return enableES.IsRunning(); }

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> openNowButton;
    Engine::Ref<Engine::Transform> shapeProgressRoot;
    Engine::Ref<Engine::Text> openNowPriceText;
    Engine::Ref<VideoButton> watchAdButton;
    Engine::Ref<Engine::Text> watchAdPrizeText;
    Engine::Ref<ShopTabsHandler> tabsHandler;
    Engine::Ref<Engine::Image> openNowButtonImage;
    Engine::Ref<Engine::Sprite> openNowButtonSpriteOn;
    Engine::Ref<Engine::Sprite> openNowButtonSpriteOff;
    Engine::Ref<Engine::EventSystem> eventSystem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine EnableES();
    void SetInputEnabled(bool enabled);
    void StopInputTimer();

    bool isOpenButtonEnabled = true;
    bool isVideoButtonEnabled = true;
    std::optional<std::string> valveNameAtStart;
    std::string creamNameAtStart;
    std::optional<std::string> creamSprinklingNameAtStart;
    Engine::Coroutine enableES;
    Engine::EventToken closeToken;
    Engine::EventToken openNowToken;
    Engine::EventToken tabChangedToken;
    Engine::EventToken bucksToken;
};
