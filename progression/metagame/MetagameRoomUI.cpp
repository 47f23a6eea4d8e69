/*
 * Runs the sweet shop's menu: its buttons, badges, price label, piggy bubble and the boxes they
 * open. Start subscribes to longer-lived events and shows what the last visit to gameplay calls
 * for, while OnEnable and OnDisable bind and unbind the clicks. Most state is read afresh from
 * Env, the balance and the inventory, and boxes call back into the Update methods when they are
 * done. Buying an upgrade runs in stages: pay, raise the grade, show the received piece, then
 * rebuild the interior.
 */
#include "progression/metagame/MetagameRoomUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/RateUs.h"
#include "progression/shop/ShopBox.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/debug/CheatController.h"
#include "shell/env/Env.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"
#include "shell/vorn/ILocalization.h"
#include "framework/debug/CustomDebug.h"

namespace {

// The cover of a room switch or a hand-over between boxes.
constexpr Engine::Color kTransitionColor{0.1607f, 0.5921f, 0.9568f, 1.0f};

// Needs an existing Env, as the pointer is not checked. Methods that may run without one test
// Env::Instance() before they call this.
Env& TheEnv() {
    return *Env::Instance();
}

// Empty when the environment, its rooms, the metagame room or its controller is missing, so
// callers have to test the result.
Engine::Ref<MetagameController> Controller() {
    const std::shared_ptr<Env>& env = Env::Instance();
    const std::shared_ptr<MetagameRoom> room = env && env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr;
    return room ? Engine::Ref<MetagameController>::Cast(room->Controller()) : Engine::Ref<MetagameController>();
}

void PlaySound(std::string_view key) {
    if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
        env->Sound()->PlaySound(key, false);
    }
}

// An item name as the upgrade event carries it: blanks become "_", the case is kept.
std::string UpgradeItemId(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Connects a click to a member function of the menu and returns the token needed to remove it. A
// missing button gives an empty token, which Unbind accepts as well.
template <class Handler>
Engine::EventToken Bind(const Engine::Ref<Engine::Button>& button, MetagameRoomUI* menu, Handler handler) {
    if (!button) {
        return {};
    }
    return button->onClick.Add([self = Engine::RefTo(menu), handler] {
        if (self) {
            ((*self).*handler)();
        }
    });
}

// The token is reset even without a button, so no token of an earlier binding outlives OnDisable.
void Unbind(const Engine::Ref<Engine::Button>& button, Engine::EventToken& token) {
    if (button) {
        button->onClick.Remove(token);
    }
    token = {};
}

// The level index at which a completed level brings the rate prompt.
constexpr int32_t kRatePromptLevelIndex = 2;

// The context the room was entered with, or null when there is no environment or room; Start
// treats null as an entry without a finished level.
std::shared_ptr<MetagameRoomContext> EntryContext() {
    const std::shared_ptr<Env>& env = Env::Instance();
    const std::shared_ptr<MetagameRoom> room = env && env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr;
    return room ? room->Context() : nullptr;
}

}  // namespace

