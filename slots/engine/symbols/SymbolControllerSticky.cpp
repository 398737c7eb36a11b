// The symbol cell's sticky state and its column effects.

#include <cmath>

#include "app/log/Debugger.h"
#include "platform/tween/RectTweens.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Drives what covers a cell's icon while the cell is sticky, and the column effect that can be
// placed over it. A sticky effect request starts a coroutine that waits, places or reuses one
// effect copy under Container, plays it, and then leaves it looping, freezes it or gives the icon
// back. Column expansions go through ColumnPlace, which replaces the present copy and caches its
// RectTransform before the callers move and activate it. IsSticky is the shared switch: it feeds
// the choice of template name, holds back StickyReset and makes EffectColumn_Clear keep the
// column.
void SymbolController::StickySet(float delayTime) {
    // The tolerance treats a delay near zero as none: 0.005 hides the icon within this call, while
    // 0.5 goes through a coroutine and hides it half a second later.
    if (std::fabs(delayTime) < 0.01f) {
        SetIconShown(false);
        return;
    }
    StartCoroutine(StickySetDelay(delayTime));
}

engine::Routine SymbolController::StickySetDelay(float delayTime) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    SetIconShown(false);
}

// Does nothing while the cell is sticky, so IsSticky has to be cleared before this call for the
// icon to return.
void SymbolController::StickyReset() {
    if (!IsSticky) ShowIconFull();
}

void SymbolController::StickyEffectStart(std::string_view EffectName, std::int32_t EffectPlayIndex, float EffectTime,
                                         bool IsFreeze, float DelayTime, bool IsLoop) {
    // The name is copied into a std::string because the coroutine outlives this call; a
    // string_view could point at text that is gone when the routine resumes.
    StartCoroutine(StickyEffect(std::string(EffectName), EffectPlayIndex, EffectTime, IsFreeze, DelayTime, IsLoop));
}

engine::Routine SymbolController::StickyEffect(std::string EffectName, std::int32_t EffectPlayIndex, float EffectTime,
                                               bool IsFreeze, float DelayTime, bool IsLoop) {
    // Both branches suspend, so IsSticky and the effect slot are read after the wait, not at the
    // time of the request. A DelayTime of 0 or less still gives up one frame.
    if (DelayTime > 0.0f) {
        co_await engine::WaitForSecondsRealtime(DelayTime);
    } else {
        co_await engine::NextFrame();
    }
    SymbolEffectName = StickyTemplateName(EffectName, IsSticky);
    // The template is looked up only when the slot is empty. A copy already in place is reused and
    // moved to the last sibling, so that it draws over the others in Container.
    if (SymbolStickyEffect == nullptr) {
        const ABSlotEffectPrefab* effects = Effects();
        SymbolStickyEffect = PlaceEffect(effects != nullptr ? effects->GetWildEffect(SymbolEffectName) : nullptr,
                                         Container != nullptr ? Container->transform() : nullptr, -1,
                                         "sticky effect " + SymbolEffectName);
        if (SymbolStickyEffect == nullptr) co_return;
    } else {
        SymbolStickyEffect->transform()->SetAsLastSibling();
    }
    SymbolEffectController* sticky = SymbolStickyEffect.get();
    if (!sticky->gameObject()->activeSelf()) sticky->gameObject()->SetActive(true);
    // Names set on the cell win; the symbol's own Effect_Animations serve only when that set is
    // empty.
    SymbolStickyEffectNameAnimations = SymbolStickyEffectNameAnimationsSet;
    if (SymbolStickyEffectNameAnimations.empty() && CurSymbolData) {
        SymbolStickyEffectNameAnimations = CurSymbolData->Effect_Animations;
    }
    sticky->Play(EffectPlayIndex, SymbolStickyEffectNameAnimations, IsLoop, true, true, nullptr, 0);
    co_await engine::WaitForSecondsRealtime(EffectTime);
    // A looping effect is left playing and the icon is not touched. Otherwise IsFreeze picks the
    // ending: true holds the effect in place, false brings the icon back and then stops the
    // effect.
    if (IsLoop) co_return;
    if (IsFreeze) {
        // The slot is read again instead of using the pointer from before the wait, since
        // RewardEffectClear may have destroyed the effect in the meantime.
        if (SymbolStickyEffect != nullptr) SymbolStickyEffect->Freeze();
        co_return;
    }
    ShowIconFull();
    if (SymbolStickyEffect != nullptr) SymbolStickyEffect->Stop();
}

