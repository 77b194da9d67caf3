/*
 * Controls an owned audio source that exists only after SetAudioSource. Before that, mute is just
 * remembered and Stop does nothing.
 */
#include "framework/SoundPlayerEditorBase.h"

#include "engine/audio/AudioSource.h"

SoundPlayerEditorBase::SoundPlayerEditorBase() = default;
// Defined here because unique_ptr needs the complete AudioSource type to delete it.
SoundPlayerEditorBase::~SoundPlayerEditorBase() = default;

void SoundPlayerEditorBase::SetAudioSource(bool bLoop_, float nVol_) {
    _audioSource = std::make_unique<engine::AudioSource>();
    _audioSource->loop = bLoop_;
    _audioSource->playOnAwake = false;
    _audioSource->set_volume(nVol_);
}

void SoundPlayerEditorBase::set_mute(bool bMute_) {
    _bMute = bMute_;
    if (_audioSource) _audioSource->set_mute(bMute_);
}

void SoundPlayerEditorBase::Stop() {
    if (_audioSource) _audioSource->Stop();
}
