/*
 * Builds a strip of chip labels in code and rolls it until the bought chip stands in the window.
 * Create makes the objects once, Initialize fills the labels and computes the start and end
 * heights, and SpinEffect runs the timed routine that moves the strip between them. Initialize
 * therefore has to run before SpinEffect, or both heights are still 0. Play is optional and set
 * from outside.
 */
#include "machines/hold/SlotChipController_63.h"

#include "machines/kit/hold/HoldChipTable.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

engine::RectTransform* Rect(const char* name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    return object->AddComponent<engine::RectTransform>();
}

IconNumberAuto* Label(const char* name, engine::GameObject* parent, float y) {
    auto* rect = Rect(name, parent);
    rect->anchoredPosition = engine::Vector2(0.0f, y);
    return rect->gameObject()->AddComponent<IconNumberAuto>();
}

}  // namespace

SlotChipController_63* SlotChipController_63::Create(engine::GameObject* parent, const std::string& name,
                                                     const HoldChipTable& chips, std::int64_t bet) {
    auto* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>();
    auto* wheel = root->AddComponent<SlotChipController_63>();
    // Only the address is kept, so the table has to live as long as the wheel may still label
    // chips.
    wheel->chips_ = &chips;
    wheel->bet_ = bet;
    wheel->Container = Rect("Container", root)->gameObject();
    auto* intro = Rect("IntialEffect", wheel->Container)->gameObject();
    wheel->IntialEffect = intro->AddComponent<skeleton::SkeletonGraphic>();
    // Name and length are joined into one entry, here "animation3:0.700000", as std::to_string
    // writes six decimals. Taking the length from IntroSeconds keeps it equal to the routine's
    // first wait.
    wheel->IntialEffect->animations = std::string(IntroAnimation) + ":" + std::to_string(IntroSeconds);
    wheel->IntialEffect->unscaledTime = true;
    intro->SetActive(false);
    wheel->SpinRect = Rect("SpinRect", wheel->Container);
    wheel->SpinContainerRect = Rect("SpinContainerRect", wheel->SpinRect->gameObject());
    wheel->SpinRect->gameObject()->SetActive(false);
    // The longest list of decoys; a shorter one leaves the labels past it hidden.
    for (std::size_t i = 0; i < Ids_Wild.size(); ++i)
        wheel->IconNumberAutoList.push_back(
            Label("IconNumberAuto", wheel->SpinContainerRect->gameObject(), static_cast<float>(i) * LabelPitch));
    // With 11 decoys at heights 0 to 900, the result label starts at 990; Initialize moves it down
    // for the shorter list.
    wheel->Result_IconNumberAuto = Label("Result_IconNumberAuto", wheel->SpinContainerRect->gameObject(),
                                         static_cast<float>(Ids_Wild.size()) * LabelPitch);
    return wheel;
}

void SlotChipController_63::LabelAs(IconNumberAuto& label, std::int32_t id) const {
    // An id the table does not know leaves the label as it was.
    const auto chip = chips_ != nullptr ? chips_->ChipSymbolData_Id(id) : nullptr;
    if (chip) chips_->Label(*chip, bet_).ApplyTo(label, 0.0f);
}

void SlotChipController_63::Initialize(int type, std::int32_t id, std::int32_t index) {
    Type = type;
    Id = id;
    Index = index;
    // Any type other than 2 uses Ids_Wild, and the count has to come from the same list as the
    // pointer.
    const std::int32_t* ids = type == 2 ? Ids_Wild2.data() : Ids_Wild.data();
    const auto count = static_cast<int>(type == 2 ? Ids_Wild2.size() : Ids_Wild.size());
    int at = engine::Random::Range(0, count);
    Shown.clear();
    for (std::size_t i = 0; i < IconNumberAutoList.size(); ++i) {
        IconNumberAuto* label = IconNumberAutoList[i];
        const bool used = static_cast<int>(i) < count;
        label->gameObject()->SetActive(used);
        if (!used) continue;
        Shown.push_back(ids[at]);
        LabelAs(*label, ids[at]);
        // The list is read as a ring, so every decoy appears once per entry wherever the start
        // falls. For type 2 starting at index 6 the strip reads 25, 24, 23, 25, 24, 23, 26, 23.
        at = at + 1 >= count ? 0 : at + 1;
    }
    // The bought chip lands where the last decoy is followed.
    const float last = static_cast<float>(count) * LabelPitch;
    if (auto* result = Result_IconNumberAuto ? Result_IconNumberAuto->GetComponent<engine::RectTransform>() : nullptr)
        result->anchoredPosition = engine::Vector2(0.0f, last);
    if (Result_IconNumberAuto) LabelAs(*Result_IconNumberAuto, id);
    StartEndPosYs = {0.0f, -last};
    if (SpinContainerRect) SpinContainerRect->anchoredPosition = engine::Vector2(0.0f, StartEndPosYs[0]);
}

void SlotChipController_63::SpinEffect() {
    // Set before the routine starts, so a caller that checks right after SpinEffect already sees
    // the wheel as busy.
    Spinning = true;
    StartCoroutine(SpinEffectProcess());
}

engine::Routine SlotChipController_63::SpinEffectProcess() {
    if (IntialEffect) {
        IntialEffect->gameObject()->SetActive(true);
        // Pose and tracks are reset so that a repeated spin plays the intro from its beginning and
        // not on top of the last one.
        IntialEffect->SetToSetupPose();
        IntialEffect->state().ClearTracks();
        IntialEffect->state().SetAnimation(0, IntroAnimation, false);
    }
    if (Play) Play("SpinAu");
    co_await engine::WaitForSecondsRealtime(IntroSeconds);
    if (SpinRect) SpinRect->gameObject()->SetActive(true);
    if (SpinContainerRect) {
        tween::TweenManager::Kill(SpinContainerRect->transform());
        // For type 2 the strip runs to -740 in 1.5 seconds, 20 past its goal. The second tween is
        // delayed by exactly that time, so the two never move the strip at once, and it brings the
        // strip back to -720.
        tween::AnchorPosYTo(SpinContainerRect, StartEndPosYs[1] - Overshoot, RollSeconds)->SetUpdate(true);
        tween::AnchorPosYTo(SpinContainerRect, StartEndPosYs[1], SettleSeconds)->SetDelay(RollSeconds).SetUpdate(true);
    }
    // The roll and settling take 1.7 seconds together, so the landing sound at 1.6 comes just
    // before the strip is fully at rest.
    co_await engine::WaitForSecondsRealtime(MoveSeconds);
    if (Play) Play("SpinEndAu");
    co_await engine::WaitForSecondsRealtime(StopShownSeconds);
    // The waits add up to 3.3 seconds, and Spinning drops at least one frame after them; code that
    // needs the true end should watch the flag.
    co_await engine::NextFrame();
    // Only the intro is hidden. SpinRect stays active, so the bought chip remains visible after
    // the spin.
    if (IntialEffect) {
        IntialEffect->state().ClearTracks();
        IntialEffect->gameObject()->SetActive(false);
    }
    Spinning = false;
}

void SlotChipController_63::OnDestroy() {
    // The routine and the strip's tweens both work on objects of this wheel, so they are stopped
    // before it goes. Clearing Play also releases whatever the callback captured.
    StopAllCoroutines();
    if (SpinContainerRect) tween::TweenManager::Kill(SpinContainerRect->transform());
    Play = nullptr;
    chips_ = nullptr;
}
