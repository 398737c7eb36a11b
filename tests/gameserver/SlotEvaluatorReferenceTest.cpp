// The server's evaluator held to a plain reading of its rules over many seeded windows of every machine: the
// evaluator counts runs from precomputed tables without a branch per reel, the reference below walks each line
// and reel the obvious way, and the two must give the same pays, counts, order and totals for every window.
// Windows come from the normal and the free-spin strips, and from cells filled with any symbol of the machine
// (so that runs of wilds, scatters and gifts on every reel are common). Besides the machines, grids of other
// shapes: more reels, more rows, and windows of more than 64 cells up to the definition's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/gameserver/GridShapes.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/SlotEvaluator.h"
#include "tools/gameserver/maths/SlotMachine.h"
#include "tools/gameserver/maths/SpinRandom.h"

using slotmaths::Evaluation;
using slotmaths::Grid;
using slotmaths::MachineDefinition;

namespace {

constexpr int kWindows = 4000;  // per machine and source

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
    // the last row of that count, else the first row written when its count is lower.
    static std::int32_t ShownPay(const MachineDefinition::Symbol& s, int count) {
        for (auto row = s.Rows.rbegin(); row != s.Rows.rend(); ++row) {
            if (row->Count == count) return row->Pay;
        }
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
                    if (PaysAs(id) == symbol.Id || IsWild(id)) rows |= static_cast<std::uint16_t>(1u << row);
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

std::string Describe(const Evaluation& e) {
    std::ostringstream text;
    text << "total " << e.Total << ", scatters " << e.ScatterCount << " paying " << e.ScatterPay << ", free spins "
         << e.FreeSpins << "; lines";
    for (const auto& l : e.Lines) text << " [" << l.Line << ": " << l.Count << "x" << l.Symbol << " " << l.Pay << "]";
    text << "; ways";
    for (const auto& w : e.Ways) {
        text << " [" << w.Count << "x" << w.Symbol << " " << w.Ways << " ways at " << w.Pay << " rows";
        for (int reel = 0; reel < w.Count; ++reel) text << " " << static_cast<int>(w.Rows[reel]);
        text << "]";
    }
    text << "; anywhere";
    for (const auto& a : e.Anywhere) text << " [" << a.Count << "x" << a.Symbol << " " << a.Pay << "]";
    return text.str();
}

std::string DescribeWindow(const Grid& g) {
    std::ostringstream text;
    for (int row = 0; row < g.Rows; ++row) {
        text << (row == 0 ? "" : " /");
        for (int reel = 0; reel < g.Reels; ++reel) text << " " << g.At(reel, row);
    }
    return text.str();
}

// The evaluator's result without gifts and re-spins, in the reference's terms.
std::string Fast(const slotmaths::SlotEvaluator& evaluator, const Grid& window, bool inFree) {
    Evaluation e;
    evaluator.Evaluate(window, inFree, e);
    e.Total -= e.GiftPay;
    e.GiftPay = 0;
    e.ReSpins = 0;
    return Describe(e);
}

// Up to three windows on which the machine's evaluator and the reference differ, each reported.
void ExpectTheReferencesPays(const slotmaths::SlotMachine& machine) {
    const auto& d = machine.Definition();
    const ReferenceEvaluator reference(d, machine.Evaluator().Pays());
    slotmaths::SpinRandom random(static_cast<std::uint64_t>(d.Version) * 7919u);
    const auto& symbols = d.Symbols();
    int differences = 0;
    for (int source = 0; source < 3 && differences < 3; ++source) {
        for (int i = 0; i < kWindows && differences < 3; ++i) {
            Grid window;
            const bool inFree = source == 1;
            if (source < 2) {
                machine.Draw(inFree, random, window);
            } else {
                // Any symbol in any cell of the reels' rows.
                machine.Draw(false, random, window);
                for (int reel = 0; reel < window.Reels; ++reel) {
                    for (int row = 0; row < d.Reels[static_cast<std::size_t>(reel)].Rows; ++row) {
                        window.At(reel, row) = symbols[random.Below(static_cast<std::uint32_t>(symbols.size()))].Id;
                    }
                }
            }
            Evaluation expected;
            reference.Evaluate(window, inFree, expected);
            const auto seen = Fast(machine.Evaluator(), window, inFree);
            if (seen != Describe(expected)) {
                ++differences;
                ADD_FAILURE() << "machine " << d.Version << ", window" << DescribeWindow(window)
                              << "\n  evaluator: " << seen << "\n  reference: " << Describe(expected);
            }
        }
    }
}

TEST(SlotEvaluatorReference, EveryMachinePaysEachWindowAsTheRulesReadOneByOne) {
    const auto loaded =
        slotmaths::MachineFiles::Load(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines");
    ASSERT_GE(loaded.Machines.size(), 14u);
    for (const auto& machine : loaded.Machines) ExpectTheReferencesPays(*machine);
}

TEST(SlotEvaluatorReference, EveryGridShapePaysEachWindowAsTheRulesReadOneByOne) {
    using slotdef::DefinitionLimits;
    const struct {
        std::vector<int> rows;  // per reel
        bool ways;
    } shapes[] = {
        {std::vector<int>(6, 3), false},
        {std::vector<int>(5, 7), false},
        {std::vector<int>(9, 8), false},   // 72 cells: past one word
        {std::vector<int>(8, 16), false},  // 128: two words exactly
        {std::vector<int>(20, 10), false},
        {std::vector<int>(DefinitionLimits::MaxReels, DefinitionLimits::MaxRowsPerReel), false},
        {std::vector<int>(6, 4), true},
        {{16, 3, 5, 3, 3}, true},  // 80 cells, a reel of 16 rows
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.rows.size()) + " reels of up to " +
                     std::to_string(*std::max_element(shape.rows.begin(), shape.rows.end())) + " rows" +
                     (shape.ways ? ", ways" : ""));
        const slotmaths::SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition(shape.rows, shape.ways)));
        ExpectTheReferencesPays(machine);
    }
}

}  // namespace
