/*
 * Checks the menu's upgrade and play buttons, its progress widget for the next shape, and the icon
 * that flies off when a shape is unlocked. The menu tests set coins, stars and grade before
 * entering, then press buttons or change the inventory and see whether the menu follows. An
 * upgrade runs through several stages: the coins and the grade change at the press, then a cover
 * comes, a box presents the piece, and taking it rebuilds the interior. The play button's jumps
 * follow the wall clock, which has to be moved separately from the played frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetagameTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/MetagameShapeUnlocked.h"
#include "progression/metagame/ShapeProgressController.h"
#include "progression/shop/ContentReceiveBox.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIOverlay.h"

namespace {

using namespace MetagameTest;

class Menu : public MetagameFixture {
protected:
    // Keeps the controller of the latest entry, so that a test can also look at the interior
    // behind the menu. Callers check the returned menu before using it.
    Engine::Ref<MetagameRoomUI> EnterMenu(Result result = Result::None) {
        controller = Enter(MakeContext(result));
        const auto menu = Engine::FindObjectOfType<MetagameRoomUI>();
        EXPECT_TRUE(menu);
        return menu;
    }

    // Reads the animator's flag, which stays on for a single frame, so it has to be asked right
    // after the frame in question.
    static bool Jumping(const Engine::Ref<MetagameRoomUI>& menu) {
        return menu->startButton->animatorCommon->GetBool(StartGameplayButton::JUMP_ANIMATION_NAME);
    }

    // Moves the wall clock on and plays a frame.
    void After(double seconds) {
        // The clock moves before the frame, so that the updates in this frame already see the new
        // time.
        now = now + Engine::TimeSpan::FromSeconds(seconds);
        Frame();
    }

    Engine::Ref<MetagameController> controller;
};

// From grade 1 the upgrade costs 125. 124 coins leave it one short, and the single coin added
// later reaches the price exactly, which is enough.
TEST_F(Menu, TheUpgradeButtonTurnsOnOnlyWhenTheCoinsReachThePriceAndThePlayButtonBouncesOtherwise) {
    TheInventory().SetInteriorGrade(1);
    TheInventory().SetBucks(124);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->upgradePrice->text(), "125");
    EXPECT_FALSE(menu->upgradeButton->interactable());
    EXPECT_FALSE(menu->upgradeButtonAnimationBool->animator->GetBool("CanUpgrade"));
    EXPECT_TRUE(menu->startButton->JumpsEnable());
    // The play button jumps for one frame every 3 seconds of wall-clock time.
    After(2.9);
    EXPECT_FALSE(Jumping(menu));
    // 2.9 and 0.2 seconds add up to 3.1, just past the 3-second interval. The plain frame after it
    // leaves the clock alone and still ends the jump.
    After(0.2);
    EXPECT_TRUE(Jumping(menu));
    Frame();
    EXPECT_FALSE(Jumping(menu));

    // The coin arrives while the menu is open; one frame is enough for both buttons to change
    // over, without entering again.
    TheInventory().AddBucks(1, {}, {}, "test", "test");
    Frame();
    EXPECT_TRUE(menu->upgradeButton->interactable());
    EXPECT_TRUE(menu->upgradeButtonAnimationBool->animator->GetBool("CanUpgrade"));
    EXPECT_FALSE(menu->startButton->JumpsEnable());
    // More than a whole interval passes, so the missing jump shows that the bouncing has stopped
    // and is not merely waiting for its turn.
    After(3.1);
    EXPECT_FALSE(Jumping(menu));
}

// 10,000 coins would pay for an upgrade, and below the top grade that stops the bouncing. At grade
// 4 nothing is left to buy, so the coins no longer matter.
TEST_F(Menu, AtTheMaximumGradeTheUpgradeButtonGoesAndThePlayButtonAlwaysBounces) {
    TheInventory().SetInteriorGrade(4);
    TheInventory().SetBucks(10'000);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->upgradeButton->gameObject().activeSelf());
    EXPECT_TRUE(menu->startButton->JumpsEnable());
    After(3.1);
    EXPECT_TRUE(Jumping(menu));
}

TEST_F(Menu, ABalanceGradeHidesTheUpgradeButton) {
    // Set before the entry and without touching the player's own grade, so the button's absence
    // comes from the balance alone.
    balance->barGradeLevel = 2;
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->upgradeButton->gameObject().activeSelf());
}

// The first upgrade costs 50: 130 coins become 80 and the grade goes from 0 to 1, both within the
// press itself.
TEST_F(Menu, AnUpgradeSpendsThePriceRaisesTheGradeReportsItAndRebuildsTheInterior) {
    TheInventory().SetBucks(130);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    Frame();
    ASSERT_TRUE(menu->upgradeButton->interactable());
    menu->upgradeButton->Press();
    EXPECT_EQ(TheInventory().Bucks(), 80);
    EXPECT_EQ(TheInventory().InteriorLevel(), 1);
    // The input is already back on right after the press, although the cover and the box are still
    // to come.
    EXPECT_TRUE(menu->eventSystem->enabled());
    const auto spent = analytics->Named("soft_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(EnvTest::ToJson(spent[0].data)["category"], "sweetshop_upgrade");
    const auto upgrade = analytics->Named("sweetshop_upgrade");
    ASSERT_EQ(upgrade.size(), 1u);
    // The pieces up to order 1, by order, end with the one the grade brings: Lamp_1 is the fifth.
    EXPECT_EQ(EnvTest::ToJson(upgrade[0].data),
              Engine::Json::parse(R"({"upgrade_number":3,"item_id":"Lamp_1","reason":"soft","value":50})"));

    // The cover comes, the piece is presented, and taking it rebuilds the interior.
    Play(1.5);
    const auto box = Engine::FindObjectOfType<ContentReceiveBox>();
    ASSERT_TRUE(box);
    // The inventory is at grade 1 by now, but the room still shows the old lamp: the interior
    // waits until the box has been taken.
    EXPECT_EQ(controller->GetRoomConstructor()->pivots.at("Lamp")->CurrentGradeElement()->Info->name, "Lamp_0");
    box->_get->Press();
    Play(3.0);
    EXPECT_FALSE(Engine::FindObjectOfType<ContentReceiveBox>());
    EXPECT_FALSE(TheEnv().UI()->Overlay().CurrentActiveOverlay());
    const auto& slots = controller->GetRoomConstructor()->pivots;
    // The counter changes along with the lamp, so a grade can bring several pieces although only
    // one is presented and reported.
    EXPECT_EQ(slots.at("Counter")->CurrentGradeElement()->Info->name, "Counter_1");
    EXPECT_EQ(slots.at("Lamp")->CurrentGradeElement()->Info->name, "Lamp_1");
    EXPECT_EQ(menu->upgradePrice->text(), "125");
    // The 80 coins left do not reach the next price of 125, so the button is off again.
    EXPECT_FALSE(menu->upgradeButton->interactable());
}

TEST_F(Menu, AnUpgradeItemIdKeepsTheNameWithBlanksAsUnderscores) {
    // A piece of the next grade whose name has blanks.
    const auto& library = TheEnv().Content()->library();
    ContentItemInfo info;
    info.name = "Big Oven";
    info.assetType = ContentAsset::AssetType::InteriorObject;
    info.order = 1;
    info.subCategory = "Counter";
    // Appended last and with order 1, this piece takes the place of Lamp_1 as the one the upgrade
    // reports.
    library->elements.push_back(
        std::make_shared<ContentItemsLibrary::ContentItemsCollectionElement>("/Interior/Counter_1", info));
    // The list of elements was changed directly, so the grouping by type has to be redone before
    // the menu looks for pieces.
    library->SegregateTypes();
    TheInventory().SetBucks(50);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    Frame();
    menu->upgradeButton->Press();
    const auto upgrade = analytics->Named("sweetshop_upgrade");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(EnvTest::ToJson(upgrade[0].data)["item_id"], "Big_Oven");
}

// At 49 of 50 coins the button is off, so the click handler is called directly to show that it
// checks the price itself.
TEST_F(Menu, AnUnaffordableUpgradeClickGivesTheInputBackAndChangesNothing) {
    TheInventory().SetBucks(49);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    menu->UpgradeButton_OnClick();
    EXPECT_EQ(TheInventory().Bucks(), 49);
    EXPECT_EQ(TheInventory().InteriorLevel(), 0);
    // A refused click has to leave the event system on, or the menu would take no more input.
    EXPECT_TRUE(menu->eventSystem->enabled());
    EXPECT_TRUE(analytics->Named("sweetshop_upgrade").empty());
    EXPECT_FALSE(TheEnv().UI()->Overlay().CurrentActiveOverlay());
}

TEST_F(Menu, AnUpgradeClickWithoutAnyPieceToBringDoesNothing) {
    const auto& library = TheEnv().Content()->library();
    // Removes every interior piece, so that no grade has anything to bring.
    std::erase_if(library->elements, [](const auto& element) {
        return element->Info->assetType == ContentAsset::AssetType::InteriorObject;
    });
    library->SegregateTypes();
    // Enough coins for the upgrade, so the click below does nothing for want of a piece and not
    // for want of money.
    TheInventory().SetBucks(500);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    menu->UpgradeButton_OnClick();
    EXPECT_EQ(TheInventory().Bucks(), 500);
    EXPECT_EQ(TheInventory().InteriorLevel(), 0);
    EXPECT_TRUE(menu->eventSystem->enabled());
    EXPECT_FALSE(TheEnv().UI()->Overlay().CurrentActiveOverlay());
    // With no piece at all the interior counts as complete.
    EXPECT_FALSE(menu->upgradeButton->gameObject().activeSelf());
}

TEST_F(Menu, ThePlayButtonCoversTheScreenAndSwitchesToTheGameplayRoom) {
    const auto menu = EnterMenu(Result::Completed);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->startButton->ButtonStartCommonLevel->gameObject().activeSelf());
    menu->startButton->ButtonStartCommonLevel->Press();
    // The input goes off with the press, so nothing else can be pressed while the cover closes and
    // the rooms change.
    EXPECT_FALSE(menu->eventSystem->enabled());
    // Waits for the gameplay room to exist, for 240 frames at most, so a switch that never comes
    // fails at the check below and does not hang.
    for (int frame = 0; frame < 240 && !Rooms().GameplayRoom(); ++frame) {
        Frame();
    }
    const auto room = Rooms().GameplayRoom();
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->Context());
    EXPECT_FALSE(room->Context()->IsExtraLevel());
    Play(2.0);
    EXPECT_FALSE(TheEnv().UI()->Overlay().CurrentActiveOverlay());
}

// Exactly one of the two play buttons is active, chosen from the current level index at entry.
TEST_F(Menu, BeforeAnExtraLevelTheExtraPlayButtonShows) {
    // Period 3: index 2 is followed by an extra level.
    TheInventory().SetCurrentLevelIndex(2);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->startButton->ButtonStartCommonLevel->gameObject().activeSelf());
    EXPECT_TRUE(menu->startButton->ButtonStartExtraLevel->gameObject().activeSelf());
}

class ShapeProgress : public Menu {
protected:
    // Finds the widget only while it is active, so callers get an empty reference once it has
    // hidden itself.
    Engine::Ref<ShapeProgressController> Widget() { return Engine::FindObjectOfType<ShapeProgressController>(); }
};

TEST_F(ShapeProgress, ShowsTheStarsTowardTheNextShapeAndFollowsNewStars) {
    const std::string next = TheInventory().GetNext(ContentAsset::AssetType::Shape)->Info->name;
    TheInventory().SetStars(6);
    EnterMenu();
    const auto widget = Widget();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->text->text(), "6/15");
    // 6 of 15 stars fill 0.4 of the bar.
    EXPECT_FLOAT_EQ(widget->progressImage->fillAmount(), 6.0f / 15.0f);
    EXPECT_EQ(widget->shapeImage->sprite(),
              TheEnv().Content()->LoadContentItemIconRef(ContentAsset::AssetType::Shape, next)->Icon);
    // No frame is played between adding the stars and reading the text, so the widget has to
    // follow the change at once: 6 + 3 gives 9.
    TheInventory().AddStars(3, {}, {});
    EXPECT_EQ(widget->text->text(), "9/15");
}

TEST_F(ShapeProgress, FifteenOfFifteenStarsGrantTheShapeThenTheNextOneStartsAtZero) {
    // The name is taken before the entry, because the entry grants this shape and GetNext then
    // answers with the one after it.
    const std::string next = TheInventory().GetNext(ContentAsset::AssetType::Shape)->Info->name;
    TheInventory().SetStars(15);
    EnterMenu();
    const auto widget = Widget();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->text->text(), "15/15");
    EXPECT_FLOAT_EQ(widget->progressImage->fillAmount(), 1.0f);
    // The inventory runs ahead of the display: the stars are already spent and the shape owned,
    // while the widget still shows the full bar until its receiving state ends.
    EXPECT_EQ(widget->currentState, ShapeProgressController::ShapeProgressState::ReceivingShape);
    EXPECT_EQ(TheInventory().Stars(), 0);
    EXPECT_TRUE(TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, next));
    Play(1.0);
    EXPECT_EQ(widget->currentState, ShapeProgressController::ShapeProgressState::None);
    EXPECT_NE(TheInventory().GetNext(ContentAsset::AssetType::Shape)->Info->name, next);
    // The following shape has a price of its own.
    EXPECT_EQ(widget->text->text(), "0/" + std::to_string(TheInventory().GetNextShapeStarsPrice()));
    EXPECT_FLOAT_EQ(widget->progressImage->fillAmount(), 0.0f);
}

TEST_F(ShapeProgress, HidesItselfWhenNoShapeIsLeft) {
    TheInventory().UnlockAll(ContentAsset::AssetType::Shape);
    EnterMenu();
    EXPECT_FALSE(Engine::FindObjectOfType<ShapeProgressController>());
    // The search that includes inactive objects still finds the widget, so it was switched off and
    // not destroyed.
    EXPECT_TRUE(Engine::FindObjectOfType<ShapeProgressController>(true));
}

}  // namespace

namespace {

using namespace MetagameTest;

class ShapeUnlocked : public MetagameFixture {};

// Builds a small widget by hand to serve as the template; the popup is a copy of it placed under
// the same canvas.
TEST_F(ShapeUnlocked, ACopyShowsTheLastShapeWaitsThenFliesShrinkingToItsTargetAndGoes) {
    const auto canvas = Engine::GameObject::Create("Canvas");
    const auto widgetObject = Engine::GameObject::Create("Unlocked");
    widgetObject->transform().SetParent(&canvas->transform());
    const auto iconObject = Engine::GameObject::Create("Icon");
    iconObject->transform().SetParent(&widgetObject->transform());
    const auto widget = widgetObject->AddComponent<MetagameShapeUnlocked>();
    widget->Icon = iconObject->AddComponent<Engine::Image>();
    const auto target = Engine::GameObject::Create("Target");
    target->transform().SetParent(&widgetObject->transform());
    // Icon and target share one parent, so their local positions can be compared: the icon starts
    // at x 0 and heads for x 100.
    target->transform().SetLocalPosition({100.0f, 200.0f, 0.0f});
    widget->TargetIconPosition = Engine::RefTo(&target->transform());
    widget->StartBackColor = Engine::Color::white();
    widget->EndBackColor = Engine::Color::black();
    // The template is inactive, so only the copy runs, once it has been switched on below.
    widget->gameObject().SetActive(false);

    int finished = 0;
    const auto copy = MetagameShapeUnlocked::CreateMetagameShapeUnlockedPopup(widget, [&finished] { ++finished; });
    ASSERT_TRUE(copy);
    copy->gameObject().SetActive(true);
    EXPECT_EQ(copy->transform().parent(), &canvas->transform());
    const std::string last = *TheInventory().GetLastAvailableShape();
    EXPECT_EQ(copy->Icon->sprite(),
              TheEnv().Content()->LoadContentItemIconRef(ContentAsset::AssetType::Shape, last)->Icon);
    EXPECT_EQ(copy->currentState, MetagameShapeUnlocked::State::Awaitig);
    Play(0.9);
    EXPECT_EQ(copy->currentState, MetagameShapeUnlocked::State::Awaitig);
    // 0.9 seconds were still waiting and 1.25 are moving, so the wait ends in between. The last
    // half second brings the total to 1.75, by which time the flight is over.
    Play(0.35);
    EXPECT_EQ(copy->currentState, MetagameShapeUnlocked::State::Moving);
    const float x = copy->Icon->transform().localPosition().x;
    // Strictly between start and target, so the icon is caught in flight and has not jumped to its
    // end.
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 100.0f);
    Play(0.5);
    EXPECT_EQ(finished, 1);
    // The reference turns false once its object is destroyed, which is how the copy's end is seen
    // here.
    EXPECT_FALSE(copy);
    // The widget itself stays.
    EXPECT_TRUE(widget);
}

}  // namespace
