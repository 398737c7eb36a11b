#pragma once
// The app's sound effects: one live component on a scene object that carries an audio source. Every effect plays
// on that one source as an overlapping one-shot (no pool, no limit). By name it plays the clips of the common set
// (the built-in folder "AudiosCommon", read on first use) and of its cache; otherwise it plays the clips callers
// hand it, at once, after a delay or several times in a row.
//
//   AudioManager::PlayOnShoot("btn");                                // the button click
//   AudioManager::PlayOnShoot(bundleClip);                           // a machine's clip
//   loop = StartCoroutine(AudioManager::PlayOnShootLoop(clip, 5));   // five times back to back, on the caller
//
// Best effort: with the player record's IsSound off, a missing name, an absent clip or no live manager the call is
// silent, nothing logged. IsSound is read at the moment a sound starts (no record counts as on, the record's
// default). The volume arguments are accepted and not applied: effects play at the source's full volume.
//
// Instance is set when the object wakes and cleared when it is destroyed; the source is taken when it starts.
// While it lives the manager also serves the shell's IAudioService (ServiceSlot), passing the music calls on to
// MusicManager. Main thread only; the delayed and repeated effects count real (unscaled) time.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "ui/audio/AudioService.h"

class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<audio::AudioClip>;

    static inline AudioManager* Instance = nullptr;
    // The resource folder PreLoad reads clips from.
    static constexpr const char* AudioPath = "Audios/";
    // The common set's folder and the button click's name.
    static constexpr const char* CommonFolder = "AudiosCommon";
    static constexpr const char* ButtonClick = "btn";

    engine::Ref<audio::AudioSource> Source;
    // Clips by name: filled on first use of a common name and by PreLoad, never emptied. An entry may hold an
    // absent clip (a preloaded name without a resource), which plays nothing.
    std::map<std::string, Clip, std::less<>> _audioCache;

    // The named effect once.
    static void PlayOnShoot(const std::string& audio, float volume = 1.0f);
    // The clip once.
    static void PlayOnShoot(const Clip& audioClip, float volume = 1.0f);
    // The clip once after `delay` real seconds, on the manager's own object; IsSound is read when it starts.
    static void PlayOnShootDelay(const Clip& audioClip, float delay, float volume = 1.0f);
    // A routine for the caller to run on its own object: the clip `count` times, each after the previous one's
    // length in real seconds; nothing for a count of 0 or less. The caller may stop it early.
    static engine::Routine PlayOnShootLoop(Clip clip, int count, float volume = 1.0f);
    // Loads AudioPath + name for each name into the cache, replacing earlier entries.
    static void PreLoad(const std::vector<std::string>& audios);

    // The source's own clip: the cached clip of that name, or the given one, made the source's clip and started
    // (while IsSound is on); Stop, Mute and UnMute act on the source.
    static void Play(const std::string& audio);
    static void Play(const Clip& audioClip);
    static void Stop();
    static void Mute();
    static void UnMute();

    // The player record's sound setting (on when there is no record).
    static bool IsSoundOn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine DelayRoutine(Clip clip, float delay);
    // The clip of that name from the cache, copying it from the common set on first use; null when neither has it.
    Clip Find(const std::string& name);

    std::map<std::string, Clip, std::less<>> common_;
    bool commonLoaded_ = false;
    AudioService service_;
};
