#pragma once
// A plain reading of the server evaluator's rules, for tests that hold a machine's pays to an independent figure.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SymbolPays.h"

namespace referencetest {

using slotmaths::Evaluation;
using slotmaths::Grid;
using slotmaths::MachineDefinition;

// The evaluator's rules read one at a time, symbol by symbol and reel by reel, with the machine's own symbol pays.
class ReferenceEvaluator {
public:
    ReferenceEvaluator(const MachineDefinition& d, const slotmaths::SymbolPays& pays) : d_(d), pays_(pays) {}

    void Evaluate(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
        out.Clear();
        if (d_.AllLine) {
            Ways(grid, out);
        } else {
            Lines(grid, out);
        }
        Scatters(grid, inFreeSpins, out);
        Anywhere(grid, out);
        for (const auto& win : out.Lines) out.Total += win.Pay;
        for (const auto& win : out.Ways) out.Total += win.Ways * win.Pay;
        for (const auto& win : out.Anywhere) out.Total += win.Pay;
        // The scatter pay is a multiple of the whole bet, apart from the units.
        out.Total += out.GiftPay;
    }

private:
    // The pay of the row a count of scatters or of an anywhere symbol takes, as the client's tip reads the rows:
    // the last row of that count; else, above every row's count, the last row of the largest count; else the first
    // row written when its count is lower.
    static std::int32_t ShownPay(const MachineDefinition::Symbol& s, int count) {
        const MachineDefinition::PayRow* largest = nullptr;
        for (auto row = s.Rows.rbegin(); row != s.Rows.rend(); ++row) {
            if (row->Count == count) return row->Pay;
            if (largest == nullptr || row->Count > largest->Count) largest = &*row;
        }
        if (largest != nullptr && largest->Count < count) return largest->Pay;
        return !s.Rows.empty() && s.Rows.front().Count < count ? s.Rows.front().Pay : 0;
    }

    bool IsWild(std::int32_t id) const {
        const auto* s = d_.SymbolOf(id);
        return s && (s->Type == slotmaths::Wild || s->Type == slotmaths::WildScatter);
    }
    bool IsGift(std::int32_t id) const {
        if (!d_.Gift) return false;
        for (const auto g : d_.GiftIds) {
            if (g == id) return true;
        }
        return false;
    }
    bool IsAnywhere(std::int32_t id) const {
        for (const auto a : pays_.Anywhere) {
            if (a == id) return true;
        }
        return false;
    }
    bool PaysLines(std::int32_t id) const {
        const auto* s = d_.SymbolOf(id);
        return s && s->Type != slotmaths::Scatter && !IsGift(id) && !IsAnywhere(id);
    }
    std::int32_t PaysAs(std::int32_t id) const { return id < 0 ? id : pays_.PaysAs[static_cast<std::size_t>(id)]; }

    void Lines(const Grid& grid, Evaluation& out) const {
        for (std::size_t index = 0; index < d_.Lines.size(); ++index) {
            const auto& line = d_.Lines[index];
            const auto id = [&](int reel) { return PaysAs(grid.At(reel, line[static_cast<std::size_t>(reel)])); };
            int wilds = 0;
            while (wilds < grid.Reels && IsWild(id(wilds))) ++wilds;
            std::int32_t wildPay = wilds > 0 ? d_.SymbolOf(id(0))->PayFor(wilds) : 0;
            std::int32_t symbolPay = 0;
            int count = 0;
            std::int32_t paying = 0;
            if (wilds < grid.Reels && PaysLines(id(wilds))) {
                paying = id(wilds);
                count = wilds;
                while (count < grid.Reels && (id(count) == paying || IsWild(id(count)))) ++count;
                symbolPay = d_.SymbolOf(paying)->PayFor(count);
            }
            const auto at = static_cast<std::int32_t>(index);
            if (wildPay > symbolPay) {
                out.Lines.push_back({id(0), wilds, wildPay, at});
            } else if (symbolPay > 0) {
                out.Lines.push_back({paying, count, symbolPay, at});
            }
        }
    }

