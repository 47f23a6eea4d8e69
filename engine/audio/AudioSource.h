#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// Plays clips, headless: it keeps the play position and what is sounding, and writes each sound to the
// AudioJournal. Time runs on the unscaled clock, as sound does, at the pitch's rate, from the frame after
// a sound started, in the engine's frame step (right after Update); nothing advances while the source or
// the listener (AudioListener::pause) is paused. A clip that does not loop stops at its end; one-shots play
// beside the clip, each to its own end. Disabling the source stops everything; enabling it plays the clip
// when playOnAwake.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;

    const Ref<AudioClip>& clip() const { return clip_; }
    void SetClip(Ref<AudioClip> value) { clip_ = std::move(value); }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float value);
    float pitch() const { return pitch_; }
    // Clamped to -3..3; a negative pitch plays backward, which takes as long.
    void SetPitch(float value);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // A muted source plays on, silently.
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // 0 (2D) to 1 (3D), clamped.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    // The name of the mixer group the source plays through; empty for none.
    const std::string& outputAudioMixerGroup() const { return outputAudioMixerGroup_; }
    void SetOutputAudioMixerGroup(std::string value) { outputAudioMixerGroup_ = std::move(value); }

    // Plays the clip from its start (again, when it plays already). Refused with a warning without a clip
    // or while the source is disabled or its object inactive.
    void Play();
    // Plays `clip` once beside whatever plays, at volume × volumeScale, under the same conditions.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // Something plays (the clip or a one-shot) and the source is not paused.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it does not play.
    float time() const { return time_; }
    // Clamped to the clip's length.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SceneRuntime;
    friend void RegisterMediaTypes();

    struct Voice {
        Ref<AudioClip> clip;
        float elapsed = 0.0f;
        int32_t startFrame = 0;
        uint64_t entry = 0;
    };

    static void UpdateAll();
    // Moves the sounds on by `seconds` of real time.
    void Advance(float seconds);
    bool Refused(const char* what, const AudioClip* clip) const;
    uint64_t Record(const AudioClip& clip, float volume, bool oneShot) const;
    void StopClip(bool finished);
    // Registers the source with the audio step while it sounds.
    void Sound();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    std::string outputAudioMixerGroup_;

    bool playing_ = false;
    bool paused_ = false;
    bool sounding_ = false;  // in the audio step's list
    float time_ = 0.0f;
    int32_t startFrame_ = 0;
    uint64_t entry_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace Engine