void MetagameRoomUI::Start() {
    if (metagamePersBubble) {
        // A shape granted by the bubble's video is presented in the receive box.
        newShapeSubscription = metagamePersBubble->OnNewShape.Add([](std::shared_ptr<ContentItemInfo> item) {
            // The handler needs nothing from the menu, so it captures no reference to it;
            // OnDestroy removes the subscription.
            if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->UI()) {
                env->UI()->Messages().ShowContentReceive(std::move(item), {});
            }
        });
    }
    if (newShopItemsIconHelper) {
        // Has to come before UpdateCanPurchaseIcon, which reads whether this badge is active.
        newShopItemsIconHelper->Refresh();
    }
    UpdateCanPurchaseIcon();

    const std::shared_ptr<MetagameRoomContext> context = EntryContext();
    using Result = MetagameRoomContext::GameplaySessionResult;
    // Both kinds of completed level count. Without a context the player did not come from a
    // finished level, and no rate prompt appears even at the right index.
    const bool completed = context && (context->GameplayResult() == Result::Completed ||
                                       context->GameplayResult() == Result::CompletedExtraLevel);
    if (completed && TheEnv().Inventory()->CurrentLevelIndex() == kRatePromptLevelIndex) {
        RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
    }
    TryShowCoinsBoxPeriodicReward();
    UpdateCoinsBoxButton();
    UpdateBubbles();

    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    // The shop opens at the item just received if the balance asks for that. Closing it refreshes
    // the badges, as it does for the shop button.
    if (balance && balance->IsReceivedShapeHighlightingEnabled() && context && context->LastItemReceived()) {
        if (const Engine::Ref<ShopBox> shop = TheEnv().UI()->Messages().ShowShopBox(context->LastItemReceived())) {
            shop->AddOnCloseDelegate([self = Engine::RefTo(this)] {
                if (self) {
                    self->ShopBox_OnClosed();
                }
            });
        }
    }

    if (startButton) {
        // The first argument is false when the next level is an extra one.
        startButton->Init(!TheEnv().Inventory()->IsNextExtraLevel(), [self = Engine::RefTo(this)] {
            if (self) {
                self->StartButton_OnClick();
            }
        });
    }
    // Back from the background, the periodic top-up may have become due.
    backgroundSubscription = Modules::General::ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
        [self = Engine::RefTo(this)](bool isEnteredBackground) {
            // The event comes for both directions; only the return to the foreground is of
            // interest.
            if (self && !isEnteredBackground) {
                self->TryShowCoinsBoxPeriodicReward();
            }
        });
}

// Does nothing unless the reward is due, so it can be called at start and after each return from
// the background. The box's callback re-evaluates the pulse and the bubble, which both depend on
// the piggy bank's amount.
void MetagameRoomUI::TryShowCoinsBoxPeriodicReward() {
    if (!UserActivityChecker::Instance()->IsCoinsBoxPeriodicRewardAvailable()) {
        return;
    }
    TheEnv().UI()->Messages().ShowCoinsPiggyRewardBox([self = Engine::RefTo(this)] {
        if (self) {
            self->UpdateCoinsBoxButton();
            self->UpdateBubbles();
        }
    });
}

void MetagameRoomUI::OnEnable() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (upgradeButton) {
        // With a grade fixed by the balance there is nothing to buy. It is the same setting that
        // MetagameRoomConstructor::Construct writes into the inventory.
        upgradeButton->gameObject().SetActive(!balance || balance->BarGradeLevel() == 0);
    }
    // Bound on each enabling and removed in OnDisable, so switching the menu off and on does not
    // make one click run a handler twice. The play button is not among them: it gets its handler
    // through Init in Start.
    shopClick = Bind(shopButton, this, &MetagameRoomUI::ShopButton_OnClick);
    upgradeClick = Bind(upgradeButton, this, &MetagameRoomUI::UpgradeButton_OnClick);
    settingsClick = Bind(settingsButton, this, &MetagameRoomUI::SettingsButton_OnClick);
    languageClick = Bind(changeLanguageButton, this, &MetagameRoomUI::ChangeLanguage_OnClick);
    coinsBoxClick = Bind(coinsBoxButton, this, &MetagameRoomUI::CoinsBoxButton_OnClick);
    if (changeLanguageButton) {
        const auto cheats = Vorn::CheatController::Instance();
        // The language button is a test aid and appears only in builds marked as cheat builds.
        changeLanguageButton->gameObject().SetActive(cheats && cheats->cheatBuild);
    }
    if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
        env->Sound()->PlayMusic(AudioKeys::Music::MusicMetagame);
    }
    UpdateUpgradePrice();
}

void MetagameRoomUI::OnDisable() {
    Unbind(shopButton, shopClick);
    Unbind(upgradeButton, upgradeClick);
    Unbind(settingsButton, settingsClick);
    Unbind(changeLanguageButton, languageClick);
    Unbind(coinsBoxButton, coinsBoxClick);
}

// Ends the subscriptions made in Start, which last through disabling; the clicks are removed in
// OnDisable.
void MetagameRoomUI::OnDestroy() {
    if (metagamePersBubble) {
        metagamePersBubble->OnNewShape.Remove(newShapeSubscription);
    }
    Modules::General::ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundSubscription);
}

void MetagameRoomUI::Update() {
    // Guards the frame update while the room is being set up or left, because UpdateUpgradeButton
    // reads the inventory through TheEnv.
    if (!Env::Instance() || !Controller()) {
        return;
    }
    UpdateUpgradeButton();
}

