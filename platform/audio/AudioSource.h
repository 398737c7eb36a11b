#pragma once
// A sound player on a scene object. Headless there is no sound device: the source keeps what it would be
// playing and for how long, on real time (sound does not follow the game clock's time scale), stepped by the
// frame loop while the source is live.
//
//   source->clip = clip;  source->loop = true;  source->Play();     // the source's own clip, from its start
//   source->PlayOneShot(click);                                      // overlapping one-shots, any number
//
// Play restarts the clip; Stop ends the clip and every one-shot; a muted source plays on silently (it keeps its
// place). A clip whose data is unloaded plays nothing. Giving the source another clip ends the one it plays (as
// the next step finds). Disabling the source or its object stops it. Main thread only.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Component.h"

namespace audio {

class AudioSource : public engine::Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool mute = false;
    bool loop = false;
    // 0 (silent) to 1 (full); values outside are taken at the nearer end.
    float volume = 1.0f;

    AudioSource() = default;
    // A copy (an instantiated template) has the same settings and clip, and plays nothing yet.
    AudioSource(const AudioSource& other)
        : engine::Component(other), clip(other.clip), mute(other.mute), loop(other.loop), volume(other.volume) {}
    AudioSource& operator=(const AudioSource&) = delete;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding.
    bool isPlaying() const { return clipPlaying_ || !shots_.empty(); }
    bool isClipPlaying() const { return clipPlaying_; }
    int oneShotCount() const { return static_cast<int>(shots_.size()); }
    // One-shots started since the source was made (what a listener would have heard begin).
    int oneShotsStarted() const { return shotsStarted_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // Moves everything on by `seconds` of real time (the frame loop calls it).
    void Advance(float seconds);

    void Update() override;
    void OnDisable() override;

private:
    struct Shot {
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
    };

    void EndClip();

    std::shared_ptr<AudioClip> playing_;  // the clip Play started (the field may change meanwhile)
    std::vector<Shot> shots_;
    float time_ = 0.0f;
    int shotsStarted_ = 0;
    bool clipPlaying_ = false;
};

// Lets object templates create AudioSource components by that class name, with the fields "mute", "loop" and
// "volume".
void DeclareTemplateClasses();

}  // namespace audio
