/*
 * Picks the template, drawing order, length and icon treatment of each symbol effect and leaves
 * the playing to CellEffect. ShowLoop and HideLoop merely switch the cell's existing loop object,
 * so it can come back without being rebuilt, whereas a collection clears it. Chip numbers are
 * animated separately from the effect and may be absent.
 */
#include "machines/cell_respin/DuzuRozaEffects.h"

#include "machines/kit/grid/CellEffect.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace DuzuRozaEffects {

namespace {

using CellEffect::IconHidden;
using CellEffect::IconTransparent;
using CellEffect::Once;
constexpr int First = CellEffect::DrawnFirst;
constexpr int Last = CellEffect::DrawnLast;

void Loop(SymbolController& cell, std::string_view name, int iconAway, float awaySeconds) {
    CellEffect::Loop(cell, name, First, iconAway, awaySeconds);
}

// Shared by the collection and the flash, which differ here only in whether the number fades.
void CollectEffect(SymbolController& cell, bool fadeNumber) {
    Once(cell, ChipCollect, Last, ChipCollectSeconds, IconTransparent, IconAwaySeconds);
    PulseChipNumber(cell, fadeNumber);
}

}  // namespace

void StartWildLoop(SymbolController& cell, bool tall) {
    Loop(cell, tall ? WildBigLoop : WildLoop, IconHidden, 0.0f);
}

void StartChipLoop(SymbolController& cell) { Loop(cell, ChipLoop, IconTransparent, IconAwaySeconds); }

bool ShowLoop(SymbolController& cell) {
    // Without a loop the icon's alpha must stay as it is, or the cell would show nothing.
    if (!cell.SymbolEffectLoop) return false;
    cell.SymbolEffectLoop->gameObject()->SetActive(true);
    cell.SetSymbolIconAlpha(0.0f);
    return true;
}

void HideLoop(SymbolController& cell) {
    if (cell.SymbolEffectLoop) cell.SymbolEffectLoop->gameObject()->SetActive(false);
}

void PlayChipAppear(SymbolController& cell, float seconds) {
    Once(cell, ChipAppear, Last, seconds, IconTransparent, 0.0f);
}

void PlayChipCollect(SymbolController& cell) {
    // Clearing the loop brings the icon back, so it has to happen before the collect effect makes
    // the icon transparent.
    if (cell.SymbolEffectLoop) cell.EffectLoopClear(false, false, false);
    CollectEffect(cell, true);
}

void PlayChipFlash(SymbolController& cell) { CollectEffect(cell, false); }

void PulseChipNumber(SymbolController& cell, bool fade) {
    auto* number = cell.gameObject()->GetComponentInChildren<IconNumberAuto>(true);
    if (number == nullptr) return;
    number->ContainerScale(number->transform(), PulseDelay, PulsePeak, PulseRebound, PulseRest, PulseSeconds, nullptr);
    if (!fade) return;
    // The number fades as a whole.
    if (number->GetComponent<engine::CanvasGroup>() == nullptr) number->gameObject()->AddComponent<engine::CanvasGroup>();
    // The canvas group must exist by now. Starting after 0.15 s and lasting 0.5 s, the fade is
    // over at 0.65 s, within the collect effect's 1 s.
    number->CanvasGroupAphla(0.0f, FadeSeconds, FadeDelay, 0.0f, 1.0f);
}

void PlayWildWin(SymbolController& cell, bool tall) {
    Once(cell, tall ? WildBigWin : WildWin, tall ? First : Last, WildWinSeconds, IconHidden, IconAwaySeconds);
    // The loop is switched off but kept, so ShowLoop can bring it back later.
    HideLoop(cell);
}

}  // namespace DuzuRozaEffects