void MetagameRoomUI::SetInputEnabled(bool value) {
    if (eventSystem) {
        eventSystem->SetEnabled(value);
    }
}

void MetagameRoomUI::PlayClick() {
    PlaySound(AudioKeys::UI::Click);
}

// Called each frame by Update and once more after a rebuilt interior. Below the highest grade it
// reacts to a change of coins or price; at the highest grade it hides the button and lets the play
// button jump.
void MetagameRoomUI::UpdateUpgradeButton() {
    const Engine::Ref<MetagameController> controller = Controller();
    if (!controller || !upgradeButton) {
        return;
    }
    const Inventory& inventory = *TheEnv().Inventory();
    const int32_t price = inventory.GetNextInteriorUpgradePrice();
    const int32_t coins = inventory.Bucks();
    const int32_t grade = inventory.InteriorLevel();
    if (grade < controller->GetMaxBarUpgradeLevel()) {
        // Skips the work when neither number has changed since the last pass, so the animation
        // flag and the button are not set again each frame.
        if (coins == buckCountCached && price == nextInteriorUpgradePriceCached) {
            return;
        }
        // Exactly enough coins will do: at a price of 100, 99 leaves the button off and 100 turns
        // it on.
        const bool affordable = coins >= price;
        if (upgradeButtonAnimationBool) {
            upgradeButtonAnimationBool->Set(affordable);
        }
        // Set before the play button's jumps are chosen, since that choice reads this button's
        // state.
        upgradeButton->SetInteractable(affordable);
        buckCountCached = coins;
        nextInteriorUpgradePriceCached = price;
        if (startButton) {
            // The play button bounces only while no upgrade can be bought.
            startButton->SetJumpsEnable(!upgradeButton->interactable());
        }
        return;
    }
    if (upgradeButton->gameObject().activeSelf()) {
        upgradeButton->gameObject().SetActive(false);
    }
    if (startButton) {
        startButton->SetJumpsEnable(true);
    }
}

void MetagameRoomUI::UpdateUpgradePrice() {
    if (upgradePrice && Env::Instance()) {
        upgradePrice->SetText(std::to_string(TheEnv().Inventory()->GetNextInteriorUpgradePrice()));
    }
}

// The interior pieces with an order up to the next grade, sorted so that the last one is the piece
// to present. For grade 2 and orders 4, 1, 3 the result is 1, 3. The catalogue's own list is not
// changed.
std::vector<ContentItemsLibrary::Element> MetagameRoomUI::UpgradeCandidates(int32_t grade) {
    std::vector<ContentItemsLibrary::Element> candidates;
    for (const auto& element : TheEnv().Content()->GetItems(ContentAsset::AssetType::InteriorObject)) {
        if (element->Info->order <= grade + 1) {
            candidates.push_back(element);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->Info->order < b->Info->order; });
    return candidates;
}

// Sells the next grade. The coins are taken first, and only a successful payment raises the grade,
// shows the piece and sends the event. The room itself changes later, when the receive box calls
// MakeBarUpgrade.
void MetagameRoomUI::UpgradeButton_OnClick() {
    Inventory& inventory = *TheEnv().Inventory();
    const std::vector<ContentItemsLibrary::Element> candidates = UpgradeCandidates(inventory.InteriorLevel());
    // Without a piece to bring there is nothing to buy.
    if (candidates.empty()) {
        return;
    }
    PlayClick();
    // Input is off during the purchase, and both ways out of it below switch it on again.
    SetInputEnabled(false);
    if (upgradeButton) {
        upgradeButton->SetInteractable(false);
    }
    // Read before the grade goes up, because the inventory then quotes the price of the following
    // upgrade; the event has to carry the price that was paid.
    const int32_t price = inventory.GetNextInteriorUpgradePrice();
    const ContentItemsLibrary::Element item = candidates.back();
    if (!inventory.TrySpendBucks(price, {}, {}, UpgradeCategory, item->Info->name)) {
        SetInputEnabled(true);
        return;
    }
    SetInputEnabled(true);
    // Raised before the interior is rebuilt, since UpToGrade takes the grade from the inventory.
    inventory.UpgradeInterior(1);
    UpdateCanPurchaseIcon();
    const auto upgradeNumber = static_cast<int32_t>(candidates.size()) - 2;

    const std::shared_ptr<ContentItemInfo> info = item->Info;
    TheEnv().UI()->Overlay().Set(
        Engine::RefTo<Engine::Object>(this), kTransitionColor,
        [self = Engine::RefTo(this), info](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            // The shared info is captured, so the box can be shown even if the menu is gone by
            // then; only the rebuilding depends on the menu.
            if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->UI()) {
                env->UI()->Messages().ShowContentReceive(info, [self] {
                    if (self) {
                        self->MakeBarUpgrade(1);
                    }
                });
            }
            // Closed whether or not a box could be shown, otherwise the cover would stay on the
            // screen.
            overlay->Close();
        });

    if (const auto analytics = Analytics()) {
        analytics->SendEvent(UpgradeCategory, Vorn::Dictionary{{"upgrade_number", upgradeNumber},
                                                               {"item_id", UpgradeItemId(item->Info->name)},
                                                               {"reason", std::string("soft")},
                                                               {"value", price}});
    } else {
        Engine::Log::Warning("MetagameRoomUI: no analytics hub; \"sweetshop_upgrade\" is not sent");
    }
}

