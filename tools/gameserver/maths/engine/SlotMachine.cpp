/*
 * Plays the spins of one machine. Construction prepares what does not change between spins: the
 * joined strips Draw reads, and an evaluator for each grid the rules may show. Play then opens the
 * outcome, fills the window, lets the rules and sticky wilds rewrite it, evaluates it, reckons the
 * win and moves the series on, in that order, since each step reads what the one before wrote.
 * What changes from spin to spin lives in the caller's SeriesState and SpinOutcome; the play
 * methods are const.
 */
#include "tools/gameserver/maths/engine/SlotMachine.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Log.h"
#include "slotdef/MachineTraits.h"

namespace slotmaths {
namespace {

// The id as an index of the tables of SymbolPays, or -1 (logged) for an id beyond the ids they hold (PlayBounds).
int PaysIndex(const MachineDefinition& definition, std::int32_t id) {
    if (id >= 0 && id <= PlayBounds::MaxSymbolId) return id;
    engine::Debug::LogError("Machine " + std::to_string(definition.Version) + " traits: symbol " + std::to_string(id) +
                            " is beyond the symbol ids the maths hold; its role is left out");
    return -1;
}

}  // namespace

// The definition is copied into the first argument, not moved, because the second argument reads
// its Version and the two may be evaluated in either order.
SlotMachine::SlotMachine(MachineDefinition definition)
    : SlotMachine(definition, MachineRules::For(definition.Version)) {}

// The evaluator keeps a reference to the definition it is given, here the member definition_, so
// that member has to be built before it and must not change its address while the evaluator is in
// use.
SlotMachine::SlotMachine(MachineDefinition definition, std::shared_ptr<const MachineRules> rules)
    : definition_(std::move(definition)),
      rules_(std::move(rules)),
      evaluator_(definition_, PaysOf(definition_)),
      freeStrips_(definition_.HasFreeStrips()),
      rows_(definition_.MaxRowCount()) {
    if (rules_) {
        jackpotTiers_ = rules_->JackpotTiers();
        jackpotsApart_ = rules_->PaysJackpots().Count == JackpotPayout::Counted::OutOfWin;
        ownStickyCells_ = rules_->OwnStickyCells();
        totalOpensWithTrigger_ = rules_->TotalOpensWithTrigger();
        queuesRetriggers_ = rules_->QueuesRetriggers();
        // A symbol the rules place but the definition lacks stops the machine here, at
        // construction, rather than in the middle of a spin.
        for (const auto id : rules_->Parts().PlacedSymbols) {
            if (!definition_.SymbolOf(id))
                throw DefinitionError("machine " + std::to_string(definition_.Version) + " places symbol " +
                                      std::to_string(id) + ", which its definition lacks");
        }
    }
    // The first symbol of type Wild in definition order is the one written into sticky cells;
    // HoldsSticky keeps sticky play off while the id is negative.
    for (const auto& symbol : definition_.Symbols()) {
        if (symbol.Type == Wild) {
            wildId_ = symbol.Id;
            break;
        }
    }
    // Room for both sets (a machine without free-spin strips draws its normal ones twice), so that the
    // pointers into it stay put.
    std::size_t symbols = 0;
    // An upper bound for both PrepareDraws calls: a reel of 3 rows with strips of 30 and 40
    // symbols reserves 2 * (40 + 3) = 86, while the calls append 33 and 43.
    for (const auto& reel : definition_.Reels) {
        symbols += 2 * (std::max(reel.Strip.size(), reel.FreeStrip.size()) + static_cast<std::size_t>(reel.Rows));
    }
    drawSymbols_.reserve(symbols);
    PrepareDraws(false, normalDraws_);
    PrepareDraws(true, freeDraws_);
    for (const int rows : rules_ ? rules_->GrownRows() : std::vector<int>{}) {
        // Grown rows may equal the definition's tallest reel but not be fewer. Every reel of the
        // layout then gets this same height, also those that were shorter.
        if (rows < definition_.MaxRowCount() || rows > DefinitionLimits::MaxRowsPerReel)
            throw DefinitionError("machine " + std::to_string(definition_.Version) + " grows its reels to " +
                                  std::to_string(rows) + " rows, outside the definition's rows to " +
                                  std::to_string(DefinitionLimits::MaxRowsPerReel));
        // Each layout is allocated on its own because its evaluator refers to the Definition
        // inside it; growing layouts_ moves the pointers only. The rows must be set before the
        // evaluator is built, as it sizes its window once.
        auto layout = std::make_unique<GrownLayout>();
        layout->Rows = rows;
        layout->Definition = definition_;
        for (auto& reel : layout->Definition.Reels) reel.Rows = rows;
        layout->Evaluator = std::make_unique<SlotEvaluator>(layout->Definition, PaysOf(layout->Definition));
        layouts_.push_back(std::move(layout));
    }
    // The rules' own shapes, index 0 outside free spins and 1 within them. Play takes one when no
    // grown layout is in use.
    if (rules_ && rules_->Parts().Shape) {
        for (const bool inFree : {false, true}) {
            auto layout = std::make_unique<GrownLayout>();
            layout->Definition = definition_;
            rules_->Parts().Shape(layout->Definition, inFree);
            layout->Rows = layout->Definition.MaxRowCount();
            layout->Evaluator = std::make_unique<SlotEvaluator>(layout->Definition, PaysOf(layout->Definition));
            shapes_[inFree ? 1 : 0] = std::move(layout);
        }
    }
}

// Matches the exact number of rows and gives null when none was prepared, which Play logs before
// going on without grown rows.
const SlotMachine::GrownLayout* SlotMachine::LayoutOf(int rows) const {
    for (const auto& layout : layouts_) {
        if (layout->Rows == rows) return layout.get();
    }
    return nullptr;
}

// Appends each strip followed by its first symbols, one per row, so that Draw reads down from any
// stop without wrapping. With 5 symbols and 3 rows the buffer holds symbols 0 1 2 3 4 0 1 2, and
// stop 4 shows 4, 0, 1. The stored pointers stay valid only while drawSymbols_ does not outgrow
// its reserve.
void SlotMachine::PrepareDraws(bool freeStrips, DrawStrips& strips) {
    const bool useFree = freeStrips && freeStrips_;
    strips.resize(definition_.Reels.size());
    for (std::size_t reel = 0; reel < definition_.Reels.size(); ++reel) {
        const auto& r = definition_.Reels[reel];
        const auto& strip = useFree ? r.FreeStrip : r.Strip;
        const std::size_t at = drawSymbols_.size();
        drawSymbols_.insert(drawSymbols_.end(), strip.begin(), strip.end());
        // A strip is at least as long as its reel's rows (MachineDefinition).
        for (int row = 0; row < r.Rows; ++row)
            drawSymbols_.push_back(strip[static_cast<std::size_t>(row) % strip.size()]);
        strips[reel] = {drawSymbols_.data() + at, static_cast<std::uint32_t>(strip.size()), r.Rows};
    }
}

// Turns the traits of the machine's version into tables by symbol id. It reads only its argument,
// so the constructor can call it before the other members exist, and again for each layout.
SymbolPays SlotMachine::PaysOf(const MachineDefinition& definition) {
    SymbolPays pays;
    const auto traits = slotdef::MachineTraits::Of(definition.Version);
    for (const auto& role : traits->PaysAs) {
        const int id = PaysIndex(definition, role.Id), as = PaysIndex(definition, role.As);
        // Both symbols must be the definition's.
        if (id < 0 || as < 0 || !definition.SymbolOf(id) || !definition.SymbolOf(as)) continue;
        // A second role of the id names the symbol it also pays as in ways wins.
        auto& first = pays.PaysAs[static_cast<std::size_t>(id)];
        (first == id ? first : pays.AlsoPaysAs[static_cast<std::size_t>(id)]) = as;
    }
    for (const auto& role : traits->ScatterWeights) {
        if (const int id = PaysIndex(definition, role.Id); id >= 0)
            pays.ScatterWeight[static_cast<std::size_t>(id)] = role.Weight;
    }
    for (const std::int32_t id : traits->Anywhere) {
        if (PaysIndex(definition, id) >= 0) pays.Anywhere.push_back(id);
    }
    return pays;
}

// Tests the largest class first, and a win exactly on a threshold belongs to the higher class. A
// bet or win of zero or less has no class, which also covers spins at a bet of 0.
std::int32_t SlotMachine::BigWinClass(std::int64_t win, std::int64_t bet) {
    if (bet <= 0 || win <= 0) return 0;
    if (win >= bet * EpicWinTimes) return 3;
    if (win >= bet * MegaWinTimes) return 2;
    return win >= bet * BigWinTimes ? 1 : 0;
}

// The share of stops whose window shows the symbol at least once; a stop showing it on two rows
// counts once. For the strip 1 2 3 1 with 4 stops, 2 rows and symbol 1, stops 0, 2 and 3 show it
// (the last by wrapping to the top), giving 0.75.
double SlotMachine::ShowingChance(const std::vector<std::int32_t>& read, std::size_t stops, int rows,
                                  std::int32_t symbol) {
    if (read.empty() || stops == 0) return 0.0;
    std::size_t showing = 0;
    for (std::size_t stop = 0; stop < stops; ++stop) {
        bool shows = false;
        for (int row = 0; row < rows && !shows; ++row)
            shows = read[(stop + static_cast<std::size_t>(row)) % read.size()] == symbol;
        showing += shows ? 1 : 0;
    }
    return static_cast<double>(showing) / static_cast<double>(stops);
}

// Takes one random number per reel, in reel order, so the same random sequence gives the same
// window. Cells run row by row: with 5 reels, row 2 of reel 1 is cell 11, hence the step of one
// window width per row. Reels shorter than the tallest are filled up with NoSymbol.
void SlotMachine::Draw(bool freeStrips, SpinRandom& random, Grid& window) const {
    const DrawStrips& strips = freeStrips ? freeDraws_ : normalDraws_;
    const int reels = definition_.ReelCount(), tallest = rows_;
    window.Resize(reels, tallest);
    std::int32_t* const cells = window.Cells.data();
    std::int32_t* const stops = window.Stops.data();
    for (int reel = 0; reel < reels; ++reel) {
        const DrawStrip& strip = strips[static_cast<std::size_t>(reel)];
        const auto stop = random.Below(strip.Length);
        stops[reel] = static_cast<std::int32_t>(stop);
        const std::int32_t* symbols = strip.Symbols + stop;
        std::int32_t* cell = cells + reel;
        int row = 0;
        for (; row < strip.Rows; ++row, cell += reels) *cell = symbols[row];
        for (; row < tallest; ++row, cell += reels) *cell = Grid::NoSymbol;
    }
}

void SlotMachine::Show(bool freeStrips, const std::int32_t* stops, Grid& window) const {
    ShowOn(freeStrips, nullptr, stops, window);
}

// Strips given by the caller come before the free strips, and those before the normal ones, while
// the row counts come from the shape when there is one. A strip may be shorter than its reel's
// rows, since reading wraps at its end, but must not be empty.
void SlotMachine::ShowOn(bool freeStrips, const MachineRules::Strips* strips, const std::int32_t* stops, Grid& window,
                         const MachineDefinition* shape) const {
    const bool useFree = freeStrips && freeStrips_;
    const MachineDefinition& rowsOf = shape ? *shape : definition_;
    window.Resize(definition_.ReelCount(), rowsOf.MaxRowCount());
    for (int reel = 0; reel < window.Reels; ++reel) {
        const auto& r = definition_.Reels[static_cast<std::size_t>(reel)];
        const auto& strip = strips ? (*strips)[static_cast<std::size_t>(reel)] : useFree ? r.FreeStrip : r.Strip;
        // A stop of 23 on a strip of 20 becomes 3, and the window stores that reduced stop.
        const auto length = strip.size();
        // A drawn stop is already on the strip; only a given one may need bringing onto it.
        const auto given = static_cast<std::size_t>(stops[reel]);
        const auto stop = given < length ? given : given % length;
        window.Stops[static_cast<std::size_t>(reel)] = static_cast<std::int32_t>(stop);
        // Read once: the window's cells are written through a pointer.
        const std::int32_t* symbols = strip.data();
        const int stride = window.Reels, rows = rowsOf.Reels[static_cast<std::size_t>(reel)].Rows,
                  tallest = window.Rows;
        std::int32_t* cell = &window.Cells[static_cast<std::size_t>(reel)];
        std::size_t at = stop;
        int row = 0;
        for (; row < rows; ++row, cell += stride) {
            *cell = symbols[at];
            if (++at == length) at = 0;
        }
        for (; row < tallest; ++row, cell += stride) *cell = Grid::NoSymbol;
    }
}

// The stops, when given, must hold one entry per reel and replace only the draws of the main
// window; the rules and further grids still use the random source. The two flags are read before
// anything changes the counters, so every later step treats the spin as the kind it started as.
void SlotMachine::Play(SeriesState& state, std::int64_t bet, SpinRandom& random, SpinOutcome& out,
                       const std::int32_t* stops, ChipJackpots* pools) const {
    const bool reSpin = state.ReSpinLeft > 0;
    const bool inFree = state.FreeLeft > 0;
    Open(state, bet, out);
    BasePools bases(jackpotTiers_);
    ChipJackpots& paying = pools ? *pools : bases;
    // Rules that play the re-spin themselves also keep its counters, so the window, Reckon and
    // MoveOn below are skipped for it.
    if (reSpin && PlayOwnReSpin(state, random, paying, out)) return;

    auto& grown = out.SpinStrips;
    // Strips from the rules count only when there is one for each reel; otherwise the spin falls
    // back to the definition's strips. Re-spins do not ask for them.
    const bool ownStrips = rules_ && !reSpin &&
                           rules_->SpinStrips(definition_, state, inFree, inFree && freeStrips_, grown) &&
                           grown.size() == definition_.Reels.size();
    out.RowsShown = rules_ && !reSpin ? rules_->RowsShown(state, inFree) : 0;
    const GrownLayout* layout = out.RowsShown > 0 ? LayoutOf(out.RowsShown) : nullptr;
    if (out.RowsShown > 0 && layout == nullptr) {
        engine::Debug::LogError("Machine " + std::to_string(definition_.Version) + " asks for " +
                                std::to_string(out.RowsShown) + " rows, which its rules did not prepare");
        out.RowsShown = 0;
    }
    // A re-spin takes no layout, so it is shown and evaluated on the definition's own grid.
    if (layout == nullptr && !reSpin) layout = shapes_[inFree ? 1 : 0].get();
    if (layout) {
        // Every strip is as long as the definition's rows, which may be fewer than the grown ones: ShowOn wraps.
        std::int32_t drawn[DefinitionLimits::MaxReels];
        for (std::size_t reel = 0; reel < definition_.Reels.size(); ++reel) {
            const auto& r = definition_.Reels[reel];
            // The range has to be the length of the very strip ShowOn picks below, or some stops
            // would be drawn too often or not at all.
            const auto length = ownStrips ? grown[reel].size() : (inFree && freeStrips_ ? r.FreeStrip : r.Strip).size();
            drawn[reel] =
                stops ? stops[reel] : static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(length)));
        }
        ShowOn(inFree, ownStrips ? &grown : nullptr, drawn, out.Window, &layout->Definition);
    } else if (ownStrips) {
        std::int32_t drawn[DefinitionLimits::MaxReels];
        for (std::size_t reel = 0; reel < grown.size(); ++reel) {
            drawn[reel] = stops
                              ? stops[reel]
                              : static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(grown[reel].size())));
        }
        ShowOn(inFree, &grown, drawn, out.Window);
    } else if (stops) {
        Show(inFree, stops, out.Window);
    } else {
        Draw(inFree, random, out.Window);
    }
    out.Window.StopsGiven = stops != nullptr;
    // Comes before the evaluation so that placed symbols and sticky wilds pay as they are shown.
    ShapeShown(state, inFree, random, out);
    (layout ? *layout->Evaluator : evaluator_).Evaluate(out.Window, inFree, out.Pays);
    out.Grids.clear();
    // Further grids are drawn by Draw and read by evaluator_, both bound to the definition's own
    // grid, so a spin with a layout plays one grid.
    if (!reSpin && !layout) PlayGrids(state, inFree, random, out);
    Reckon(state, reSpin, inFree, random, paying, out);
    MoveOn(state, reSpin, inFree, out);
}

