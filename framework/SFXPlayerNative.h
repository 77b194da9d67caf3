#pragma once

#include "framework/SoundPlayerNativeBase.h"

// The effects player of the app, on the low-latency tracks.
class SFXPlayerNative : public SoundPlayerNativeBase {
  public:
    void Play(E_SFX eSFX_) override;
    void PlayLoop(E_SFX eSFX_);
    void StopLoop(E_SFX eSFX_);
    void Stop() override {}
};
