/*
 * Tests the cheat menu, the components that react to it, and the debug console pages. The Cheats
 * fixture loads the shipped menu template, optionally turns its cheat build on, and flips rows
 * through their toggles so that a change travels from row to menu to options handlers, subscribers
 * and marked objects. DebugPages checks which pages a helper puts on the console and what their
 * options do, while DebugRoomJumps starts the game's environment to exercise the room options and
 * the boxes window. Frames are stepped by hand, so much of what is checked becomes true only after
 * a Frame() call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiRoomsTestSupport.h"
#include "VornTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "shell/debug/CheatCheckers.h"
#include "shell/debug/CheatController.h"
#include "shell/debug/DebugConsoleHelper.h"
#include "shell/debug/DebugMenuRegistration.h"
#include "shell/debug/ItemCheat.h"
#include "shell/debug/MBoxesDebugWindow.h"
#include "shell/localization/LocalizationRegistration.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/startup/StartupRegistration.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/StaticContainer.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Vorn::CheatController;
using Vorn::CONSOLE::Cheat;

// Notes what the cheat menu tells its subscribers.
class RecordingSubscriber : public Vorn::ISubscriber {
public:
    explicit RecordingSubscriber(std::vector<std::string>& journal) : journal(journal) {}

    std::string Description() const override { return "recorder"; }
    void SetDescription(std::string) override {}
    // Both reads use index 0 yet fetch different values, because the index counts among parameters
    // of the requested type. Messages other than Cheat are ignored.
    void Reaction(int32_t message, const Vorn::Parameters& parameters) override {
        if (message == static_cast<int32_t>(Vorn::Message::Cheat)) {
            const auto cheat = Vorn::ExtensionsBase::Get<Cheat>(parameters, 0);
            journal.push_back("message " + std::to_string(static_cast<int32_t>(cheat)) + " " +
                              (Vorn::ExtensionsBase::Get<bool>(parameters, 0) ? "on" : "off"));
        }
    }

    // A reference, so a test's options handler can append to the same list and the relative order
    // of the two becomes visible. The list must outlive the deliveries.
    std::vector<std::string>& journal;
};

// Makes the protected click hook observable: the count rises when a press on the object's Button
// reaches OnButtonClick.
class CountingCheatButton : public Vorn::CheatButtonBase {
public:
    int32_t clicks = 0;

protected:
    void OnButtonClick() override { ++clicks; }
};

// The game's own menu and row templates, over a fresh registry, scene and store.
class Cheats : public VornTest::VornFixture {
protected:
    // The base SetUp comes first, since the types below have to land in the registry it prepares.
    // The resource root then points at the source tree's assets, from which the menu template is
    // loaded.
    void SetUp() override {
        VornFixture::SetUp();
        RegisterDebugMenuTypes();
        Engine::TypeRegistry::Register<CountingCheatButton>("CheatsTest", "CountingCheatButton")
            .Base<Vorn::CheatButtonBase>()
            .Constructor<>();
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
    }

    // The shipped template has the cheat build off; a tester's build has it on.
    static void UseCheatBuild() {
        const auto menuTemplate = Engine::Resources::Load<GameObject>(CheatController::TemplatePath);
        ASSERT_TRUE(menuTemplate);
        // Changes the loaded template itself, not a copy, so it works only if called before the
        // first CheatController::Instance(), which builds the menu from that template.
        menuTemplate->GetComponent<CheatController>()->cheatBuild = true;
    }

    // The live menu after its first frame.
    static Ref<CheatController> StartedMenu() {
        const Ref<CheatController> menu = CheatController::Instance();
        Frame();
        return menu;
    }

    // The index is the position under the menu's list root, so it must be below childCount(). In a
    // cheat build 0 is EnableAds and 1 is EnableUI.
    static Ref<Vorn::ItemCheat> Row(const CheatController& menu, int32_t index) {
        return menu.root->GetChild(index)->GetComponent<Vorn::ItemCheat>();
    }

    // Switches the row of that cheat as a tester would: the list is opened first, so that its rows run.
    static void Switch(CheatController& menu, Cheat cheat, bool on) {
        // The button flips the list between open and closed, so it is pressed only while the list
        // is closed; a second Switch call would otherwise hide the rows again. The frame lets the
        // newly active rows start before a toggle changes.
        if (!menu.showOptions) {
            menu.buttonActivateOptions->Press();
            Frame();
        }
        for (int32_t i = 0; i < menu.root->childCount(); ++i) {
            if (const auto row = Row(menu, i); row->cheat == cheat) {
                // Only the toggle is touched. The menu has to hear of it through the row, so the
                // tests cover that link as well.
                row->toggle->SetIsOn(on);
                return;
            }
        }
        // Ends this helper only; the calling test carries on with the failure recorded.
        FAIL() << "no row for the cheat";
    }

    // An active object with an active child, the child being what a cheat component shows or hides.
    template <class T>
    static Ref<T> CheckerWithChild(Cheat cheat, Ref<GameObject>& child) {
        // The component sits on the parent and lists just the child, so hiding the child leaves
        // the component's own object active and able to react when the cheat changes again.
        // Callers run a Frame() afterwards, once the cheat and the object list are set.
        const Ref<GameObject> owner = GameObject::Create("Checker");
        child = GameObject::Create("Shown");
        child->transform().SetParent(&owner->transform());
        const Ref<T> checker = owner->AddComponent<T>();
        checker->cheat = cheat;
        checker->objects = {child};
        return checker;
    }
};

// Covers the menu's whole life as a single instance: repeated access gives the same object, an
// extra copy gives way to it, and destroying it frees the slot for a new one.
TEST_F(Cheats, InstanceMakesOneMenuAndASecondCopyDestroysItself) {
    const Ref<CheatController> menu = CheatController::Instance();
    ASSERT_TRUE(menu);
    EXPECT_EQ(CheatController::Instance(), menu);
    EXPECT_FALSE(menu->CheatBuid());
    // The container holds IStatic pointers, so the menu is cast to that base before the addresses
    // are compared.
    EXPECT_EQ(Vorn::StaticContainer::Get(Vorn::StaticType::CheatController).get(),
              static_cast<Vorn::IStatic*>(menu.Get()));

    const Ref<GameObject> copy = Engine::Instantiate(
        Ref<GameObject>(Engine::Resources::Load<GameObject>(CheatController::TemplatePath)));
    Frame();
    // A Ref tests false once its object is destroyed, so this shows that the copy went away during
    // the frame while the first menu kept its registration.
    EXPECT_FALSE(copy);
    EXPECT_EQ(CheatController::Instance(), menu);
    EXPECT_EQ(Vorn::StaticContainer::Get(Vorn::StaticType::CheatController).get(),
              static_cast<Vorn::IStatic*>(menu.Get()));

    Engine::Destroy(menu->gameObject());
    // Destruction takes effect with the frame, and the container entry is checked only after it.
    Frame();
    EXPECT_FALSE(Vorn::StaticContainer::Get(Vorn::StaticType::CheatController));
    const Ref<CheatController> next = CheatController::Instance();
    ASSERT_TRUE(next);
    EXPECT_NE(next, menu);
}

// Uses the template as shipped, without UseCheatBuild(). The checker and marker exist before the
// menu, and the extra frame gives them a chance to act after it has started.
TEST_F(Cheats, OutsideACheatBuildNothingShowsAndTheCheatComponentsLeaveTheirObjects) {
    Ref<GameObject> shownByChecker;
    CheckerWithChild<Vorn::CheatCheckerBase>(Cheat::EnableAds, shownByChecker);
    const Ref<GameObject> uiRoot = GameObject::Create("UI");
    uiRoot->AddComponent<Vorn::CheatUIRootMarker>();
    const Ref<CheatController> menu = StartedMenu();
    Frame();

    EXPECT_FALSE(menu->buttonActivateOptions->gameObject().activeSelf());
    EXPECT_FALSE(menu->bgObject->activeSelf());
    EXPECT_EQ(menu->root->childCount(), 0);
    EXPECT_TRUE(shownByChecker->activeSelf());

    // There are no rows to flip here, so the switch is sent to the menu directly; even then the
    // marked root must stay visible.
    menu->OnSwitchCheat(Cheat::EnableUI, true);
    EXPECT_TRUE(uiRoot->activeSelf());
}

TEST_F(Cheats, ACheatBuildOffersOneRowPerCheatInOrderBehindTheButton) {
    UseCheatBuild();
    const Ref<CheatController> menu = StartedMenu();
    ASSERT_TRUE(menu->CheatBuid());
    EXPECT_TRUE(menu->buttonActivateOptions->gameObject().activeSelf());
    ASSERT_EQ(menu->root->childCount(), 2);
    // Object name and label are gathered as pairs, so one comparison checks the set of cheats,
    // their order and their text.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {Row(*menu, 0)->gameObject().name(), Row(*menu, 0)->text->text()},
        {Row(*menu, 1)->gameObject().name(), Row(*menu, 1)->text->text()}};
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"[ItemCheat] EnableAds", "EnableAds"},
                                                                      {"[ItemCheat] EnableUI", "EnableUI"}}));
    EXPECT_FALSE(Row(*menu, 0)->toggle->isOn());
    EXPECT_FALSE(menu->bgObject->activeSelf());
    EXPECT_FALSE(menu->root->gameObject().activeSelf());

    // The first press opens both background and list, the second closes both.
    menu->buttonActivateOptions->Press();
    EXPECT_TRUE(menu->showOptions);
    EXPECT_TRUE(menu->bgObject->activeSelf());
    EXPECT_TRUE(menu->root->gameObject().activeSelf());
    menu->buttonActivateOptions->Press();
    EXPECT_FALSE(menu->bgObject->activeSelf());
    EXPECT_FALSE(menu->root->gameObject().activeSelf());
}

// The state changes first, then the options handler runs, then subscribers are told. The handler
// reads HasCheat when called, so "change on" proves that the new state was already recorded.
TEST_F(Cheats, ASwitchIsRecordedThenAnnouncedToTheOptionsActionAndTheSubscribers) {
    UseCheatBuild();
    const Ref<CheatController> menu = StartedMenu();
    std::vector<std::string> journal;
    menu->SetOnChangeOptions([&journal, &menu] {
        journal.push_back(std::string("change ") + (menu->HasCheat(Cheat::EnableAds) ? "on" : "off"));
    });
    const auto subscriber = std::make_shared<RecordingSubscriber>(journal);
    menu->AddSubscriber(Engine::Ref<Vorn::ISubscriber>(subscriber));

    Switch(*menu, Cheat::EnableAds, true);
    EXPECT_TRUE(CheatController::CheatEnabled(Cheat::EnableAds));
    EXPECT_FALSE(CheatController::CheatEnabled(Cheat::EnableUI));
    Switch(*menu, Cheat::EnableAds, false);
    EXPECT_FALSE(CheatController::CheatEnabled(Cheat::EnableAds));
    // Two switches give two entries each. 103 is the integer value of Cheat::EnableAds, as the
    // recorder prints it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"change on", "message 103 on", "change off", "message 103 off"}));
}

TEST_F(Cheats, ACheatCheckerShowsItsObjectsExactlyWhileItsCheatIsOn) {
    UseCheatBuild();
    const Ref<CheatController> menu = StartedMenu();
    Ref<GameObject> shown;
    CheckerWithChild<Vorn::CheatCheckerBase>(Cheat::EnableAds, shown);
    // The checker is added after the menu started with all cheats off, so its first frame must
    // already hide the child.
    Frame();
    EXPECT_FALSE(shown->activeSelf());

    Switch(*menu, Cheat::EnableAds, true);
    EXPECT_TRUE(shown->activeSelf());
    // Flipping the other cheat on and off must not disturb an object tied to EnableAds.
    Switch(*menu, Cheat::EnableUI, true);
    Switch(*menu, Cheat::EnableUI, false);
    EXPECT_TRUE(shown->activeSelf());
    Switch(*menu, Cheat::EnableAds, false);
    EXPECT_FALSE(shown->activeSelf());
}

// The sense is the reverse of the cheat's name: switching EnableUI on hides the marked roots,
// switching it off brings them back.
TEST_F(Cheats, EnableUIHidesEveryMarkedUIRootUntilItIsSwitchedOff) {
    UseCheatBuild();
    const Ref<CheatController> menu = StartedMenu();
    int32_t earlierHandlerCalls = 0;
    // Set before any marker exists, to show that markers join the change notification without
    // displacing a handler that was there earlier.
    menu->SetOnChangeOptions([&earlierHandlerCalls] { ++earlierHandlerCalls; });
    const Ref<GameObject> hud = GameObject::Create("HUD");
    hud->AddComponent<Vorn::CheatUIRootMarker>();
    const Ref<GameObject> menuScreen = GameObject::Create("Menu");
    menuScreen->AddComponent<Vorn::CheatUIRootMarker>();
    Frame();

    Switch(*menu, Cheat::EnableUI, true);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(menuScreen->activeSelf());
    Switch(*menu, Cheat::EnableUI, false);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(menuScreen->activeSelf());

    // A destroyed marker no longer follows the switches; the others and earlier handlers still do.
    Engine::Destroy(hud);
    Frame();
    Switch(*menu, Cheat::EnableUI, true);
    EXPECT_FALSE(menuScreen->activeSelf());
    // One call per switch: on, off, and on again after the HUD was destroyed.
    EXPECT_EQ(earlierHandlerCalls, 3);
}

TEST_F(Cheats, ACheatButtonPressesItsOwnButtonAndItsDescriptionCannotBeSet) {
    UseCheatBuild();
    StartedMenu();
    const Ref<GameObject> owner = GameObject::Create("Cheat button");
    const Ref<Engine::Button> button = owner->AddComponent<Engine::Button>();
    // Added to the same object as the Button, which is where the component finds the button it
    // listens to. The check on that field follows a frame.
    const Ref<CountingCheatButton> cheatButton = owner->AddComponent<CountingCheatButton>();
    Frame();
    EXPECT_EQ(cheatButton->button, button);
    button->Press();
    EXPECT_EQ(cheatButton->clicks, 1);

    EXPECT_EQ(cheatButton->Description(), "[CheatChecker] => Cheat button");
    EXPECT_THROW(cheatButton->SetDescription("other"), Engine::NotImplementedException);
}

// The option pages over an empty console.
class DebugPages : public Cheats {
protected:
    // Keeps console order and repeats, so the tests can see both where a page was placed and
    // whether it was added twice.
    static std::vector<std::string> ConsolePages() {
        std::vector<std::string> names;
        for (const auto& page : Engine::DebugConsole::Containers()) {
            names.push_back(page->name());
        }
        return names;
    }
};

TEST_F(DebugPages, RegisterAddsAPagePerFlagInAscendingOrderAndUnregisterTakesThemOff) {
    DebugConsoleHelper helper(true);
    EXPECT_TRUE(Engine::DebugConsole::isInitialized());
    const Ref<GameObject> owner = GameObject::Create("Owner");
    const Ref<GameObject> other = GameObject::Create("Other");

    // Gameplay is written first, yet Prefs appears first on the console: pages follow the flag
    // values, not the order in the expression.
    helper.Register(*owner, DebugConsoleHelper::OptionType::Gameplay | DebugConsoleHelper::OptionType::Prefs);
    EXPECT_EQ(ConsolePages(), (std::vector<std::string>{"Prefs", "Gameplay"}));
    // Registering a flag again for the same owner adds another page instead of being skipped,
    // hence three entries: Prefs, Gameplay, Prefs.
    helper.Register(*owner, DebugConsoleHelper::OptionType::Prefs);
    EXPECT_EQ(helper.RegisteredOptions(*owner).size(), 3u);
    helper.Register(*other,
                    DebugConsoleHelper::OptionType::Common | DebugConsoleHelper::OptionType::Metagame);
    EXPECT_EQ(ConsolePages(), (std::vector<std::string>{"Prefs", "Gameplay", "Prefs", "Common", "Metagame"}));

    // Takes off all three of the owner's pages, the repeated one included, and leaves the other
    // owner's two in place.
    helper.Unregister(*owner);
    EXPECT_TRUE(helper.RegisteredOptions(*owner).empty());
    EXPECT_EQ(ConsolePages(), (std::vector<std::string>{"Common", "Metagame"}));
    helper.UnregisterAll();
    EXPECT_TRUE(ConsolePages().empty());
    EXPECT_TRUE(helper.RegisteredOptions(*other).empty());
}

// With false the constructor leaves the console uninitialised, and Register returns without adding
// a page or remembering the owner.
TEST_F(DebugPages, WithDebuggingOffNothingIsRegistered) {
    DebugConsoleHelper helper(false);
    EXPECT_FALSE(helper.DebuggingEnabled());
    EXPECT_FALSE(Engine::DebugConsole::isInitialized());
    const Ref<GameObject> owner = GameObject::Create("Owner");
    helper.Register(*owner, DebugConsoleHelper::OptionType::Prefs);
    EXPECT_TRUE(ConsolePages().empty());
    EXPECT_TRUE(helper.RegisteredOptions(*owner).empty());
}

TEST_F(DebugPages, ThePrefsPageClearsAndWritesTheStore) {
    DebugConsoleHelper::Prefs page;
    Engine::PlayerPrefs::SetInt("level", 4);
    // Taken after SetInt, so the rise of one belongs to SavePrefs alone.
    const size_t flushes = store->FlushCount();

    EXPECT_TRUE(page.Press("SavePrefs"));
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    EXPECT_TRUE(page.Press("ClearPrefs"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("level"));
}

TEST_F(DebugPages, Reserve10MKeepsAnotherBlockAndLogsTheTotal) {
    DebugConsoleHelper::Common page;
    auto& blocks = DebugConsoleHelper::memoryLeaksTestReservedMemory();
    // The list of blocks is shared beyond this page object and may already hold some, so the
    // checks are relative to this size. Each block is 10 * 1024 * 1024 = 10485760 bytes; with two
    // present beforehand, the log would read 30 MB.
    const size_t before = blocks.size();
    Engine::LogCapture log;

    page.Press("Reserve10M");
    ASSERT_EQ(blocks.size(), before + 1);
    EXPECT_EQ(blocks.back().size(), 10485760u);
    EXPECT_TRUE(log.Contains("RESERVED: " + std::to_string((before + 1) * 10) + " MB"));
}

// No environment is started in this fixture, so the room options have nothing to switch and must
// log a warning instead.
TEST_F(DebugPages, RoomJumpsBeforeTheGameHasStartedOnlySaySo) {
    DebugConsoleHelper::Metagame metagame;
    DebugConsoleHelper::Gameplay gameplay;
    Engine::LogCapture log;
    // Options are pressed by name, so the text here has to match the page's own spelling exactly.
    metagame.Press("SomeFuncrtion");
    gameplay.Press("GoMetagame");
    metagame.Press("GoToGameplay");
    EXPECT_TRUE(log.Contains("Do somethins..."));
    EXPECT_TRUE(log.Contains("GoMetagame: the game has not started", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("GoToGameplay: the game has not started", Engine::LogLevel::Warning));
}

// The room pages over the game's own data.
class DebugRoomJumps : public UiRoomsTest::EnvFixture {
protected:
    // Every type the shipped data needs is registered before the environment starts, because
    // starting it loads that data.
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterDebugMenuTypes();
        RegisterStartupTypes();
        RegisterLocalizationTypes();
        StartShippedEnv();
    }

    // Steps frames until the switch ends, at most ten, so a switch that never finishes fails the
    // test rather than hanging it.
    static void FinishSwitch() {
        for (int frame = 0; frame < 10 && TheEnv().Rooms()->IsSwitching(); ++frame) {
            Frame();
        }
        ASSERT_FALSE(TheEnv().Rooms()->IsSwitching());
    }
};

TEST_F(DebugRoomJumps, TheRoomPagesReloadIntoTheOtherRoom) {
    DebugConsoleHelper::Gameplay gameplay;
    DebugConsoleHelper::Metagame metagame;
    RoomManager& rooms = *TheEnv().Rooms();
    // Enters the gameplay room directly, so that the first jump has a room to leave.
    ASSERT_TRUE(rooms.SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {}));

    gameplay.Press("GoMetagame");
    // The press only begins the switch; the new room is available after the frames that
    // FinishSwitch() runs.
    EXPECT_TRUE(rooms.IsSwitching());
    FinishSwitch();
    ASSERT_TRUE(rooms.MetagameRoom());
    EXPECT_FALSE(rooms.MetagameRoom()->Context());

    metagame.Press("GoToGameplay");
    FinishSwitch();
    ASSERT_TRUE(rooms.GameplayRoom());
    // The jump into gameplay supplies a context, whereas the metagame room above was entered
    // without one.
    EXPECT_TRUE(rooms.GameplayRoom()->Context());
}

TEST_F(DebugRoomJumps, TheBoxesWindowFromItsTemplateClosesThroughItsCloseButton) {
    const auto windowTemplate = Engine::Resources::Load<GameObject>("UI/Boxes/MBoxesDebugWindow");
    ASSERT_TRUE(windowTemplate);
    const Ref<MBoxesDebugWindow> window =
        Engine::Instantiate(Ref<GameObject>(windowTemplate))->GetComponent<MBoxesDebugWindow>();
    ASSERT_TRUE(window);
    // These fields are filled from the template, so an empty one means that its wiring and the
    // class no longer agree. Pointers are collected to test each member in place.
    for (const auto* button : {&window->buttonResult1Star, &window->buttonResultNoStarsExtra,
                               &window->SingleChest, &window->lottery, &window->CoinsPiggyReward}) {
        EXPECT_TRUE(*button);
    }
    bool closed = false;
    // Added before the window is initialised and shown, so the close is reported whenever it
    // happens.
    window->AddOnCloseDelegate([&closed] { closed = true; });
    window->Init();
    window->SetVisible(true);

    window->buttonClose->Press();
    // After this frame the close delegate has run and the window is destroyed, which is why its
    // Ref tests false.
    Frame();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window);
}

}  // namespace
