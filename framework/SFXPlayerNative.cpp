/*
 * Plays effects by key unless muted. Muting blocks new sounds but does not stop those already
 * playing.
 */
#include "framework/SFXPlayerNative.h"

void SFXPlayerNative::Play(E_SFX eSFX_) {
    if (_bMute) return;
    PlayAudio(static_cast<int>(eSFX_), false);
}

void SFXPlayerNative::PlayLoop(E_SFX eSFX_) {
    if (_bMute) return;
    // Otherwise PlayAudio would overwrite the remembered playback and StopLoop could no longer
    // reach the older loop.
    StopLoop(eSFX_);
    PlayAudio(static_cast<int>(eSFX_), true);
}

void SFXPlayerNative::StopLoop(E_SFX eSFX_) {
    auto it = _dicNativeAudioController.find(static_cast<int>(eSFX_));
    if (it != _dicNativeAudioController.end()) engine::EffectPlayer::Instance().Stop(it->second);
}
