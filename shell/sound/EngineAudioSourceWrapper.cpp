/*
 * Adapts an engine audio source to the interface through which the sound module drives it. Calls
 * go straight to the bound source, so clip, loop, volume and pitch have no second copy here that
 * could drift from it. The mixer group is the exception, since the source is given only its name.
 */
#include "shell/sound/EngineAudioSourceWrapper.h"

#include <utility>

namespace Modules::Sound {

// The source must not be null, as the forwarding methods use it without a check.
EngineAudioSourceWrapper::EngineAudioSourceWrapper(Engine::Ref<Engine::AudioSource> source)
    : boundSource_(std::move(source)) {}

const Engine::Ref<Engine::AudioClip>& EngineAudioSourceWrapper::clip() const {
    return boundSource_->clip();
}

void EngineAudioSourceWrapper::SetClip(Engine::Ref<Engine::AudioClip> value) {
    boundSource_->SetClip(std::move(value));
}

bool EngineAudioSourceWrapper::loop() const {
    return boundSource_->loop();
}

void EngineAudioSourceWrapper::SetLoop(bool value) {
    boundSource_->SetLoop(value);
}

bool EngineAudioSourceWrapper::isPlaying() const {
    return boundSource_->isPlaying();
}

bool EngineAudioSourceWrapper::isEnabled() const {
    return boundSource_->enabled();
}

void EngineAudioSourceWrapper::SetIsEnabled(bool value) {
    boundSource_->SetEnabled(value);
}

float EngineAudioSourceWrapper::volume() const {
    return boundSource_->volume();
}

void EngineAudioSourceWrapper::SetVolume(float value) {
    boundSource_->SetVolume(value);
}

float EngineAudioSourceWrapper::pitch() const {
    return boundSource_->pitch();
}

void EngineAudioSourceWrapper::SetPitch(float value) {
    boundSource_->SetPitch(value);
}

void EngineAudioSourceWrapper::SetAudioMixerGroup(Engine::Ref<Engine::AudioMixerGroup> value) {
    // The name is read before the move below, which would leave the reference empty. A null group
    // passes an empty name.
    boundSource_->SetOutputAudioMixerGroup(value ? value->name() : std::string());
    audioMixerGroup_ = std::move(value);
}

void EngineAudioSourceWrapper::Play() {
    boundSource_->Play();
}

void EngineAudioSourceWrapper::PlayOneShot(float volumeScale) {
    // The scale applies to this one shot; the source's own volume is not changed.
    boundSource_->PlayOneShot(boundSource_->clip(), volumeScale);
}

void EngineAudioSourceWrapper::Pause() {
    boundSource_->Pause();
}

void EngineAudioSourceWrapper::UnPause() {
    boundSource_->UnPause();
}

void EngineAudioSourceWrapper::Stop() {
    boundSource_->Stop();
}

int32_t EngineAudioSourceWrapper::GetInstanceID() const {
    return boundSource_->GetInstanceID();
}

}  // namespace Modules::Sound
