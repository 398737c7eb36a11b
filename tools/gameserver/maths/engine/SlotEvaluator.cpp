#include "tools/gameserver/maths/engine/SlotEvaluator.h"

#include <algorithm>
#include <bit>
#include <string>
#include <type_traits>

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

namespace {

DefinitionError Beyond(const std::string& what, long long value, long long bound) {
    return DefinitionError("a definition of " + std::to_string(value) + " " + what + " is beyond the server's " +
                           std::to_string(bound));
}

// The definition as the evaluator holds it (PlayBounds; a grid within the definition's own limits, which a
// definition built by hand may pass), or DefinitionError naming the bound it passes.
const MachineDefinition& WithinBounds(const MachineDefinition& d) {
    if (d.ReelCount() > DefinitionLimits::MaxReels) throw Beyond("reels", d.ReelCount(), DefinitionLimits::MaxReels);
    if (d.MaxRowCount() > DefinitionLimits::MaxRowsPerReel)
        throw Beyond("rows", d.MaxRowCount(), DefinitionLimits::MaxRowsPerReel);
    if (d.HighestId() > PlayBounds::MaxSymbolId)
        throw Beyond("as its highest symbol id", d.HighestId(), PlayBounds::MaxSymbolId);
    for (const auto id : d.GiftIds) {
        if (id > PlayBounds::MaxSymbolId) throw Beyond("as a gift symbol id", id, PlayBounds::MaxSymbolId);
    }
    return d;
}

// A set of a bit per cell of a window of more than 64 cells: cell n is bit n % 64 of word n / 64. Left
// uninitialised when declared (a table of them is cleared entry by entry as it is used); Cells{} is empty.
template <int Words>
struct WideCells {
    std::uint64_t Word[Words];