void MetagameRoomUI::MakeBarUpgrade(int32_t gradesCount) {
    PlaySound(AudioKeys::UI::BarUpgrade);
    if (const Engine::Ref<MetagameController> controller = Controller()) {
        // Animated pieces may finish later, so the button is refreshed in the callback. The price
        // label below does not wait, because the inventory already holds the new grade.
        controller->UpInteriorToCurrentGrade([self = Engine::RefTo(this)] {
            if (self) {
                self->UpdateUpgradeButton();
            }
        });
    }
    UpdateUpgradePrice();
}

// Leaves for gameplay under a cover: input goes off at once, and the room is switched only when
// the overlay calls back.
void MetagameRoomUI::StartButton_OnClick() {
    SetInputEnabled(false);
    PlayClick();
    if (TheEnv().Sound()) {
        TheEnv().Sound()->FadeOutCurrentlyPlayingMusic(1.0f);
    }
    TheEnv().UI()->Overlay().Set(
        Engine::RefTo<Engine::Object>(this), kTransitionColor,
        [self = Engine::RefTo(this)](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            // Only the input depends on the menu; the switch goes ahead without it.
            if (self) {
                self->SetInputEnabled(true);
            }
            const bool switched = TheEnv().Rooms()->SwitchToRoom<GameplayRoom>(
                true, std::make_shared<GameplayRoomContext>(), [overlay] { overlay->Close(); });
            // The cover is normally closed by the callback handed to SwitchToRoom; when no switch
            // takes place it is closed here.
            if (!switched) {
                overlay->Close();
            }
        });
}

void MetagameRoomUI::ShopButton_OnClick() {
    PlayClick();
    // ShowShopBox may return no box, in which case there is nothing to attach the close handler
    // to. The null argument means that no item is to be highlighted.
    if (const Engine::Ref<ShopBox> shop = TheEnv().UI()->Messages().ShowShopBox(nullptr)) {
        shop->AddOnCloseDelegate([self = Engine::RefTo(this)] {
            if (self) {
                self->ShopBox_OnClosed();
            }
        });
    }
}

// The badge is refreshed first, as the purchase icon gives way to it.
void MetagameRoomUI::ShopBox_OnClosed() {
    if (newShopItemsIconHelper) {
        newShopItemsIconHelper->Refresh();
    }
    UpdateCanPurchaseIcon();
}

// Reached from the coins button and from the piggy bubble. The box is opened under the cover,
// which is then lifted, and its callback brings the pulse and the bubble up to date.
void MetagameRoomUI::CoinsBoxButton_OnClick() {
    TheEnv().UI()->Overlay().Set(
        Engine::RefTo<Engine::Object>(this), kTransitionColor,
        [self = Engine::RefTo(this)](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->UI()) {
                env->UI()->Messages().ShowCoinsPiggyBox([self] {
                    if (self) {
                        self->UpdateCoinsBoxButton();
                        self->UpdateBubbles();
                    }
                });
            }
            overlay->Close();
        });
}

