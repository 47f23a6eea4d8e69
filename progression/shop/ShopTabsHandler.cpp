/*
 * Runs the shop's tab buttons and the one scroll they share. Init hooks the buttons and picks the
 * first tab. Clicks and ShowItem then both lead to ChangeTab, which swaps the button looks, raises
 * OnTabChanged and refills the scroll from GetItemsInfosForTab. The current tab and the click
 * handlers are pointers into tabsSettings, so that vector must not grow, shrink or be reordered
 * once Init has run. TryOpenRandomItem has the inventory receive a drawn item first and only then
 * reveals it through ShowItem.
 */
#include "progression/shop/ShopTabsHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using AssetType = ContentAsset::AssetType;

// The kind's enumerator name in lower case, as the "customize" event names a category.
std::string CategoryName(AssetType kind) {
    switch (kind) {
        case AssetType::Level:
            return "level";
        case AssetType::Valve:
            return "valve";
        case AssetType::CreamSkin:
            return "creamskin";
        case AssetType::Shape:
            return "shape";
        case AssetType::Confiture:
            return "confiture";
        case AssetType::InteriorObject:
            return "interiorobject";
        // Kinds without a case above, None among them, go out as "none".
        default:
            return "none";
    }
}

}  // namespace

// Does not compare with the old state, unlike ChangeState. As a button starts out Inactive,
// ChangeState(Inactive) on a fresh one leaves its sprites untouched; call SetState to force them.
void ShopTabButtonHandler::SetState(ShopTabButtonState state) {
    currentState = state;
    const ShopTabButtonSettings& settings =
        state == ShopTabButtonState::Active ? activeStateSettings : inactiveStateSettings;
    if (background) {
        background->SetSprite(settings.background);
    }
    if (icon) {
        icon->SetSprite(settings.icon);
    }
}

void ShopTabButtonHandler::UpdateContent(bool isNewItemAvailable) {
    if (newAvailableIcon) {
        newAvailableIcon->gameObject().SetActive(isNewItemAvailable);
    }
}

void ShopTabsHandler::OnEnable() {
    // The token doubles as the "subscribed" flag, so a repeated enable adds no second handler.
    if (!highlightToken) {
        highlightToken =
            ShopItemNotificationInfo::OnHighlightNewChanged.Add([self = Engine::RefTo(this)](bool value) {
                if (self) {
                    self->ShopItemNotificationInfo_OnHighlightNewChanged(value);
                }
            });
    }
}

void ShopTabsHandler::OnDisable() {
    if (highlightToken) {
        ShopItemNotificationInfo::OnHighlightNewChanged.Remove(highlightToken);
    }
    // Emptied so that the next OnEnable subscribes again.
    highlightToken = {};
}

void ShopTabsHandler::OnDestroy() {
    for (auto& [button, token] : tabButtonTokens) {
        // A button can be gone before this handler is; its token then needs no removal.
        if (button) {
            button->onClick.Remove(token);
        }
    }
    tabButtonTokens.clear();
    const std::shared_ptr<Env>& env = Env::Instance();
    if (cellsSpawnSound && env && env->Sound() && env->Sound()->IsPlaybackActive(*cellsSpawnSound)) {
        env->Sound()->StopSound(cellsSpawnSound);
    }
}

void ShopTabsHandler::Init(const std::shared_ptr<ContentItemInfo>& itemToHighlight) {
    for (const ShopTabSettings& tab : tabsSettings) {
        if (!tab.buttonHandler || !tab.buttonHandler->Button()) {
            continue;
        }
        const Engine::Ref<Engine::Button> button = tab.buttonHandler->Button();
        // The address of the element itself, not of a copy: TabButton_OnClick compares it with
        // currentTabSettings by identity.
        const ShopTabSettings* settings = &tab;
        tabButtonTokens.emplace_back(button, button->onClick.Add([self = Engine::RefTo(this), settings] {
            if (self) {
                self->TabButton_OnClick(settings);
            }
        }));
    }
    // A tab already opened, for instance by an earlier ShowItem, is kept. Otherwise the
    // highlighted item's tab wins, then the first tab of initialTabType, then the first tab. With
    // initialTabType Valve and tabs for Level and Shape only, Level opens.
    if (currentTabSettings == nullptr) {
        const ShopTabSettings* highlighted = itemToHighlight ? FindTabForItem(*itemToHighlight) : nullptr;
        if (highlighted != nullptr) {
            ShowItem(*itemToHighlight, {});
        } else {
            if (itemToHighlight) {
                Engine::Log::Warning("ShopTabsHandler: no tab shows " + itemToHighlight->Name());
            }
            const auto initial =
                std::find_if(tabsSettings.begin(), tabsSettings.end(),
                             [this](const ShopTabSettings& tab) { return tab.assetsType == initialTabType; });
            if (initial != tabsSettings.end()) {
                ChangeTab(&*initial);
            } else if (!tabsSettings.empty()) {
                ChangeTab(&tabsSettings.front());
            }
        }
    }
    UpdateTabsButtons();
}

