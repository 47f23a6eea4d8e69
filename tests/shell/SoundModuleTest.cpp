/*
 * Drives a sound manager made from a template through its public calls and checks the outcome on
 * the source found by playback id, in the audio journal and in the stored preferences. Starting a
 * playback hands back a Guid, which later calls use to pause, fade, stop or query it; an empty
 * Guid means that nothing was started. The clock stands still unless Frames moves it, so clips
 * end, sweeps run and fades advance only there, while stopping and muting are expected to show at
 * once. Error lines of the framework's log are collected by a sink installed for the length of one
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioJournal.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "framework/debug/CustomDebug.h"
#include "framework/prefs/CustomPrefs.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundManager.h"
#include "tests/shell/SoundTestSupport.h"

namespace SoundModuleTest {

using Engine::AudioPlaybackState;
using Engine::Guid;
using Modules::General::CustomDebug;
using Modules::General::CustomPrefs;
using Modules::Sound::SoundManager;
using Category = SoundManager::MusicCategory;

class SoundModule : public SoundTest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The sink found here is kept, so that TearDown can put it back. The lambda captures this
        // and so may stay installed only while the fixture object exists.
        previousSink = CustomDebug::SetSink(
            [this](Engine::LogLevel level, std::string_view message, const Engine::Object*) {
                // Only errors are kept, so tests can compare the whole list without other log
                // levels getting in. The message is a view, and emplace_back copies its text into
                // a string of our own.
                if (level == Engine::LogLevel::Error) {
                    errors.emplace_back(message);
                }
            });
    }

    void TearDown() override {
        // The sink goes before the base tear-down, so errors logged during that step are not
        // collected.
        CustomDebug::SetSink(previousSink);
        SoundFixture::TearDown();
    }

    // A missing source records a failure but does not end the test. The -1 returned then differs
    // from the volumes expected here and avoids reading through a null source.
    float VolumeOf(const Engine::Ref<SoundManager>& manager, const Guid& id) {
        const auto source = manager->GetSourceByPlaybackGuid(id);
        EXPECT_NE(source, nullptr);
        return source != nullptr ? source->volume() : -1.0f;
    }

    // An id without a source counts as not playing. A false answer alone therefore does not tell a
    // paused playback from a forgotten one; ask IsPlaybackActive as well where that matters.
    bool IsPlaying(const Engine::Ref<SoundManager>& manager, const Guid& id) {
        const auto source = manager->GetSourceByPlaybackGuid(id);
        return source != nullptr && source->isPlaying();
    }

    std::vector<std::string> errors;
    CustomDebug::Sink previousSink;
};

TEST_F(SoundModule, AKeyFindsTheFirstTemplateOfItsListAndTheCategoryAddedFirst) {
    // Replaces the root set by SetUp and must come before CreateManager, which loads its template
    // from the current root. The fixture's TearDown sets the usual root again.
    UseAssets(CREAMLINE_TEST_DATA "/SoundModule");
    const auto manager = CreateManager("Sfx/Manager");
    ASSERT_TRUE(manager);

    // "Beep" is twice in the UI list and once more in the InGame list: the UI list's first one wins.
    Category category = Category::None;
    const auto beep = manager->SoundConfigByKey("Beep", category);
    ASSERT_TRUE(beep);
    EXPECT_EQ(category, Category::UI);
    // Volume and clip name tell which of the equal keys was returned; the category alone could not
    // separate the two entries of the UI list.
    EXPECT_FLOAT_EQ(beep->Volume(), 0.5f);
    EXPECT_EQ(beep->Clip()->name(), "Short");

    EXPECT_TRUE(manager->SoundConfigByKey("Boop", category));
    EXPECT_EQ(category, Category::InGame);
    // Links that name nothing were left out, and an unknown key is a miss.
    EXPECT_FALSE(manager->SoundConfigByKey("Nope", category));
    // The variable still held InGame from the lookup above, so this shows that a miss writes None
    // instead of leaving the old value.
    EXPECT_EQ(category, Category::None);
    EXPECT_EQ(manager->AssetLinkByKey("Nope", category), nullptr);
}

TEST_F(SoundModule, AnUnknownKeyPlaysNothingAndSaysSo) {
    const auto manager = CreateManager();
    EXPECT_EQ(manager->PlaySound("Missing", false, false), Guid::Empty());
    EXPECT_EQ(manager->PlayOneShot("Missing", 1.0f), Guid::Empty());
    EXPECT_EQ(manager->PlayMusic("Missing", true), Guid::Empty());
    // The whole list is compared, so number and order count too. Music reports a miss with the
    // same text as a sound; only the one-shot has wording of its own.
    EXPECT_EQ(errors, (std::vector<std::string>{"No sound Missing", "No one shot sound Missing",
                                                "No sound Missing"}));
    // Blank keys are not even looked up by the sounds channel.
    EXPECT_EQ(manager->PlaySound("  ", false, false), Guid::Empty());
    // Still three errors: the blank key returns the empty id without logging.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(Engine::AudioJournal::Entries().empty());
}

TEST_F(SoundModule, PlaysTheTemplateOnAPooledSourceUntilItEndsThenFreesTheSource) {
    const auto manager = CreateManager();
    const Guid click = manager->PlaySound(AudioKeys::UI::Click, false, false);
    ASSERT_NE(click, Guid::Empty());
    EXPECT_TRUE(manager->IsPlaybackActive(click));
    // A playback can be found by id, by key and by category. All three are checked here and again
    // after the end, since the sweep has to clear each of them.
    EXPECT_EQ(manager->ActiveSoundsGuidsByKey(AudioKeys::UI::Click), std::vector<Guid>{click});
    EXPECT_EQ(manager->ActiveSoundsGuidsByCategory(Category::UI), std::vector<Guid>{click});

    const Engine::AudioPlayback* played = LastPlayback("ClickButtons");
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(played->volume, 0.8f);
    EXPECT_EQ(played->mixerGroup, "UI");
    EXPECT_EQ(played->source, "EngineAudioSourceWrapper_AudioSource_0");
    // The playback id will be gone after the sweep, so the source is remembered by its instance id
    // to recognise it when it is used again.
    const int32_t source = manager->GetSourceByPlaybackGuid(click)->GetInstanceID();

    // The clip lasts 0.12 s: it ends within 8 frames, and the next frame's sweep forgets it.
    Frames(9);
    // At 1/60 s a frame, 0.12 s is 7.2 frames: the eighth passes the end and the ninth sweeps. The
    // entry is looked up again because LastPlayback points into the journal's own container.
    EXPECT_EQ(LastPlayback("ClickButtons")->state, AudioPlaybackState::Finished);
    EXPECT_FALSE(manager->IsPlaybackActive(click));
    EXPECT_TRUE(manager->ActiveSoundsGuidsByKey(AudioKeys::UI::Click).empty());
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(Category::UI).empty());

    const Guid again = manager->PlaySound(AudioKeys::UI::Click, false, false);
    EXPECT_NE(again, click);
    // The same instance id under a new Guid: sources are reused, playback ids are not.
    EXPECT_EQ(manager->GetSourceByPlaybackGuid(again)->GetInstanceID(), source);
}

TEST_F(SoundModule, APausedSinglePlaybackIsNotSweptUntilItIsResumedAndEnds) {
    const auto manager = CreateManager();
    const Guid click = manager->PlaySound(AudioKeys::UI::Click, false, false);
    manager->PlayPauseSound(click, true);
    // 30 frames are 0.5 s, far longer than the 0.12 s clip. A sweep that took every silent source
    // for an ended one would drop the playback here.
    Frames(30);
    EXPECT_TRUE(manager->IsPlaybackActive(click));

    manager->PlayPauseSound(click, false);
    // Ten frames are about 0.17 s, enough for the whole clip and the sweeping frame after it, as
    // no frame ran before the pause.
    Frames(10);
    EXPECT_FALSE(manager->IsPlaybackActive(click));
}

TEST_F(SoundModule, TwentyFiveWatchedPlaybacksFillAChannelUnlessTheLimitIsLifted) {
    const auto manager = CreateManager();
    for (int i = 0; i < 25; ++i) {
        // The second argument loops the clip, so none of the 25 can end and free its place during
        // the test; the third would lift the limit.
        ASSERT_NE(manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false), Guid::Empty()) << i;
    }
    EXPECT_EQ(manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false), Guid::Empty());
    // A one-shot counts against the same limit as PlaySound, even with another key.
    EXPECT_EQ(manager->PlayOneShot(AudioKeys::UI::Coins, 1.0f), Guid::Empty());
    EXPECT_NE(manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, true), Guid::Empty());
    // 25 from the loop and the one with the limit lifted; the refused calls left nothing behind.
    EXPECT_EQ(manager->ActiveSoundsGuidsByKey(AudioKeys::Gameplay::CreamLoop).size(), 26u);
    // The music channel has a pool of its own.
    EXPECT_NE(manager->PlayMusic(AudioKeys::Music::MusicMetagame, true), Guid::Empty());

    // Looping playbacks are never swept; they play until stopped.
    Frames(300, 0.1);
    EXPECT_EQ(manager->ActiveSoundsGuidsByKey(AudioKeys::Gameplay::CreamLoop).size(), 26u);
    manager->StopAllSounds();
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(Category::InGame).empty());
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(Category::Music).empty());
}

TEST_F(SoundModule, AOneShotPlaysItsClipOnceAtTheRequestedVolume) {
    const auto manager = CreateManager();
    const Guid coins = manager->PlayOneShot(AudioKeys::UI::Coins, 0.5f);
    ASSERT_NE(coins, Guid::Empty());
    const Engine::AudioPlayback* played = LastPlayback("Coins");
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->oneShot);
    // The journal holds a product, 0.8 times the requested 0.5, which is 0.4. The source itself
    // stands at 0.5, as the unmuting below shows, so a restore has to use the request and not the
    // product.
    EXPECT_FLOAT_EQ(played->volume, 0.8f * 0.5f);

    // Muting restores a one-shot to the volume it was asked for.
    manager->MuteSounds(true);
    EXPECT_FLOAT_EQ(VolumeOf(manager, coins), 0.0f);
    manager->MuteSounds(false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, coins), 0.5f);
    Frames(60);
    EXPECT_FALSE(manager->IsPlaybackActive(coins));
}

TEST_F(SoundModule, MusicReplacesMusicAndStopMusicStopsEveryMusicPlayback) {
    const auto manager = CreateManager();
    const Guid first = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    const Guid second = manager->PlayMusic(AudioKeys::Music::MusicGameplay, true);
    // No frame has run since: the first music is stopped inside the second PlayMusic call.
    EXPECT_FALSE(manager->IsPlaybackActive(first));
    EXPECT_EQ(LastPlayback("music01")->state, AudioPlaybackState::Stopped);
    EXPECT_EQ(LastPlayback("musicIngame")->mixerGroup, "Music");

    // A music key played on the sounds channel is music too.
    const Guid third = manager->PlaySound(AudioKeys::Music::MusicMetagame, true, false);
    // PlaySound does not replace music as PlayMusic does, so both are active, listed in the order
    // they were started.
    EXPECT_EQ(manager->ActiveSoundsGuidsByCategory(Category::Music), (std::vector<Guid>{second, third}));
    // Stopping goes by category and not by channel, so it also reaches the third playback, which
    // PlaySound started.
    manager->StopMusic();
    EXPECT_FALSE(manager->IsPlaybackActive(second));
    EXPECT_FALSE(manager->IsPlaybackActive(third));
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(Category::Music).empty());
}

TEST_F(SoundModule, TheEnabledSwitchesAreStoredAtOnceAndSilenceTheirChannel) {
    const auto manager = CreateManager();
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    const Guid cream = manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false);
    // Read after the playbacks have started, so the difference below counts the switch alone: one
    // call, one flush.
    const size_t flushes = store->FlushCount();

    manager->SetIsSoundsEnabled(false);
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    EXPECT_EQ(CustomPrefs::GetInt(SoundManager::SOUNDS_KEY), 0);
    EXPECT_FALSE(manager->IsPlaybackActive(cream));
    EXPECT_TRUE(manager->IsPlaybackActive(music));
    EXPECT_EQ(manager->PlaySound(AudioKeys::UI::Click, false, false), Guid::Empty());
    EXPECT_EQ(manager->PlayOneShot(AudioKeys::UI::Click, 1.0f), Guid::Empty());

    // Music played while its switch is off stops the music that plays and starts none.
    CustomPrefs::SetBool(SoundManager::MUSIC_KEY, false, false);
    // The switch was written straight to the preferences, so the music was still playing until
    // this call. PlayMusic has to read the stored value each time it runs.
    EXPECT_EQ(manager->PlayMusic(AudioKeys::Music::MusicGameplay, true), Guid::Empty());
    EXPECT_FALSE(manager->IsPlaybackActive(music));
    // No journal entry at all: the clip was not started and then stopped, it never began.
    EXPECT_EQ(LastPlayback("musicIngame"), nullptr);

    manager->SetIsMusicEnabled(true);
    manager->SetIsSoundsEnabled(true);
    EXPECT_TRUE(manager->IsMusicEnabled());
    EXPECT_NE(manager->PlaySound(AudioKeys::UI::Click, false, false), Guid::Empty());
}

TEST_F(SoundModule, MutingSoundsSilencesInGameAndUiPlaybacksAndTheOnesStartedMeanwhile) {
    const auto manager = CreateManager();
    const Guid cream = manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false);
    const Guid win = manager->PlaySound(AudioKeys::UI::Win, true, false);
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);

    manager->SetIsSoundsMuted(true);
    EXPECT_EQ(CustomPrefs::GetInt(SoundManager::SOUNDS_MUTED_KEY), 1);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, win), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.6f);
    // Looped so that its source is still there to be asked. It starts at 0 but its own 0.8 must be
    // remembered, because unmuting gives that back below.
    const Guid click = manager->PlaySound(AudioKeys::UI::Click, true, false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, click), 0.0f);

    manager->SetIsSoundsMuted(false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.7f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, win), 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, click), 0.8f);

    manager->SetIsMusicMuted(true);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.7f);
    manager->SetIsMusicMuted(false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.6f);
}

TEST_F(SoundModule, TemporaryMutingIsNotStoredAndOnlyActsWhileItsChannelIsEnabled) {
    const auto manager = CreateManager();
    const Guid cream = manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false);
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    manager->MuteSounds(true);
    manager->MuteMusic(true);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.0f);
    // Unlike SetIsSoundsMuted and SetIsMusicMuted, these calls write no key, so a muting made this
    // way is not found by the next start.
    EXPECT_FALSE(CustomPrefs::HasKey(SoundManager::SOUNDS_MUTED_KEY));
    EXPECT_FALSE(CustomPrefs::HasKey(SoundManager::MUSIC_MUTED_KEY));

    CustomPrefs::SetBool(SoundManager::MUSIC_KEY, false, false);
    manager->MuteMusic(false);
    // The music switch is off, so the unmuting is passed over and the volume stays at 0. The
    // sounds switch is still on, and the same call for sounds restores 0.7.
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.0f);
    manager->MuteSounds(false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.7f);
}

TEST_F(SoundModule, PausingSoundsHoldsInGamePlaybacksOnlyAndNewOnesStartPaused) {
    const auto manager = CreateManager();
    const Guid cream = manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false);
    const Guid win = manager->PlaySound(AudioKeys::UI::Win, true, false);
    manager->SetIsSoundsPaused(true);
    EXPECT_FALSE(IsPlaying(manager, cream));
    // UI playbacks are not held by this pause, though muting sounds silences them.
    EXPECT_TRUE(IsPlaying(manager, win));
    const Guid block = manager->PlaySound(AudioKeys::Gameplay::Block, false, false);
    EXPECT_FALSE(IsPlaying(manager, block));
    Frames(60);
    // 60 frames are one second. The block does not loop, yet it stays tracked, since it was paused
    // from its start and a paused playback is not swept.
    EXPECT_TRUE(manager->IsPlaybackActive(block));

    manager->SetIsSoundsPaused(false);
    EXPECT_TRUE(IsPlaying(manager, cream));
    EXPECT_TRUE(IsPlaying(manager, block));

    manager->SetIsMusicPaused(true);
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    EXPECT_FALSE(IsPlaying(manager, music));
}

TEST_F(SoundModule, ANewModuleStartsSoundsSilentWhenTheyWereStoredMutedButIgnoresStoredPauses) {
    CustomPrefs::SetBool(SoundManager::SOUNDS_MUTED_KEY, true, false);
    CustomPrefs::SetBool(SoundManager::SOUNDS_PAUSED_KEY, true, false);
    // Both values are stored before the manager is made, because the test is about what it takes
    // over at its creation: the muting, not the pause.
    const auto manager = CreateManager();
    const Guid cream = manager->PlaySound(AudioKeys::Gameplay::CreamLoop, true, false);
    EXPECT_FLOAT_EQ(VolumeOf(manager, cream), 0.0f);
    EXPECT_TRUE(IsPlaying(manager, cream));
    // The journal shows volume 0 too, so the playback began silent instead of being turned down
    // after it had started.
    EXPECT_FLOAT_EQ(LastPlayback("CreamLoop")->volume, 0.0f);
}

TEST_F(SoundModule, TimedActionsRunOverUnscaledTimeAndCallBackWithTheId) {
    const auto manager = CreateManager();
    // With scaled time stopped, an action that ran on it would never advance; that the ones below
    // finish shows they use unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    std::vector<Guid> ended;
    const Modules::Sound::SoundCallback note = [&ended](Guid id) { ended.push_back(id); };

    manager->FadeInSoundByGuid(music, 0.5f, 0.5f, note);
    // The fade-in sets the volume to 0 in the call itself, before a frame has run. The 40 frames
    // below are about 0.67 s, longer than its 0.5 s.
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.5f);
    // Target volume first, then the duration: 20 frames are about 0.33 s and outlast the 0.25 s.
    manager->ChangeVolumeSmoothly(music, 0.2f, 0.25f, note);
    Frames(20);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.2f);
    double last = -1.0;
    manager->RunActionForSoundByGuid(
        music, [&last](std::shared_ptr<Modules::Sound::IAudioSourceWrapper>, double t) { last = t; }, 0.25f,
        note);
    Frames(20);
    // Progress must end at exactly 1.0, not at the last fraction before it. The start value of -1
    // would show an action that was never called.
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_EQ(ended, (std::vector<Guid>{music, music, music}));

    // A faded-out loop goes on, silent, until it is stopped.
    manager->FadeOutSoundByGuid(music, 0.25f, note);
    Frames(20);
    EXPECT_FLOAT_EQ(VolumeOf(manager, music), 0.0f);
    EXPECT_TRUE(IsPlaying(manager, music));

    // An id that is not tracked gets no action and no callback.
    manager->FadeOutSoundByGuid(Guid::NewGuid(), 0.1f, note);
    Frames(20);
    // Three ids from above and one from the fade-out of the music; the unknown id added none.
    EXPECT_EQ(ended.size(), 4u);
}

TEST_F(SoundModule, StoppingAPlaybackDuringItsFadeCompletesTheFadeOnce) {
    const auto manager = CreateManager();
    const Guid music = manager->PlayMusic(AudioKeys::Music::MusicMetagame, true);
    int calls = 0;
    manager->FadeOutSoundByGuid(music, 2.0f, [&calls](Guid) { ++calls; });
    // Ten of the 120 frames that a 2 s fade takes, so the stop comes early in the fade.
    Frames(10);
    manager->StopSound(music);
    // The callback comes from within StopSound, before another frame runs. The 200 frames below,
    // about 3.3 s, pass the fade's natural end to show that it does not call back again.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->IsPlaybackActive(music));
    Frames(200);
    EXPECT_EQ(calls, 1);
}

}  // namespace SoundModuleTest
