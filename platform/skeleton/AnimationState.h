#pragma once
// The animations a skeleton is playing, one per track, and the completion event.
//
//   state.SetAnimation(0, "win", false);
//   int id = state.AddCompleteListener([](const skeleton::TrackEntry& e) { ... e.animationName() ... });
//
// Update(seconds) moves every track on. A track's animation completes each time its time passes the end of the
// animation: once for an animation played once (which then holds its last pose until the track is cleared or
// given another animation), at every loop for a looping one. Completion events are raised after all tracks have
// moved, in track order; a listener may set or clear animations and add or remove listeners (an added listener
// hears the next event; a removed one hears no more). A listener that throws is logged and the others still
// hear the event. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

class TrackEntry {
public:
    TrackEntry(int trackIndex, std::string animationName, float duration, bool loop)
        : trackIndex_(trackIndex), name_(std::move(animationName)), duration_(duration), loop_(loop) {}

    int trackIndex() const { return trackIndex_; }
    const std::string& animationName() const { return name_; }
    // The animation's length in seconds.
    float animationEnd() const { return duration_; }
    bool loop() const { return loop_; }
    // Seconds played on this track since the animation was set.
    float trackTime() const { return time_; }
    bool IsComplete() const { return completions_ > 0; }

private:
    friend class AnimationState;
    int trackIndex_;
    std::string name_;
    float duration_;
    bool loop_;
    float time_ = 0.0f;
    int completions_ = 0;
};

class AnimationState {
public:
    using CompleteListener = std::function<void(const TrackEntry&)>;

    // The animations come from `data`, which must outlive the state.
    explicit AnimationState(const SkeletonData* data) : data_(data) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays `name` on `track` from its start, replacing what the track played. An unknown name (or a negative
    // track) is logged and changes nothing; the result is then null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // What the track plays, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTracks();
    void ClearTrack(int track);
    bool HasAnimations() const;

    int AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(int id);
    int completeListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Update(float seconds);

    void SetData(const SkeletonData* data) { data_ = data; }

private:
    struct Listener {
        int id;
        CompleteListener call;
    };

    const SkeletonData* data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace skeleton
