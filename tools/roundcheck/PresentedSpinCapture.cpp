#include "tools/roundcheck/PresentedSpinCapture.h"

#include <algorithm>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The symbols the reels landed on, as the machine decoded them for its reels: a cell under a sticky wild or a wild
// reel keeps the symbol it was drawn with, and the layer above it shows the wild.
void ReadReels(const ReelGrid& machine, std::int32_t& reelCount, std::int32_t& rowCount,
               std::vector<std::int32_t>& grid) {
    const auto& reels = machine.CurReelSymbolResultDataListDic;
    reelCount = static_cast<std::int32_t>(reels.size());
    rowCount = 0;
    for (const auto& [reel, symbols] : reels) rowCount = std::max(rowCount, static_cast<std::int32_t>(symbols.size()));
    grid.assign(static_cast<std::size_t>(reelCount * rowCount), 0);
    for (const auto& [reel, symbols] : reels) {
        const auto rows = static_cast<std::int32_t>(symbols.size());
        // The engine's rows count from the bottom of the reel, the server's from its top.
        for (std::int32_t row = 0; row < rows; ++row) {
            const auto& symbol = symbols[static_cast<std::size_t>(row)];
            const auto top = rows - 1 - row;
            if (reel < 0 || reel >= reelCount) continue;
            grid[static_cast<std::size_t>(reel + reelCount * top)] = symbol ? symbol->Id : 0;
        }
    }
}

std::vector<PresentedSpin::Line> LinesOf(const ReelGrid& machine, std::int64_t multiplier) {
    std::vector<PresentedSpin::Line> lines;
    for (const auto& [at, win] : machine.CurLineRewardDataDic) {
        if (!win) continue;
        lines.push_back({win->PayIndex, win->RewardSymbolId, win->RewardSymbolCount, win->RewardBonusAmount,
                         win->RewardBonusAmount * multiplier});
    }
    return lines;
}

}  // namespace

PresentedSpin PresentedSpinCapture::Capture(const SlotMachineController& machine, std::int64_t shownBalance) {
    PresentedSpin shown;
    shown.Balance = shownBalance;
    // What the machine recorded of its spin beyond the reels and the line wins.
    const RoundRecord& recorded = machine.Recorded;
    shown.Balance += recorded.CoinsShownLater;
    shown.LineCollected = recorded.LineCollected;
    // A multi-grid host has no reels of its own: the reply's own window and wins are those of the first grid
    // that played, and a spin of several grids lists each grid's; the spin's totals stay the host's.
    const ReelGrid* own = &machine.Grid();
    const auto* multi = dynamic_cast<const MultiGridHost*>(&machine);
    if (multi != nullptr && !multi->Round->Playing.empty()) {
        if (const MultiGridGrid* grid = multi->GridAt(multi->Round->Playing.front())) own = &grid->Grid();
    }
    ReadReels(*own, shown.Reels, shown.Rows, shown.Grid);
    if (multi != nullptr && multi->Round->Several()) {
        for (const std::int32_t index : multi->Round->Playing) {
            const MultiGridGrid* grid = multi->GridAt(index);
            if (grid == nullptr || index < 0) continue;
            const auto at = static_cast<std::size_t>(index);
            if (shown.Grids.size() <= at) shown.Grids.resize(at + 1);
            auto& into = shown.Grids[at];
            std::int32_t reels = 0, rows = 0;
            ReadReels(grid->Grid(), reels, rows, into.Grid);
            into.Lines = LinesOf(grid->Grid(), machine.BetMultiplier);
        }
    }
    // A cell whose chip the reply names by a symbol of its own is read as the reply names it.
    for (const auto& [cell, symbol] : recorded.ReplyCells)
        if (cell < shown.Grid.size()) shown.Grid[cell] = symbol;
    // A machine that stops its reels on their strip windows and covers the reels the result makes wild with a wild
    // effect presents those reels wild: they are read as the server decided them.
    if (!recorded.WildReels.empty() && machine.Grid().WildSymbolData) {
        const auto& reels = own->CurReelSymbolResultDataListDic;
        const std::string& pattern = recorded.WildReels;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != '1') continue;
            const auto reel = static_cast<std::int32_t>(i) + 1;
            const auto found = reels.find(reel);
            const auto rows = found == reels.end() ? 0 : static_cast<std::int32_t>(found->second.size());
            for (std::int32_t row = 0; row < rows && reel < shown.Reels; ++row)
                shown.Grid[static_cast<std::size_t>(reel + shown.Reels * row)] = machine.Grid().WildSymbolData->Id;
        }
    }
    const auto multiplier = machine.BetMultiplier;
    shown.Lines = LinesOf(*own, multiplier);
    // A machine with anywhere pays keeps them apart from its line wins, each with the cells it counted.
    for (const auto& win : recorded.ApartWins)
        shown.Lines.push_back({win.Index, win.Symbol, win.Count, win.Units, win.Units * multiplier});
    if (const auto& spin = machine.SpinRecord()) {
        shown.Win = spin->SpinResultWin;
        shown.FreeSpinsWon = spin->IsFreeSpinData ? spin->FreeSpinCountAdd : 0;
        shown.FreeSpinsLeft = machine.FreeSpinsLeft();
        shown.FreeSpinsAwarded = spin->FreeSpinCountSum;
        shown.FreeSpinsTotal = spin->FreeSpinAmountSum;
        shown.ReSpinsWon = spin->IsReSpinData ? spin->ReSpinCountAdd : 0;
        shown.ReSpinsLeft = spin->ReSpinCount;
        shown.ReSpinsAwarded = spin->ReSpinCountSum;
        shown.ReSpinsTotal = spin->ReSpinAmountSum;
        shown.InFreeSpins = spin->IsFreeSpin;
        // The decoding sets IsReSpin for a reply that awards re-spins; only a re-spin that awards none is known
        // to have been played in re-spin mode.
        shown.InReSpins = spin->IsReSpin && !spin->IsReSpinData;
        shown.ReSpinRunning = spin->IsReSpin;
        shown.CoinsHeld = spin->IsFreeSpinData || spin->IsFreeSpin || spin->IsReSpinData || spin->IsReSpin;
    }
    if (recorded.FreeSpinsWon) shown.FreeSpinsWon = recorded.FreeSpinsWon->Won(machine.SpinRecord().get());
    if (recorded.ReSpinsWon) shown.ReSpinsWon = *recorded.ReSpinsWon;
    if (recorded.PlayedAsReSpin) shown.InReSpins = *recorded.PlayedAsReSpin;
    if (recorded.FreeSpinsAwarded) shown.FreeSpinsAwarded = *recorded.FreeSpinsAwarded;
    if (shown.InFreeSpins) {
        shown.FreeSpinsLeft += recorded.FreeSpinsQueued;
        shown.FreeSpinsAwarded += recorded.FreeSpinsQueued;
    }
    return shown;
}
