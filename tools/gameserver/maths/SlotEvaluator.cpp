/*
 * Turns a window of symbols into pays and awards. The constructor sorts the definition's symbols
 * into lookup tables once, and Evaluate then reads them without changing the evaluator, writing
 * only to the caller's Evaluation. Each window goes through either lines or ways, then scatters,
 * gifts, re-spins and anywhere symbols, and the total is summed last from what those steps left.
 * The evaluator keeps a reference to the definition and pointers to its symbols, so the definition
 * must outlive it and stay unchanged.
 */
#include "tools/gameserver/maths/SlotEvaluator.h"

#include <bit>

namespace slotmaths {

void Evaluation::Clear() {
    Lines.clear();
    Ways.clear();
    Anywhere.clear();
    ScatterCount = 0;
    ScatterPay = 0;
    GiftPay = 0;
    FreeSpins = 0;
    ReSpins = 0;
    Total = 0;
}

SlotEvaluator::SlotEvaluator(const MachineDefinition& definition, SymbolPays pays)
    : d_(definition),
      pays_(std::move(pays)),
      anywhere_(MachineDefinition::MaxSymbolId + 1, false),
      gift_(MachineDefinition::MaxSymbolId + 1, false) {
    if (d_.Gift) {
        for (const auto id : d_.GiftIds) gift_[static_cast<std::size_t>(id)] = true;
    }
    for (const auto id : pays_.Anywhere) {
        if (id >= 0 && id <= MachineDefinition::MaxSymbolId) anywhere_[static_cast<std::size_t>(id)] = true;
    }
    // Needs gift_ and anywhere_ filled first. A symbol that pays as another is left out because
    // its cells already count towards that other symbol's ways. Wilds of both types stay in the
    // list and are passed over in PayWays.
    for (const auto& symbol : d_.Symbols()) {
        const auto id = static_cast<std::size_t>(symbol.Id);
        if (symbol.Type == Scatter || gift_[id] || anywhere_[id] || pays_.PaysAs[id] != symbol.Id) continue;
        payable_.push_back(&symbol);
    }
    const int reels = d_.ReelCount();
    for (const auto& line : d_.Lines) {
        for (int reel = 0; reel < reels; ++reel) {
            // Cells are numbered row by row: with 5 reels, row 2 on reel 3 is cell 3 + 5 * 2 = 13.
            lineCells_.push_back(static_cast<std::uint8_t>(reel + reels * line[static_cast<std::size_t>(reel)]));
        }
    }
    scatter_ = d_.ScatterSymbol();
}

// Asks about the id as it lies on the window, not the symbol it pays as, so a remapped wild still
// substitutes.
bool SlotEvaluator::IsWild(std::int32_t id) const {
    if (id < 0) return false;
    const auto type = d_.TypeOf(id);
    return type == Wild || type == WildScatter;
}

void SlotEvaluator::Evaluate(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
    out.Clear();
    if (d_.AllLine) {
        PayWays(grid, out);
    } else {
        PayLines(grid, out);
    }
    Scatters(grid, inFreeSpins, out);
    Gifts(grid, out);
    ReSpins(grid, out);
    if (!pays_.Anywhere.empty()) PayAnywhere(grid, out);
    // Line and anywhere pays count once, a way's pay once per way: 6 ways at 5 units add 30. Free
    // spins and re-spins are counts and stay out of the total.
    for (const auto& win : out.Lines) out.Total += win.Pay;
    for (const auto& win : out.Ways) out.Total += win.Ways * win.Pay;
    for (const auto& win : out.Anywhere) out.Total += win.Pay;
    out.Total += out.ScatterPay + out.GiftPay;
}

void SlotEvaluator::PayLines(const Grid& grid, Evaluation& out) const {
    const int reels = grid.Reels;
    // Per cell of this window: whether it is wild, the symbol it pays and runs as, and the symbol it could pay
    // a line with (none for scatters, gifts, anywhere symbols and cells without a symbol), looked up once for
    // every line.
    bool wild[MachineDefinition::MaxCells];
    const MachineDefinition::Symbol* lineSymbol[MachineDefinition::MaxCells];
    std::int32_t runsAs[MachineDefinition::MaxCells];
    for (int cell = 0; cell < grid.CellCount(); ++cell) {
        const auto id = grid.Cells[static_cast<std::size_t>(cell)];
        runsAs[cell] = PaysAs(id);
        const auto* symbol = d_.SymbolOf(runsAs[cell]);
        wild[cell] = IsWild(id);
        lineSymbol[cell] = symbol && symbol->Type != Scatter && !gift_[static_cast<std::size_t>(symbol->Id)] &&
                                   !anywhere_[static_cast<std::size_t>(symbol->Id)]
                               ? symbol
                               : nullptr;
    }
    for (std::size_t index = 0; index < d_.Lines.size(); ++index) {
        const std::uint8_t* cells = &lineCells_[index * static_cast<std::size_t>(reels)];
        int wilds = 0;
        while (wilds < reels && wild[cells[wilds]]) ++wilds;
        const std::int32_t first = grid.Cells[cells[0]];
        // Wilds of different ids share one leading run, but the first one's pay rows price it.
        const auto* wildSymbol = wilds > 0 ? d_.SymbolOf(first) : nullptr;
        const std::int32_t wildPay = wildSymbol ? wildSymbol->PayFor(wilds) : 0;

        std::int32_t symbolPay = 0;
        std::int32_t paying = 0;
        int count = 0;
        // On a line of wilds alone there is no cell at index wilds to read, and only wildPay can
        // win.
        if (wilds < reels) {
            paying = grid.Cells[cells[wilds]];
            if (const auto* symbol = lineSymbol[cells[wilds]]) {
                paying = symbol->Id;
                // The leading wilds belong to this run too. For wild, wild, A, A, B the count
                // starts at 3 and ends at 4, so A's pay for 4 is set against the wild's pay for 2.
                count = wilds + 1;
                while (count < reels) {
                    const std::uint8_t cell = cells[count];
                    if (runsAs[cell] != paying && !wild[cell]) break;
                    ++count;
                }
                symbolPay = symbol->PayFor(count);
            }
        }
        // A line pays at most one win, and a tie goes to the symbol's run.
        if (wildPay > symbolPay) {
            out.Lines.push_back({first, wilds, wildPay, static_cast<std::int32_t>(index)});
        } else if (symbolPay > 0) {
            out.Lines.push_back({paying, count, symbolPay, static_cast<std::int32_t>(index)});
        }
    }
}

void SlotEvaluator::PayWays(const Grid& grid, Evaluation& out) const {
    const int reels = grid.Reels;
    std::uint8_t wildRows[MachineDefinition::MaxReels] = {};
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) {
            // One bit per row, so a reel's rows must fit in 8 bits.
            if (IsWild(grid.At(reel, row))) wildRows[reel] |= static_cast<std::uint8_t>(1u << row);
        }
    }
    for (const auto* symbol : payable_) {
        if (symbol->Type == Wild || symbol->Type == WildScatter) continue;
        Evaluation::WayWin win;
        win.Symbol = symbol->Id;
        win.Ways = 1;
        for (int reel = 0; reel < reels; ++reel) {
            const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
            std::uint8_t matching = wildRows[reel];
            for (int row = 0; row < rows; ++row) {
                if (PaysAs(grid.At(reel, row)) == symbol->Id) matching |= static_cast<std::uint8_t>(1u << row);
            }
            // The first reel without a match ends the run, so Count is also the number of reels
            // from reel 0. Matches of 2, 1 and 3 rows followed by none give Count 3 and 2 * 1 * 3
            // = 6 ways. Because wild and symbol rows are merged as bits, a cell that is both
            // counts once.
            if (matching == 0) break;
            win.Rows[reel] = matching;
            win.Ways *= std::popcount(matching);
            ++win.Count;
        }
        win.Pay = symbol->PayFor(win.Count);
        if (win.Count > 0 && win.Pay > 0) out.Ways.push_back(win);
    }
}

