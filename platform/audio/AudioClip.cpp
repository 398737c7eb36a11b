/*
 * Builds clips from finite, non-negative lengths only, so that AudioSource can compare its
 * positions with them; a zero length passes.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/engine/core/Log.h"

namespace audio {

std::shared_ptr<AudioClip> MakeClip(std::string name, float length) {
    if (!std::isfinite(length) || length < 0.0f) {
        engine::Debug::LogError("audio: the clip '" + name + "' has no usable length");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), length);
}

}  // namespace audio