    WideCells& operator|=(const WideCells& other) {
        for (int w = 0; w < Words; ++w) Word[w] |= other.Word[w];
        return *this;
    }
    WideCells& operator&=(const WideCells& other) {
        for (int w = 0; w < Words; ++w) Word[w] &= other.Word[w];
        return *this;
    }
};

bool Has(std::uint64_t cells, int cell) { return (cells >> cell) & 1u; }
template <int Words>
bool Has(const WideCells<Words>& cells, int cell) {
    return (cells.Word[cell / 64] >> (cell % 64)) & 1u;
}

void Add(std::uint64_t& cells, int cell) { cells |= std::uint64_t{1} << cell; }
template <int Words>
void Add(WideCells<Words>& cells, int cell) {
    cells.Word[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

bool Any(std::uint64_t cells) { return cells != 0; }
template <int Words>
bool Any(const WideCells<Words>& cells) {
    std::uint64_t any = 0;
    for (int w = 0; w < Words; ++w) any |= cells.Word[w];
    return any != 0;
}

// The first `count` cells of a word, of a set (every cell from its size on).
std::uint64_t FirstBits(int count) {
    return count >= 64 ? ~std::uint64_t{0} : count <= 0 ? 0 : (std::uint64_t{1} << count) - 1;
}
void First(std::uint64_t& cells, int count) { cells = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }
template <int Words>
void First(WideCells<Words>& cells, int count) {
    for (int w = 0; w < Words; ++w) cells.Word[w] = FirstBits(count - 64 * w);
}

}  // namespace

EvaluationWindow::EvaluationWindow(int reels, int rows) : Reels(reels), Rows(rows), Cells(reels * rows) {
    if (Cells > DefinitionLimits::MaxCells) throw Beyond("cells", Cells, DefinitionLimits::MaxCells);
    Words = Cells <= 64 ? 1 : Cells <= 128 ? 2 : Cells <= 256 ? 4 : 10;
    static_assert(DefinitionLimits::MaxCells <= 10 * 64, "the widest window's cells fit ten words");
}

SlotEvaluator::SlotEvaluator(const MachineDefinition& definition, SymbolPays pays)
    : d_(WithinBounds(definition)), pays_(std::move(pays)), kinds_(PlayBounds::MaxSymbolId + 2) {
    std::vector<bool> gift(PlayBounds::MaxSymbolId + 1, false);
    if (d_.Gift) {
        for (const auto id : d_.GiftIds) gift[static_cast<std::size_t>(id)] = true;
    }
    std::vector<bool> anywhere(PlayBounds::MaxSymbolId + 1, false);
    for (const auto id : pays_.Anywhere) {
        if (id >= 0 && id <= PlayBounds::MaxSymbolId) anywhere[static_cast<std::size_t>(id)] = true;
    }
    for (std::int32_t id = 0; id <= PlayBounds::MaxSymbolId; ++id) paysAsOther_ |= PaysAs(id) != id;
    // BetMultiplier divides the bet by BaseBet, or by BetLineDefault on a line machine whose BaseBet is 1.
    unitsPerBet_ =
        std::max(1, d_.BaseBet == 1 && !d_.AllLine && d_.BetLineDefault > 0 ? d_.BetLineDefault : d_.BaseBet);
    // An anywhere pay in units stays within the pays a line may have, so that its win is bounded as theirs are.
    for (const auto id : pays_.Anywhere) {
        const auto* symbol = d_.SymbolOf(id);
        if (symbol == nullptr) continue;
        for (const auto& row : symbol->Rows) {
            const auto units = static_cast<long long>(row.Pay) * unitsPerBet_;
            if (units > DefinitionLimits::MaxPay)
                throw DefinitionError("an anywhere pay of " + std::to_string(units) + " units is beyond the server's " +
                                      std::to_string(DefinitionLimits::MaxPay));
        }
    }
    for (auto& kind : kinds_) kind.LinePay = kind.OwnPay = ZeroPay.data();
    for (std::int32_t id = 0; id <= PlayBounds::MaxSymbolId; ++id) {
        auto& kind = kinds_[static_cast<std::size_t>(id)];
        const auto type = d_.TypeOf(id);
        kind.Wild = type == Wild || type == WildScatter;
        kind.Scatter = type == Scatter || type == WildScatter;
        if (kind.Wild) wildIds_.push_back(id);
        if (kind.Scatter) scatterIds_.push_back(id);
        if (const auto* symbol = d_.SymbolOf(id)) {
            kind.OwnPay = symbol->Pay.data();
            kind.Pays = symbol->Type != Scatter && !gift[static_cast<std::size_t>(id)] &&
                        !anywhere[static_cast<std::size_t>(id)];
            if (kind.Pays) kind.LinePay = symbol->Pay.data();
            kind.PaysOne = kind.LinePay[1] > 0;
        }
    }
    for (const auto& symbol : d_.Symbols()) {
        const auto& kind = kinds_[static_cast<std::size_t>(symbol.Id)];
        if (kind.Pays && symbol.Type != Wild && symbol.Type != WildScatter && PaysAs(symbol.Id) == symbol.Id)
            waySymbols_.push_back(&symbol);
    }
    if (d_.AllLine && waySymbols_.size() > MaxWaySymbols)
        throw Beyond("way symbols", static_cast<long long>(waySymbols_.size()), MaxWaySymbols);
    wayCells_.assign(kinds_.size(), WayCell{});
    for (std::int32_t id = 0; id <= PlayBounds::MaxSymbolId; ++id) {
        auto& cell = wayCells_[static_cast<std::size_t>(id)];
        const auto& kind = kinds_[static_cast<std::size_t>(id)];
        cell.Wild = kind.Wild;
        cell.Scatter = kind.Scatter;
        if (kind.Wild) continue;
        for (std::size_t way = 0; way < waySymbols_.size() && way < MaxWaySymbols; ++way) {
            const auto also = static_cast<std::uint32_t>(id) <= PlayBounds::MaxSymbolId
                                  ? pays_.AlsoPaysAs[static_cast<std::size_t>(id)]
                                  : id;
            if (waySymbols_[way]->Id == PaysAs(id) || (also != id && waySymbols_[way]->Id == also))
                cell.Bit |= std::uint64_t{1} << way;
        }
    }
    waysPayingAt_.assign(static_cast<std::size_t>(d_.ReelCount()) + 1, 0);
    for (std::size_t way = 0; way < waySymbols_.size() && way < MaxWaySymbols; ++way) {
        allWays_ |= std::uint64_t{1} << way;
        for (std::size_t count = 1; count < waysPayingAt_.size(); ++count) {
            if (waySymbols_[way]->PayFor(static_cast<int>(count)) > 0) waysPayingAt_[count] |= std::uint64_t{1} << way;
        }
    }
    // A wild cell matches every way symbol.
    for (auto& cell : wayCells_) {
        if (cell.Wild) cell.Bit = allWays_;
    }
    const int reels = d_.ReelCount();
    for (const auto& line : d_.Lines) {
        for (int reel = 0; reel < reels; ++reel)
            lineRows_ = std::max(lineRows_, line[static_cast<std::size_t>(reel)] + 1);
    }
    window_ = EvaluationWindow(reels, std::max(d_.MaxRowCount(), lineRows_));
    const bool oneWord = window_.Words == 1;
    for (const auto& line : d_.Lines) {
        for (int reel = 0; reel < reels; ++reel) {
            lineCells_.push_back(static_cast<std::uint16_t>(reel + reels * line[static_cast<std::size_t>(reel)]));
        }
        if (!oneWord) continue;
        CellBits mask = 0;
        for (int reel = 0; reel < reels; ++reel) mask |= CellBits{1} << lineCells_[lineCells_.size() - 1 - reel];
        lineMasks_.push_back(mask);
    }
    if (oneWord) {
        for (int row = 0; row < lineRows_; ++row) rowsFolded_ |= CellBits{1} << (reels * row);
        foldShift_ = reels * std::max(lineRows_ - 1, 0);
        reelBits_ = (std::uint64_t{1} << reels) - 1;
    }
    const std::size_t lines = d_.Lines.size();
    lineWords_ = (lines + 63) / 64;
    const auto mark = [&](std::vector<std::uint64_t>& masks, std::size_t slot, std::size_t line) {
        if (masks.size() < (slot + 1) * lineWords_) masks.resize((slot + 1) * lineWords_, 0);
        masks[slot * lineWords_ + line / 64] |= std::uint64_t{1} << (line % 64);
    };
    if (reels >= 2) {
        for (std::size_t index = 0; index < lines; ++index) {
            const std::size_t at = index * static_cast<std::size_t>(reels);
            const std::array<std::uint16_t, 2> pair = {lineCells_[at], lineCells_[at + 1]};
            const auto known = std::find(linePairs_.begin(), linePairs_.end(), pair);
            const auto slot = static_cast<std::size_t>(known - linePairs_.begin());
            if (known == linePairs_.end()) linePairs_.push_back(pair);
            mark(linesOfPair_, slot, index);
            // The first reel's cell is the cell's own number (reel 0 + reels * row).
            mark(linesOfFirst_, pair[0], index);
        }
    }
    if (oneWord) {
        reelCells_.assign(static_cast<std::size_t>(reels), 0);
        for (int reel = 0; reel < reels; ++reel) {
            for (int row = 0; row < d_.Reels[static_cast<std::size_t>(reel)].Rows; ++row)
                reelCells_[static_cast<std::size_t>(reel)] |= CellBits{1} << (reel + reels * row);
        }
    }
    switch (window_.Words) {
    case 1:
        evaluate_ = &SlotEvaluator::EvaluateOn<CellBits>;
        break;
    case 2:
        evaluate_ = &SlotEvaluator::EvaluateOn<WideCells<2>>;
        break;
    case 4:
        evaluate_ = &SlotEvaluator::EvaluateOn<WideCells<4>>;
        break;
    default:
        evaluate_ = &SlotEvaluator::EvaluateOn<WideCells<10>>;
        break;
    }
    scatter_ = d_.ScatterSymbol();
    for (const auto& rule : d_.Rules) {
        if (rule.Type != Scatter && rule.Type != WildScatter) reSpinRules_.push_back(rule);
    }
}

void SlotEvaluator::EvaluateSmall(const Grid& given, bool inFreeSpins, Evaluation& out) const {
    Grid padded = given;
    padded.Cells.resize(static_cast<std::size_t>(window_.Cells), 0);
    (this->*evaluate_)(padded, inFreeSpins, out);
}

template <class Cells>
void SlotEvaluator::EvaluateOn(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
    // The cells a set holds: at least the window's.
    constexpr int room = static_cast<int>(sizeof(Cells) * 8);
    out.Clear();
    const int cells = grid.CellCount();
    Cells scatters{};
    if (d_.AllLine) {
        PayWays(grid, std::min(cells, room), scatters, out);
    } else {
        // The cells of each symbol on the window or on its lines (a hand-made window may have fewer rows), and
        // from them the wild and the scatter cells, each looked up once for every line and reel.
        const int covered = std::min(std::max(cells, grid.Reels * lineRows_), room);
        Cells of[PlayBounds::MaxSymbolId + 2];
        for (const auto id : wildIds_) of[id] = Cells{};
        for (const auto id : scatterIds_) of[id] = Cells{};
        SymbolCells(grid.Cells.data(), covered, of);
        Cells window;
        First(window, cells);
        Cells wilds{};
        for (const auto id : wildIds_) wilds |= of[id];
        for (const auto id : scatterIds_) scatters |= of[id];
        wilds &= window;
        scatters &= window;
        if (paysAsOther_) {
            // The window as its cells pay and run; wild cells stay as they are.
            std::int32_t runsAs[room];
            for (int cell = 0; cell < covered; ++cell)
                runsAs[cell] = PaysAs(grid.Cells[static_cast<std::size_t>(cell)]);
            Cells runs[PlayBounds::MaxSymbolId + 2];
            SymbolCells(runsAs, covered, runs);
            PayLines(runsAs, runs, grid.Reels, grid.Rows, wilds, out);
        } else {
            PayLines(grid.Cells.data(), of, grid.Reels, grid.Rows, wilds, out);
        }
    }
    Scatters(grid, scatters, inFreeSpins, out);
    Gifts(grid, out);
    ReSpins(grid, out);
    if (!pays_.Anywhere.empty()) PayAnywhere(grid, out);
    for (const auto& win : out.Lines) out.Total += win.Pay;
    for (const auto& win : out.Ways) out.Total += win.Ways * win.Pay;
    for (const auto& win : out.Anywhere) out.Total += win.Pay;
    out.Total += out.GiftPay;
}

template <class Cells>
void SlotEvaluator::SymbolCells(const std::int32_t* ids, int cells, Cells* of) {
    std::uint16_t slots[sizeof(Cells) * 8];
    for (int cell = 0; cell < cells; ++cell) {
        slots[cell] = static_cast<std::uint16_t>(Slot(ids[cell]));
        of[slots[cell]] = Cells{};
    }
    for (int cell = 0; cell < cells; ++cell) Add(of[slots[cell]], cell);
}

template <class Cells>
int SlotEvaluator::RunOf(const std::uint16_t* line, CellBits lineBits, int reels, const Cells& a,
                         const Cells& b) const {
    if constexpr (std::is_same_v<Cells, CellBits>) {
        return std::countr_one(ReelsOf((a | b) & lineBits));
    } else {
        int run = 0;
        while (run < reels && (Has(a, line[run]) || Has(b, line[run]))) ++run;
        return run;
    }
}

template <class Cells>
void SlotEvaluator::PayLines(const std::int32_t* ids, const Cells* of, int reels, int rows, Cells wild,
                             Evaluation& out) const {
    if (reels == 0 || lineWords_ == 0) return;
    const std::size_t lines = d_.Lines.size();
    // The lines that can pay, a bit each: every line on a grid of one reel, else those whose first two cells
    // match or hold a wild, and those whose first symbol pays alone. The rest have a run of one that pays nothing.
    std::uint64_t live[PlayBounds::MaxLines / 64];
    std::fill_n(live, lineWords_, reels < 2 ? ~std::uint64_t{0} : 0);
    if (reels >= 2) {
        const std::size_t pairs = linePairs_.size();
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            const auto [a, b] = linePairs_[pair];
            if (Has(wild, a) || Has(wild, b) || ids[a] == ids[b]) {
                const std::uint64_t* of = &linesOfPair_[pair * lineWords_];
                for (std::size_t word = 0; word < lineWords_; ++word) live[word] |= of[word];
            }
        }
        for (int row = 0; row < rows; ++row) {
            const auto cell = static_cast<std::size_t>(reels * row);
            if ((cell + 1) * lineWords_ > linesOfFirst_.size() || !KindOf(ids[cell]).PaysOne) continue;
            const std::uint64_t* of = &linesOfFirst_[cell * lineWords_];
            for (std::size_t word = 0; word < lineWords_; ++word) live[word] |= of[word];
        }
    }
    // Each line that can pay, in line order.
    for (std::size_t word = 0; word < lineWords_; ++word) {
        std::uint64_t bits = live[word];
        // Beyond the last line (a grid of one reel marks every bit).
        if (word + 1 == lineWords_ && lines % 64 != 0) bits &= (std::uint64_t{1} << (lines % 64)) - 1;
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            const std::uint16_t* cellsOf = &lineCells_[index * static_cast<std::size_t>(reels)];
            const CellBits line = std::is_same_v<Cells, CellBits> ? lineMasks_[index] : 0;
            // The leading run of wilds, then the paying symbol (the first cell that is not wild) and its run.
            const int wilds = RunOf(cellsOf, line, reels, wild, wild);
            const std::int32_t first = ids[cellsOf[0]];
            // A run of wilds pays the first wild's own row (the zero row pays nothing when there is none).
            const std::int32_t wildPay = KindOf(first).OwnPay[wilds];
            if (wilds == reels) {
                if (wildPay > 0) out.Lines.push_back({first, wilds, wildPay, static_cast<std::int32_t>(index)});
                continue;
            }
            const std::int32_t paying = ids[cellsOf[wilds]];
            const int count = RunOf(cellsOf, line, reels, wild, of[Slot(paying)]);
            // Not a paying symbol (a scatter, a gift or no symbol): its zero row.
            const std::int32_t symbolPay = KindOf(paying).LinePay[count];
            if (wildPay > symbolPay) {
                out.Lines.push_back({first, wilds, wildPay, static_cast<std::int32_t>(index)});
            } else if (symbolPay > 0) {
                out.Lines.push_back({paying, count, symbolPay, static_cast<std::int32_t>(index)});
            }
        }
    }
}

