/*
 * Drives one audio source as the background music. Both clip changes go through Switch, which
 * starts playback only while the player's setting allows it; Play and Stop act regardless of it.
 * Until Start has taken the source, calls change no sound, though ChangeMusic still dispatches its
 * event.
 */
#include "ui/audio/MusicManager.h"

#include "app/bus/Dispatcher.h"
#include "app/player/UserModel.h"

bool MusicManager::IsMusicOn() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    return user == nullptr || user->IsMusic;
}

void MusicManager::Awake() { Instance = this; }

void MusicManager::Start() {
    Source = GetComponent<audio::AudioSource>();
    if (Source == nullptr) return;
    Source->clip = MainBgClip;
    Source->mute = false;
}

// The test keeps a newer manager registered if it woke before this one was destroyed.
void MusicManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The clip that is already playing runs on without a restart; with music off, a new clip is stored
// but waits for Play.
void MusicManager::Switch(const Clip& audioClip) {
    if (Source == nullptr) return;
    // The source reports the old clip as playing until its next step; end it now so Play starts the new one.
    if (Source->clip != audioClip) Source->Stop();
    Source->clip = audioClip;
    if (IsMusicOn()) Play();
}

void MusicManager::ChangeMusic(const Clip& audioClip) {
    Switch(audioClip);
    Dispatcher::Dispatch(ChangeMusicEvent);
}

void MusicManager::ChangeMusicDefault() { Switch(MainBgClip); }

void MusicManager::Play() {
    if (Source == nullptr) return;
    Source->mute = false;
    if (!Source->isClipPlaying()) Source->Play();
}

void MusicManager::Stop() {
    if (Source == nullptr) return;
    // The flag outlasts the stop; Play or UnMute clears it.
    Source->mute = true;
    if (Source->isClipPlaying()) Source->Stop();
}

void MusicManager::Mute() {
    if (Source != nullptr) Source->mute = true;
}

void MusicManager::UnMute() {
    if (Source != nullptr) Source->mute = false;
}

void MusicManager::MusicVolumeDown() { MusicVolumeSet(DuckedVolume); }

void MusicManager::MusicVolumeUp() { MusicVolumeSet(1.0f); }

void MusicManager::MusicVolumeSet(float volume) {
    if (Source != nullptr) Source->volume = volume;
}
