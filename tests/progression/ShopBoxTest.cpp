/*
 * Checks the shop box from outside: the tab it opens on, what a random purchase draws and costs,
 * and what gets reported. Most tests build a box with Open, set coins and owned items through the
 * inventory, call the button handlers directly, then compare the inventory with the recorded
 * analytics. A purchase hands over the item within the click, while equipping waits for the
 * reveal, so tests call Play before they look at the equipped item. The last test opens the
 * shipped box through the message stack instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ShopTestSupport.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "progression/shop/ShopBox.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace {

using namespace ShopTest;
using Tab = ShopTabsHandler::ShopTabSettings;

// A shop box built in code over the fixture's scroll, with a tab per kind in the game's order.
class ShopBoxFixture : public ShopScrollFixture {
protected:
    void SetUp() override {
        ShopScrollFixture::SetUp();
        // Without coins the open button starts disabled, so a test that needs it enabled has to
        // give the coins itself.
        TheInventory().SetBucks(0);
    }

    Engine::Ref<Engine::Button> AButton(const std::string& name, Engine::Transform& parent) {
        Engine::RectTransform& rect = Rect(name, &parent, {100, 100});
        rect.gameObject().AddComponent<Engine::Image>();
        return rect.gameObject().AddComponent<Engine::Button>();
    }

    // Builds a box with one tab for each kind, in the given order. A banned kind still gets its
    // tab but is left out of the random draw.
    Engine::Ref<ShopBox> Open(std::vector<AssetType> kinds = {AssetType::Valve, AssetType::CreamSkin,
                                                              AssetType::Shape, AssetType::Confiture},
                              std::shared_ptr<ContentItemInfo> item = nullptr,
                              std::vector<AssetType> banned = {}) {
        auto object = Engine::GameObject::Create("ShopBox");
        // The object stays inactive while its references are filled in, so code that runs on
        // activation does not meet empty ones.
        object->SetActive(false);
        object->AddComponent<Engine::RectTransform>();
        auto box = object->AddComponent<ShopBox>();
        Engine::Transform& root = object->transform();
        box->closeButton = AButton("Close", root);
        box->openNowButton = AButton("OpenNow", root);
        box->openNowButtonImage = box->openNowButton->gameObject().GetComponent<Engine::Image>();
        box->openNowPriceText = Rect("Price", &root, {50, 20}).gameObject().AddComponent<Engine::Text>();
        box->watchAdPrizeText = Rect("Prize", &root, {50, 20}).gameObject().AddComponent<Engine::Text>();
        box->shapeProgressRoot = Engine::RefTo(&Rect("ShapeProgress", &root, {50, 20}).transform());
        auto tabs = Rect("Tabs", &root, {900, 100}).gameObject().AddComponent<ShopTabsHandler>();
        tabs->tabTitle = Rect("Title", &root, {300, 50}).gameObject().AddComponent<Engine::Text>();
        // The scroll belongs to the fixture, so a test that opens two boxes has both of them using
        // the same pages.
        tabs->itemsScroll = scroll;
        tabs->bannedOpenningTypes = std::move(banned);
        for (const AssetType kind : kinds) {
            auto button = AButton("Tab" + std::to_string(static_cast<int>(kind)), tabs->transform());
            auto handler = button->gameObject().AddComponent<ShopTabButtonHandler>();
            handler->button = button;
            handler->newAvailableIcon =
                Rect("New", &button->transform(), {10, 10}).gameObject().AddComponent<Engine::Image>();
            // Position i here matches kinds[i], and tests pick tabs by that index. The list has to
            // be complete before the box is used, because tests pass addresses of its elements to
            // TabButton_OnClick and a later push_back could move them.
            tabs->tabsSettings.push_back(Tab{kind, handler, Title(kind)});
        }
        box->tabsHandler = tabs;
        object->SetActive(true);
        box->SetVisible(true);
        // Init comes last, when everything is wired, and takes the item to reveal, or null for a
        // plain opening.
        box->Init(item);
        return box;
    }

    static std::string Title(AssetType kind) {
        static const std::map<AssetType, std::string> titles{{AssetType::Valve, "TAB_VALVES"},
                                                             {AssetType::CreamSkin, "TAB_CREAMS"},
                                                             {AssetType::Shape, "TAB_SHAPES"},
                                                             {AssetType::Confiture, "TAB_TOPPINGS"},
                                                             {AssetType::InteriorObject, "TAB_INTERIOR"}};
        // A kind without a title throws here, so a new kind needs an entry before it can be given
        // to Open.
        return titles.at(kind);
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<ContentItemInfo>>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) {
            names.push_back(item->Name());
        }
        return names;
    }

    // Tests count in multiples of this price instead of fixed amounts, so they follow a change in
    // the balance data.
    static int32_t Price() { return BalanceDataProvider::Instance()->ItemCoinsPrice(); }

    std::vector<std::string> Windows() const {
        std::vector<std::string> ids;
        for (const auto& event : analytics->Named("open_window")) {
            ids.push_back(event.data.at("window_id").ToText());
        }
        return ids;
    }

    static void OwnAll(AssetType kind) {
        for (const auto& info : Catalogue(kind)) {
            // The result is ignored, so an item that is already owned or is refused does not fail
            // the test.
            TheInventory().TryReceiveItem(kind, info->Name(), false);
        }
    }
};

TEST_F(ShopBoxFixture, ATabListsTheOwnedItemsInOwnedOrderThenTheOthersInCatalogueOrder) {
    const auto box = Open();
    // The items arrive after the box has opened, so the listing has to be worked out when it is
    // asked for, not kept from the opening.
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v3", false));
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v1", false));
    // "cat" cannot be received: not listed even when owned.
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "cat", false));
    const Tab& valves = box->tabsHandler->tabsSettings.front();
    const auto listed = box->tabsHandler->GetItemsInfosForTab(
        valves, [](const ContentItemInfo& info) { return !info.CannotBeReceived(); });
    // v0 leads because it is owned from the start. v3 and v1 follow in the order they were
    // received, cat is filtered out, and v2 and pony are the unowned rest.
    EXPECT_EQ(Names(listed), (std::vector<std::string>{"v0", "v3", "v1", "v2", "pony"}));
}

TEST_F(ShopBoxFixture, OpeningShowsTheInitialTabAndReportsItsWindow) {
    const auto box = Open();
    ASSERT_NE(box->tabsHandler->CurrentTab(), nullptr);
    EXPECT_EQ(box->tabsHandler->CurrentTab()->assetsType, AssetType::Valve);
    // The whole list is compared, so a second report during the opening would fail as well.
    EXPECT_EQ(Windows(), std::vector<std::string>{"skins/tab_valves"});
    EXPECT_EQ(box->tabsHandler->CurrentTab()->buttonHandler->State(),
              ShopTabButtonHandler::ShopTabButtonState::Active);
    EXPECT_EQ(box->openNowPriceText->text(), std::to_string(Price()));
    EXPECT_EQ(box->watchAdPrizeText->text(),
              "+" + std::to_string(BalanceDataProvider::Instance()->CoinsVideoRewardShop()));
}

TEST_F(ShopBoxFixture, OpeningWithAnItemShowsItsTabFirstAndRevealsIt) {
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::CreamSkin, "Mint", false));
    const auto box = Open({AssetType::Valve, AssetType::CreamSkin},
                          TheEnv().Content()->GetItem(AssetType::CreamSkin, "Mint")->Info);
    EXPECT_EQ(box->tabsHandler->CurrentTab()->assetsType, AssetType::CreamSkin);
    EXPECT_EQ(Windows(), std::vector<std::string>{"skins/tab_creams"});
    // The reveal equips the item partway through its animation, so the rule is read after enough
    // time for it to finish.
    Play(3.0);
    EXPECT_EQ(TheEnv().Rules()->CreamSkin.Value(), "Mint");
}

TEST_F(ShopBoxFixture, ATabPressChangesTabOnceAndTheShapeTabSwapsTheOpenButtonForTheProgress) {
    const auto box = Open();
    // Index 2 is the shape tab of the default kinds. It is taken by reference because the handler
    // is given the address of the element in the box's own list.
    const Tab& shapes = box->tabsHandler->tabsSettings[2];
    box->tabsHandler->TabButton_OnClick(&shapes);
    box->tabsHandler->TabButton_OnClick(&shapes);
    // Two presses leave one new entry: the second finds the shape tab already current and reports
    // nothing.
    EXPECT_EQ(Windows(), (std::vector<std::string>{"skins/tab_valves", "skins/tab_shapes"}));
    EXPECT_FALSE(box->openNowButton->gameObject().activeSelf());
    EXPECT_TRUE(box->shapeProgressRoot->gameObject().activeSelf());
    EXPECT_EQ(box->tabsHandler->tabsSettings[0].buttonHandler->State(),
              ShopTabButtonHandler::ShopTabButtonState::Inactive);
    box->tabsHandler->TabButton_OnClick(&box->tabsHandler->tabsSettings[0]);
    EXPECT_TRUE(box->openNowButton->gameObject().activeSelf());
    EXPECT_FALSE(box->shapeProgressRoot->gameObject().activeSelf());
}

TEST_F(ShopBoxFixture, TheDrawTakesTheLowestUnownedItemOfEachTabWithEqualChances) {
    // With all its items owned this tab has no candidate, which leaves v1, the first valve after
    // the owned v0, and choco.
    OwnAll(AssetType::Confiture);
    const auto box = Open({AssetType::Valve, AssetType::CreamSkin, AssetType::Confiture});
    EXPECT_EQ(Names(box->tabsHandler->GetAllAvailableToOpenItems()),
              (std::vector<std::string>{"v1", "choco"}));
    std::map<std::string, int> drawn;
    // Seeding just before the draws makes the counts repeat, whatever random values the opening
    // has used.
    Engine::Random::InitState(7);
    // A draw picks an item without handing it over, so the same two candidates stand for all 400
    // rounds.
    for (int i = 0; i < 400; ++i) {
        ++drawn[box->tabsHandler->GetRandomItemToOpen()->Name()];
    }
    EXPECT_EQ(drawn.size(), 2u);
    // Two equal chances give 200 on average with a standard deviation of 10, the root of 400 x 0.5
    // x 0.5. The margin of 40 is four deviations, yet a 70 to 30 split, at about 280, would still
    // fail.
    EXPECT_NEAR(drawn["v1"], 200, 40);
    // A banned kind never comes up.
    const auto banning = Open({AssetType::Valve, AssetType::CreamSkin}, nullptr, {AssetType::Valve});
    EXPECT_EQ(Names(banning->tabsHandler->GetAllAvailableToOpenItems()), std::vector<std::string>{"choco"});
}

TEST_F(ShopBoxFixture, ARandomPurchaseSpendsThePriceAndRevealsTheItemItPaidFor) {
    // The extra 100 has to stay below the price, or the button would be enabled again at the end
    // and the last check would fail.
    TheInventory().SetBucks(Price() + 100);
    const auto box = Open({AssetType::Valve});
    EXPECT_TRUE(box->openNowButton->interactable());
    // Drops what the opening reported, so the counts below belong to the purchase alone.
    analytics->events.clear();
    box->OpenNowButton_OnClick();
    // Coins and item change hands inside the click, so both are checked before any time passes.
    EXPECT_EQ(TheInventory().Bucks(), 100);
    EXPECT_TRUE(TheInventory().IsItemAvailable(AssetType::Valve, "v1"));
    EXPECT_FALSE(box->openNowButton->interactable());
    const auto spent = analytics->Named("soft_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].data.at("category").ToText(), "buy_item");
    // Spending is reported as a negative amount here, while the customize event carries the same
    // price as a positive one.
    EXPECT_EQ(spent[0].data.at("value").ToText(), std::to_string(-Price()));
    const auto customize = analytics->Named("customize");
    ASSERT_EQ(customize.size(), 1u);
    EXPECT_EQ(customize[0].data.at("reason").ToText(), "soft_random");
    EXPECT_EQ(customize[0].data.at("category").ToText(), "valve");
    EXPECT_EQ(customize[0].data.at("value").ToText(), std::to_string(Price()));
    Play(3.0);
    // The reveal equipped the item; with 100 coins left nothing more can be bought.
    EXPECT_EQ(TheInventory().ValveName(), "v1");
    EXPECT_FALSE(box->openNowButton->interactable());
}

TEST_F(ShopBoxFixture, WithoutEnoughCoinsOrCandidatesNothingIsSpent) {
    TheInventory().SetBucks(Price() - 1);
    auto box = Open({AssetType::Valve});
    EXPECT_FALSE(box->openNowButton->interactable());
    // The handler is called although the button is disabled, so the purchase itself has to check
    // the coins and not rely on the button.
    box->OpenNowButton_OnClick();
    EXPECT_EQ(TheInventory().Bucks(), Price() - 1);
    OwnAll(AssetType::Valve);
    // There are coins for two purchases now, so the lack of an unowned valve is what keeps the
    // button off.
    TheInventory().SetBucks(Price() * 2);
    box->UpdateButtons();
    EXPECT_FALSE(box->openNowButton->interactable());
    box->OpenNowButton_OnClick();
    EXPECT_EQ(TheInventory().Bucks(), Price() * 2);
    EXPECT_TRUE(analytics->Named("soft_currency").empty());
}

TEST_F(ShopBoxFixture, TheCoinsComeBackWhenTheInventoryRefusesTheItemTheyPaidFor) {
    // A tab of a kind without an owned list: its candidate is drawn, and the inventory cannot take it.
    ASSERT_FALSE(Catalogue(AssetType::InteriorObject).empty());
    TheInventory().SetBucks(Price());
    const auto box = Open({AssetType::InteriorObject});
    // Without a candidate the click would stop before spending, and there would be no refund to
    // test.
    ASSERT_TRUE(box->tabsHandler->CanOpenItem());
    box->OpenNowButton_OnClick();
    EXPECT_EQ(TheInventory().Bucks(), Price());
    const auto moves = analytics->Named("soft_currency");
    // The first move is the spending and the second gives it back. The balance alone could not
    // tell a refund from a purchase that never began.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].data.at("category").ToText(), "refund");
    EXPECT_EQ(moves[1].data.at("value").ToText(), std::to_string(Price()));
    EXPECT_TRUE(analytics->Named("customize").empty());
}

TEST_F(ShopBoxFixture, WithRandomPurchasesOffNeitherEarningButtonIsOffered) {
    balance->isRandomShopItemPurchase = false;
    // Coins for three purchases rule out a lack of money as the reason for the missing button.
    TheInventory().SetBucks(Price() * 3);
    const auto box = Open();
    EXPECT_FALSE(box->openNowButton->gameObject().activeSelf());
    EXPECT_FALSE(box->openNowButton->interactable());
}

TEST_F(ShopBoxFixture, ACoinChangeWhileOpenRefreshesTheOpenButtonAtOnce) {
    const auto box = Open({AssetType::Valve});
    EXPECT_FALSE(box->openNowButton->interactable());
    // No frame and no UpdateButtons call comes between this and the check, so the box has to react
    // to the inventory's change by itself.
    TheInventory().AddBucks(Price(), {}, {}, "reward", "ad_watch");
    EXPECT_TRUE(box->openNowButton->interactable());
}

TEST_F(ShopBoxFixture, ClosingMarksTheShownKindsKnownAndLeavesTheOthersNew) {
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::Valve, "v1", false));
    ASSERT_TRUE(TheInventory().TryReceiveItem(AssetType::CreamSkin, "choco", false));
    const auto box = Open({AssetType::Valve, AssetType::CreamSkin});
    EXPECT_TRUE(box->tabsHandler->tabsSettings[0].buttonHandler->newAvailableIcon->gameObject().activeSelf());
    EXPECT_TRUE(box->tabsHandler->tabsSettings[1].buttonHandler->newAvailableIcon->gameObject().activeSelf());
    // The valves tab is the one that was shown, so closing clears the mark for v1 while choco
    // stays new.
    box->CloseButton_OnClick();
    EXPECT_FALSE(TheInventory().IsHasNewItems({AssetType::Valve}));
    EXPECT_TRUE(TheInventory().IsHasNewItems({AssetType::CreamSkin}));
}

TEST_F(ShopBoxFixture, TheShippedShopOpensThroughTheBoxStackOnItsValvesTab) {
    TheInventory().SetBucks(Price());
    const Engine::Ref<ShopBox> box = TheEnv().UI()->Messages().ShowShopBox(nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(Windows(), std::vector<std::string>{"skins/tab_valves"});
    Play(1.5);
    const auto& pages = box->tabsHandler->Scroll()->ActiveGrids();
    // The shop's valves fit on one page, and its first cell holds v0, the valve owned from the
    // start.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front()->AvailableItems().front()->ItemInfo()->Name(), "v0");
    EXPECT_TRUE(box->openNowButton->interactable());
    box->OpenNowButton_OnClick();
    Play(3.0);
    EXPECT_EQ(TheInventory().Bucks(), 0);
    // The purchase is the one customize event: the reveal equips the item without adding another.
    EXPECT_EQ(analytics->Named("customize").size(), 1u);
    box->CloseButton_OnClick();
    // The stack is checked after one more frame, which gives the closing time to finish.
    Frame();
    EXPECT_TRUE(TheEnv().UI()->Messages().Stack().empty());
}

}  // namespace
