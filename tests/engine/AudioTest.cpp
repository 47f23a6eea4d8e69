/*
 * Steps audio sources through frames of fixed length and compares what a source reports, its
 * playing state and time, with what the journal recorded for each playback. Journal entries stand
 * in the order the sounds were started, so a test finds a playback by its index. Frames count from
 * 0, and a sound started before the first step has start frame 0. Most tests use two clips made in
 * memory, and the last loads clips, a mixer and an object from the test data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioJournal.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

// A quarter second is exact in binary, so summed times can be compared with EXPECT_EQ and no
// tolerance. The one-second clip lasts four frames and the half-second clip two.
constexpr double kFrame = 0.25;

class AudioTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::RegisterTypes();
        second = AudioClip::Create("Second", 1.0f);
        half = AudioClip::Create("Half", 0.5f);
    }

    // The asset root is global state, so it is cleared here to keep the folder set by the file
    // test from reaching the next test.
    void TearDown() override {
        SceneFixture::TearDown();
        Resources::SetRoot({});
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
        }
    }

    // A source with that clip that does not play by itself.
    static Ref<AudioSource> Source(const std::shared_ptr<AudioClip>& clip,
                                   const std::string& name = "Speaker") {
        // The source starts out with play on awake set. The clip is given last, so there is
        // nothing to play until that is turned off.
        auto source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(Ref<AudioClip>(clip));
        return source;
    }

    // The bounds-checked at() makes a missing playback throw instead of reading past the end.
    static const AudioPlayback& Entry(size_t index) { return AudioJournal::Entries().at(index); }

    std::shared_ptr<AudioClip> second;
    std::shared_ptr<AudioClip> half;
};

TEST_F(AudioTest, AClipPlaysOnUnscaledTimeAndStopsAtItsEnd) {
    auto source = Source(second);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Step();
    EXPECT_EQ(source->time(), 0.25f);
    // A time scale of zero stops scaled time, yet two frames still move the clip from 0.25 to
    // 0.75. The next one reaches its length of 1, which ends it and puts the time back to 0.
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_EQ(source->time(), 0.75f);
    Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    ASSERT_EQ(AudioJournal::Entries().size(), 1u);
    EXPECT_EQ(Entry(0).clip, "Second");
    EXPECT_EQ(Entry(0).source, "Speaker");
    EXPECT_EQ(Entry(0).startFrame, 0);
    EXPECT_EQ(Entry(0).endFrame, 4);
    EXPECT_EQ(Entry(0).state, AudioPlaybackState::Finished);
    EXPECT_EQ(AudioJournal::Describe(Entry(0)), "frame 0 to 4 Second on 'Speaker' volume 1 finished");
}

TEST_F(AudioTest, ASoundStartedDuringAFrameRunsFromTheNext) {
    auto source = Source(half);
    auto player = GameObject::Create("Player")->AddComponent<SceneTest::Recorder>();
    player->quiet = true;
    // Play is called inside the Update of frame 2, and that frame does not count towards the clip.
    // It stands at 0.25 after frame 3 and reaches its end at 0.5 in frame 4.
    player->onHook = [&source](SceneTest::Recorder&, std::string_view hook) {
        if (hook == "Update" && Time::frameCount() == 2) {
            source->Play();
        }
    };
    Step(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Step();
    EXPECT_EQ(source->time(), 0.25f);
    Step();
    EXPECT_EQ(Entry(0).startFrame, 2);
    EXPECT_EQ(Entry(0).endFrame, 4);
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndPlayRestarts) {
    auto source = Source(half);
    source->SetLoop(true);
    source->Play();
    // Three frames make 0.75 seconds, which wraps round the half-second clip to 0.25. An end frame
    // of -1 marks a playback that is still running.
    Step(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.25f);
    EXPECT_EQ(Entry(0).endFrame, -1);
    EXPECT_TRUE(Entry(0).loop);

    // Playing again while the loop runs closes the first entry as stopped in frame 3 and opens a
    // second from time 0.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    Step();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioJournal::Entries().size(), 2u);
    EXPECT_EQ(Entry(0).state, AudioPlaybackState::Stopped);
    EXPECT_EQ(Entry(0).endFrame, 3);
    EXPECT_EQ(Entry(1).state, AudioPlaybackState::Stopped);
    EXPECT_EQ(Entry(1).endFrame, 4);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipEachToItsEnd) {
    auto source = Source(second);
    source->SetVolume(0.5f);
    // The journal holds the product of source volume and one-shot scale: 0.5 * 0.5 = 0.25 here,
    // and 0.5 for the later one-shot that gives no scale.
    source->PlayOneShot(Ref<AudioClip>(half), 0.5f);
    Step();
    // Started one frame after the first, this one-shot ends in frame 3 rather than 2. Play has not
    // been called yet, so isPlaying is true here on account of one-shots alone.
    source->PlayOneShot(Ref<AudioClip>(half));
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_EQ(Entry(0).state, AudioPlaybackState::Finished);
    EXPECT_EQ(Entry(1).state, AudioPlaybackState::Playing);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Entry(0).volume, 0.25f);
    EXPECT_TRUE(Entry(0).oneShot);
    EXPECT_EQ(Entry(1).volume, 0.5f);
    EXPECT_EQ(Entry(1).endFrame, 3);

    // Stop ends the one-shots with the clip.
    source->Play();
    // One step uses half of this one-shot, so its stopped state comes from Stop and not from
    // running out.
    source->PlayOneShot(Ref<AudioClip>(half));
    Step();
    source->Stop();
    EXPECT_EQ(Entry(2).state, AudioPlaybackState::Stopped);
    EXPECT_EQ(Entry(3).state, AudioPlaybackState::Stopped);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PausingHoldsEverythingWhereItIs) {
    struct Case {
        const char* name;
        void (*pause)(AudioSource&);
        void (*resume)(AudioSource&);
        // A paused source says it is not playing, while a source held by the paused listener still
        // says it is.
        bool sourceReportsPlaying;
    };
    const Case cases[] = {
        {"source", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }, false},
        {"listener", [](AudioSource&) { AudioListener::SetPause(true); },
         [](AudioSource&) { AudioListener::SetPause(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = Source(second);
        source->Play();
        source->PlayOneShot(Ref<AudioClip>(half));
        Step();
        c.pause(*source);
        EXPECT_EQ(source->isPlaying(), c.sourceReportsPlaying);
        // Four frames would carry both sounds past their ends if they were not held. The one-shot
        // was started last, so back() is its entry in either case.
        Step(4);
        EXPECT_EQ(source->time(), 0.25f);
        EXPECT_EQ(AudioJournal::Entries().back().state, AudioPlaybackState::Playing);
        c.resume(*source);
        EXPECT_TRUE(source->isPlaying());
        // The one-shot had 0.25 seconds left and finishes in this frame, while the clip moves on
        // to 0.5.
        Step();
        EXPECT_EQ(source->time(), 0.5f);
        EXPECT_EQ(AudioJournal::Entries().back().state, AudioPlaybackState::Finished);
        Destroy(source->gameObject());
        Step();
    }
}

TEST_F(AudioTest, MuteAndPitch) {
    auto muted = Source(second, "Muted");
    muted->SetMute(true);
    muted->Play();
    auto fast = Source(second, "Fast");
    // Pitch scales the advance: 2 * 0.25 gives 0.5 a frame, so the one-second clip is over after
    // two frames. The muted source keeps running at the normal rate.
    fast->SetPitch(2.0f);
    fast->Play();
    Step();
    EXPECT_EQ(muted->time(), 0.25f);
    EXPECT_TRUE(Entry(0).muted);
    EXPECT_EQ(fast->time(), 0.5f);
    Step();
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_TRUE(muted->isPlaying());
}

TEST_F(AudioTest, SettersClamp) {
    auto source = Source(second);
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetPitch(5.0f);
    EXPECT_EQ(source->pitch(), 3.0f);
    source->SetPitch(-4.0f);
    EXPECT_EQ(source->pitch(), -3.0f);
    source->SetSpatialBlend(2.0f);
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    // The time is limited by the clip's length, so 3 becomes 1 for this one-second clip.
    source->SetTime(3.0f);
    EXPECT_EQ(source->time(), 1.0f);
    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops) {
    // Made without the Source helper, because this test needs play on awake to keep its default.
    auto source = GameObject::Create("Auto")->AddComponent<AudioSource>();
    LogCapture log;
    source->Play();
    EXPECT_TRUE(
        log.Contains("AudioSource.Play on 'Auto': there is no clip; nothing plays.", LogLevel::Warning));
    source->SetClip(Ref<AudioClip>(second));
    // Disabled before the one-shot, so the call is refused with a warning. Refused calls leave no
    // journal entry, which is why the journal is still empty below.
    source->SetEnabled(false);
    source->PlayOneShot(Ref<AudioClip>(half));
    EXPECT_TRUE(log.Contains("the source is disabled or its object inactive", LogLevel::Warning));
    EXPECT_TRUE(AudioJournal::Entries().empty());

    // Enabling starts the clip as entry 0 and deactivating the object stops it. With play on awake
    // off, activating again starts nothing.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetPlayOnAwake(false);
    source->gameObject().SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    // This is entry 1, started in frame 0. Its end is recorded in frame 1, the frame stepped after
    // Destroy.
    source->Play();
    Destroy(source->gameObject());
    Step();
    ASSERT_EQ(AudioJournal::Entries().size(), 2u);
    EXPECT_EQ(Entry(0).state, AudioPlaybackState::Stopped);
    EXPECT_EQ(Entry(1).state, AudioPlaybackState::Stopped);
    EXPECT_EQ(Entry(1).endFrame, 1);
}

TEST_F(AudioTest, ClipsMixersAndSourcesFromFiles) {
    Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "assets");
    auto pop = Resources::Load<AudioClip>("Media/Pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->name(), "Pop");
    EXPECT_EQ(pop->length(), 0.5f);
    EXPECT_EQ(pop->frequency(), 22050);
    EXPECT_EQ(pop->channels(), 2);
    // Samples are counted per channel: 0.5 s * 22050 = 11025, not doubled for stereo.
    EXPECT_EQ(pop->samples(), 11025);

    auto group = Resources::Load<AudioMixerGroup>("Media/Sounds");
    ASSERT_TRUE(group && group->audioMixer());
    AudioMixer& mixer = *group->audioMixer();
    // Starts at a value other than the expected -6, so the check passes only if GetFloat writes to
    // it.
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("SoundsVolume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.0f);
    // Setting an unknown name fails and does not create it; the parameter exists only once
    // ExposeParameter has added it.
    EXPECT_FALSE(mixer.SetFloat("Reverb", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Reverb", value));
    mixer.ExposeParameter("Reverb", 0.5f);
    EXPECT_TRUE(mixer.GetFloat("Reverb", value));
    EXPECT_EQ(value, 0.5f);

    auto chest = Instantiate(Resources::Load<GameObject>("Media/ChestObject"));
    auto source = chest->GetComponent<AudioSource>();
    // Compares addresses: the clip named in the object's file is the very one that Load returned
    // before.
    EXPECT_EQ(source->clip().Get(), pop.get());
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(source->pitch(), 2.0f);
    EXPECT_TRUE(source->mute());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_TRUE(source->isPlaying());  // played on awake
    ASSERT_EQ(AudioJournal::Entries().size(), 1u);
    EXPECT_EQ(AudioJournal::Describe(Entry(0)),
              "frame 0 Pop on 'ChestObject(Clone)' volume 0.5 group Sounds muted playing");
    // At pitch 2 a single frame covers 0.5 seconds, the whole clip.
    Step();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
