/*
 * Checks how the room manager moves between rooms, how the preload room hands over at start-up,
 * and how a level's longest shape is looked up. A switch without reload completes inside the call,
 * while one with reload leaves the old room at once and enters the new one frames later, when the
 * new main scene has started. The tests follow this through each room's journal of enter and leave
 * calls, its template instances, the loaded scenes and the finish callback. References to
 * templates are taken before a switch, so that their turning false afterwards proves the objects
 * were destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "UiRoomsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "shell/content/ContentManager.h"
#include "shell/content/LevelAsset.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/rooms/PreloadRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"

namespace {

using namespace UiRoomsTest;
using Engine::Ref;

bool SceneLoaded(const std::string& name) {
    return Engine::SceneManager::GetSceneByName(name).isLoaded();
}

// Switches between the fixture's two rooms; a reload brings the fixture's main scene, whose start-up
// object hands over to the scene loader.
class Rooms : public EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        StartEnv();
    }

    // Looks the manager up through the current environment on each call, so it is usable only
    // after the environment has been started.
    static RoomManager& Manager() { return *TheEnv().Rooms(); }

    // Runs frames until the switch in progress has ended (at most a few).
    static void FinishReload() {
        // The limit of ten frames turns a switch that hangs into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 10 && Manager().IsSwitching(); ++frame) {
            Frame();
        }
        ASSERT_FALSE(Manager().IsSwitching());
    }

    // Requires exactly one instance and returns it. An empty optional means the room holds no
    // templates, which is its state after it has been left without a reload.
    static Ref<Engine::GameObject> OnlyTemplate(Room& room) {
        EXPECT_TRUE(room.TemplateInstances().has_value());
        EXPECT_EQ(room.TemplateInstances()->size(), 1u);
        return room.TemplateInstances()->front();
    }
};

TEST_F(Rooms, TheFirstSwitchEntersAtOnceAndHasFinishedWhenItReturns) {
    const auto context = std::make_shared<RoomContext>();
    bool finished = false;
    // The room is named by its registered type name here, where other tests use the template form.
    // Inside the callback the manager must already count as idle.
    EXPECT_TRUE(Manager().SwitchToRoom("UiRoomsTest.RoomA", false, context, [&] {
        finished = true;
        EXPECT_FALSE(Manager().IsSwitching());
    }));
    EXPECT_TRUE(finished);

    const auto room = Manager().GetRoom<RoomA>();
    ASSERT_TRUE(room);
    EXPECT_EQ(Manager().CurrentRoom(), room);
    EXPECT_EQ(room->journal, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(room->contexts.front(), context);
    const Ref<Engine::GameObject> instance = OnlyTemplate(*room);
    // The instance is a root object that keeps the position of its template and carries the clone
    // suffix in its name.
    EXPECT_EQ(instance->name(), "TemplateA(Clone)");
    EXPECT_EQ(instance->transform().position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(instance->transform().parent(), nullptr);

    // The additive scene is checked one frame later than the room, because the switch returns
    // before that load needs to be complete.
    Frame();
    EXPECT_TRUE(SceneLoaded("SceneA"));
}

TEST_F(Rooms, WithoutReloadTheOldTemplatesGoAndTheAdditiveScenesStay) {
    Manager().SwitchToRoom<RoomA>(false, nullptr, {});
    Frame();
    const auto roomA = Manager().GetRoom<RoomA>();
    const Ref<Engine::GameObject> templateA = OnlyTemplate(*roomA);

    EXPECT_TRUE(Manager().SwitchToRoom<RoomB>(false, nullptr, {}));
    EXPECT_EQ(roomA->journal, (std::vector<std::string>{"enter", "leave"}));
    // The old room gives up its list within the switch, but the object itself is only expected to
    // be gone after the next frame.
    EXPECT_FALSE(roomA->TemplateInstances().has_value());
    const Ref<Engine::GameObject> templateB = OnlyTemplate(*Manager().GetRoom<RoomB>());
    Frame();
    EXPECT_FALSE(templateA);
    EXPECT_TRUE(templateB);
    EXPECT_TRUE(SceneLoaded("SceneA"));
    EXPECT_TRUE(SceneLoaded("SceneB"));
}

TEST_F(Rooms, ASwitchWithReloadEntersTheNewRoomOnceTheNewMainSceneStarted) {
    Manager().SwitchToRoom<RoomA>(false, nullptr, {});
    Frame();
    const Ref<Engine::GameObject> templateA = OnlyTemplate(*Manager().GetRoom<RoomA>());
    bool finished = false;
    bool refusedFinished = false;

    EXPECT_TRUE(Manager().SwitchToRoom<RoomB>(true, nullptr, [&] { finished = true; }));
    // A second switch is refused while the reload is pending, and its callback is dropped rather
    // than queued, as the check after the reload shows.
    EXPECT_FALSE(Manager().SwitchToRoom<RoomA>(false, nullptr, [&] { refusedFinished = true; }));
    // Left, but its templates are the reload's to remove.
    EXPECT_EQ(Manager().GetRoom<RoomA>()->journal.back(), "leave");
    EXPECT_TRUE(templateA);
    // The new room object does not exist until it is entered, so nothing of it can be used between
    // the request and the end of the reload.
    EXPECT_FALSE(Manager().GetRoom<RoomB>());

    FinishReload();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(refusedFinished);
    EXPECT_EQ(Manager().CurrentRoom(), Manager().GetRoom<RoomB>());
    EXPECT_FALSE(templateA);
    // The start-up object of the new main scene has to be gone once the room is entered, as it has
    // done its work.
    EXPECT_FALSE(Engine::GameObject::Find("Starter"));
    Frame();
    EXPECT_TRUE(SceneLoaded("Main"));
    EXPECT_TRUE(SceneLoaded("SceneB"));
    // Unlike a switch without reload, this one also unloads the additive scene of the room that
    // was left.
    EXPECT_FALSE(SceneLoaded("SceneA"));
}

TEST_F(Rooms, ReloadingIntoTheCurrentRoomEntersTheSameObjectWithTheNewContext) {
    Manager().SwitchToRoom<RoomA>(false, nullptr, {});
    const auto room = Manager().GetRoom<RoomA>();
    const Ref<Engine::GameObject> firstTemplate = OnlyTemplate(*room);
    const auto context = std::make_shared<RoomContext>();

    // A reload into the current room is not skipped: the room is left and entered again, giving
    // "enter", "leave", "enter" on one and the same object.
    Manager().SwitchToRoom<RoomA>(true, context, {});
    EXPECT_TRUE(firstTemplate);
    FinishReload();
    EXPECT_EQ(Manager().GetRoom<RoomA>(), room);
    EXPECT_EQ(room->journal, (std::vector<std::string>{"enter", "leave", "enter"}));
    EXPECT_EQ(room->contexts.back(), context);
    EXPECT_FALSE(firstTemplate);
    EXPECT_TRUE(OnlyTemplate(*room));
}

TEST_F(Rooms, BoxesAndOverlayRequestsOutliveTheReload) {
    Manager().SwitchToRoom<RoomA>(false, nullptr, {});
    UIManager& ui = *TheEnv().UI();
    const Ref<RegularBox> box = ui.Messages().CreateMessageBox<RegularBox>();
    ui.Messages().AddMessageBoxToStack(box);
    const auto request = ui.Overlay().SetImmediately(nullptr, Engine::Color::black(), {});

    // The callback holds its own reference to the request and closes it after the reload, which
    // works only if the overlay survived the change of scene.
    Manager().SwitchToRoom<RoomB>(true, nullptr, [request] { request->Close(); });
    FinishReload();
    EXPECT_TRUE(box);
    EXPECT_TRUE(box->Visible());
    EXPECT_FALSE(ui.Overlay().CurrentActiveOverlay());
    // Closing ends the active overlay at once, while its background is still there at this point.
    EXPECT_TRUE(ui.Overlay().ActiveBackground());
}

TEST_F(Rooms, ANameOfNoRoomClassIsRefusedBeforeAnythingIsLeft) {
    Manager().SwitchToRoom<RoomA>(false, nullptr, {});
    Engine::LogCapture log;
    bool finished = false;
    EXPECT_FALSE(Manager().SwitchToRoom("NoSuchRoom", false, nullptr, [&] { finished = true; }));
    // The second name belongs to a message box class, so being a class is not enough: it has to be
    // a room.
    EXPECT_FALSE(Manager().SwitchToRoom("UiRoomsTest.RegularBox", false, nullptr, [&] { finished = true; }));
    EXPECT_TRUE(log.Contains("'NoSuchRoom' is not a room class", Engine::LogLevel::Error));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Manager().IsSwitching());
    EXPECT_EQ(Manager().GetRoom<RoomA>()->journal, (std::vector<std::string>{"enter"}));
}

// The preload room over the game's own data.
class Preload : public EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        StartShippedEnv();
    }

    static RoomManager& Manager() { return *TheEnv().Rooms(); }
    static UIOverlay& Overlay() { return TheEnv().UI()->Overlay(); }
};

// With a stored level index of 3 the initial switch leads to the metagame room, and no gameplay
// room is created on the way. The context is present but carries no result and no item.
TEST_F(Preload, ALaterStartGoesToTheMetagameRoomWithAnEmptyResult) {
    TheEnv().Inventory()->SetCurrentLevelIndex(3);
    Manager().SwitchToInitialRoom();
    Frame();
    const auto room = Manager().MetagameRoom();
    ASSERT_TRUE(room);
    EXPECT_FALSE(Manager().GameplayRoom());
    ASSERT_TRUE(room->Context());
    EXPECT_EQ(room->Context()->GameplayResult(), MetagameRoomContext::GameplaySessionResult::None);
    EXPECT_FALSE(room->Context()->LastItemReceived());
    EXPECT_FALSE(Overlay().CurrentActiveOverlay());
}

TEST_F(Preload, ARefusedSwitchStillLiftsTheStartupCover) {
    Manager().SwitchToInitialRoom();
    // A reload switch that is still running when the cover is reached.
    ASSERT_TRUE(Manager().SwitchToRoom<MetagameRoom>(true, nullptr, {}));
    Frame();
    EXPECT_TRUE(Manager().IsSwitching());
    EXPECT_FALSE(Overlay().CurrentActiveOverlay());
    const Ref<UIOverlayBackground> background = Overlay().ActiveBackground();
    // The reference turns false when the background is destroyed, which ends the loop early; sixty
    // frames is the upper limit.
    for (int frame = 0; frame < 60 && background; ++frame) {
        Frame();
    }
    EXPECT_FALSE(background);
}

// A context of another room's type does not stop the switch: the room is entered and its context
// reads as null.
TEST_F(Preload, AMetagameRoomEnteredWithAnotherContextKeepsNone) {
    Manager().SwitchToRoom<MetagameRoom>(false, std::make_shared<GameplayRoomContext>(), {});
    ASSERT_TRUE(Manager().MetagameRoom());
    EXPECT_FALSE(Manager().MetagameRoom()->Context());
}

// Level 7 is listed twice and gives 2.5, not 9.0, so the order of entries matters. Level 6 has no
// entry and gives the largest float, meaning no limit, rather than the value of a neighbouring
// level.
TEST(GameplayRoomConfigTest, TheLongestShapeIsThatOfTheFirstEntryForExactlyThatLevel) {
    GameplayRoomConfig config;
    config.shapesLengthByLevel = {{7, 2.5f}, {8, 3.0f}, {7, 9.0f}};
    EXPECT_EQ(config.MaxShapeLengthOnLevel(7), 2.5f);
    EXPECT_EQ(config.MaxShapeLengthOnLevel(8), 3.0f);
    EXPECT_EQ(config.MaxShapeLengthOnLevel(6), std::numeric_limits<float>::max());
}

}  // namespace
