#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioJournal.h"
#include "engine/core/Ref.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/GUIDMapper.h"
#include "shell/sound/SoundManager.h"
#include "shell/sound/SoundRegistration.h"
#include "tests/shell/ShellFixture.h"

namespace SoundTest {

// A fresh scene, clock, tween manager, audio journal and in-memory preferences store for every test, with
// the game's own assets as the resource root.
class SoundFixture : public ShellFixture {
protected:
    static constexpr const char* kAssets = CREAMLINE_SOURCE_DIR "/assets";
    static constexpr const char* kManagerTemplate = "Sound/SoundManager";

    void SetUp() override {
        ShellFixture::SetUp();
        RegisterSoundTypes();
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        UseAssets(kAssets);
    }

    void TearDown() override {
        ShellFixture::TearDown();
        UseAssets(kAssets);
    }

    static void UseAssets(const std::string& root) {
        Engine::Resources::SetRoot(root);
        Modules::General::GUIDMapper::Reset();
    }

    static Engine::Ref<Engine::GameObject> Template(const char* path = kManagerTemplate) {
        return Engine::Ref<Engine::GameObject>(Engine::Resources::Load<Engine::GameObject>(path));
    }

    // A sound module made from a template, as the game makes it.
    static Engine::Ref<Modules::Sound::SoundManager> CreateManager(const char* path = kManagerTemplate) {
        const Engine::Ref<Engine::GameObject> original = Template(path);
        EXPECT_TRUE(original) << path;
        Engine::Instantiate(original);
        return Modules::Sound::SoundManager::InstanceIfExist();
    }

    // Runs frames of `seconds` each.
    static void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            Engine::Time::BeginFrame(seconds);
            Engine::SceneRuntime::RunFrame();
        }
    }

    // The last journal entry of a clip.
    static const Engine::AudioPlayback* LastPlayback(const std::string& clip) {
        const auto& entries = Engine::AudioJournal::Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->clip == clip) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
};

}  // namespace SoundTest