// Prepares a hidden copy ahead of time. In a sticky cell WinDisplayOn plays it in place of the
// ordinary sticky effect when a front effect is asked for.
void SymbolController::StickyEffect_FrontCreate(const engine::GameObject* inFrontEffect) {
    if (inFrontEffect == nullptr) return;
    SymbolEffectController* front =
        PlaceEffect(inFrontEffect, Container != nullptr ? Container->transform() : nullptr, -1, "front sticky effect");
    if (front == nullptr) return;
    SymbolStickyEffect_Front = front;
    front->gameObject()->SetActive(false);
}

// Shared first step of both expansions. It places the copy at its start position and records the
// index and shift, but neither activates nor plays it; on false the callers must leave the column
// alone.
bool SymbolController::ColumnPlace(const engine::GameObject* EffectGo, const engine::Vector3& IntialAnchoredPosition,
                                   std::int32_t EffectColumnIndex, float EffectColumnShiftY) {
    // A template that cannot play leaves the present column as it is.
    if (EffectGo == nullptr || EffectGo->GetComponent<SymbolEffectController>() == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: no playable column template", name());
        return false;
    }
    DestroyEffect(SymbolEffectColumn);
    // The cached rectangle belongs to the copy just destroyed. Clearing it here means a failed
    // placement below leaves no stale rectangle behind.
    SymbolEffectColumnRect = nullptr;
    SymbolEffectColumn =
        PlaceEffect(EffectGo, Container != nullptr ? Container->transform() : nullptr, -1, "column effect");
    SymbolEffectColumnIntialPos = IntialAnchoredPosition;
    SymbolEffectColumnIndex = EffectColumnIndex;
    SymbolEffectColumnShiftY = EffectColumnShiftY;
    if (SymbolEffectColumn == nullptr) return false;
    SymbolEffectColumnRect = SymbolEffectColumn->gameObject()->GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = SymbolEffectColumnRect.get()) {
        rect->anchoredPosition = {IntialAnchoredPosition.x, IntialAnchoredPosition.y};
    }
    return true;
}

namespace {

// The column masks of a column effect copy, ready to be driven; null without a manager.
::EffectColumnMaskEffectManager* MasksOf(SymbolEffectController* column) {
    auto* manager = column->gameObject()->GetComponent<::EffectColumnMaskEffectManager>();
    if (manager != nullptr) manager->Resolve();
    return manager;
}

}  // namespace

void SymbolController::EffectColumn_Expansion(const engine::GameObject* EffectGo,
                                              const engine::Vector3& IntialAnchoredPosition,
                                              std::int32_t EffectColumnIndex, float EffectColumnShiftY,
                                              std::int32_t EffectNameIndex, std::string_view EffectNameList,
                                              float EffectTime, tween::Ease EffectEase) {
    if (!ColumnPlace(EffectGo, IntialAnchoredPosition, EffectColumnIndex, EffectColumnShiftY)) return;
    SymbolEffectController* column = SymbolEffectColumn.get();
    if (engine::RectTransform* rect = SymbolEffectColumnRect.get()) {
        // EffectColumnShiftY is the final anchored y, not a distance: with a start y of -300 and a
        // shift of 0, the column slides from -300 to 0 over EffectTime.
        tween::AnchorPosYTo(rect, EffectColumnShiftY, EffectTime)->SetEase(EffectEase).SetUpdate(true);
    }
    SetIconShown(false);
    column->gameObject()->SetActive(true);
    column->Play(EffectNameIndex, EffectNameList, false, true, true, nullptr, 0);
    if (::EffectColumnMaskEffectManager* manager = MasksOf(column)) {
        EffectColumnMaskEffectManager = manager;
        // The masks receive the same EffectTime as the slide, which keeps the two in step.
        for (const auto& mask : manager->EffectColumnMaskEffectList) {
            if (mask != nullptr) mask->Effect_HeightExpansion(EffectTime);
        }
    }
}

