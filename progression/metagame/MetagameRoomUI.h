#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "progression/metagame/MetagamePersBubble.h"
#include "progression/metagame/MetagamePiggyBubble.h"
#include "progression/metagame/StartGameplayButton.h"
#include "progression/shop/NewIconHelper.h"
#include "shell/animation/AnimatorHelpers.h"
#include "shell/animation/ButtonScaleBehaviour.h"
#include "shell/content/ContentItemsLibrary.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/vorn/DeviceLanguage.h"
#include "shell/vorn/BehaviourBase.h"

// The sweet shop's menu: the play button, the shop, the piggy bank's button and bubble, the interior upgrade
// for coins with its price, the settings panel, the client's bubble and, in cheat builds, the language
// switch. On entry it opens what the previous level earned: the rate prompt, the piggy bank's periodic
// top-up and the shop with the received item. A start or upgrade click turns the input off until its spend
// or its cover is done.
class MetagameRoomUI : public Vorn::BehaviourBase {
public:
    static constexpr const char* UpgradeCategory = "sweetshop_upgrade";

    void StartButton_OnClick();
    void ShopButton_OnClick();
    void UpgradeButton_OnClick();
    void SettingsButton_OnClick();
    void CoinsBoxButton_OnClick();
    void ChangeLanguage_OnClick();
    void UpdateCanPurchaseIcon();
    void UpdateCoinsBoxButton();
    void UpdateBubbles();
    void UpdateUpgradeButton();
    void UpdateUpgradePrice();
    void MakeBarUpgrade(int32_t gradesCount);
    static int32_t GetIndexLanguage(DeviceLanguage language, const std::vector<DeviceLanguage>& list);

    // The interior pieces of order up to grade + 1, by order: the last is the piece the next grade brings.
    static std::vector<ContentItemsLibrary::Element> UpgradeCandidates(int32_t grade);

    Engine::Ref<StartGameplayButton> startButton;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> coinsBoxButton;
    Engine::Ref<Engine::Button> changeLanguageButton;
    Engine::Ref<AnimationBool> upgradeButtonAnimationBool;
    Engine::Ref<ButtonScaleBehaviour> coinsBoxButtonScaleBehaviour;
    Engine::Ref<Engine::Text> upgradePrice;
    Engine::Ref<OptionsPanel> optionsPanel;
    Engine::Ref<MetagamePersBubble> metagamePersBubble;
    Engine::Ref<MetagamePiggyBubble> metagamePiggyBubble;
    Engine::Ref<NewIconHelper> newShopItemsIconHelper;
    Engine::Ref<Engine::GameObject> CanPurchaseIcon;
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Ref<Engine::Camera> UICamera;

    int32_t buckCountCached = -1;
    int32_t nextInteriorUpgradePriceCached = -1;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetInputEnabled(bool value);
    static void PlayClick();
    // The periodic top-up box when it is due; its hiding refreshes the piggy bank's button and bubble.
    void TryShowCoinsBoxPeriodicReward();
    void ShopBox_OnClosed();

    Engine::EventToken shopClick;
    Engine::EventToken upgradeClick;
    Engine::EventToken settingsClick;
    Engine::EventToken coinsBoxClick;
    Engine::EventToken languageClick;
    Engine::EventToken newShapeSubscription;
    Engine::EventToken backgroundSubscription;
};
