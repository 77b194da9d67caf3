/*
 * Loads clips into the shared effect player on first use and remembers the loaded id and the
 * latest playback by sound key.
 */
#include "framework/SoundPlayerNativeBase.h"

#include "engine/audio/AudioClip.h"

void SoundPlayerNativeBase::VornalisAwake() {
    _bMute = false;
    _dicNativeAudioPointer.clear();
    _dicNativeAudioController.clear();
}

bool SoundPlayerNativeBase::TryGetPlayback(int nKey_, engine::EffectPlayback& out) const {
    auto it = _dicNativeAudioController.find(nKey_);
    if (it == _dicNativeAudioController.end()) return false;
    out = it->second;
    return true;
}

void SoundPlayerNativeBase::PlayAudio(int nKey_, bool bLoop_) {
    auto loaded = _dicNativeAudioPointer.find(nKey_);
    if (loaded == _dicNativeAudioPointer.end()) {
        std::shared_ptr<engine::AudioClip> clip = ClipAt(nKey_);
        if (!clip) return;
        int id = engine::EffectPlayer::Instance().Load(clip);
        // A failed load is not stored, so the next play of this key tries again.
        if (id < 0) return;
        loaded = _dicNativeAudioPointer.emplace(nKey_, id).first;
    }
    // Replaces the key's earlier playback without stopping it; only the newest can be looked up.
    _dicNativeAudioController[nKey_] = engine::EffectPlayer::Instance().Play(loaded->second, bLoop_);
}
