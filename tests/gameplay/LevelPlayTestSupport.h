#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Input.h"
#include "engine/tween/Tweens.h"
#include "gameplay/level/GameplayController.h"
#include "gameplay/level/GameplayRoomUI.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/StaticContainer.h"
#include "shell/vorn/StaticInterfaces.h"
#include "tests/shell/EnvTestSupport.h"

namespace LevelPlayTest {

using EnvTest::RecordingAnalytics;

// The shipped level scene entered through the room manager, with a recording analytics hub; frames are
// 1/60 s and read the pointer first, as the host runs them.
class LevelPlayFixture : public GameplayTest::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        analytics = std::make_shared<RecordingAnalytics>();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, analytics);
    }

    // Enters the gameplay room at that level index and runs the frames in which the level scene loads and
    // its controller builds the level.
    GameplayController* Enter(int32_t levelIndex = 1) {
        WithEnv(levelIndex);
        Step();
        Step();
        return GameplayRoomUI::Controller();
    }

    static void Step(float seconds = GameplayTest::kFrame) {
        Engine::Input::BeginFrame();
        Frame(seconds);
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    // Holds or releases the primary pointer as the hold area would see it.
    static void Hold(GameplayController& controller, bool hold) {
        if (hold) {
            Engine::Input::PressPointer({540.0f, 960.0f});
        } else {
            Engine::Input::ReleasePointer();
        }
        Engine::Input::BeginFrame();
        controller.SetUserTouchGameplay(hold);
    }

    // A collider with that tag on the gameplay layer right under the nozzle.
    static Engine::Ref<Engine::GameObject> MarkerUnderNozzle(GameplayController& controller, const std::string& tag) {
        Engine::Ref<Engine::GameObject> marker = Engine::GameObject::Create("Marker");
        marker->SetTag(tag);
        marker->SetLayer(Engine::LayerMask::NameToLayer("Gameplay"));
        const Engine::Vector3 nozzle = controller.Valve->SpawnPos();
        marker->transform().SetPosition({nozzle.x, nozzle.y - 0.5f, nozzle.z});
        marker->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        return marker;
    }

    static Inventory& TheInventory() { return *Env::Instance()->Inventory(); }

    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace LevelPlayTest
