/*
 * Models playback as running positions: Play and PlayOneShot start them, Update feeds unscaled
 * frame time to Advance, and Advance moves them on and ends what has run out. The clip and the
 * one-shots are kept apart, so Play leaves running one-shots alone while Stop and OnDisable end
 * both.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"

namespace audio {

void AudioSource::Play() {
    time_ = 0.0f;
    playing_ = clip;
    clipPlaying_ = clip != nullptr && clip->isLoaded();
    if (!clipPlaying_) playing_.reset();
}

void AudioSource::EndClip() {
    clipPlaying_ = false;
    playing_.reset();
    time_ = 0.0f;
}

void AudioSource::Stop() {
    EndClip();
    shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float /*volumeScale*/) {
    if (shot == nullptr || !shot->isLoaded()) return;
    shots_.push_back(Shot{shot, 0.0f});
    ++shotsStarted_;
}

void AudioSource::Advance(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0f)) return;
    if (clipPlaying_) {
        if (playing_ != clip || !playing_->isLoaded()) {
            EndClip();
        } else {
            time_ += seconds;
            const float length = playing_->length();
            if (time_ >= length) {
                // The overshoot is kept: a 2 s clip at 1.9 s, stepped by 0.3 s, goes on at 0.2 s.
                // A zero length would make fmod return NaN, so that clip ends even when looping.
                if (loop && length > 0.0f) {
                    time_ = std::fmod(time_, length);
                } else {
                    EndClip();
                }
            }
        }
    }
    for (Shot& shot : shots_) shot.time += seconds;
    std::erase_if(shots_, [](const Shot& s) { return !s.clip->isLoaded() || s.time >= s.clip->length(); });
}

void AudioSource::Update() {
    // A silent source has nothing to move on (most of them, most frames): no clock read.
    if (!clipPlaying_ && shots_.empty()) return;
    Advance(engine::Time::unscaledDeltaTime());
}

void AudioSource::OnDisable() { Stop(); }

void DeclareTemplateClasses() {
    engine::TemplateFields::Declare<AudioSource>("AudioSource", [](engine::FieldTable<AudioSource>& f) {
        f.Field("mute", &AudioSource::mute).Field("loop", &AudioSource::loop).Field("volume", &AudioSource::volume);
    });
}

}  // namespace audio