// Adds the pays of further grids to the first one's in out.Pays, which Reckon and MoveOn read.
// Grids of 40, 0 and 25 units leave a Total of 65 there, while the first entry of Grids keeps its
// own 40. Only the sums are joined; the win lists stay with their grid. With fewer than two grids,
// Grids stays empty.
void SlotMachine::PlayGrids(const SeriesState& state, bool inFree, SpinRandom& random, SpinOutcome& out) const {
    const auto& played = rules_ ? rules_->Parts().GridsPlayed : nullptr;
    const int grids = played ? std::min(played(state, inFree), MaxGrids) : 1;
    if (grids < 2) return;
    out.Grids.resize(static_cast<std::size_t>(grids));
    out.Grids.front().Window = out.Window;
    out.Grids.front().Pays = out.Pays;
    Evaluation& joined = out.Pays;
    for (std::size_t grid = 1; grid < out.Grids.size(); ++grid) {
        SpinOutcome::GridPlay& play = out.Grids[grid];
        Draw(inFree, random, play.Window);
        if (rules_->Parts().GridWindow)
            rules_->Parts().GridWindow(definition_, state, static_cast<int>(grid), inFree, play.Window, random);
        evaluator_.Evaluate(play.Window, inFree, play.Pays);
        joined.Total += play.Pays.Total;
        joined.ScatterPay += play.Pays.ScatterPay;
        joined.GiftPay += play.Pays.GiftPay;
        joined.FreeSpins += play.Pays.FreeSpins;
        joined.ReSpins += play.Pays.ReSpins;
    }
}