// Reaches the end state of EffectColumn_Expansion without the slide: the column is put straight at
// its final y and the masks are told to take their target height.
void SymbolController::EffectColumn_Expansion_ToTar(const engine::GameObject* EffectGo,
                                                    const engine::Vector3& IntialAnchoredPosition,
                                                    std::int32_t EffectColumnIndex, float EffectColumnShiftY,
                                                    std::int32_t EffectNameIndex, std::string_view /*EffectNameList*/,
                                                    float /*EffectTime*/, tween::Ease /*EffectEase*/) {
    if (!ColumnPlace(EffectGo, IntialAnchoredPosition, EffectColumnIndex, EffectColumnShiftY)) return;
    SymbolEffectController* column = SymbolEffectColumn.get();
    if (engine::RectTransform* rect = SymbolEffectColumnRect.get()) {
        rect->anchoredPosition = {IntialAnchoredPosition.x, EffectColumnShiftY};
    }
    SetIconShown(false);
    column->gameObject()->SetActive(true);
    if (::EffectColumnMaskEffectManager* manager = MasksOf(column)) {
        EffectColumnMaskEffectManager = manager;
        for (const auto& mask : manager->EffectColumnMaskEffectList) {
            if (mask != nullptr) mask->Effect_HeightExpansion_ToTar();
        }
    }
    // What remains depends on IsSticky: a sticky cell keeps the column and passes EffectNameIndex
    // to its sticky reset, any other cell has the column destroyed and its fields zeroed.
    EffectColumn_Clear(EffectNameIndex);
}

void SymbolController::EffectColumn_Effect(const engine::GameObject* EffectGo, std::int32_t EffectNameIndex,
                                           std::string_view EffectNameList, float /*EffectTime*/) {
    // EffectGo matters only when no column exists; a column left by an expansion is played again
    // where it stands, with its recorded position, index and shift unchanged.
    if (SymbolEffectColumn == nullptr) {
        SymbolEffectColumn =
            PlaceEffect(EffectGo, Container != nullptr ? Container->transform() : nullptr, -1, "column effect");
        if (SymbolEffectColumn == nullptr) return;
        SymbolEffectColumnRect = SymbolEffectColumn->gameObject()->GetComponent<engine::RectTransform>();
    }
    SetIconShown(false);
    SymbolEffectColumn->Play(EffectNameIndex, EffectNameList, false, true, true, nullptr, 0);
}

void SymbolController::EffectColumn_Clear(std::int32_t inEffectNameIndex) {
    // A sticky cell never loses its column here: the effect is only reset to the given index, and
    // the position, index and shift stay recorded. RewardEffectClear relies on this when it calls
    // in with index 0.
    if (IsSticky) {
        if (SymbolEffectColumn != nullptr) SymbolEffectColumn->Stop_Sticky_Reset(inEffectNameIndex);
        return;
    }
    DestroyEffect(SymbolEffectColumn);
    SymbolEffectColumnRect = nullptr;
    EffectColumnMaskEffectManager = nullptr;
    SymbolEffectColumnIntialPos = {0.0f, 0.0f, 0.0f};
    SymbolEffectColumnIndex = 0;
    SymbolEffectColumnShiftY = 0.0f;
}

void SymbolController::EffectColumn_Stop() {
    if (SymbolEffectColumn != nullptr) SymbolEffectColumn->Stop();
}

void SymbolController::EffectColumn_Stop_Sticky() {
    if (SymbolEffectColumn != nullptr) SymbolEffectColumn->Stop_Sticky();
}
