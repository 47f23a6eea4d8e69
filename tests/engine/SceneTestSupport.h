#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/EngineFixture.h"

namespace SceneTest {

// What the behaviours of a test did, in order: "Name.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The journal since the last call.
inline std::vector<std::string> TakeJournal() {
    return std::exchange(Journal(), {});
}

inline void Note(const Engine::Component& source, std::string_view what) {
    Journal().push_back(source.gameObject().name() + "." + std::string(what));
}

// Journals every hook (unless quiet), then runs `onHook` (when set) with the hook's name.
class Recorder : public Engine::Behaviour {
public:
    std::function<void(Recorder&, std::string_view)> onHook;
    bool quiet = false;
    int value = 0;

protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Hook(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Hook(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Hook("Quit"); }

private:
    void Hook(std::string_view hook) {
        if (!quiet) {
            Note(*this, hook);
        }
        if (onHook) {
            onHook(*this, hook);
        }
    }
};

// A fresh engine and journal for every test; frames of a fixed length.
class SceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterTypes();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        Journal().clear();
    }

    void TearDown() override {
        // Hooks may capture the test's locals; none may run once the test body has returned.
        for (const auto& recorder : Engine::FindObjectsOfType<Recorder>(true)) {
            recorder->onHook = nullptr;
        }
        EngineFixture::TearDown();
        Journal().clear();
    }

    static void Frame(double seconds = 1.0 / 60.0) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    static Engine::Ref<Recorder> Recorded(const std::string& name, Engine::Transform* parent = nullptr) {
        auto object = Engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->transform().SetParent(parent, false);
        }
        return object->AddComponent<Recorder>();
    }
};

}  // namespace SceneTest