void SlotEvaluator::Scatters(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
    int count = 0;
    for (int reel = 0; reel < grid.Reels; ++reel) {
        int onReel = 0;
        const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) {
            const auto id = grid.At(reel, row);
            if (id < 0) continue;
            const auto type = d_.TypeOf(id);
            if (type == Scatter || type == WildScatter) onReel += pays_.ScatterWeight[static_cast<std::size_t>(id)];
        }
        // Scatters on reels 0, 1 and 3 count as 2 when they must run from the left, and as 3
        // otherwise.
        if (onReel == 0 && d_.ScatterLeftToRight) break;
        count += onReel;
    }
    out.ScatterCount = count;
    if (scatter_) out.ScatterPay = scatter_->PayFor(count);
    // The minimum holds back only the free spins; the scatter pay above is already set.
    const int minimum = inFreeSpins ? d_.ScatterFreeSpinMinCount : d_.ScatterMinCount;
    if (count == 0 || count < minimum) return;
    int best = 0;
    for (const auto& rule : d_.Rules) {
        // The highest count reached decides, whatever the order of the rules. With rules 3 for 8
        // spins and 4 for 12, a count of 4 awards 12. Of two rules with the same count the first
        // one stands.
        if ((rule.Type == Scatter || rule.Type == WildScatter) && rule.Count <= count && rule.Count > best) {
            best = rule.Count;
            out.FreeSpins = rule.Awarded;
        }
    }
}