template <class Cells>
void SlotEvaluator::PayWays(const Grid& grid, int cells, Cells& scatters, Evaluation& out) const {
    const int reels = grid.Reels;
    const std::int32_t* ids = grid.Cells.data();
    // Per reel, the way symbols its cells match (a bit each, every one where it shows a wild); the scatter cells on
    // the way.
    std::uint64_t shown[DefinitionLimits::MaxReels];
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
        std::uint64_t symbols = 0;
        for (int row = 0, cell = reel; row < rows; ++row, cell += reels) {
            const WayCell& way = wayCells_[Slot(ids[cell])];
            symbols |= way.Bit;
            if (way.Scatter && cell < cells) Add(scatters, cell);
        }
        shown[reel] = symbols;
    }
    // The runs, every symbol's at once: a symbol's run ends on the first reel that shows neither it nor a wild.
    // Only the symbols whose run pays are looked at again.
    std::uint64_t running = allWays_, paying = 0;
    std::uint8_t runOf[MaxWaySymbols];
    // The symbols whose runs end with `count` reels, those of them that pay it kept.
    const auto end = [&](std::uint64_t ended, int count) {
        ended &= waysPayingAt_[static_cast<std::size_t>(count)];
        paying |= ended;
        for (; ended != 0; ended &= ended - 1) runOf[std::countr_zero(ended)] = static_cast<std::uint8_t>(count);
    };
    int reel = 0;
    for (; reel < reels && running != 0; ++reel) {
        const std::uint64_t still = running & shown[reel];
        end(running & ~still, reel);
        running = still;
    }
    end(running, reel);
    // In definition order: each paying symbol's rows on the reels of its run.
    for (; paying != 0; paying &= paying - 1) {
        const int way = std::countr_zero(paying);
        const int count = runOf[way];
        auto& win = out.Ways.emplace_back();
        std::int64_t ways = 1;
        for (int at = 0; at < count; ++at) {
            const int rows = d_.Reels[static_cast<std::size_t>(at)].Rows;
            unsigned matching = 0;
            for (int row = 0, cell = at; row < rows; ++row, cell += reels)
                matching |= static_cast<unsigned>(wayCells_[Slot(ids[cell])].Bit >> way & 1u) << row;
            win.Rows[at] = static_cast<std::uint16_t>(matching);
            // A reel's few matching rows counted one by one (the build has no popcount instruction to call).
            int matched = 0;
            for (; matching != 0; matching &= matching - 1) ++matched;
            ways *= matched;
        }
        win.Symbol = waySymbols_[static_cast<std::size_t>(way)]->Id;
        win.Count = count;
        win.Ways = ways;
        win.Pay = waySymbols_[static_cast<std::size_t>(way)]->PayFor(count);
    }
}

