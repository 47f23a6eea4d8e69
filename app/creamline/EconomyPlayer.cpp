/*
 * Finds the sweet shop's boxes in the scene afresh on each poll and presses the first button that
 * applies: the rate prompt comes first, then the piggy bank, the shop, and last the menu that
 * opens them. WantsShop and WantsPiggyBank hold the opening conditions, shared by OpenFromMenu,
 * which acts on them, and Busy, which reports them. The amounts remembered at each opening link
 * one poll to the next, and a frame counter spaces the presses.
 */
#include "app/creamline/EconomyPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/RateUs.h"
#include "progression/rewards/CoinsPiggyBox.h"
#include "progression/shop/ShopBox.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

namespace Creamline {

namespace {

// Half a second at 60 frames a second between two presses.
constexpr int32_t kFramesBetweenPresses = 30;

// The null test must stay first, since the rest goes through the reference. Activity is tested in
// the hierarchy, so a button under a hidden parent does not count.
bool Pressable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// Both the video button's own flag and its inner button must accept input, and a video must be
// available; the presses then go to the inner button, buttonSelf.
bool VideoReady(const Engine::Ref<VideoButton>& video) {
    return video && video->gameObject().activeInHierarchy() && video->IsIteractable && video->IsVideoAvailable() &&
           Pressable(video->buttonSelf);
}

// Reads 0 while there is no Env or inventory yet.
int32_t Coins() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env && env->Inventory() ? env->Inventory()->Bucks() : 0;
}

// Reads the box's separate balance, not the coins that can be spent; 0 without an inventory.
int32_t PiggyBalance() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env && env->Inventory() ? env->Inventory()->BucksBox() : 0;
}

// The sweet shop's menu when it is up and nothing covers it: no room switch, no box, no cover, input on.
Engine::Ref<MetagameRoomUI> OpenMenu() {
    const std::shared_ptr<Env>& env = Env::Instance();
    // The order matters: the pointers are tested before the calls made through them.
    if (!env || !env->Rooms() || !env->UI() || env->Rooms()->IsSwitching() || !env->Rooms()->MetagameRoom() ||
        !env->UI()->Messages().Stack().empty() || env->UI()->Overlay().CurrentActiveOverlay()) {
        return {};
    }
    const auto menu = Engine::FindObjectOfType<MetagameRoomUI>();
    // A menu with no event system still counts as open; one whose event system is disabled does
    // not.
    if (!menu || (menu->eventSystem && !menu->eventSystem->enabled())) {
        return {};
    }
    return menu;
}

}  // namespace

// A press sets the counter to 30, the next 30 polls only count it down, and the one after may
// press again. The chain stops at the first answer that pressed something; when none did, the next
// poll looks again without a pause.
void EconomyPlayer::Poll() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (AnswerRatePrompt() || AnswerPiggyBank() || AnswerShop() || OpenFromMenu()) {
        wait_ = kFramesBetweenPresses;
    }
}

// Also true while a piggy bubble is due but not yet showing, a time when OpenFromMenu presses
// nothing, so the menu is kept open for the bubble.
bool EconomyPlayer::Busy() const {
    return wait_ > 0 || WantsShop() || WantsPiggyBank();
}

bool EconomyPlayer::WantsShop() const {
    const auto menu = OpenMenu();
    const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
    // Coins equal to the price are enough. After an opening at 500 coins the shop is not wanted
    // again while the total stays 500, but any other total that covers the price makes it wanted
    // anew. The initial -1 matches no real total.
    if (!menu || !provider || !Pressable(menu->shopButton) || Coins() == shopOpenedAtCoins_ ||
        Coins() < provider->ItemCoinsPrice()) {
        return false;
    }
    using Type = ContentAsset::AssetType;
    // OpenMenu returned a menu, so Env exists here.
    return Env::Instance()->Inventory()->CanPurchaseSomething({Type::Valve, Type::CreamSkin, Type::Shape, Type::Confiture});
}

bool EconomyPlayer::WantsPiggyBank() const {
    const auto menu = OpenMenu();
    const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
    // A balance equal to the maximum counts as full. The comparison with the remembered balance
    // keeps a bank that was closed without being emptied from being opened again at the same
    // amount.
    if (!menu || !provider || PiggyBalance() < provider->CoinsBoxMaxAmount() ||
        PiggyBalance() == piggyOpenedAtBalance_) {
        return false;
    }
    const auto& bubble = menu->metagamePiggyBubble;
    // A bubble that is due or showing is enough even when the piggy bank's own button cannot be
    // pressed.
    const bool bubbleComing = bubble && (bubble->isShowRequired || bubble->IsShowing());
    return bubbleComing || Pressable(menu->coinsBoxButton);
}