    void Ways(const Grid& grid, Evaluation& out) const {
        for (const auto& symbol : d_.Symbols()) {
            if (!PaysLines(symbol.Id) || IsWild(symbol.Id) || PaysAs(symbol.Id) != symbol.Id) continue;
            Evaluation::WayWin win;
            win.Symbol = symbol.Id;
            win.Ways = 1;
            for (int reel = 0; reel < grid.Reels; ++reel) {
                std::uint16_t rows = 0;
                for (int row = 0; row < d_.Reels[static_cast<std::size_t>(reel)].Rows; ++row) {
                    const auto id = grid.At(reel, row);
                    const bool also = id >= 0 && pays_.AlsoPaysAs[static_cast<std::size_t>(id)] == symbol.Id;
                    if (PaysAs(id) == symbol.Id || also || IsWild(id)) rows |= static_cast<std::uint16_t>(1u << row);
                }
                if (rows == 0) break;
                win.Rows[reel] = rows;
                win.Ways *= std::popcount(rows);
                ++win.Count;
            }
            win.Pay = symbol.PayFor(win.Count);
            if (win.Count > 0 && win.Pay > 0) out.Ways.push_back(win);
        }
    }

    // Scatter counts and pays, and the free spins they award; gifts and re-spins are left to the evaluator's own
    // tests (the fast evaluator reads them as before).
    void Scatters(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
        for (int reel = 0; reel < grid.Reels; ++reel) {
            int onReel = 0;
            for (int row = 0; row < d_.Reels[static_cast<std::size_t>(reel)].Rows; ++row) {
                const auto id = grid.At(reel, row);
                const auto* s = d_.SymbolOf(id);
                if (s && (s->Type == slotmaths::Scatter || s->Type == slotmaths::WildScatter))
                    onReel += pays_.ScatterWeight[static_cast<std::size_t>(id)];
            }
            if (onReel == 0 && d_.ScatterLeftToRight) break;
            out.ScatterCount += onReel;
        }
        if (const auto* scatter = d_.ScatterSymbol()) out.ScatterPay = ShownPay(*scatter, out.ScatterCount);
        const int minimum = inFreeSpins ? d_.ScatterFreeSpinMinCount : d_.ScatterMinCount;
        if (out.ScatterCount == 0 || out.ScatterCount < minimum) return;
        int best = 0;
        for (const auto& rule : d_.Rules) {
            const bool scatterRule = rule.Type == slotmaths::Scatter || rule.Type == slotmaths::WildScatter;
            if (scatterRule && rule.Count <= out.ScatterCount && rule.Count > best) {
                best = rule.Count;
                out.FreeSpins = rule.Awarded;
            }
        }
    }

    void Anywhere(const Grid& grid, Evaluation& out) const {
        for (const auto id : pays_.Anywhere) {
            int count = 0;
            for (int reel = 0; reel < grid.Reels; ++reel) {
                for (int row = 0; row < d_.Reels[static_cast<std::size_t>(reel)].Rows; ++row)
                    count += grid.At(reel, row) == id;
            }
            // The row is a multiple of the whole bet: a bet that the bet multiplier divides, over its multiplier.
            const std::int64_t bet = std::int64_t{d_.BaseBet} * std::max(1, d_.BetLineDefault);
            const auto unitsPerBet = static_cast<std::int32_t>(bet / d_.BetMultiplier(bet));
            const std::int32_t pay = d_.SymbolOf(id) ? ShownPay(*d_.SymbolOf(id), count) * unitsPerBet : 0;
            if (pay > 0) out.Anywhere.push_back({id, count, pay});
        }
    }

    const MachineDefinition& d_;
    const slotmaths::SymbolPays& pays_;
};

}  // namespace referencetest
