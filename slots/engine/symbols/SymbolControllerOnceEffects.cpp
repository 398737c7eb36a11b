// The symbol cell's one-shot, extra one-shot, continuing and loop effects, and its small tweens.

#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

// Below this a play delay starts at once.
constexpr float kPlayDelayMin = 0.01f;
// The length of a one-shot effect that names none.
constexpr float kDefaultOnceTime = 1.0f;

// An empty list and a null list reach Play as the same thing, null, so a caller cannot ask for an
// empty list of names.
const std::vector<std::string>* ListOrNone(const std::vector<std::string>& list) {
    return list.empty() ? nullptr : &list;
}

// Taken by value because the routine can still be running, after its delays, when the caller's
// vector is gone; the effect name becomes a std::string for the same reason.
std::vector<std::string> CopyOf(const std::vector<std::string>* list) {
    return list != nullptr ? *list : std::vector<std::string>{};
}

// Seconds a one-shot effect stays after its icon change: Time, else the effect's own length, else 1 s.
float OnceWait(float Time, const SymbolEffectController* effect, float waited) {
    // `waited` is the time already spent before the icon change, so Time counts from the start of
    // play: Time 2 with an icon delay of 0.5 leaves 1.5 to wait.
    if (Time > 0.0f) return Time - waited;
    if (effect != nullptr && effect->EffectTime > 0.0f) return effect->EffectTime - waited;
    // The default is not shortened by `waited`: after an icon delay of 0.4 the effect ends 1.4 s
    // after it started.
    return kDefaultOnceTime;
}

}  // namespace

// The old instance goes before the new one is placed, which keeps the slot to one live effect.
// When the template cannot be placed the slot is therefore empty, not holding the previous effect.
SymbolEffectController* SymbolController::Refill(engine::Ref<SymbolEffectController>& slot,
                                                 const engine::GameObject* effectTemplate, int siblingIndex,
                                                 std::string_view what) {
    DestroyEffect(slot);
    slot = PlaceEffect(effectTemplate, Container != nullptr ? Container->transform() : nullptr, siblingIndex, what);
    if (slot != nullptr) slot->gameObject()->SetActive(true);
    return slot.get();
}

// Type 2 makes the cell transparent through its alpha, type 1 hides the icon itself, and other
// values change nothing. ShowIconFull undoes both, since it shows the icon and restores the alpha.
void SymbolController::ApplyIconDisable(int SymbolDisableType) {
    if (SymbolDisableType == 2) {
        SetSymbolIconAlpha(0.0f);
    } else if (SymbolDisableType == 1) {
        SetIconShown(false);
    }
}

// `waited` reports the seconds spent here so that the caller can take them off its own wait. It
// points into the caller's routine, which must stay suspended on this one until it finishes.
engine::Routine SymbolController::IconDisable(int SymbolDisableType, float SymbolDisableDelay, float* waited) {
    *waited = 0.0f;
    // Type 0 or below skips the delay as well, so `waited` stays 0 and the caller waits its full
    // time.
    if (SymbolDisableType < 1) co_return;
    if (SymbolDisableDelay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(SymbolDisableDelay);
        *waited = SymbolDisableDelay;
    }
    ApplyIconDisable(SymbolDisableType);
}

void SymbolController::EffectOnce(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex,
                                  float Time, int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay,
                                  float effectSpeed, bool isSetToSetupPose, bool isClearTracks,
                                  const std::vector<std::string>* EffectNameList, int SymbolEndType) {
    // Ends every routine of the cell, not just an earlier one-shot: pending win refreshes,
    // landing, sticky and loop routines stop too. Without this, an earlier one-shot with 1 s left
    // would wake up and destroy the new effect, because both use the SymbolEffectOnce slot.
    StopAllCoroutines();
    StartCoroutine(EffectOnceProcess(EffectGo, std::string(EffectName), SiblingIndex, Time, SymbolDisableType,
                                     SymbolDisableDelay, EffectPlayDelay, effectSpeed, isSetToSetupPose, isClearTracks,
                                     CopyOf(EffectNameList), SymbolEndType));
}