bool EconomyPlayer::OpenFromMenu() {
    const auto menu = OpenMenu();
    if (!menu) {
        return false;
    }
    // The shop goes before the piggy bank when both are wanted. The coins are stored before the
    // press, so they are the amount the decision was based on, whatever the press changes.
    if (WantsShop()) {
        shopOpenedAtCoins_ = Coins();
        out_ << "sweet shop: shop opened with " << Coins() << " coins\n";
        menu->shopButton->Press();
        return true;
    }
    if (!WantsPiggyBank()) {
        return false;
    }
    const auto& bubble = menu->metagamePiggyBubble;
    if (bubble && bubble->IsShowing() && Pressable(bubble->button)) {
        piggyOpenedAtBalance_ = PiggyBalance();
        out_ << "sweet shop: piggy bubble pressed at " << PiggyBalance() << " coins\n";
        bubble->button->Press();
        return true;
    }
    // The bubble is on its way: a person would tap it when it shows.
    if (bubble && bubble->isShowRequired && !bubble->IsShowing()) {
        // Nothing is remembered and no pause starts here, so the next poll checks the bubble
        // again.
        return false;
    }
    piggyOpenedAtBalance_ = PiggyBalance();
    out_ << "sweet shop: piggy bank opened at " << PiggyBalance() << " coins\n";
    menu->coinsBoxButton->Press();
    return true;
}

bool EconomyPlayer::AnswerRatePrompt() {
    const auto popup = Engine::FindObjectOfType<RateUsPopup>();
    if (!popup || !popup->gameObject().activeInHierarchy() || popup->starButtons.empty()) {
        return false;
    }
    // The rating takes two polls or more: this branch presses a star while the count is below the
    // threshold, and a later poll that finds it reached presses the rate button.
    if (popup->currentRateStars < RateUsPopup::CountRateStarsToFeedback) {
        // The last star button stands for the highest rating, and the printed number is the size
        // of the list.
        const auto& best = popup->starButtons.back();
        if (!Pressable(best.button)) {
            return false;
        }
        out_ << "rate prompt: " << popup->starButtons.size() << " stars\n";
        best.button->Press();
        return true;
    }
    if (!Pressable(popup->rateStateButton.activeButton)) {
        return false;
    }
    out_ << "rate prompt: rated\n";
    popup->rateStateButton.activeButton->Press();
    return true;
}

// A full bank is tried as a video first, then as a plain take; one that is not full goes straight
// to the close button.
bool EconomyPlayer::AnswerPiggyBank() {
    const auto box = Engine::FindObjectOfType<CoinsPiggyBox>();
    if (!box || !box->Visible()) {
        return false;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    const int32_t balance = env && env->Inventory() ? env->Inventory()->BucksBox() : 0;
    if (box->IsCoinsBoxFull()) {
        if (videos_ == VideoAnswer::Watch && VideoReady(box->videoButton)) {
            out_ << "piggy bank: " << balance << " coins taken for a video\n";
            box->videoButton->buttonSelf->Press();
            return true;
        }
        const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
        // Without balance data the plain take counts as allowed.
        const bool videoOnly = provider && provider->IsCoinsBoxRewardOnlyForVideo();
        if (!videoOnly && Pressable(box->getButton)) {
            out_ << "piggy bank: " << balance << " coins taken\n";
            box->getButton->Press();
            return true;
        }
    }
    // A full bank ends here too when neither way of taking it can be pressed, for example when it
    // pays for a video alone and the player declines videos.
    if (Pressable(box->closeButton)) {
        out_ << "piggy bank: closed at " << balance << " coins\n";
        box->closeButton->Press();
        return true;
    }
    return false;
}

bool EconomyPlayer::AnswerShop() {
    const auto box = Engine::FindObjectOfType<ShopBox>();
    // While the shop locks its input this returns without a pause, so the first poll after the
    // lock can act.
    if (!box || !box->Visible() || box->IsInputLocked()) {
        return false;
    }
    const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
    // With no balance data the price is 0, and the button's own state alone decides the purchase.
    const int32_t price = provider ? provider->ItemCoinsPrice() : 0;
    // At a price of 300, 300 coins buy and 299 go on to the close button. The box stays open after
    // a purchase as far as this player is concerned, so later polls repeat the test.
    if (Pressable(box->openNowButton) && Coins() >= price) {
        out_ << "shop: random item bought for " << price << " coins\n";
        box->openNowButton->Press();
        return true;
    }
    if (Pressable(box->closeButton)) {
        out_ << "shop: closed\n";
        box->closeButton->Press();
        return true;
    }
    return false;
}

}  // namespace Creamline
