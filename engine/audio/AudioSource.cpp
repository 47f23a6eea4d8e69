/*
 * Plays sounds by counting time. Play and PlayOneShot open a journal record and put the source on
 * a shared list; UpdateAll advances the listed sources, then drops those with nothing left to
 * play. The clip's own play lives in playing_, time_ and entry_, while one-shots are separate
 * voices, but both share the pause flag and the pitch. A sound that ends, by itself or through
 * Stop, closes its record.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioJournal.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

namespace {

// The sources with something playing, in the order they started.
std::vector<Ref<AudioSource>>& Sounding() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

}  // namespace

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    pitch_ = std::clamp(value, -3.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float value) {
    spatialBlend_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (Refused("Play", clip_.Get())) {
        return;
    }
    // Closes the record of a play still running before entry_ is overwritten; otherwise that
    // record would stay open.
    StopClip(false);
    playing_ = true;
    // The flag is shared, so paused one-shots go on as well.
    paused_ = false;
    time_ = 0.0f;
    startFrame_ = Time::frameCount();
    entry_ = Record(*clip_, volume_, false);
    Sound();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (Refused("PlayOneShot", clip.Get())) {
        return;
    }
    // The pause flag is left alone: on a paused source the voice waits for UnPause, or for Play to
    // clear the flag.
    voices_.push_back({clip, 0.0f, Time::frameCount(), Record(*clip, volume_ * volumeScale, true)});
    Sound();
}

void AudioSource::Stop() {
    StopClip(false);
    for (const Voice& voice : voices_) {
        AudioJournal::Close(voice.entry, AudioPlaybackState::Stopped);
    }
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // An idle source ignores Pause, so a one-shot started later is not held.
    if (playing_ || !voices_.empty()) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return (playing_ || !voices_.empty()) && !paused_;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = clip_.Get();
    // Without a clip the upper bound is 0, so the position becomes 0.
    time_ = std::clamp(seconds, 0.0f, clip != nullptr ? clip->length() : 0.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::UpdateAll() {
    if (AudioListener::pause()) {
        return;
    }
    const float seconds = Time::unscaledDeltaTime();
    const std::vector<Ref<AudioSource>> sounding = Sounding();
    for (const Ref<AudioSource>& each : sounding) {
        if (AudioSource* source = each.Get()) {
            source->Advance(seconds);
        }
    }
    // Stopped sources leave the list only here. One that stops and plays again before this sweep
    // still has sounding_ set and is not listed twice.
    std::erase_if(Sounding(), [](const Ref<AudioSource>& each) {
        AudioSource* source = each.Get();
        if (source != nullptr && (source->playing_ || !source->voices_.empty())) {
            return false;
        }
        if (source != nullptr) {
            source->sounding_ = false;
        }
        return true;
    });
}

void AudioSource::Advance(float seconds) {
    if (paused_) {
        return;
    }
    const int32_t frame = Time::frameCount();
    // The sign of the pitch is dropped: at pitch -2, half a second moves the sound on by 1 second.
    // At pitch 0 it stays where it is.
    const float step = seconds * std::abs(pitch_);
    // A sound started in this frame does not move yet, since the frame's time had passed before it
    // began.
    if (playing_ && startFrame_ != frame) {
        const AudioClip* clip = clip_.Get();
        const float length = clip != nullptr ? clip->length() : 0.0f;
        time_ += step;
        // Written as a negation so that a NaN length is caught too. It also keeps a zero length
        // away from fmod below.
        if (clip == nullptr || !(length > 0.0f)) {
            StopClip(false);
        } else if (time_ >= length) {
            if (loop_) {
                // Keeps the overshoot, even over several loops: 2.25 seconds into a 1 second clip
                // continues at 0.25.
                time_ = std::fmod(time_, length);
            } else {
                StopClip(true);
            }
        }
    }
    std::erase_if(voices_, [frame, step](Voice& voice) {
        if (voice.startFrame == frame) {
            return false;
        }
        voice.elapsed += step;
        const AudioClip* clip = voice.clip.Get();
        if (clip != nullptr && voice.elapsed < clip->length()) {
            return false;
        }
        // A voice whose clip no longer resolves did not reach its end, so it counts as stopped.
        AudioJournal::Close(voice.entry,
                            clip != nullptr ? AudioPlaybackState::Finished : AudioPlaybackState::Stopped);
        return true;
    });
}

bool AudioSource::Refused(const char* what, const AudioClip* clip) const {
    const char* problem = nullptr;
    if (!isActiveAndEnabled()) {
        problem = "the source is disabled or its object inactive";
    } else if (clip == nullptr) {
        problem = "there is no clip";
    }
    if (problem != nullptr) {
        Log::Warning(std::string("AudioSource.") + what + " on '" + gameObject().name() + "': " + problem +
                     "; nothing plays.");
    }
    return problem != nullptr;
}

uint64_t AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) const {
    AudioPlayback playback;
    playback.clip = clip.name();
    playback.source = gameObject().name();
    playback.mixerGroup = outputAudioMixerGroup_;
    playback.volume = volume;
    playback.muted = mute_;
    playback.loop = loop_ && !oneShot;
    // The loop setting applies to the source's own clip only; a one-shot is recorded as not
    // looping.
    playback.oneShot = oneShot;
    return AudioJournal::Open(std::move(playback));
}

void AudioSource::StopClip(bool finished) {
    // Without a running play nothing is closed, and a position set through SetTime is kept.
    if (playing_) {
        playing_ = false;
        time_ = 0.0f;
        AudioJournal::Close(entry_, finished ? AudioPlaybackState::Finished : AudioPlaybackState::Stopped);
    }
}

void AudioSource::Sound() {
    if (!sounding_) {
        sounding_ = true;
        Sounding().push_back(RefTo(this));
    }
}

}  // namespace Engine