void MetagameRoomUI::UpdateCanPurchaseIcon() {
    if (!CanPurchaseIcon || !Env::Instance()) {
        return;
    }
    // The new-items badge takes the place of the purchase badge.
    if (newShopItemsIconHelper && newShopItemsIconHelper->gameObject().activeSelf()) {
        // Hidden here without asking the inventory, so the two badges do not show together.
        CanPurchaseIcon->SetActive(false);
        return;
    }
    using Type = ContentAsset::AssetType;
    // Interior pieces are not in the list, so an affordable bar upgrade does not light this icon.
    CanPurchaseIcon->SetActive(TheEnv().Inventory()->CanPurchaseSomething({Type::Confiture, Type::Valve, Type::CreamSkin}));
}

void MetagameRoomUI::UpdateCoinsBoxButton() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!balance || !Env::Instance()) {
        return;
    }
    if (!balance->IsCoinsBoxEnabled()) {
        if (coinsBoxButton) {
            // Nothing in this method shows the button again, so a balance without the coins box
            // hides it for the rest of the menu's life.
            coinsBoxButton->gameObject().SetActive(false);
        }
        return;
    }
    // The button pulses only while the piggy bank is full.
    if (coinsBoxButtonScaleBehaviour) {
        // The flag blocks the idle animation, hence the reversed test: 80 of 100 coins blocks it,
        // 100 of 100 lets it run.
        coinsBoxButtonScaleBehaviour->SetIsIdleBlocked(TheEnv().Inventory()->BucksBox() < balance->CoinsBoxMaxAmount());
    }
}

// Asks for the piggy bubble or withdraws it, depending on the present state, so it may be called
// after any change to the piggy bank.
void MetagameRoomUI::UpdateBubbles() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!metagamePiggyBubble || !balance || !Env::Instance()) {
        return;
    }
    const std::shared_ptr<UserActivityChecker>& activity = UserActivityChecker::Instance();
    // The bank must be full and not yet opened since it filled up. Filled on day 5 and last opened
    // on day 3, it invites; once opened on day 6 it does not, until it fills again. The tests run
    // left to right, so activity is read only when the earlier ones hold.
    const bool invite = balance->IsCoinsBoxEnabled() && balance->IsCoinsBoxBubbleEnabled() &&
                        TheEnv().Inventory()->BucksBox() >= balance->CoinsBoxMaxAmount() &&
                        activity->LastCoinsBoxOpenDate() < activity->LastCoinsBoxFullDate();
    if (invite) {
        // Calling this again while a request is pending does not restart its delay, so frequent
        // updates do not put the bubble off.
        metagamePiggyBubble->Show([self = Engine::RefTo(this)] {
            if (self) {
                self->CoinsBoxButton_OnClick();
            }
        });
    } else {
        // Hide also drops a request that is still waiting for its delay.
        metagamePiggyBubble->Hide();
    }
}

void MetagameRoomUI::SettingsButton_OnClick() {
    PlayClick();
    if (optionsPanel) {
        optionsPanel->Show();
    }
}

// Gives the position of the first match or -1; ChangeLanguage_OnClick relies on -1 for a language
// that is not listed.
int32_t MetagameRoomUI::GetIndexLanguage(DeviceLanguage language, const std::vector<DeviceLanguage>& list) {
    const auto found = std::find(list.begin(), list.end(), language);
    return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

void MetagameRoomUI::ChangeLanguage_OnClick() {
    const std::shared_ptr<ILocalization> localization = Localizator();
    // An empty list has to end here, because the remainder below would divide by zero.
    if (!localization || localization->GetAvailableLanguages().empty()) {
        return;
    }
    const std::vector<DeviceLanguage>& languages = localization->GetAvailableLanguages();
    const DeviceLanguage current = localization->CurrentLanguage();
    Modules::General::CustomDebug::Log("currentLanguage = " + std::to_string(static_cast<int32_t>(current)));
    // Moves one place on and wraps round: with three languages index 2 leads to 0. An unlisted
    // language gives -1 and so also leads to 0, the first entry.
    const int32_t index = (GetIndexLanguage(current, languages) + 1) % static_cast<int32_t>(languages.size());
    Modules::General::CustomDebug::Log("index = " + std::to_string(index));
    const DeviceLanguage next = languages[static_cast<size_t>(index)];
    Modules::General::CustomDebug::Log("SetSystemLanguage = " + std::to_string(static_cast<int32_t>(next)));
    localization->SetSystemLanguage(next);
}
