#pragma once
// The sounds and the music that the shell asks for: AudioManager::PlayOnShoot and MusicManager's Stop, Play and
// ChangeMusicDefault. The sound layer implements it and installs itself (ServiceSlot<IAudioService>) when it
// wakes and uninstalls itself when it is destroyed; valid while it lives. Main thread only.
//
// Without a sound layer every call does nothing.

#include <string>

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // A one-shot sound by name at a volume from 0 to 1.
    virtual void PlayOnShoot(const std::string& /*name*/, float /*volume*/ = 1.0f) {}
    virtual void MusicStop() {}
    // Resumes the background music after an ad covered the game.
    virtual void MusicPlay() {}
    virtual void MusicChangeDefault() {}
};
