/*
 * Runs one sound channel as a scene component: it turns a sound config into a playing source and
 * gives the caller an id for it. Awake creates the source pool under this object's transform, and
 * Update sweeps it each frame. Both play methods take a source, set it up, have the pool watch it
 * and start it; later calls find the playback in the pool by that id. Use before Awake throws.
 */
#include "shell/sound/SoundsSourceController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "shell/sound/SoundConfig.h"
#include "shell/sound/SoundSourceContainer.h"

namespace Modules::Sound {
namespace {

// Sources are reused, so values left by the last playback are overwritten, the non-pausable flag
// included. Config values out of range are clamped: volume 1.4 becomes 1, pitch -5 becomes -3.
void ApplyConfig(IAudioSourceWrapper& source, const SoundConfig& config) {
    source.SetClip(config.Clip());
    source.SetVolume(std::clamp(config.Volume(), 0.0f, 1.0f));
    source.SetPitch(std::clamp(config.Pitch(), -3.0f, 3.0f));
    source.SetIsNonPausable(false);
}

}  // namespace

ISoundSourceContainer& SoundsSourceController::Container() const {
    if (simpleSourceContainer == nullptr) {
        throw Engine::InvalidOperationException("The sound channel '" + gameObject().name() +
                                                "' is used before its object was created.");
    }
    return *simpleSourceContainer;
}

void SoundsSourceController::Awake() {
    simpleSourceContainer =
        std::make_unique<SoundSourceContainer<EngineAudioSourceWrapper>>(Engine::RefTo(&transform()));
}

void SoundsSourceController::Update() {
    Container().CustomUpdate(Engine::Time::deltaTime());
}

Engine::Guid SoundsSourceController::PlaySound(const SoundConfig& config, bool isLooping, bool isMuted,
                                               bool ignoreSourcesLimit,
                                               const Engine::Ref<Engine::AudioMixerGroup>& mixerGroup) {
    // Either the caller or the config can lift the limit. A null source means the limit was
    // reached, and the caller then gets the all-zero id.
    const std::shared_ptr<IAudioSourceWrapper> source =
        Container().PopFreeSource(ignoreSourcesLimit || config.ShouldIgnoreSourcesLimit());
    if (source == nullptr) {
        return Engine::Guid::Empty();
    }
    const Engine::Guid guid = Engine::Guid::NewGuid();
    source->SetIsEnabled(true);
    ApplyConfig(*source, config);
    // Must come before WatchSource, which files the source by this flag.
    source->SetLoop(isLooping);
    source->SetAudioMixerGroup(mixerGroup);
    // Muting follows ApplyConfig, which would otherwise put the config's volume back. The sound
    // still plays and is tracked, at volume zero.
    if (isMuted) {
        source->SetVolume(0.0f);
    }
    Container().WatchSource(guid, source);
    source->Play();
    return guid;
}

// One-shots always obey the sources limit, whatever the caller asks.
Engine::Guid SoundsSourceController::PlayOneShot(const SoundConfig& config, float volume, bool,
                                                 const Engine::Ref<Engine::AudioMixerGroup>& mixerGroup) {
    // Unlike in PlaySound, the config's own limit flag is not read.
    const std::shared_ptr<IAudioSourceWrapper> source = Container().PopFreeSource(false);
    if (source == nullptr) {
        return Engine::Guid::Empty();
    }
    const Engine::Guid guid = Engine::Guid::NewGuid();
    source->SetIsEnabled(true);
    source->SetLoop(false);
    source->SetAudioMixerGroup(mixerGroup);
    ApplyConfig(*source, config);
    // The requested volume goes to PlayOneShot while the source keeps the config's: config 0.5 and
    // request 0.8 give a source at 0.5 and PlayOneShot(0.8). A request of about zero silences the
    // source as well.
    if (Engine::Mathf::Approximately(volume, 0.0f)) {
        source->SetVolume(0.0f);
    }
    Container().WatchSource(guid, source);
    source->PlayOneShot(volume);
    return guid;
}

bool SoundsSourceController::IsAnyPlaybackActive() const {
    return Container().IsAnyPlaybackActive();
}

void SoundsSourceController::StopSoundByGuid(const Engine::Guid& guid) {
    Container().StopSoundByGuid(guid);
}

void SoundsSourceController::SetPlaybackPauseByGuid(const Engine::Guid& guid, bool isPaused) {
    Container().SetPlaybackPauseByGuid(guid, isPaused);
}

void SoundsSourceController::SetPlaybackVolume(const Engine::Guid& guid, float volume) {
    // The volume is passed on as given, without the clamp in ApplyConfig; the id of an ended
    // playback is ignored.
    if (const std::shared_ptr<IAudioSourceWrapper> source = Container().GetSourceByPlaybackGuid(guid)) {
        source->SetVolume(volume);
    }
}

void SoundsSourceController::RunActionForSoundByGuid(const Engine::Guid& guid, SoundAction action,
                                                     float duration, SoundCallback callback) {
    Container().RunActionForSoundByGuid(guid, std::move(action), duration, std::move(callback));
}

void SoundsSourceController::ChangeVolumeSmoothly(const Engine::Guid& guid, float targetVolume,
                                                  float duration, SoundCallback callback) {
    Container().ChangeVolumeSmoothly(guid, targetVolume, duration, std::move(callback));
}

void SoundsSourceController::FadeInSoundByGuid(const Engine::Guid& guid, float targetVolume, float duration,
                                               SoundCallback callback) {
    Container().FadeInSoundByGuid(guid, targetVolume, duration, std::move(callback));
}

void SoundsSourceController::FadeOutSoundByGuid(const Engine::Guid& guid, float duration,
                                                SoundCallback callback) {
    Container().FadeOutSoundByGuid(guid, duration, std::move(callback));
}

// The wrapper returns to the pool when its playback ends and may then serve another one, so a
// caller must not keep using it past that point.
std::shared_ptr<IAudioSourceWrapper> SoundsSourceController::GetSourceByPlaybackGuid(
    const Engine::Guid& guid) const {
    return Container().GetSourceByPlaybackGuid(guid);
}

void SoundsSourceController::StopAllSounds() {
    Container().StopAllSounds();
}

void SoundsSourceController::OnReturnToPool() {
    Container().OnReturnToPool();
}

}  // namespace Modules::Sound
