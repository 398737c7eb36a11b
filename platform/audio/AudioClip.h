#pragma once
// A sound: its name and its length. Headless there are no samples; a clip is the record any loader hands over
// (a name and a length in seconds), and its data can be unloaded (a clip without data plays nothing) and loaded
// again.

#include <memory>
#include <string>

namespace audio {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    bool isLoaded() const { return loaded_; }
    void UnloadAudioData() { loaded_ = false; }
    void LoadAudioData() { loaded_ = true; }

private:
    std::string name_;
    float length_;
    bool loaded_ = true;
};

// A clip from a record of any loader; null (logged) when the length is negative or not a number.
std::shared_ptr<AudioClip> MakeClip(std::string name, float length);

}  // namespace audio
