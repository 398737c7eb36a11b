/*
 * Decides, as a reel settles, whether its scatters still matter, then plays their landing effects
 * and one shared sound. The decision reads the result data of all reels up to this one, while the
 * effects go to the cells of this reel alone.
 */
#include "machines/kit/jackpot/BowlLanding.h"

#include <string>

#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

bool CountsAsScatter(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
}

}  // namespace

std::int32_t BowlLanding::Land(SlotMachineController& m, std::int32_t reelIndex) {
    const std::int32_t last = m.Grid().CurReelDataCount - 1;
    if (!m.Grid().IsReel(reelIndex) || reelIndex >= last || !m.Grid().CurSlotData) return 0;
    std::int32_t count = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& symbol : m.Grid().CurReelSymbolResultDataListDic[r])
            count += CountsAsScatter(symbol.get()) ? 1 : 0;
    }
    const std::int32_t minCount = m.Grid().CurSlotData->ScatersData ? m.Grid().CurSlotData->ScatersData->MinCount : 0;
    // Assumes at most one more scatter from each reel still to come. With MinCount 3 on 5 reels,
    // one scatter by reel index 2 passes (1 + 2), but one by index 3 does not (1 + 1). Without
    // scatter data the minimum is 0 and this half always holds.
    const bool runCounts = count + (last - reelIndex) >= minCount &&
                           (!m.Grid().IsScaterBreak || reelIndex < m.Grid().ScaterBreakReelIndex);
    if (!runCounts) return 0;
    std::int32_t played = 0;
    const auto& result = m.Grid().CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        // Narrower than the count above: a wild scatter helps the run along but plays nothing
        // here.
        if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeScatter) continue;
        cell->SpecialGetEffectStart(cell->CurSymbolData->EffectGetKeep, true, 0.0f, "111", -1);
        ++played;
        // Rows count from the bottom inside a reel; the line names them from the top, as the window reads.
        engine::ScreenListener::Get().Shown(ShownAt, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                         std::to_string(result.size() - row));
    }
    if (played > 0) m.Grid().PlayScatterLandingSound();
    return played;
}