engine::Routine SymbolController::EffectOnceProcess(engine::Ref<const engine::GameObject> EffectGo,
                                                    std::string EffectName, int SiblingIndex, float Time,
                                                    int SymbolDisableType, float SymbolDisableDelay,
                                                    float EffectPlayDelay, float effectSpeed, bool isSetToSetupPose,
                                                    bool isClearTracks, std::vector<std::string> EffectNameList,
                                                    int SymbolEndType) {
    // During this delay an effect left in the slot stays in place; Refill removes it only
    // afterwards.
    if (EffectPlayDelay > kPlayDelayMin) co_await engine::WaitForSecondsRealtime(EffectPlayDelay);
    SymbolEffectController* effect = Refill(SymbolEffectOnce, EffectGo.get(), SiblingIndex, "one-shot effect");
    if (effect == nullptr) co_return;
    effect->Play(0, EffectName, false, isSetToSetupPose, isClearTracks, ListOrNone(EffectNameList), 0);
    // A speed of -1 or less means "leave the time scale alone"; 0 and values such as -0.5 are
    // still applied.
    if (effectSpeed > -1.0f) effect->TimeScale_Set(effectSpeed);
    float waited = 0.0f;
    co_await IconDisable(SymbolDisableType, SymbolDisableDelay, &waited);
    // End type 2 leaves the effect in its slot and the icon as the disable type left it, until a
    // clear or the next refill.
    if (SymbolEndType == 2) co_return;
    // The slot is read again instead of using `effect`, because EffectOnceClear may have emptied
    // it during the icon delay without stopping this routine. OnceWait accepts null and then uses
    // Time or the default.
    co_await engine::WaitForSecondsRealtime(OnceWait(Time, SymbolEffectOnce.get(), waited));
    DestroyEffect(SymbolEffectOnce);
    // End type 0 or below brings the icon back at full alpha, even if the disable type never
    // touched it. Type 1 removes the effect but leaves the icon as it is.
    if (SymbolEndType <= 0) ShowIconFull();
}

void SymbolController::EffectOnceExtra(const engine::GameObject* EffectGo, std::string_view EffectName,
                                       int SiblingIndex, float Time, int SymbolDisableType, float SymbolDisableDelay,
                                       float EffectPlayDelay, const std::vector<std::string>* EffectNameList) {
    // Other routines are not stopped, so this effect can run beside a one-shot in its own slot. A
    // later EffectOnce does stop this routine.
    StartCoroutine(EffectOnceExtraProcess(EffectGo, std::string(EffectName), SiblingIndex, Time, SymbolDisableType,
                                          SymbolDisableDelay, EffectPlayDelay, CopyOf(EffectNameList)));
}

engine::Routine SymbolController::EffectOnceExtraProcess(engine::Ref<const engine::GameObject> EffectGo,
                                                         std::string EffectName, int SiblingIndex, float Time,
                                                         int SymbolDisableType, float SymbolDisableDelay,
                                                         float EffectPlayDelay,
                                                         std::vector<std::string> EffectNameList) {
    if (EffectPlayDelay > kPlayDelayMin) co_await engine::WaitForSecondsRealtime(EffectPlayDelay);
    SymbolEffectController* effect =
        Refill(SymbolEffectExtraOnce, EffectGo.get(), SiblingIndex, "extra one-shot effect");
    if (effect == nullptr) co_return;
    effect->Play(0, EffectName, false, true, true, ListOrNone(EffectNameList), 0);
    // The disable type only delays this effect's end; the icon is left alone.
    float waited = 0.0f;
    if (SymbolDisableType >= 1 && SymbolDisableDelay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(SymbolDisableDelay);
        waited = SymbolDisableDelay;
    }
    co_await engine::WaitForSecondsRealtime(OnceWait(Time, SymbolEffectExtraOnce.get(), waited));
    DestroyEffect(SymbolEffectExtraOnce);
}

// Time is ignored because this routine has no ending step: the effect stays in the one-shot slot
// until something clears or refills it.
void SymbolController::EffectOnceContinue(const engine::GameObject* EffectGo, std::string_view EffectName,
                                          int SiblingIndex, float /*Time*/, int SymbolDisableType,
                                          float SymbolDisableDelay, float EffectPlayDelay, float effectSpeed,
                                          const std::vector<std::string>* EffectNameList) {
    StartCoroutine(EffectOnceProcessContinue(EffectGo, std::string(EffectName), SiblingIndex, SymbolDisableType,
                                             SymbolDisableDelay, EffectPlayDelay, effectSpeed, CopyOf(EffectNameList)));
}

engine::Routine SymbolController::EffectOnceProcessContinue(engine::Ref<const engine::GameObject> EffectGo,
                                                            std::string EffectName, int SiblingIndex,
                                                            int SymbolDisableType, float SymbolDisableDelay,
                                                            float EffectPlayDelay, float effectSpeed,
                                                            std::vector<std::string> EffectNameList) {
    if (EffectPlayDelay > kPlayDelayMin) co_await engine::WaitForSecondsRealtime(EffectPlayDelay);
    // An instance already in the slot is played again, even one EffectOnce placed from another
    // template; EffectGo and SiblingIndex then have no effect.
    if (SymbolEffectOnce == nullptr) {
        SymbolEffectOnce = PlaceEffect(EffectGo.get(), Container != nullptr ? Container->transform() : nullptr,
                                       SiblingIndex, "continuing effect");
        if (SymbolEffectOnce == nullptr) co_return;
    }
    SymbolEffectController* effect = SymbolEffectOnce.get();
    // Switching off and on makes a reused instance go through activation again before it plays,
    // and leaves a new one active.
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
    effect->Play(0, EffectName, true, true, true, ListOrNone(EffectNameList), 0);
    if (effectSpeed > -1.0f) effect->TimeScale_Set(effectSpeed);
    float waited = 0.0f;
    co_await IconDisable(SymbolDisableType, SymbolDisableDelay, &waited);
}

