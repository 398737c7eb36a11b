/*
 * Keeps one entry per track, moves their times on and reports finished passes to listeners.
 * SetAnimation takes the length from the skeleton data and stores it in the entry, so later
 * changes to the data do not affect what is already playing. Update works in two phases: it first
 * advances the tracks and collects completions, then calls the listeners, which may therefore
 * change tracks_ and listeners_ freely.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/core/Log.h"

namespace skeleton {
namespace {

// A looping animation far shorter than a frame completes many times in one update; that many events serve no
// one, so one update raises at most this many for a track.
constexpr int kMaxCompletionsPerUpdate = 8;

}  // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const float duration = data_ != nullptr ? data_->Duration(name) : -1.0f;
    if (track < 0 || duration < 0.0f) {
        engine::Debug::LogError("skeleton: no animation '" + std::string(name) + "' to play on track " +
                                std::to_string(track));
        return nullptr;
    }
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    // A new entry starts at time zero with no completions. Whoever still holds the replaced entry
    // can read it, but it no longer advances.
    auto entry = std::make_shared<TrackEntry>(track, std::string(name), duration, loop);
    tracks_[static_cast<std::size_t>(track)] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size())
        tracks_[static_cast<std::size_t>(track)].reset();
}

bool AnimationState::HasAnimations() const {
    return std::any_of(tracks_.begin(), tracks_.end(), [](const auto& entry) { return entry != nullptr; });
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    return id;
}

void AnimationState::RemoveCompleteListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void AnimationState::Update(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (const auto& entry : tracks_) {
        if (entry == nullptr) continue;
        const float before = entry->time_;
        entry->time_ += seconds;
        int passes = 0;
        if (entry->duration_ <= 0.0f) {
            // With zero length there is nothing to divide by: a looping track completes once per
            // update, a single play only the first time.
            passes = entry->loop_ || entry->completions_ == 0 ? 1 : 0;
        } else if (entry->loop_) {
            // Counts the loop ends crossed in this step. With length 0.5, going from 0.4 to 1.1
            // gives floor(2.2) - floor(0.8) = 2 completions.
            passes =
                static_cast<int>(std::floor(entry->time_ / entry->duration_) - std::floor(before / entry->duration_));
        } else {
            passes = before < entry->duration_ && entry->time_ >= entry->duration_ ? 1 : 0;
        }
        passes = std::min(passes, kMaxCompletionsPerUpdate);
        for (int i = 0; i < passes; ++i) {
            ++entry->completions_;
            completed.push_back(entry);
        }
    }
    for (const auto& entry : completed) {
        // Ids are copied and looked up again before each call, since a listener may add or remove
        // others, which would invalidate iterators into listeners_.
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const Listener& l : listeners_) ids.push_back(l.id);
        for (int id : ids) {
            const auto it =
                std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
            if (it == listeners_.end() || !it->call) continue;
            // The copy keeps the function alive if the listener removes itself while it runs.
            const CompleteListener call = it->call;
            try {
                call(*entry);
            } catch (const std::exception& error) {
                engine::Debug::LogError(std::string("skeleton: a completion listener failed: ") + error.what());
            }
        }
    }
}

}  // namespace skeleton
