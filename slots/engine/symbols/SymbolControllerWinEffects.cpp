// The symbol cell's win display and the landing effects of wilds and scatters.

#include <cmath>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// Seconds after the call at which the blink of a plain winning symbol sets each alpha.
constexpr float kBlinkFade = 0.01f;
// Gives two dark spells, from 0.1 to 0.4 s and from 0.7 to 1.0 s. The last entry has to end on
// alpha 1, or the symbol would stay invisible after the blink.
constexpr struct {
    float delay;
    float alpha;
} kBlink[] = {{0.1f, 0.0f}, {0.4f, 1.0f}, {0.7f, 0.0f}, {1.0f, 1.0f}};

// A landing effect shows from 0.2 s after the landing until 0.1 s before its length is over.
constexpr float kLandingHide = 0.2f;
// Counted from the moment the icon is hidden, when 0.2 s have already gone. For an EffectTime of
// 1.5 the second wait is 1.5 - 0.3 = 1.2 s, so the phase ends at 0.2 + 1.2 = 1.4 s.
constexpr float kLandingEndEarly = 0.3f;
// The pulse of a scatter without a landing effect: up to 1.2 in 0.1 s, back in the next 0.1 s.
constexpr float kPulseScale = 1.2f;
// Serves both as the length of each half and as the delay of the second, so changing it keeps the
// two halves joined.
constexpr float kPulseHalf = 0.1f;

bool IsWild(std::int32_t type) { return type == SymbolData::kTypeWild || type == SymbolData::kTypeWildScatter; }

}  // namespace

// Entry point for the win display. IsLineRewardEffect must be set before the call, as it alone
// decides between on and off; IsFreeze counts only when switching off, the other arguments only
// when switching on.
void SymbolController::RewardLineEffectRefresh(std::int32_t arg, bool IsNeedFrontEffect, bool IsFreeze,
                                               const engine::GameObject* effectExtraGo, bool inLoop, int delayShowFrame,
                                               int delayHideFrame) {
    if (IsLineRewardEffect) {
        WinDisplayOn(arg, IsNeedFrontEffect, effectExtraGo, inLoop, delayShowFrame, delayHideFrame);
    } else {
        WinDisplayOff(IsFreeze);
    }
}

// Returns the cell to its resting look but destroys nothing: the effects and the frame stay in
// their slots, so the next WinDisplayOn can reuse them. RewardEffectClear is the call that removes
// them.
void SymbolController::WinDisplayOff(bool IsFreeze) {
    SetIconShown(true);
    // Tweens on the icon are killed before the alpha is set, since one still running would
    // overwrite the full alpha on its next step.
    if (engine::Image* icon = SymbolIcon.get()) tween::TweenManager::Kill(icon);
    SetSymbolIconAlpha(1.0f);
    if (IsSticky) {
        if (SymbolStickyEffect != nullptr) SymbolStickyEffect->Stop();
        if (SymbolStickyEffect_Front != nullptr) SymbolStickyEffect_Front->Stop();
    }
    if (SymbolEffectController* effect = SymbolEffect.get()) {
        if (IsFreeze) {
            effect->Freeze();
        } else {
            effect->Stop();
        }
    }
    if (engine::GameObject* frame = SymbolFrameEffect.get()) frame->SetActive(false);
}

