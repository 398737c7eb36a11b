/*
 * Plays the counter's reset as a small state machine over a panel, two skeletons and a text. Link
 * finds the widgets and hides them, Start begins the sequence, and Advance moves it through its
 * phases until it hides everything again. One clock runs from the start through all phases, so
 * their limits add up to 0.8, 1.0 and 1.6 s.
 */
#include "machines/kit/hold/HoldCountReset.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace {
// Waits shorter than this count as done (real time arrives in float frames).
constexpr double kTimeEpsilon = 1e-6;

skeleton::SkeletonGraphic* SkeletonAt(const engine::Transform* panel, const char* name) {
    const engine::Transform* child = panel != nullptr ? panel->Find(name) : nullptr;
    return child != nullptr ? child->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
}
}  // namespace

void HoldCountReset::Link(const engine::Transform* root, engine::Text* count) {
    const engine::Transform* panel = root != nullptr ? root->Find(PanelName) : nullptr;
    panel_ = panel != nullptr ? panel->gameObject() : nullptr;
    effect_ = SkeletonAt(panel, EffectName);
    effect1_ = SkeletonAt(panel, Effect1Name);
    count_ = count;
    Stop(effect_.get());
    Stop(effect1_.get());
    if (panel_) panel_->SetActive(false);
    phase_ = Phase::Idle;
}

void HoldCountReset::Start(std::int32_t restored) {
    restored_ = std::to_string(restored);
    elapsed_ = 0.0;
    // Advance is stepped after Start in the same frame, and that frame's time passed before the
    // start.
    startedThisFrame_ = true;
    phase_ = Phase::First;
    // A restart may find the second skeleton still playing; the first needs no stop because Play
    // rewinds it.
    Stop(effect1_.get());
    if (panel_) panel_->SetActive(true);
    Play(effect_.get(), EffectAnimation);
}

void HoldCountReset::Advance(double realSeconds) {
    if (phase_ == Phase::Idle) return;
    if (startedThisFrame_) {
        startedThisFrame_ = false;
        return;
    }
    elapsed_ += realSeconds;
    // These checks are separate ifs, not a chain, so one long frame can pass through several
    // phases and still write the count before it hides the panel.
    if (phase_ == Phase::First && elapsed_ + kTimeEpsilon >= FirstSeconds) {
        phase_ = Phase::Second;
        Play(effect1_.get(), Effect1Animation);
    }
    if (phase_ == Phase::Second && elapsed_ + kTimeEpsilon >= FirstSeconds + SecondSeconds) {
        phase_ = Phase::Count;
        // A restart before this point replaces the stored text, so only the latest count is shown.
        if (count_) count_->text = restored_;
    }
    if (phase_ == Phase::Count && elapsed_ + kTimeEpsilon >= FirstSeconds + SecondSeconds + CountSeconds) {
        phase_ = Phase::Idle;
        Stop(effect_.get());
        Stop(effect1_.get());
        if (panel_) panel_->SetActive(false);
    }
}

void HoldCountReset::Play(skeleton::SkeletonGraphic* effect, const char* animation) const {
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(true);
    effect->SetToSetupPose();
    // Clears what an interrupted run left on the tracks before the animation is set from its
    // beginning, without looping.
    effect->state().ClearTracks();
    effect->state().SetAnimation(0, animation, false);
}

void HoldCountReset::Stop(skeleton::SkeletonGraphic* effect) const {
    if (effect == nullptr) return;
    effect->state().ClearTracks();
    effect->gameObject()->SetActive(false);
}
