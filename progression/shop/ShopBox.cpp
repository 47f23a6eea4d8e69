/*
 * Runs the shop window: it wires buttons, tabs and the coin counter to handlers, sells a random
 * item for coins and pays coins for a watched video. OnEnable and OnDisable pair the subscriptions
 * through tokens, and Init fills in the content. Most events end in UpdateButtons, which works out
 * the button state afresh from the balance data, the current tab and the inventory. The video path
 * also switches the event system off, and either a short timer or the video's result switches it
 * on again.
 */
#include "progression/shop/ShopBox.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using AssetType = ContentAsset::AssetType;

constexpr const char* kShopPlacement = "shop";
constexpr float kInputLockSeconds = 0.5f;

// The balance provider must exist before the shop is used, as its instance is dereferenced here
// directly.
const BalanceDataProvider& Balance() {
    return *BalanceDataProvider::Instance();
}

void ClickFeedback() {
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::Click, false);
    }
}

// Changes only the ASCII letters A to Z, so the result does not depend on the locale and other
// bytes pass through as they are.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

Engine::Ref<ShopBox> UIMessages::ShowShopBox(std::shared_ptr<ContentItemInfo> itemToHighlight) {
    const Engine::Ref<ShopBox> box = CreateMessageBox<ShopBox>();
    if (!box) {
        return {};
    }
    // Stacked first, so that the box is enabled and hears its first tab change.
    AddMessageBoxToStack(box);
    box->Init(itemToHighlight);
    return box;
}

// A handler is added only while its token is empty, so being enabled twice does not subscribe
// twice. The handlers hold a ref and test it, because an event may outlive the box.
void ShopBox::OnEnable() {
    const Engine::Ref<ShopBox> self = Engine::RefTo(this);
    if (closeButton && !closeToken) {
        closeToken = closeButton->onClick.Add([self] {
            if (self) {
                self->CloseButton_OnClick();
            }
        });
    }
    if (openNowButton && !openNowToken) {
        openNowToken = openNowButton->onClick.Add([self] {
            if (self) {
                self->OpenNowButton_OnClick();
            }
        });
    }
    if (tabsHandler && !tabChangedToken) {
        tabChangedToken = tabsHandler->OnTabChanged.Add([self](const ShopTabsHandler::ShopTabSettings* tab) {
            if (self) {
                self->TabsHandler_OnTabChanged(tab);
            }
        });
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Inventory() && !bucksToken) {
        bucksToken = env->Inventory()->OnBucksCountUpdated.Add(
            [self](int32_t amount, Engine::Ref<Engine::Transform> root, Engine::Action<> callback) {
                if (self) {
                    self->Inventory_OnBucksCounterUpdated(amount, std::move(root), std::move(callback));
                }
            });
    }
}

void ShopBox::OnDisable() {
    if (closeButton && closeToken) {
        closeButton->onClick.Remove(closeToken);
    }
    if (openNowButton && openNowToken) {
        openNowButton->onClick.Remove(openNowToken);
    }
    if (tabsHandler && tabChangedToken) {
        tabsHandler->OnTabChanged.Remove(tabChangedToken);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Inventory() && bucksToken) {
        env->Inventory()->OnBucksCountUpdated.Remove(bucksToken);
    }
    // Cleared tokens are what lets the next OnEnable subscribe again.
    closeToken = openNowToken = tabChangedToken = bucksToken = {};
}

void ShopBox::Init(const std::shared_ptr<ContentItemInfo>& itemToHighlight) {
    // One balance setting decides both buttons: without random purchases there is neither an open
    // button nor a video button.
    isOpenButtonEnabled = isVideoButtonEnabled = Balance().IsRandomShopItemPurchase();
    // The box switches the scene's own input dispatcher unless its template names one.
    if (!eventSystem) {
        eventSystem = Engine::EventSystem::current();
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Inventory()) {
        valveNameAtStart = env->Inventory()->ValveName();
        creamSprinklingNameAtStart = env->Inventory()->CurrentConfiture();
    }
    if (env && env->Rules()) {
        creamNameAtStart = env->Rules()->CreamSkin.Value();
    }
    if (openNowButton) {
        openNowButton->gameObject().SetActive(isOpenButtonEnabled);
    }
    if (watchAdButton) {
        watchAdButton->gameObject().SetActive(isVideoButtonEnabled);
        if (isVideoButtonEnabled) {
            watchAdButton->Init(AdModule::RewardedVideo, kShopPlacement, [self = Engine::RefTo(this)] {
                if (self) {
                    self->WatchAdButton_OnClick();
                }
            });
        }
    }
    if (tabsHandler) {
        tabsHandler->Init(itemToHighlight);
    }
    // Comes after the tabs are set up, because the button state depends on the current tab and on
    // whether it has an item to open.
    UpdateButtons();
}

