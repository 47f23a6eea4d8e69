#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/EnvTestSupport.h"
#include "../shell/UiRoomsTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/tween/Tweens.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticContainer.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/Objects.h"
#include "progression/ProgressionRegistration.h"
#include "progression/ProgressionState.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/MetagameRoomConstructor.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/rooms/RoomManager.h"

namespace MetagameTest {

using Result = MetagameRoomContext::GameplaySessionResult;

inline std::shared_ptr<MetagameRoomContext> MakeContext(Result result,
                                                        std::shared_ptr<ContentItemInfo> item = nullptr) {
    return std::make_shared<MetagameRoomContext>(result, std::move(item));
}

// The game over its shipped data, with every type registered; the sweet shop is entered as the game
// enters it, through a room switch with a reload of the main scene.
class MetagameFixture : public UiRoomsTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterProgressionTypes();
        Engine::Clock::SetSource([this] { return now; });
        analytics = std::make_shared<EnvTest::RecordingAnalytics>();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, analytics);
        StartShippedEnv();
    }

    // The shell's fixture leaves a fresh shell; the gameplay's and the progression's statics are
    // forgotten too.
    void TearDown() override {
        EnvFixture::TearDown();
        ResetProgressionState();
    }

    static RoomManager& Rooms() { return *TheEnv().Rooms(); }
    static Inventory& TheInventory() { return *TheEnv().Inventory(); }

    // Switches into the metagame room and plays frames until its controller has had its first frame.
    static Engine::Ref<MetagameController> Enter(std::shared_ptr<MetagameRoomContext> context) {
        EXPECT_TRUE(Rooms().SwitchToRoom<MetagameRoom>(true, std::move(context), {}));
        for (int frame = 0; frame < 30 && Rooms().IsSwitching(); ++frame) {
            Frame();
        }
        Frame();
        Frame();
        const std::shared_ptr<MetagameRoom> room = Rooms().MetagameRoom();
        EXPECT_TRUE(room);
        return room ? Engine::Ref<MetagameController>::Cast(room->Controller()) : Engine::Ref<MetagameController>();
    }

    // Plays frames for that many seconds of game time.
    static void Play(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            Frame();
        }
    }

    std::shared_ptr<EnvTest::RecordingAnalytics> analytics;
    // The wall clock, moved on by the tests.
    Engine::DateTime now = Engine::DateTime(2026, 5, 1, 12, 0, 0, Engine::DateTimeKind::Utc);

    // The names of the pieces shown, slot by slot.
    static std::map<std::string, std::string> PiecesShown(const MetagameRoomConstructor& constructor) {
        std::map<std::string, std::string> shown;
        for (const auto& [slot, info] : constructor.pivots) {
            shown[slot] = info->CurrentGradeElement() ? info->CurrentGradeElement()->Info->name : "";
        }
        return shown;
    }
};

}  // namespace MetagameTest
