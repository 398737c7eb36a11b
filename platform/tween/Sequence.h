#pragma once
// Tweens and callbacks laid out on one timeline and played as one tween:
//
//   auto seq = tween::TweenManager::Create<tween::Sequence>();
//   seq->Append(tween::ScaleTo(t, 1.2f, 0.1f));        // 0.0 .. 0.1
//   seq->Join(tween::FadeTo(image, 0.0f, 0.1f));         // 0.0 .. 0.1, beside the one before
//   seq->AppendCallback([] { ... });                    // at 0.1
//   seq->Append(tween::ScaleTo(t, 1.0f, 0.1f));          // 0.1 .. 0.2
//   seq->Insert(0.5f, tween::MoveTo(t, end, 0.2f));      // 0.5 .. 0.7
//
// A part is stepped by its sequence from then on (TweenManager no longer steps it, nor kills it by its target:
// kill the sequence, or give the sequence a target). A part takes its start value when the sequence reaches it;
// its delay and loops count inside its slot; an endless part is refused (logged) and plays once. The sequence
// runs on its own time mode and ease (linear unless set) and may loop; callbacks fire when the timeline passes
// them going forward. Killing the sequence with completion plays every part and callback to the end in order.
// Build a sequence before its first step: parts added once it runs are refused (logged).

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween {

class Sequence final : public Tween {
public:
    Sequence();

    // At the end of the timeline.
    Sequence& Append(const std::shared_ptr<Tween>& part);
    // At the start of the part appended, joined or inserted last.
    Sequence& Join(const std::shared_ptr<Tween>& part);
    // At `atPosition` seconds from the sequence's start.
    Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& part);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

    int partCount() const { return static_cast<int>(items_.size()); }

protected:
    bool Apply(float easedProgress) override;

private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> part;
        std::function<void()> callback;
    };

    bool CanAdd(const std::shared_ptr<Tween>& part) const;
    void Place(float start, const std::shared_ptr<Tween>& part);
    void Drive(float time);
    void Fire(const std::function<void()>& callback) const;

    std::vector<Item> items_;
    float lastStart_ = 0.0f;
    float playhead_ = -1.0f;  // sequence time last played; below 0 before the start
    int lastLoop_ = 0;
    bool started_ = false;
};

}  // namespace tween