// Picks one of three displays: the sticky effect for a sticky cell, a blink for a symbol with no
// effect name, or the symbol's own win effect. All three then share the frame and the drawing
// order at the end.
void SymbolController::WinDisplayOn(std::int32_t arg, bool IsNeedFrontEffect, const engine::GameObject* effectExtraGo,
                                    bool inLoop, int delayShowFrame, int delayHideFrame) {
    const SymbolData* symbol = CurSymbolData.get();
    if (symbol == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: a win display without a symbol", name());
        return;
    }
    engine::Transform* container = Container != nullptr ? Container->transform() : nullptr;
    if (IsSticky) {
        SetIconShown(false);
        // The front copy is played only if StickyEffect_FrontCreate has filled the slot; without
        // it the request falls back to the ordinary sticky effect.
        if (IsNeedFrontEffect && SymbolStickyEffect_Front != nullptr) {
            SymbolStickyEffect_Front->Play(0, "", false, true, true, nullptr, 0);
        } else {
            std::int32_t variant = 0;
            // Only a copy made here plays variant arg. One that is already in place, for example
            // from StickyEffect, plays variant 0.
            if (SymbolStickyEffect == nullptr) {
                SymbolEffectName = StickyTemplateName(symbol->Effect, true);
                const ABSlotEffectPrefab* effects = Effects();
                SymbolStickyEffect =
                    PlaceEffect(effects != nullptr ? effects->GetWildEffect(SymbolEffectName) : nullptr, container, -1,
                                "sticky effect " + SymbolEffectName);
                if (SymbolStickyEffect != nullptr) SymbolStickyEffect->gameObject()->SetActive(true);
                variant = arg;
            }
            if (SymbolEffectController* sticky = SymbolStickyEffect.get()) {
                SymbolStickyEffectNameAnimations = SymbolStickyEffectNameAnimationsSet.empty()
                                                       ? symbol->Effect_Animations
                                                       : SymbolStickyEffectNameAnimationsSet;
                sticky->Play(variant, SymbolStickyEffectNameAnimations, false, true, true, nullptr, delayShowFrame);
            }
        }
    } else if (symbol->Effect.empty()) {
        Blink();
    } else {
        // A frame delay of 1 or more takes precedence over HideSymbolIconTime. With no frame delay
        // and a time under 0.01 the icon goes at once, otherwise it goes after that time.
        if (delayHideFrame >= 1) {
            DelayHideSymbolIcon(delayHideFrame);
        } else if (std::fabs(HideSymbolIconTime) < 0.01f) {
            SetIconShown(false);
        } else {
            DelayHideSymbolIcon();
        }
        SymbolEffectNameAnimations =
            SymbolEffectNameAnimationsSet.empty() ? symbol->Effect_Animations : SymbolEffectNameAnimationsSet;
        if (SymbolEffectController* effect = SymbolEffect.get()) {
            effect->Play(IsWild(symbol->Type) ? arg : 0, SymbolEffectNameAnimations, inLoop, true, true, nullptr,
                         delayShowFrame);
        } else {
            const ABSlotEffectPrefab* effects = Effects();
            const engine::GameObject* chosen = nullptr;
            std::int32_t variant = 0;
            // The symbol type selects which lookup supplies the template, and effectExtraGo
            // overrides the lookup for each of the three. For another type chosen stays null.
            if (symbol->Type == SymbolData::kTypePlain) {
                chosen = effectExtraGo != nullptr ? effectExtraGo
                         : effects != nullptr     ? effects->GetSymbolEffect(symbol->Effect)
                                                  : nullptr;
            } else if (IsWild(symbol->Type)) {
                SymbolEffectName = symbol->Effect;
                const SpinEventData* spin = CurSpinEventData.get();
                // Some wilds look different per free spin type. With Effect "W" and InFreeSpinType
                // 2 the lookup name becomes "W_2"; outside free spins, or without
                // EffectChangeFreeSpin, it stays "W".
                if (spin != nullptr && spin->IsFreeSpin && spin->InFreeSpinType > 0 && symbol->EffectChangeFreeSpin) {
                    SymbolEffectName += "_" + std::to_string(spin->InFreeSpinType);
                }
                chosen = effectExtraGo != nullptr ? effectExtraGo
                         : effects != nullptr     ? effects->GetWildEffect(SymbolEffectName)
                                                  : nullptr;
                variant = arg;
            } else if (symbol->Type == SymbolData::kTypeScatter) {
                chosen = effectExtraGo != nullptr ? effectExtraGo
                         : effects != nullptr     ? effects->GetScaterEffect(symbol->Effect)
                                                  : nullptr;
                variant = arg;
            }
            if (SymbolEffectController* made = PlaceEffect(chosen, container, -1, "win effect " + symbol->Effect)) {
                // Position, scale and rotation are set outright so that the copy sits exactly on
                // the cell, whatever values the template carried.
                made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                made->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                made->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
                SymbolEffect = made;
                made->Play(variant, SymbolEffectNameAnimations, inLoop, true, true, nullptr, delayShowFrame);
            }
        }
    }

    // The frame round the winning cell, made once and shown again.
    const ABSlotEffectPrefab* effects = Effects();
    // The frame is optional: when the prefab set has none, the cell simply wins without it.
    if (effects != nullptr && effects->SymbolRewardFrameEffect != nullptr) {
        if (SymbolFrameEffect == nullptr) {
            SymbolFrameEffect = Place(effects->SymbolRewardFrameEffect, container, -1, "win frame");
            if (SymbolFrameEffect != nullptr) SymbolFrameEffect->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (SymbolFrameEffect != nullptr) SymbolFrameEffect->SetActive(true);
    }

    // Drawing order among the reel's cells: wilds and scatters sit last, plain symbols just below them.
    engine::Transform* parent = transform()->parent();
    // Without a parent there are no sibling cells to order against. Everything above has already
    // been applied by then.
    if (parent == nullptr) return;
    // SymbolCounts is a weak reference, so the machine may be gone. The static default stands in
    // for its counts, and the locked pointer keeps a live machine from being released while counts
    // refers to it.
    static const IMachineSymbolCounts kNoMachine{};
    const auto machine = SymbolCounts.lock();
    const IMachineSymbolCounts& counts = machine != nullptr ? *machine : kNoMachine;
    // With 15 children, 2 scatters and 1 wild, last is 14: a plain symbol without an effect goes
    // to 14 - 2 - 1 = 11, a scatter to 14 - 1 = 13 and a wild to 14. A plain symbol with an effect
    // also goes last, so that its effect is not covered.
    const int last = parent->childCount() - 1;
    // Clamped because the counts can exceed the number of children: 3 children and 4 wilds would
    // give a scatter index of 2 - 4 = -2, which becomes 0.
    auto placeAt = [this](int index) { transform()->SetSiblingIndex(index < 0 ? 0 : index); };
    if (symbol->Type == SymbolData::kTypePlain) {
        if (!symbol->Effect.empty()) {
            transform()->SetAsLastSibling();
        } else {
            placeAt(last - counts.ScaterCount() - counts.WildCount());
        }
    } else if (IsWild(symbol->Type)) {
        transform()->SetAsLastSibling();
    } else if (symbol->Type == SymbolData::kTypeScatter) {
        placeAt(last - counts.WildCount());
    }
}

// Fades the whole CanvasGroup if the cell has one, and otherwise just the icon. With neither there
// is nothing to fade and the call ends.
void SymbolController::Blink() {
    engine::CanvasGroup* group = SymbolGroup.get();
    engine::Image* icon = SymbolIcon.get();
    if (group != nullptr) {
        tween::TweenManager::Kill(group->transform());
    } else if (icon != nullptr) {
        tween::TweenManager::Kill(icon->transform());
    } else {
        return;
    }
    // All four fades are queued at once and told apart only by their delays. Each lasts 0.01 s, so
    // the alpha appears to jump; the delays must stay further apart than that.
    for (const auto& step : kBlink) {
        auto fade = group != nullptr ? tween::FadeTo(group, step.alpha, kBlinkFade)
                                     : tween::FadeTo(icon, step.alpha, kBlinkFade);
        fade->SetDelay(step.delay).SetUpdate(true);
    }
}

void SymbolController::RewardLineEffectRefresh_Delay(std::int32_t arg, bool IsNeedFrontEffect, bool IsFreeze,
                                                     float delay) {
    StartCoroutine(RewardLineEffectRefresh_DelayProcess(arg, IsNeedFrontEffect, IsFreeze, delay));
}

engine::Routine SymbolController::RewardLineEffectRefresh_DelayProcess(std::int32_t arg, bool IsNeedFrontEffect,
                                                                       bool IsFreeze, float delay) {
    // IsLineRewardEffect is read after this wait, inside the refresh. A change of the flag during
    // the delay therefore decides whether the display goes on or off.
    co_await engine::WaitForSecondsRealtime(delay);
    RewardLineEffectRefresh(arg, IsNeedFrontEffect, IsFreeze, nullptr, false, 0, 0);
}

void SymbolController::DelayHideSymbolIcon() { StartCoroutine(DelayHideSymbolIconProcess(HideSymbolIconTime, 0)); }

void SymbolController::DelayHideSymbolIcon(int delayFrameCount) {
    // A count below 1 hides the icon within this call and starts no coroutine.
    if (delayFrameCount < 1) {
        SetIconShown(false);
        return;
    }
    StartCoroutine(DelayHideSymbolIconProcess(0.0f, delayFrameCount));
}

engine::Routine SymbolController::DelayHideSymbolIconProcess(float seconds, int frames) {
    if (frames >= 1) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    SetIconShown(false);
}

// Removes what the win display, the landing effects and the column have put on the cell.
// IsStickyIgnore lets a sticky cell keep its look, IsLoop keeps its sticky effects looping, and
// IgnoreLoop spares the separate SymbolEffectLoop.
void SymbolController::RewardEffectClear(bool IsStickyIgnore, bool IsLoop, bool IgnoreLoop) {
    // Only a cell that is sticky and asked to stay so keeps its icon as it is; showing it would
    // put the icon back under the sticky effect.
    const bool keepSticky = IsSticky && IsStickyIgnore;
    if (!keepSticky) ShowIconFull();
    if (engine::Image* icon = SymbolIcon.get()) {
        // The icon and its transform are separate tween targets, so each is killed on its own. The
        // scale is reset afterwards, because a running scale tween would change it again.
        tween::TweenManager::Kill(icon);
        tween::TweenManager::Kill(icon->transform());
        icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    DestroyEffect(SymbolEffectOnce);
    if (!IgnoreLoop) DestroyEffect(SymbolEffectLoop);
    EffectColumn_Clear(0);
    DestroyEffect(SymbolWildGetEffect);
    DestroyEffect(SymbolScaterGetEffect);
    if (SymbolEffectExtraController* extra = SymbolScaterGetEffectExtra.get()) {
        DeactivateAndDestroy(extra->gameObject());
    }
    SymbolScaterGetEffectExtra = nullptr;
    if (!IsSticky) {
        DestroyEffect(SymbolStickyEffect);
        DestroyEffect(SymbolStickyEffect_Front);
    } else {
        for (SymbolEffectController* sticky : {SymbolStickyEffect.get(), SymbolStickyEffect_Front.get()}) {
            if (sticky == nullptr) continue;
            // Sticky effects survive the clear and only change state. The order of the tests
            // matters: IsLoop wins over IsStickyIgnore, so with both true the effects loop and do
            // not freeze.
            if (IsLoop) {
                sticky->Loop();
            } else if (IsStickyIgnore) {
                sticky->Freeze();
            } else {
                sticky->Stop();
            }
        }
    }
    DestroyEffect(SymbolEffect);
    DeactivateAndDestroy(SymbolFrameEffect.get());
    SymbolFrameEffect = nullptr;
    // With IsStickyIgnore set, waiting routines go on, so a delayed sticky effect can still arrive
    // after the clear. Otherwise every coroutine of the cell ends here.
    if (!IsStickyIgnore) StopAllCoroutines();
}

void SymbolController::SpecialGetEffectStart(bool EffectGetKeep, bool SymbolDisable, float SymbolDisableDelay,
                                             std::string_view IndividualControl, int SiblingIndex) {
    if (!gameObject()->activeInHierarchy()) return;
    // A short string is reported but still used: a missing place counts as off.
    if (IndividualControl.size() < 3) {
        AppUtilities::Debugger::Warn("SymbolController {0}: landing switches '{1}' have fewer than three places",
                                     name(), std::string(IndividualControl));
    }
    StartCoroutine(SpecialGetEffect(EffectGetKeep, SymbolDisable, SymbolDisableDelay, std::string(IndividualControl),
                                    SiblingIndex));
}

engine::Routine SymbolController::SpecialGetEffect(bool EffectGetKeep, bool SymbolDisable, float SymbolDisableDelay,
                                                   std::string IndividualControl, int SiblingIndex) {
    const SymbolData* symbol = CurSymbolData.get();
    if (symbol == nullptr) co_return;
    // Place 0 switches the wild landing effect, place 1 the scatter's and place 2 the scatter's
    // extra effect. "101" therefore allows the first and the last, and any character other than
    // '1' means off.
    auto enabled = [&IndividualControl](std::size_t place) {
        return place < IndividualControl.size() && IndividualControl[place] == '1';
    };
    const ABSlotEffectPrefab* effects = Effects();
    // Null when the prefab set is of the plain kind or absent, which is why each use of the
    // extended lookups is guarded.
    const auto* extended = dynamic_cast<const ABSlotEffectPrefabs*>(effects);
    engine::Transform* container = Container != nullptr ? Container->transform() : nullptr;
    const std::string& names = SymbolGetEffectNameAnimationsSet;
    if (IsWild(symbol->Type)) {
        if (enabled(0) && !symbol->EffectWildGet.empty()) {
            // One prefab shared by all wilds comes first; the lookup by the symbol's own name is
            // used only when that is not set.
            const engine::GameObject* chosen = effects != nullptr ? effects->WildGetPrefab.get() : nullptr;
            if (chosen == nullptr && extended != nullptr) chosen = extended->GetWildGetEffect(symbol->EffectWildGet);
            if (SymbolEffectController* effect = PlaceEffect(chosen, container, SiblingIndex < 0 ? -1 : SiblingIndex,
                                                             "wild landing effect " + symbol->EffectWildGet)) {
                SymbolWildGetEffect = effect;
                effect->gameObject()->SetActive(true);
                SymbolGetEffectNameAnimations = names.empty() ? symbol->EffectWildGet_Animations : names;
                effect->Play(0, SymbolGetEffectNameAnimations, false, true, true, nullptr, 0);
                // This wait comes before LandingPhase starts, so SymbolDisableDelay is added to
                // the phase's times: with a delay of 0.5 the phase begins 0.5 s after the effect
                // starts.
                if (SymbolDisable) {
                    co_await engine::WaitForSecondsRealtime(SymbolDisableDelay);
                    SetIconShown(false);
                }
            }
        }
    } else if (symbol->Type == SymbolData::kTypeScatter) {
        if (enabled(1)) {
            if (symbol->EffectScaterGet.empty()) {
                // Both tweens are created now, and the delay makes the second start when the first
                // ends. Without it they would pull the same scale in opposite directions at once.
                tween::ScaleTo(transform(), kPulseScale, kPulseHalf);
                tween::ScaleTo(transform(), 1.0f, kPulseHalf)->SetDelay(kPulseHalf);
            } else {
                const engine::GameObject* chosen = effects != nullptr ? effects->ScaterGetPrefab.get() : nullptr;
                if (chosen == nullptr && extended != nullptr) {
                    chosen = extended->GetScaterGetEffect(symbol->EffectScaterGet);
                }
                // A machine's own effect of that name.
                if (chosen == nullptr && effects != nullptr) chosen = effects->GetSymbolEffect(symbol->EffectScaterGet);
                if (SymbolEffectController* effect =
                        PlaceEffect(chosen, container, -1, "scatter landing effect " + symbol->EffectScaterGet)) {
                    SymbolScaterGetEffect = effect;
                    effect->gameObject()->SetActive(true);
                    SymbolGetEffectNameAnimations = names.empty() ? symbol->EffectScaterGet_Animations : names;
                    effect->Play(0, SymbolGetEffectNameAnimations, false, true, true, nullptr, 0);
                    if (SymbolDisable) {
                        co_await engine::WaitForSecondsRealtime(SymbolDisableDelay);
                        SetIconShown(false);
                    }
                }
            }
        }
        if (enabled(2) && effects != nullptr && effects->ScaterGetExtraPrefab != nullptr) {
            // The extra effect goes beside Container, under its parent, and not inside it like the
            // other landing effects.
            engine::Transform* above = container != nullptr ? container->parent() : nullptr;
            if (engine::GameObject* copy = Place(effects->ScaterGetExtraPrefab, above, -1, "extra landing effect")) {
                // The copy is checked only after it has been made, so one without the controller
                // has to be destroyed here; no slot would hold it for a later clear.
                if (auto* extra = copy->GetComponent<SymbolEffectExtraController>()) {
                    SymbolScaterGetEffectExtra = extra;
                    copy->SetActive(true);
                    extra->Play();
                } else {
                    AppUtilities::Debugger::Error("SymbolController {0}: the extra landing effect has no timing",
                                                  name());
                    DeactivateAndDestroy(copy);
                }
            }
        }
    }
    // The phases run one after the other. An empty slot ends its phase at once, so a cell holding
    // only a scatter effect loses no time on the wild one.
    co_await LandingPhase(&SymbolWildGetEffect, EffectGetKeep);
    co_await LandingPhase(&SymbolScaterGetEffect, EffectGetKeep);
}

// Takes the address of the member slot and not the effect itself, so that after each wait it sees
// whether the effect has been cleared or replaced.
engine::Routine SymbolController::LandingPhase(engine::Ref<SymbolEffectController>* slot, bool EffectGetKeep) {
    if (*slot == nullptr) co_return;
    co_await engine::WaitForSecondsRealtime(kLandingHide);
    SetIconShown(false);
    // The effect may have gone during the wait, and its EffectTime is needed next.
    if (*slot == nullptr) co_return;
    co_await engine::WaitForSecondsRealtime((*slot)->EffectTime - kLandingEndEarly);
    if (*slot == nullptr) co_return;
    // When the effect is kept, the icon stays hidden beneath the frozen last picture. Otherwise
    // the effect is destroyed first and the icon takes its place.
    if (EffectGetKeep) {
        (*slot)->Freeze();
    } else {
        DestroyEffect(*slot);
        ShowIconFull();
    }
}

// Cuts landing and one-time effects short. The icon comes back only if an effect was actually
// present, and after a landing effect only in a cell that is not sticky.
void SymbolController::SpecialGetEffectReset() {
    for (engine::Ref<SymbolEffectController>* landing : {&SymbolWildGetEffect, &SymbolScaterGetEffect}) {
        if (*landing == nullptr) continue;
        DestroyEffect(*landing);
        if (!IsSticky) ShowIconFull();
    }
    if (SymbolEffectOnce != nullptr) {
        DestroyEffect(SymbolEffectOnce);
        ShowIconFull();
    }
    // Stops the LandingPhase still waiting for the destroyed effects, along with every other
    // coroutine of this cell.
    StopAllCoroutines();
}

// A selective form of SpecialGetEffectReset: each flag spares one group, and the icon gets its
// alpha back through SetSymbolIconAlpha where the other uses ShowIconFull.
void SymbolController::SpecialGetEffectResetAll(bool ignoreSpecialGet, bool ignoreOnce, bool ignoreOnceExtra,
                                                bool ignoreLoop, bool ignoreCoroutines) {
    if (!ignoreSpecialGet) {
        for (engine::Ref<SymbolEffectController>* landing : {&SymbolWildGetEffect, &SymbolScaterGetEffect}) {
            if (*landing == nullptr) continue;
            DestroyEffect(*landing);
            if (!IsSticky) SetSymbolIconAlpha(1.0f);
        }
    }
    // The pairs hold pointers to the slots so that the loop acts on the members themselves. For
    // these three the alpha is restored even in a sticky cell.
    const std::pair<bool, engine::Ref<SymbolEffectController>*> slots[] = {
        {ignoreOnce, &SymbolEffectOnce}, {ignoreOnceExtra, &SymbolEffectExtraOnce}, {ignoreLoop, &SymbolEffectLoop}};
    for (const auto& [ignore, slot] : slots) {
        if (ignore || *slot == nullptr) continue;
        DestroyEffect(*slot);
        SetSymbolIconAlpha(1.0f);
    }
    if (!ignoreCoroutines) StopAllCoroutines();
}

// Looks only at the effect that matches the present state: the sticky one in a sticky cell, the
// win effect otherwise. A cell with no such effect counts as completed, so a caller waiting on it
// is not held up.
bool SymbolController::IsEffectCompleted() const {
    const SymbolEffectController* effect = IsSticky ? SymbolStickyEffect.get() : SymbolEffect.get();
    return effect == nullptr || effect->Complete();
}