template <class Cells>
void SlotEvaluator::Scatters(const Grid& grid, Cells scatters, bool inFreeSpins, Evaluation& out) const {
    int count = 0;
    const int reels = d_.ReelCount();
    // Most windows show no scatter.
    for (int reel = 0; Any(scatters) && reel < reels; ++reel) {
        // A scatter cell counts as many scatters as its weight (only ids in range are scatters).
        int onReel = 0;
        const auto weigh = [&](int cell) {
            onReel += pays_.ScatterWeight[static_cast<std::size_t>(grid.Cells[static_cast<std::size_t>(cell)])];
        };
        if constexpr (std::is_same_v<Cells, CellBits>) {
            // Counted bit by bit: a reel seldom shows a scatter, and the build has no popcount instruction to call.
            for (CellBits on = scatters & reelCells_[static_cast<std::size_t>(reel)]; on != 0; on &= on - 1)
                weigh(std::countr_zero(on));
        } else {
            const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
            for (int row = 0, cell = reel; row < rows; ++row, cell += reels) {
                if (Has(scatters, cell)) weigh(cell);
            }
        }
        if (onReel == 0 && d_.ScatterLeftToRight) break;
        count += onReel;
    }
    out.ScatterCount = count;
    if (count == 0) return;
    // The row the scatter tip shows: a count beyond the rows takes the largest row.
    if (scatter_) out.ScatterPay = scatter_->RowPayFor(count);
    out.FreeSpins = d_.ScatterFreeSpinsFor(count, inFreeSpins);
}

void SlotEvaluator::Gifts(const Grid& grid, Evaluation& out) const {
    if (!d_.Gift) return;
    for (const auto id : d_.GiftIds) {
        int count = 0;
        for (int reel = 0; reel < grid.Reels; ++reel) {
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
        for (int cell = 0; cell < grid.CellCount(); ++cell) count += grid.Cells[static_cast<std::size_t>(cell)] == id;
        const auto* symbol = d_.SymbolOf(id);
        const std::int32_t pay = symbol ? symbol->RowPayFor(count) * unitsPerBet_ : 0;
        if (pay > 0) out.Anywhere.push_back({id, count, pay});
    }
}

void SlotEvaluator::ReSpins(const Grid& grid, Evaluation& out) const {
    int best = 0;
    const int cells = grid.CellCount();
    for (const auto& rule : reSpinRules_) {
        // A rule of more cells than the window has never awards.
        if (rule.Count <= best || rule.Count > cells) continue;
        int count = 0;
        for (int cell = 0; cell < cells; ++cell) {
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