void SlotMachine::Open(SeriesState& state, std::int64_t bet, SpinOutcome& out) const {
    const bool reSpin = state.ReSpinLeft > 0;
    const bool inFree = state.FreeLeft > 0;
    const bool series = state.InSeries();
    out.Played = reSpin ? SpinOutcome::Kind::ReSpin : inFree ? SpinOutcome::Kind::Free : SpinOutcome::Kind::Base;
    // Only a spin outside a series takes the caller's bet. Free spins and re-spins go on at the
    // bet stored when the series opened, and cost nothing.
    if (!series) {
        state.Bet = std::clamp<std::int64_t>(bet, 0, MaxBet);
        // A paid spin while a queued feature waits for its choice: the player left the features unchosen.
        state.QueuedFeatures = 0;
    }
    out.Bet = std::clamp<std::int64_t>(state.Bet, 0, MaxBet);
    out.Cost = series ? 0 : bet;
    out.Multiplier = definition_.BetMultiplier(out.Bet);
    // Rules that play a re-spin may win free spins with it and name their type.
    out.FeatureMode = 0;
    // The parts only rules write: cleared after a spin of a machine with rules (which writes them), else left
    // empty as they are.
    if (!rules_ && !out.RulesWrote) return;
    // Remembers for the next spin with this outcome that the rules' parts may be filled: a machine
    // without rules then clears them once and skips the work from there on.
    out.RulesWrote = rules_ != nullptr;
    out.Jackpots.clear();
    out.JackpotsApart = 0;
    out.ReSpinsLeft.reset();
    out.PickGame.reset();
    out.CellMarks.clear();
    out.LineMultipliers.clear();
    out.ShownMode.reset();
    out.StripInserts.clear();
    out.StickyListed.clear();
    out.RisingChips.clear();
    out.CellValues.clear();
    out.CellTexts.clear();
    out.MarkedCells.clear();
    out.WheelStops.clear();
    out.JackpotLine = 0;
}

