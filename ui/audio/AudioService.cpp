/*
 * Forwards each call to the sound layer and keeps no manager pointer between calls, so a music
 * manager destroyed or replaced in between leaves nothing stale here.
 */
#include "ui/audio/AudioService.h"

#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

void AudioService::PlayOnShoot(const std::string& name, float volume) { AudioManager::PlayOnShoot(name, volume); }

void AudioService::MusicStop() {
    if (MusicManager::Instance != nullptr) MusicManager::Instance->Stop();
}

// Starts the music whatever the player's setting is; MusicChangeDefault honours it.
void AudioService::MusicPlay() {
    if (MusicManager::Instance != nullptr) MusicManager::Instance->Play();
}

void AudioService::MusicChangeDefault() {
    if (MusicManager::Instance != nullptr) MusicManager::Instance->ChangeMusicDefault();
}
