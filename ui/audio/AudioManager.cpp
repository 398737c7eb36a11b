/*
 * Plays sounds through one audio source, reached by static calls that go through Instance, which
 * Awake sets and OnDestroy clears. One-shots given by name are looked up in the clip cache and
 * then among the common clips, while Play by name knows the cache alone. The player's sound
 * setting is read at each start of a sound, so switching it off does not stop what already plays.
 */
#include "ui/audio/AudioManager.h"

#include <exception>

#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/ClipResources.h"

// Sound counts as on while there is no user model.
bool AudioManager::IsSoundOn() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    return user == nullptr || user->IsSound;
}

void AudioManager::Awake() {
    Instance = this;
    _audioCache.clear();
    ServiceSlot<IAudioService>::Install(&service_);
}

void AudioManager::Start() { Source = GetComponent<audio::AudioSource>(); }

void AudioManager::OnDestroy() {
    ServiceSlot<IAudioService>::Uninstall(&service_);
    // A manager that has since taken over Instance keeps it.
    if (Instance == this) Instance = nullptr;
}

AudioManager::Clip AudioManager::Find(const std::string& name) {
    auto cached = _audioCache.find(name);
    if (cached == _audioCache.end()) {
        // The common folder is loaded once, at the first name the cache lacks. A name found in
        // neither place gives null and is not cached.
        if (!commonLoaded_) {
            common_ = audio::ClipResources::LoadAll(CommonFolder);
            commonLoaded_ = true;
        }
        const auto common = common_.find(name);
        if (common == common_.end()) return nullptr;
        cached = _audioCache.emplace(name, common->second).first;
    }
    return cached->second;
}

void AudioManager::PlayOnShoot(const std::string& audio, float volume) {
    if (Instance == nullptr || !IsSoundOn()) return;
    if (Clip clip = Instance->Find(audio)) PlayOnShoot(clip, volume);
}

void AudioManager::PlayOnShoot(const Clip& audioClip, float /*volume*/) {
    if (Instance == nullptr || audioClip == nullptr || !IsSoundOn()) return;
    audio::AudioSource* source = Instance->Source;
    if (source == nullptr) return;
    try {
        source->PlayOneShot(audioClip);
    } catch (const std::exception&) {
        // Sound is best effort: a one-shot the engine cannot start is left out.
    }
}

void AudioManager::PlayOnShootDelay(const Clip& audioClip, float delay, float volume) {
    if (Instance == nullptr) return;
    Instance->StartCoroutine(DelayRoutine(audioClip, delay));
}

// The clip is taken by value because the coroutine outlives the call that started it. The sound
// setting is read after the wait.
engine::Routine AudioManager::DelayRoutine(Clip clip, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    PlayOnShoot(clip);
}

// Each round waits out the clip's length in real time: a 2 s clip with count 3 starts at about 0,
// 2 and 4 s.
engine::Routine AudioManager::PlayOnShootLoop(Clip clip, int count, float volume) {
    for (int played = 0; played < count; ++played) {
        PlayOnShoot(clip, volume);
        co_await engine::WaitForSecondsRealtime(clip != nullptr ? clip->length() : 0.0f);
    }
}

void AudioManager::PreLoad(const std::vector<std::string>& audios) {
    if (Instance == nullptr) return;
    for (const std::string& name : audios) {
        // Overwrites an entry already cached, so a preloaded clip is found ahead of a common one
        // of the same name.
        Instance->_audioCache[name] = audio::ClipResources::Load(std::string(AudioPath) + name);
    }
}

void AudioManager::Play(const std::string& audio) {
    if (Instance == nullptr || !IsSoundOn()) return;
    const auto cached = Instance->_audioCache.find(audio);
    if (cached != Instance->_audioCache.end()) Play(cached->second);
}

void AudioManager::Play(const Clip& audioClip) {
    if (Instance == nullptr || Instance->Source == nullptr || !IsSoundOn()) return;
    Instance->Source->clip = audioClip;
    Instance->Source->Play();
}

void AudioManager::Stop() {
    if (Instance != nullptr && Instance->Source != nullptr) Instance->Source->Stop();
}

void AudioManager::Mute() {
    if (Instance != nullptr && Instance->Source != nullptr) Instance->Source->mute = true;
}

void AudioManager::UnMute() {
    if (Instance != nullptr && Instance->Source != nullptr) Instance->Source->mute = false;
}
