/*
 * Plays a cell's symbol effects and the machine's sounds by template name, so that the grids share
 * one set of timings. Each effect call goes through CellEffect on the given cell, and each sound
 * is looked up in the bundle before the stage plays it.
 */
#include "machines/cell_respin/RuroziduEffects.h"

#include "app/services/ServiceSlot.h"
#include "machines/kit/grid/CellEffect.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/SymbolController.h"

namespace RuroziduEffects {

namespace {

using CellEffect::DrawnFirst;
using CellEffect::DrawnLast;
using CellEffect::IconTransparent;

void Once(SymbolController& cell, const char* name, int drawn, float seconds) {
    CellEffect::Once(cell, name, drawn, seconds, IconTransparent);
}

}  // namespace

void Landed::PlaySounds() const {
    if (Combine) PlaySound(CombineSound);
    if (Chip) PlaySound(ChipSound);
    if (Special) PlaySound(SpecialSound);
    if (Wild) PlaySound(WildSound);
}

void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Rows come in counted from the bottom and go out counted from the top: with 3 rows, row 0 reads
// "row 3" and row 2 reads "row 1".
std::string CellText(std::int32_t reel, std::int32_t row, std::int32_t rows) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(rows - row);
}

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(ShownAt, text); }

void PlayChipLands(SymbolController& cell, bool special) {
    if (special) {
        Once(cell, ChipExAppear, DrawnFirst, ChipExAppearSeconds);
        return;
    }
    Once(cell, ChipAppear, DrawnFirst, ChipAppearSeconds);
    // The loop is requested together with the appear and gets its 0.4 seconds, where StartChipLoop
    // passes zero for a chip with no appear before it.
    CellEffect::Loop(cell, ChipLoop, DrawnFirst, IconTransparent, ChipAppearSeconds, ChipAppearSeconds);
}

void StartChipLoop(SymbolController& cell) { CellEffect::Loop(cell, ChipLoop, DrawnFirst, IconTransparent, 0.0f); }

void PlayOnce(SymbolController& cell, const char* name, float seconds) { Once(cell, name, DrawnLast, seconds); }

void PlayCollected(SymbolController& cell, bool special) {
    if (special) {
        cell.EffectOnce_Scale(SpecialPulseScale, SpecialPulseSeconds, 1.0f);
        return;
    }
    // The idle loop ends first, because the pulse takes its place on the cell.
    if (cell.SymbolEffectLoop) cell.EffectLoopClear(false, false, false);
    Once(cell, ChipPulse, DrawnFirst, CollectPulseSeconds);
}

}  // namespace RuroziduEffects