// Removes the effect only: routines keep running and a hidden icon stays hidden.
void SymbolController::EffectOnceClear() { DestroyEffect(SymbolEffectOnce); }

void SymbolController::EffectLoop(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex,
                                  int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay,
                                  float effectSpeed, const std::vector<std::string>* EffectNameList,
                                  bool FroceDestory) {
    // Routines end when the cell's object is deactivated, so an inactive cell gets no loop effect,
    // and the request is not kept for later.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(EffectLoopProcess(EffectGo, std::string(EffectName), SiblingIndex, SymbolDisableType,
                                     SymbolDisableDelay, EffectPlayDelay, effectSpeed, CopyOf(EffectNameList),
                                     FroceDestory));
}

engine::Routine SymbolController::EffectLoopProcess(engine::Ref<const engine::GameObject> EffectGo,
                                                    std::string EffectName, int SiblingIndex, int SymbolDisableType,
                                                    float SymbolDisableDelay, float EffectPlayDelay, float effectSpeed,
                                                    std::vector<std::string> EffectNameList, bool FroceDestory) {
    if (EffectPlayDelay > kPlayDelayMin) co_await engine::WaitForSecondsRealtime(EffectPlayDelay);
    // The instance counts as the same effect when its name contains the template's name, so one
    // named GlowBig is kept for a template Glow. Without FroceDestory, or with a null template, an
    // existing loop is kept whatever it came from.
    if (FroceDestory && SymbolEffectLoop != nullptr && EffectGo != nullptr &&
        SymbolEffectLoop->gameObject()->name().find(EffectGo->name()) == std::string::npos) {
        DestroyEffect(SymbolEffectLoop);
        // The replaced loop may have made the icon transparent; the new loop's own disable type is
        // applied afresh below.
        SetSymbolIconAlpha(1.0f);
    }
    // Placing and SiblingIndex apply to a new instance only; a kept one just plays the requested
    // animation from here.
    if (SymbolEffectLoop == nullptr) {
        SymbolEffectLoop = PlaceEffect(EffectGo.get(), Container != nullptr ? Container->transform() : nullptr,
                                       SiblingIndex, "loop effect");
        if (SymbolEffectLoop == nullptr) co_return;
        SymbolEffectLoop->gameObject()->SetActive(true);
    }
    SymbolEffectController* effect = SymbolEffectLoop.get();
    effect->Play(0, EffectName, true, true, true, ListOrNone(EffectNameList), 0);
    if (effectSpeed > -1.0f) effect->TimeScale_Set(effectSpeed);
    float waited = 0.0f;
    co_await IconDisable(SymbolDisableType, SymbolDisableDelay, &waited);
}

void SymbolController::EffectLoopClear(bool ignoreLoop, bool ignoreCoroutines, bool ignoreMainimage) {
    if (!ignoreLoop) DestroyEffect(SymbolEffectLoop);
    // Stops all routines of the cell, including a loop still in its play delay. With
    // ignoreCoroutines, a loop started with a delay of 2 s and cleared after 1 s still appears at
    // 2 s.
    if (!ignoreCoroutines) StopAllCoroutines();
    if (!ignoreMainimage) SetSymbolIconAlpha(1.0f);
}

void SymbolController::EffectOnce_Scale(float ScaleTar, float EffectTime, float ScaleOri) {
    const float half = EffectTime / 2.0f;
    tween::ScaleTo(transform(), ScaleTar, half);
    // Both tweens are created now, and the delay keeps them from overlapping: with EffectTime 0.6
    // the cell reaches ScaleTar at 0.3 and ScaleOri at 0.6. ScaleOri is the caller's value, not
    // the scale the cell had before.
    tween::ScaleTo(transform(), ScaleOri, half)->SetDelay(half);
}

void SymbolController::SymbolIcon_FadeEffect(float alpha_start, float alpha_end, float time, float delay,
                                             tween::Ease ease, bool kill) {
    engine::Image* icon = SymbolIcon.get();
    if (icon == nullptr) return;
    // Tweens are killed by target: this one is the image, so a running SymbolIcon_SaleEffect,
    // which targets the icon's transform, goes on.
    if (kill) tween::TweenManager::Kill(icon);
    // Set at once, so the icon already shows alpha_start while the delay runs. This is the icon's
    // own colour, not the alpha of SymbolGroup.
    icon->color.a = alpha_start;
    tween::FadeColorAlpha(icon, alpha_end, time)->SetDelay(delay).SetEase(ease).SetUpdate(true);
}

void SymbolController::SymbolIcon_SaleEffect(float scale_start, float scale_end, float time, float delay,
                                             tween::Ease ease, bool kill) {
    engine::Image* icon = SymbolIcon.get();
    if (icon == nullptr) return;
    if (kill) tween::TweenManager::Kill(icon->transform());
    // The start scale also applies before the delay, equally on all three axes, replacing whatever
    // scale a killed tween left.
    icon->transform()->SetLocalScale({scale_start, scale_start, scale_start});
    tween::ScaleTo(icon->transform(), scale_end, time)->SetDelay(delay).SetEase(ease).SetUpdate(true);
}
