#pragma once
// The shell's sound calls (IAudioService) served by the sound layer: a one-shot by name through AudioManager, the
// music's stop, play and default clip through MusicManager. AudioManager installs it when it wakes and uninstalls
// it when it is destroyed. A call finds the live manager at the time it is made; without one it does nothing.
// Main thread only.

#include <string>

#include "app/services/IAudioService.h"

class AudioService : public IAudioService {
public:
    void PlayOnShoot(const std::string& name, float volume = 1.0f) override;
    void MusicStop() override;
    void MusicPlay() override;
    void MusicChangeDefault() override;
};
