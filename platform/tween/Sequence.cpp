/*
 * Lays parts and callbacks on a timeline and plays it by moving a playhead. The adding methods
 * work only until the first Apply: CanAdd vets a part and Place gives it a slot. Apply then turns
 * eased progress into sequence time and handles loop changes, and Drive moves the parts to that
 * time and fires the callbacks passed on the way.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/core/Log.h"

namespace tween {

// The length starts at 0 and grows with the parts. Linear keeps the timeline even: under the
// default out-quad, half the time would already reach 0.75 of it.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

bool Sequence::CanAdd(const std::shared_ptr<Tween>& part) const {
    const char* fault = nullptr;
    if (started_) {
        fault = "the sequence is already playing";
    } else if (part == nullptr) {
        fault = "no tween";
    } else if (part.get() == this) {
        fault = "a sequence cannot hold itself";
    } else if (part->nested_) {
        fault = "the tween is already part of a sequence";
    } else if (part->begun_ || !part->active_) {
        fault = "the tween has already played";
    }
    if (fault == nullptr) return true;
    engine::Debug::LogError(std::string("tween::Sequence: part refused: ") + fault);
    return false;
}

// The slot length is read here, so a part's duration, delay and loops must be set before it is
// added. The loop count is corrected first because the length is taken from the part afterwards.
void Sequence::Place(float start, const std::shared_ptr<Tween>& part) {
    if (part->loops_ < 0) {
        engine::Debug::LogError("tween::Sequence: an endless part plays once");
        part->loops_ = 1;
    }
    part->nested_ = true;
    items_.push_back(Item{start, part, nullptr});
    lastStart_ = start;
    duration_ = std::max(duration_, start + part->FullDuration());
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& part) {
    if (CanAdd(part)) Place(duration_, part);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& part) {
    if (CanAdd(part)) Place(lastStart_, part);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& part) {
    if (CanAdd(part)) Place(std::max(0.0f, atPosition), part);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (started_) {
        engine::Debug::LogError("tween::Sequence: interval refused: the sequence is already playing");
        return *this;
    }
    // A Join after an interval starts together with the interval: 0.5 s appended at 0.2 puts the
    // next Join at 0.2 and the next Append at 0.7.
    lastStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (started_) {
        engine::Debug::LogError("tween::Sequence: callback refused: the sequence is already playing");
        return *this;
    }
    const float at = std::max(0.0f, atPosition);
    // lastStart_ stays as it was, so a Join after a callback still lines up with the last part or
    // interval.
    items_.push_back(Item{at, nullptr, std::move(callback)});
    duration_ = std::max(duration_, at);
    return *this;
}

bool Sequence::Apply(float easedProgress) {
    // Set before anything plays, so a callback that tries to add to this sequence is refused and
    // items_ cannot grow while Drive walks it.
    started_ = true;
    const int loop = currentLoop();
    if (loop != lastLoop_) {
        // Finish the loop that was left, then start the next from its own end.
        const bool wasForward = loopType() == LoopType::Restart || lastLoop_ % 2 == 0;
        Drive(wasForward ? duration_ : 0.0f);
        if (loopType() == LoopType::Restart) {
            for (Item& item : items_) {
                if (item.part) item.part->Rewind();
            }
            // Back below 0, so that callbacks at time 0 fire again in the new loop.
            playhead_ = -1.0f;
        }
        lastLoop_ = loop;
    }
    Drive(easedProgress * duration_);
    return true;
}

void Sequence::Drive(float time) {
    if (time >= playhead_) {
        for (const Item& item : items_) {
            if (!item.part) {
                // Open at the old playhead and closed at the new time, so a callback at 0.2 fires
                // on the step reaching 0.2 and not on the next one.
                if (playhead_ < item.start && item.start <= time) Fire(item.callback);
                continue;
            }
            const float local = time - item.start;
            if (local < 0.0f) continue;
            // A finished part is left alone; otherwise it would keep writing its end value over
            // later parts. One jumped over in a single step is not complete yet and still gets its
            // Goto.
            if (item.part->IsComplete() && local >= item.part->FullDuration()) continue;
            item.part->Goto(local);
        }
    } else {
        // Going back, the walk is reversed, so where parts share a value the earliest added writes
        // last. Callbacks and parts not yet begun are skipped.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (!it->part || !it->part->begun_) continue;
            const float local = time - it->start;
            if (it->part->IsComplete() && local >= it->part->FullDuration()) continue;
            // Holds the part at the start of its motion instead of moving it back into its delay.
            it->part->Goto(std::max(local, it->part->delay()));
        }
    }
    // Updated last, because the callback test above compares with the previous playhead.
    playhead_ = time;
}

void Sequence::Fire(const std::function<void()>& callback) const {
    if (!callback) return;
    // A std::exception is logged here, so the remaining items of the step still play.
    try {
        callback();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("tween::Sequence: a callback failed: ") + error.what());
    }
}

}  // namespace tween
