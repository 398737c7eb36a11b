#pragma once
// What one window pays on a machine, in bet-multiplier units (MachineDefinition): pay lines or ways (AllLine),
// wilds, scatters (anywhere, or left to right from the first reel), gift symbols, and the free spins and re-spins
// its rules award. Pure and allocation-free once the Evaluation's lists have grown; one evaluator may serve
// many threads.
//
// Lines: the paying symbol is the first one along the line that is not a wild (type 1 or 12); the run is that
// symbol or wilds from reel 0 on. A leading run of wilds pays as the first wild's own pay rows when that is more.
// A scatter (type 2) never substitutes and pays no line; gift symbols pay as gifts only.
// Ways: every non-wild payable symbol whose run (the symbol or a wild on each reel from reel 0) is long enough to
// pay, once per combination of one matching row per reel of the run.
// A machine's own symbol pays (SymbolPays) change which symbol a cell pays and runs as, how many scatters a
// scatter cell counts as, and pay some symbols by their cells anywhere instead.

#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/Grid.h"
#include "tools/gameserver/maths/MachineDefinition.h"
#include "tools/gameserver/maths/SymbolPays.h"

namespace slotmaths {

class Evaluation {
public:
    struct LineWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int32_t Pay = 0;   // units
        std::int32_t Line = 0;  // 0-based pay line
    };
    struct WayWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int64_t Ways = 0;
        std::int32_t Pay = 0;  // units per way
        // Per reel of the run: the matching rows (bit k = row k from the top).
        std::uint8_t Rows[MachineDefinition::MaxReels] = {};
    };
    // A symbol paid by its cells anywhere on the window (SymbolPays::Anywhere).
    struct AnywhereWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int32_t Pay = 0;  // units
    };

    std::vector<LineWin> Lines;
    std::vector<WayWin> Ways;
    std::vector<AnywhereWin> Anywhere;
    int ScatterCount = 0;
    std::int64_t ScatterPay = 0;
    std::int64_t GiftPay = 0;
    int FreeSpins = 0;
    int ReSpins = 0;
    std::int64_t Total = 0;  // every pay above, units

    void Clear();
};

class SlotEvaluator {
public:
    explicit SlotEvaluator(const MachineDefinition& definition, SymbolPays pays = {});

    // inFreeSpins picks the scatter minimum of free spins (FreeSpinMinCount).
    void Evaluate(const Grid& grid, bool inFreeSpins, Evaluation& out) const;

private:
    bool IsWild(std::int32_t id) const;
    void PayLines(const Grid& grid, Evaluation& out) const;
    void PayWays(const Grid& grid, Evaluation& out) const;
    void Scatters(const Grid& grid, bool inFreeSpins, Evaluation& out) const;
    void Gifts(const Grid& grid, Evaluation& out) const;
    void ReSpins(const Grid& grid, Evaluation& out) const;
    void PayAnywhere(const Grid& grid, Evaluation& out) const;
    // The symbol a cell pays and runs as (SymbolPays), or -1 for a cell without one.
    std::int32_t PaysAs(std::int32_t id) const {
        return id < 0 ? -1 : pays_.PaysAs[static_cast<std::size_t>(id & MachineDefinition::MaxSymbolId)];
    }

    const MachineDefinition& d_;
    SymbolPays pays_;
    std::vector<bool> anywhere_;  // by id
    // Symbols that can pay a line or a way (not scatters, not gifts), in definition order.
    std::vector<const MachineDefinition::Symbol*> payable_;
    std::vector<bool> gift_;  // by id
    // Per pay line, its cell on each reel (reel + reels * row).
    std::vector<std::uint8_t> lineCells_;
    const MachineDefinition::Symbol* scatter_ = nullptr;
};

}  // namespace slotmaths
