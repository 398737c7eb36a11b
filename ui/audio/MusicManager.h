#pragma once
// The one background-music player: one live component on a scene object that carries an audio source. It
// switches the clip (the lobby's MainBgClip, a machine's base-game or free-spin music, a feature's own), starts,
// stops, mutes and ducks it.
//
// ChangeMusic and ChangeMusicDefault honour the player record's IsMusic (no record counts as on, its default);
// Play does not: a caller that honours the setting tests it first. Stop followed by Play starts the clip from its
// beginning; Mute followed by UnMute resumes it where it is. Giving the source another clip ends the one that
// plays, as the engine's sources do.
//
// Instance is set when the object wakes and cleared when it is destroyed; the source is taken when it starts
// (with MainBgClip as its clip, unmuted, not playing). Without a source every call does nothing. Main thread only.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "ui/UiEvents.h"

class MusicManager : public engine::Component {
public:
    using Clip = std::shared_ptr<audio::AudioClip>;

    // Raised (no payload) after every ChangeMusic.
    static constexpr const char* ChangeMusicEvent = UiEvents::ChangeMusic;
    // The ducked volume of MusicVolumeDown.
    static constexpr float DuckedVolume = 0.05f;

    static inline MusicManager* Instance = nullptr;

    engine::Ref<audio::AudioSource> Source;
    // The default (lobby) music, set on the scene object.
    Clip MainBgClip;

    // The given clip; started while IsMusic is on; then "ChangeMusic" in every case.
    void ChangeMusic(const Clip& audioClip);
    // MainBgClip, started while IsMusic is on; raises nothing.
    void ChangeMusicDefault();
    // Clears the mute flag and starts the clip unless it already plays.
    void Play();
    // Sets the mute flag and stops the clip.
    void Stop();
    void Mute();
    void UnMute();
    void MusicVolumeDown();
    void MusicVolumeUp();
    void MusicVolumeSet(float volume);

    // The player record's music setting (on when there is no record).
    static bool IsMusicOn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Switch(const Clip& audioClip);
};