void SlotEvaluator::Gifts(const Grid& grid, Evaluation& out) const {
    if (!d_.Gift) return;
    for (const auto id : d_.GiftIds) {
        int count = 0;
        for (int reel = 0; reel < grid.Reels; ++reel) {
            // Cells on reels not marked for gifts are not counted, and the others need not be
            // adjacent. Each gift id is priced by its own count and the pays are added up.
            if (!d_.GiftReels[static_cast<std::size_t>(reel)]) continue;
            const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
            for (int row = 0; row < rows; ++row) count += grid.At(reel, row) == id;
        }
        if (const auto* symbol = d_.SymbolOf(id)) out.GiftPay += symbol->PayFor(count);
    }
}

void SlotEvaluator::PayAnywhere(const Grid& grid, Evaluation& out) const {
    for (const auto id : pays_.Anywhere) {
        int count = 0;
        // Compares the bare id, so neither wilds nor symbols that pay as this one add to the
        // count.
        for (int cell = 0; cell < grid.CellCount(); ++cell) count += grid.Cells[static_cast<std::size_t>(cell)] == id;
        const auto* symbol = d_.SymbolOf(id);
        const std::int32_t pay = symbol ? symbol->PayFor(count) : 0;
        if (pay > 0) out.Anywhere.push_back({id, count, pay});
    }
}

void SlotEvaluator::ReSpins(const Grid& grid, Evaluation& out) const {
    int best = 0;
    for (const auto& rule : d_.Rules) {
        // Scatter rules belong to Scatters. One re-spin award is kept across all other types: the
        // rule with the highest count met, not the largest award. Skipping counts up to best also
        // means a rule with count 0 never awards.
        if (rule.Type == Scatter || rule.Type == WildScatter || rule.Count <= best) continue;
        int count = 0;
        for (int cell = 0; cell < grid.CellCount(); ++cell) {
            const auto id = grid.Cells[static_cast<std::size_t>(cell)];
            count += id >= 0 && d_.TypeOf(id) == rule.Type;
        }
        if (count >= rule.Count) {
            best = rule.Count;
            out.ReSpins = rule.Awarded;
        }
    }
}

}  // namespace slotmaths
