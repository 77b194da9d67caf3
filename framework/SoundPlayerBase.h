#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "framework/SoundKeys.h"

namespace engine {
class AudioClip;
}

using AudioClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

// A sound player over a clip list indexed by key. This base plays nothing.
class SoundPlayerBase : public engine::Component {
  public:
    virtual bool mute() const { return _bMute; }
    virtual void set_mute(bool bMute_) { _bMute = bMute_; }
    virtual void Play(E_BGM eBGM_) {}
    virtual void Play(E_SFX eSFX_) {}
    virtual void Stop();
    void SetAudioClipList(AudioClipList arrAudioClip_) { _arrAudioClip = std::move(arrAudioClip_); }
    const AudioClipList& audioClipList() const { return _arrAudioClip; }

  protected:
    void Awake() override { VornalisAwake(); }
    virtual void VornalisAwake() { _bMute = false; }
    // The clip of a key; a key outside the list or without a clip logs and gives none.
    std::shared_ptr<engine::AudioClip> ClipAt(int nKey_) const;

    AudioClipList _arrAudioClip;
    bool _bMute = false;
};