void ShopTabsHandler::ChangeTab(const ShopTabSettings* tab) {
    if (tab == nullptr) {
        return;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    // Silent when the current tab is merely refilled; the very first tab counts as a change, since
    // the pointer is still null. The id is kept so that OnDestroy can stop the sound.
    if (tab != currentTabSettings && env && env->Sound()) {
        cellsSpawnSound = env->Sound()->PlaySound(AudioKeys::UI::ShopRespanwObjects, false);
    }
    showedAssetTypes.insert(tab->assetsType);
    if (tabTitle) {
        tabTitle->SetText(Vorn::ExtensionsBase::Translate(tab->title));
    }
    // The old button goes Inactive before the new one goes Active. When both are the same button,
    // this order leaves it Active.
    if (currentTabSettings != nullptr && currentTabSettings->buttonHandler) {
        currentTabSettings->buttonHandler->ChangeState(ShopTabButtonHandler::ShopTabButtonState::Inactive);
    }
    currentTabSettings = tab;
    if (tab->buttonHandler) {
        tab->buttonHandler->ChangeState(ShopTabButtonHandler::ShopTabButtonState::Active);
    }
    // Listeners already see the new tab in CurrentTab() and ShowedAssetTypes(), but the scroll
    // still holds the old tab's cells at this point.
    OnTabChanged.Invoke(tab);
    if (itemsScroll) {
        itemsScroll->Init(
            GetItemsInfosForTab(*tab, [](const ContentItemInfo& info) { return !info.CannotBeReceived(); }));
    }
    UpdateTabsButtons();
}

void ShopTabsHandler::UpdateTabsButtons() {
    const std::shared_ptr<Env>& env = Env::Instance();
    for (const ShopTabSettings& tab : tabsSettings) {
        if (tab.buttonHandler) {
            // Without an environment or inventory the mark is switched off rather than left as it
            // was.
            tab.buttonHandler->UpdateContent(env && env->Inventory() &&
                                             env->Inventory()->IsHasNewItems({tab.assetsType}));
        }
    }
}

void ShopTabsHandler::TabButton_OnClick(const ShopTabSettings* tab) {
    // A click on the open tab ends here, before the vibration, the sound and a needless refill.
    if (tab == nullptr || tab == currentTabSettings) {
        return;
    }
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::Click, false);
    }
    ChangeTab(tab);
}