// Keeps no state of its own, so it can be called after any change to coins, tab or items.
void ShopBox::UpdateButtons() {
    const int32_t price = Balance().ItemCoinsPrice();
    if (openNowPriceText) {
        openNowPriceText->SetText(std::to_string(price));
    }
    if (watchAdPrizeText) {
        watchAdPrizeText->SetText("+" + std::to_string(Balance().CoinsVideoRewardShop()));
    }
    if (watchAdButton) {
        watchAdButton->gameObject().SetActive(isVideoButtonEnabled);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    // Needs both an item left to open and enough coins: at a price of 100, a balance of 100 is
    // enough and 99 is not.
    const bool affordable = tabsHandler && tabsHandler->CanOpenItem() && env && env->Inventory() &&
                            env->Inventory()->Bucks() >= price;
    const bool shapeTab = tabsHandler && tabsHandler->CurrentTab() != nullptr &&
                          tabsHandler->CurrentTab()->assetsType == AssetType::Shape;
    if (shapeProgressRoot) {
        shapeProgressRoot->gameObject().SetActive(shapeTab);
    }
    if (openNowButton) {
        // On the shape tab the progress root takes the place of the open button.
        openNowButton->gameObject().SetActive(!shapeTab && isOpenButtonEnabled);
        const bool canPress = affordable && Balance().IsRandomShopItemPurchase();
        openNowButton->SetInteractable(canPress);
        // The sprite follows the same condition as the interactable flag, so the look and the
        // behaviour of the button agree.
        if (openNowButtonImage) {
            openNowButtonImage->SetSprite(canPress ? openNowButtonSpriteOn : openNowButtonSpriteOff);
        }
    }
}

void ShopBox::TabsHandler_OnTabChanged(const ShopTabsHandler::ShopTabSettings* tab) {
    UpdateButtons();
    const std::shared_ptr<Env>& env = Env::Instance();
    if (tab != nullptr && env) {
        // The window name is built from the tab title in lower case: a title "Valves" is sent as
        // "skins/valves".
        env->SendWindow("skins/" + Lower(tab->title));
    }
}

void ShopBox::OpenNowButton_OnClick() {
    ClickFeedback();
    const std::shared_ptr<Env>& env = Env::Instance();
    // Read once, so that a refund returns exactly the amount that was spent.
    const int32_t price = Balance().ItemCoinsPrice();
    // The order matters: TrySpendBucks comes last, so short-circuiting takes no coins when there
    // is no tab handler, no item to open or no inventory.
    if (!tabsHandler || !tabsHandler->CanOpenItem() || !env || !env->Inventory() ||
        !env->Inventory()->TrySpendBucks(price, {}, {}, "buy_item", "random_item")) {
        UpdateButtons();
        return;
    }
    if (openNowButton) {
        // Blocks a second purchase while this one is being opened; ShopItem_OnOpened recomputes
        // the state when the item reports back.
        openNowButton->SetInteractable(false);
    }
    const Engine::Ref<ShopBox> self = Engine::RefTo(this);
    if (!tabsHandler->TryOpenRandomItem([self] {
            if (self) {
                self->ShopItem_OnOpened();
            }
        })) {
        // The coins were spent for an item the inventory did not take: they go back to the player.
        Engine::Log::Warning("ShopBox: the random item was refused, the coins are given back");
        env->Inventory()->AddBucks(price, {}, {}, "refund", "random_item");
    }
}

void ShopBox::WatchAdButton_OnClick() {
    ClickFeedback();
    if (watchAdButton) {
        watchAdButton->Reset();
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        // Music stops before the video and is started again in onResult, whatever the result is.
        env->Sound()->StopMusic();
    }
    // Blocks further presses while the video is being brought up. A timer left from an earlier
    // press is stopped first, or it would end the new lock too early. The new timer frees the
    // input after half a second even if no result has come by then.
    SetInputEnabled(false);
    StopInputTimer();
    enableES = StartCoroutine(EnableES());

    const Engine::Ref<ShopBox> self = Engine::RefTo(this);
    auto onResult = [self](AdActionResultType result) {
        const std::shared_ptr<Env>& env = Env::Instance();
        // Music and the no-internet message do not need the box, so they are handled before the
        // check that it still exists.
        if (env && env->Sound()) {
            env->Sound()->PlayMusic(AudioKeys::Music::MusicMetagame);
        }
        if (result == AdActionResultType::NoInternet && env && env->UI()) {
            env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"), [] {});
        }
        if (!self) {
            return;
        }
        // Only a full success pays; any other result just restores the buttons and the input.
        if (result == AdActionResultType::Success && env && env->Inventory()) {
            Engine::Ref<Engine::Transform> from;
            if (self->watchAdButton) {
                // The button's transform is passed along as the place the coins come from.
                from = Engine::RefTo(&self->watchAdButton->transform());
            }
            env->Inventory()->AddBucks(Balance().CoinsVideoRewardShop(), from, {}, "reward", "ad_watch");
        }
        self->UpdateButtons();
        // The result may come before the timer fires, so the input is freed here and the timer is
        // dropped.
        self->SetInputEnabled(true);
        self->StopInputTimer();
    };
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (manager == nullptr) {
        Engine::Log::Warning("ShopBox: no ad manager is registered for the shop's video");
        // Goes through the same handler as a real result, so the music and the input are restored
        // on this path too.
        onResult(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, kShopPlacement, std::move(onResult));
}

void ShopBox::CloseButton_OnClick() {
    ClickFeedback();
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Inventory() && tabsHandler) {
        // Covers only the kinds whose tabs were shown; new items of other kinds keep their mark.
        const auto& shown = tabsHandler->ShowedAssetTypes();
        env->Inventory()->SetItemsKnown(std::vector<AssetType>(shown.begin(), shown.end()));
    }
    Close();
}

Engine::Routine ShopBox::EnableES() {
    // Real time, so the lock ends even while the game's time scale is 0.
    co_await Engine::WaitForSecondsRealtime(kInputLockSeconds);
    SetInputEnabled(true);
}

void ShopBox::SetInputEnabled(bool enabled) {
    // This is the dispatcher itself and not just the box, so other UI fed by it is blocked as
    // well.
    if (eventSystem) {
        eventSystem->SetEnabled(enabled);
    }
}

void ShopBox::StopInputTimer() {
    if (enableES.IsRunning()) {
        StopCoroutine(enableES);
    }
    // The handle is reset even when the timer has already run out, so no finished coroutine is
    // kept.
    enableES = {};
}