// Returns false, leaving the spin to Play's ordinary path, when there are no rules or they decline
// it. The win class is taken afterwards because the rules set the win.
bool SlotMachine::PlayOwnReSpin(SeriesState& state, SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const {
    if (!rules_ || !rules_->PlayReSpin(*this, state, random, pools, out)) return false;
    out.BigWin = BigWinClass(out.Win, out.Bet);
    // The counters stay while the rules still hold the re-spins open; otherwise the run ends here,
    // and free spins it was played in may end with it.
    if (state.ReSpinLeft == 0 && !rules_->ReSpinsWait(state)) {
        state.ReSpinDone = 0;
        state.ReSpinWon = 0;
        CloseFreeSpins(state);
    }
    return true;
}

bool SlotMachine::HoldsSticky(bool inFree) const { return definition_.Sticky && inFree && wildId_ >= 0; }

// The rules settle the series' window first and shape it second, and sticky cells go on last so
// that neither step covers them. Rules that place the sticky cells themselves return true, which
// leaves out the loop. Stored cells outside the window are passed over.
void SlotMachine::ShapeShown(SeriesState& state, bool inFree, SpinRandom& random, SpinOutcome& out) const {
    if (rules_) rules_->ResolveSeriesWindow(definition_, state, out.Window, inFree, random);
    if (rules_) rules_->ShapeWindow(definition_, out.Window, state, inFree);
    if (HoldsSticky(inFree) && !(rules_ && rules_->PlaceStickyCells(definition_, out.Window, state, random))) {
        for (const auto cell : state.Sticky) {
            if (cell >= 0 && cell < out.Window.CellCount()) out.Window.Cells[static_cast<std::size_t>(cell)] = wildId_;
        }
    }
}

// Units are scaled by the bet's multiplier, the scatter pay by the whole bet: 30 units at
// multiplier 4 plus a scatter pay of 2 at bet 100 win 30 * 4 + 2 * 100 = 320. Multiply has to run
// first, as it can change both amounts.
void SlotMachine::Reckon(SeriesState& state, bool reSpin, bool inFree, SpinRandom& random, ChipJackpots& pools,
                         SpinOutcome& out) const {
    std::int64_t units = out.Pays.Total, scatterPay = out.Pays.ScatterPay;
    if (rules_) rules_->Multiply(definition_, out.Window, state, inFree, out.Pays, units, scatterPay);
    out.ScatterWin = scatterPay * out.Bet;
    out.Win = units * out.Multiplier + out.ScatterWin;
    // AfterSpin is handed the outcome to write to, so the jackpots are summed and the win classed
    // only after it. Jackpots paid apart are totalled in their own field and not added to the win
    // here.
    if (rules_ && !reSpin) rules_->AfterSpin(definition_, state, random, pools, out);
    if (jackpotsApart_) {
        for (const auto& jackpot : out.Jackpots) out.JackpotsApart += jackpot.value;
    }
    out.BigWin = BigWinClass(out.Win, out.Bet);
    out.FeatureMode = 0;
}

// Counts the played spin off before adding new awards, and closes the series last. A last free
// spin that wins 5 more goes from 1 to 0 to 5 left, so the series goes on. A re-spin inside free
// spins uses up no free spin.
void SlotMachine::MoveOn(SeriesState& state, bool reSpin, bool inFree, SpinOutcome& out) const {
    if (reSpin) {
        --state.ReSpinLeft;
        ++state.ReSpinDone;
        state.AddReSpinWin(out.Win);
    } else if (inFree) {
        --state.FreeLeft;
        ++state.FreeDone;
        state.FreeWon += out.Win;
    }
    // Wilds of the window as finally shown stay for the coming free spins. Each cell is stored
    // once, by its index, which fits only windows with the same number of reels.
    if (HoldsSticky(inFree) && !ownStickyCells_) {
        for (int cell = 0; cell < out.Window.CellCount(); ++cell) {
            const auto id = out.Window.Cells[static_cast<std::size_t>(cell)];
            if (id >= 0 && definition_.TypeOf(id) == Wild &&
                std::find(state.Sticky.begin(), state.Sticky.end(), cell) == state.Sticky.end()) {
                state.Sticky.push_back(cell);
            }
        }
    }
    if (out.Pays.ReSpins > 0) {
        // A re-spin that wins more extends its run and keeps the counters; one awarded by another
        // kind of spin starts them afresh.
        if (!reSpin) {
            state.ReSpinDone = 0;
            state.ReSpinWon = 0;
        }
        state.ReSpinLeft += out.Pays.ReSpins;
    }
    if (out.Pays.FreeSpins > 0) {
        if (!inFree) {
            state.FreeDone = 0;
            // The series' total opens with the triggering spin's win, as the client counts it, so that a
            // resumed client shows the total it would have shown had it stayed.
            state.FreeWon = totalOpensWithTrigger_ ? out.Win : 0;
            state.FeatureMode = rules_ ? rules_->OpenFreeSpins(definition_, out.Window, state) : FreeSpinMode;
            state.Sticky.clear();
            if (ownStickyCells_ && definition_.Sticky) rules_->StartStickyCells(definition_, out.Window, state);
        }
        // A queued retrigger counts as one waiting feature and adds no spins now; otherwise the
        // spins join those left.
        if (inFree && queuesRetriggers_) {
            ++state.QueuedFeatures;
        } else {
            state.FreeLeft += out.Pays.FreeSpins;
        }
        out.FeatureMode = state.FeatureMode;
    }
    if (state.ReSpinLeft == 0) {
        state.ReSpinDone = 0;
        state.ReSpinWon = 0;
    }
    CloseFreeSpins(state);
}

// Does nothing while free spins or re-spins are left and no feature waits. Before a waiting
// feature only the mode is cleared, so the spins done and the total won carry over into it.
void SlotMachine::CloseFreeSpins(SeriesState& state) {
    if (state.FeatureWaits()) {
        // The running feature is over; the next one opens by its choice.
        state.FeatureMode = 0;
    } else if (state.FreeLeft == 0 && state.ReSpinLeft == 0) {
        // Re-spins that the last free spin opened play inside the free spins, which end with them.
        state.QueuedFeatures = 0;
        state.FreeDone = 0;
        state.FreeWon = 0;
        state.FeatureMode = 0;
        state.Sticky.clear();
    }
}

}  // namespace slotmaths