Engine::Ref<ShopItem> ShopTabsHandler::ShowItem(const ContentItemInfo& itemInfo,
                                                Engine::Action<> onComplete) {
    const ShopTabSettings* tab = FindTabForItem(itemInfo);
    // Must be worked out before ChangeTab, which makes the two pointers equal. The scroll is told
    // of it below.
    const bool isTabChanged = tab != nullptr && tab != currentTabSettings;
    if (isTabChanged) {
        ChangeTab(tab);
    }
    // With no scroll to run the reveal, onComplete is called at once so that the caller does not
    // wait forever.
    if (!itemsScroll) {
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    return itemsScroll->ShowItem(itemInfo, isTabChanged, std::move(onComplete));
}

std::vector<std::shared_ptr<ContentItemInfo>> ShopTabsHandler::GetItemsInfosForTab(
    const ShopTabSettings& tab, const Filter& filter) const {
    std::vector<std::shared_ptr<ContentItemInfo>> result;
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->Inventory() || !env->Content()) {
        return result;
    }
    // May be null, which is treated as owning nothing of this kind.
    const std::vector<std::string>* owned = env->Inventory()->GetAvailableItems(tab.assetsType);
    const std::vector<std::shared_ptr<ContentItemInfo>> catalogue =
        env->Content()->GetAvailableInfos(tab.assetsType, filter);
    const auto isOwned = [owned](const std::string& name) {
        return owned != nullptr && std::find(owned->begin(), owned->end(), name) != owned->end();
    };
    if (owned != nullptr) {
        // Two passes give the order. With owned {c, a} and a catalogue {a, b, c, d}, this pass
        // adds c, a and the next one b, d. An owned name that the filter kept out of the catalogue
        // is skipped.
        for (const std::string& name : *owned) {
            const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                            [&name](const auto& info) { return info->Name() == name; });
            if (found != catalogue.end()) {
                result.push_back(*found);
            }
        }
    }
    for (const auto& info : catalogue) {
        if (!isOwned(info->Name())) {
            result.push_back(info);
        }
    }
    return result;
}

const ShopTabsHandler::ShopTabSettings* ShopTabsHandler::FindTabForItem(
    const ContentItemInfo& itemInfo) const {
    // When two tabs have the same kind, the first one is taken.
    for (const ShopTabSettings& tab : tabsSettings) {
        if (tab.assetsType == itemInfo.AssetType()) {
            return &tab;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<ContentItemInfo>> ShopTabsHandler::GetAllAvailableToOpenItems() const {
    std::vector<std::shared_ptr<ContentItemInfo>> candidates;
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->Inventory()) {
        return candidates;
    }
    const Inventory& inventory = *env->Inventory();
    const auto banned = [this](AssetType kind) {
        return std::find(bannedOpenningTypes.begin(), bannedOpenningTypes.end(), kind) !=
               bannedOpenningTypes.end();
    };
    for (const ShopTabSettings& tab : tabsSettings) {
        const auto list = GetItemsInfosForTab(tab, [&inventory, &banned](const ContentItemInfo& info) {
            return !info.CannotBeReceived() && !inventory.IsItemAvailable(info.AssetType(), info.Name()) &&
                   !banned(info.AssetType());
        });
        // One candidate per tab, however many items it could offer: a tab with ten closed items
        // weighs the same in the draw as a tab with one.
        if (!list.empty()) {
            candidates.push_back(list.front());
        }
    }
    return candidates;
}

std::shared_ptr<ContentItemInfo> ShopTabsHandler::GetRandomItemToOpen() const {
    const auto candidates = GetAllAvailableToOpenItems();
    // An empty list has no valid index, so it must not reach the draw.
    if (candidates.empty()) {
        return nullptr;
    }
    // The upper bound has to be exclusive: three candidates need an index of 0, 1 or 2.
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

// Draws once and keeps the result, since a second GetRandomItemToOpen could name another item. On
// every path onComplete is either called here or handed on to ShowItem.
bool ShopTabsHandler::TryOpenRandomItem(Engine::Action<> onComplete) {
    const std::shared_ptr<ContentItemInfo> item = GetRandomItemToOpen();
    const std::shared_ptr<Env>& env = Env::Instance();
    // The tests run left to right, so TryReceiveItem, the one that changes the inventory, is
    // reached only when all the others pass.
    if (!item || !env || !env->Inventory() ||
        !env->Inventory()->TryReceiveItem(item->AssetType(), item->Name(), false)) {
        if (onComplete) {
            onComplete();
        }
        return false;
    }
    const Engine::Ref<ShopItem> cell = ShowItem(*item, std::move(onComplete));
    // When the item's tab was already open, ShowItem did not refill the scroll, so the cell must
    // be refreshed to show the item as received.
    if (cell) {
        cell->UpdateContent();
    }
    const std::string category = CategoryName(item->AssetType());
    const auto& balance = BalanceDataProvider::Instance();
    // Sent only for an item really received; the price falls back to 0 when there is no balance
    // data.
    Inventory::SendCustomizeEvent(item->Name(), category, "soft_random",
                                  balance ? balance->ItemCoinsPrice() : 0);
    return true;
}
