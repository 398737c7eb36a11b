/*
 * Plays a hold-and-spin series: it opens on a window with enough chips, redraws the open cells in
 * each re-spin and pays the chips when the series is collected. Between calls the series lives in
 * SeriesState, whose Extension holds the cell count, one chip id per cell (0 for none), and then
 * either one multiplier per cell (linked machines) or the grid level. The opening methods write
 * those words, ReSpin checks and rewrites them, and a collection that ends the series clears them.
 * A Step gathers what one call did, and Apply carries it into the spin's outcome. ChipJackpots
 * pays the pools and is told, through Reckon, how far the drawn chips lay from their mean.
 */
#include "tools/gameserver/maths/features/HoldAndSpin.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "slotdef/DefinitionError.h"
#include "slotdef/LinkedChips.h"
#include "tools/gameserver/maths/engine/PoolRecord.h"

namespace slotmaths {

HoldAndSpin::HoldAndSpin(Settings settings, slotdef::ChipTable chips)
    : settings_(std::move(settings)), chips_(std::move(chips)) {}

void HoldAndSpin::DrawChips(Grid& window, SpinRandom& random) const {
    DrawChips(chips_, settings_.Draws, settings_.ChipSymbol, window, random);
}

void HoldAndSpin::DrawChips(const slotdef::ChipTable& chips, Weights weights, std::int32_t chipSymbol, Grid& window,
                            SpinRandom& random) {
    const auto sum = chips.Sum(weights);
    // The cells that show the chip symbol, gathered without a branch on each, then drawn in their order.
    thread_local std::vector<std::int32_t*> blanks;
    // Room for every cell, because the loop below writes a pointer for each cell, chip or not.
    blanks.resize(window.Cells.size());
    std::size_t count = 0;
    for (auto& cell : window.Cells) {
        // The count moves on only past a chip symbol, so the next cell overwrites the pointer of a
        // miss. Of four cells with the symbol in cells 1 and 3, count ends at 2 and the first two
        // pointers lead to those cells.
        blanks[count] = &cell;
        count += cell == chipSymbol ? 1 : 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The table keeps its sums within 32 bits.
        const std::int64_t r = sum > 0 ? random.Below(static_cast<std::uint32_t>(sum)) : 0;
        // When the table picks no chip the cell keeps the generic chip symbol.
        if (const auto* chip = chips.Pick(r, weights)) *blanks[i] = chip->Id;
    }
}

int HoldAndSpin::ChipCount(const Grid& window) const {
    // Added up rather than branched on: whether a cell holds a chip is a coin toss to the branch predictor.
    int count = 0;
    for (const auto id : window.Cells) count += IsChip(id) ? 1 : 0;
    return count;
}

// A bet equal to the minimum plays. Types other than 2 and 3 play at any bet.
bool HoldAndSpin::Plays(std::int32_t type, std::int64_t bet) const {
    const auto& minimums = settings_.MinBets;
    if (type == 2) return bet >= minimums.Major;
    if (type == 3) return bet >= minimums.Grand;
    return true;
}

// Replaces jackpot chips whose tier the bet is too small for with a chip of a lower tier that
// plays, so that the window does not show a jackpot the collection would pass over.
void HoldAndSpin::LockChips(Grid& window, std::int64_t bet, SpinRandom& random) const {
    // Only the major and the grand tier have minimum bets.
    if (Plays(2, bet) && Plays(3, bet)) return;
    const auto locked = [&](std::int32_t id) {
        const auto type = JackpotOf(id);
        return type && !Plays(*type, bet) && IsChip(id);
    };
    // Leaves before any random number is drawn, so a window without a locked chip does not move
    // the random source on.
    if (std::none_of(window.Cells.begin(), window.Cells.end(), locked)) return;
    std::optional<std::int32_t> lowestLocked;
    for (const auto& [id, type] : settings_.JackpotChips) {
        if (locked(id) && (!lowestLocked || type < *lowestLocked)) lowestLocked = type;
    }
    std::vector<std::int32_t> standIns;
    for (const auto& [id, type] : settings_.JackpotChips) {
        if (IsChip(id) && type < *lowestLocked && Plays(type, bet)) standIns.push_back(id);
    }
    // A table without a tier below that plays keeps the chip, which the collection does not pay.
    if (standIns.empty()) return;
    const auto standIn = standIns[random.Below(static_cast<std::uint32_t>(standIns.size()))];
    for (auto& cell : window.Cells) {
        if (locked(cell)) cell = standIn;
    }
}

std::int32_t HoldAndSpin::Listed(std::int32_t tier) const {
    return settings_.ListedType ? settings_.ListedType(tier) : tier;
}

// The inverse of Listed, found by trying each tier from 0; the first match wins and -1 means that
// no tier is listed as this type. Without a mapping the type comes back as it is, not checked
// against `tiers`.
std::int32_t HoldAndSpin::PoolOfListed(std::int32_t type, int tiers) const {
    if (!settings_.ListedType) return type;
    for (int tier = 0; tier < tiers; ++tier) {
        if (settings_.ListedType(tier) == type) return tier;
    }
    return -1;
}

std::optional<std::int32_t> HoldAndSpin::JackpotOf(std::int32_t chip) const {
    for (const auto& [id, type] : settings_.JackpotChips) {
        if (id == chip) return type;
    }
    return std::nullopt;
}

// Replaces the whole Extension, so anything a caller keeps behind these words must be appended
// again afterwards, as ReSpin does with the multipliers of a linked series. Cells that show no
// chip are stored as 0.
void HoldAndSpin::Hold(const Grid& window, std::int32_t level, SeriesState& state) const {
    state.Extension.assign(1, window.CellCount());
    for (const auto id : window.Cells) state.Extension.push_back(IsChip(id) ? id : 0);
    if (!settings_.FullGridLevels.empty()) state.Extension.push_back(level);
}

// Gives 0, the first level, for a machine without levels, for words of another length and for a
// stored level outside the list, so that the result can index FullGridLevels when there are
// levels.
std::int32_t HoldAndSpin::Level(const SeriesState& state, int cells) const {
    const auto& e = state.Extension;
    const auto at = static_cast<std::size_t>(cells) + 1;
    if (settings_.FullGridLevels.empty() || e.size() != at + 1 || e.front() != cells) return 0;
    const std::int64_t level = e[at];
    return level >= 0 && level < static_cast<std::int64_t>(settings_.FullGridLevels.size())
               ? static_cast<std::int32_t>(level)
               : 0;
}

std::optional<std::vector<std::int32_t>> HoldAndSpin::Held(const SeriesState& state, int cells) const {
    std::vector<std::int32_t> held;
    if (!HeldInto(state, cells, held)) return std::nullopt;
    return held;
}

// Fills the caller's vector so that its room can be reused. On false the vector may be partly
// filled and must not be read.
bool HoldAndSpin::HeldInto(const SeriesState& state, int cells, std::vector<std::int32_t>& held) const {
    const auto& e = state.Extension;
    if (e.size() != ExtensionSize(cells) || e.front() != cells) return false;
    held.clear();
    held.reserve(static_cast<std::size_t>(cells));
    for (auto it = e.begin() + 1; it != e.begin() + 1 + cells; ++it) {
        // The range is tested before the cast to 32 bits, so that a larger stored word cannot wrap
        // round to a valid chip id.
        if (*it != 0 &&
            (*it < 0 || *it > slotdef::DefinitionLimits::MaxSymbolId || !IsChip(static_cast<std::int32_t>(*it))))
            return false;
        held.push_back(static_cast<std::int32_t>(*it));
    }
    return true;
}

// For 15 cells: 31 words when linked (the count, 15 ids, 15 multipliers), 17 with grid levels,
// otherwise 16. Hold, OpenRow and OpenEmpty must keep to these lengths, or HeldInto refuses the
// state.
std::size_t HoldAndSpin::ExtensionSize(int cells) const {
    const auto n = static_cast<std::size_t>(cells);
    if (Linked()) return 2 * n + 1;
    return n + (settings_.FullGridLevels.empty() ? 1 : 2);
}

std::optional<std::vector<std::int32_t>> HoldAndSpin::Multipliers(const SeriesState& state, int cells) const {
    // Held has checked the length by the time the loop runs, so exactly one multiplier per cell
    // follows the ids.
    if (!Linked() || !Held(state, cells)) return std::nullopt;
    const auto& e = state.Extension;
    std::vector<std::int32_t> out;
    out.reserve(static_cast<std::size_t>(cells));
    for (auto it = e.begin() + 1 + cells; it != e.end(); ++it) {
        if (*it < 0 || *it > settings_.MaxCellMultiplier) return std::nullopt;
        out.push_back(static_cast<std::int32_t>(*it));
    }
    return out;
}

// Opens a linked series from a single row: its chips move to the reels that Gathered names and
// start at multiplier 1, while chips in other rows are not held. `state` stays untouched when no
// row has enough chips.
std::optional<HoldAndSpin::Step> HoldAndSpin::OpenRow(const Grid& window, std::int64_t bet, SeriesState& state) const {
    // The lowest row with enough chips; rows count from the top.
    int row = -1;
    for (int r = window.Rows - 1; r >= 0 && row < 0; --r) {
        int chips = 0;
        for (int reel = 0; reel < window.Reels; ++reel) chips += IsChip(window.At(reel, r)) ? 1 : 0;
        if (chips >= settings_.RowChips) row = r;
    }
    if (row < 0) return std::nullopt;
    std::vector<int> reels;
    for (int reel = 0; reel < window.Reels; ++reel) {
        if (IsChip(window.At(reel, row))) reels.push_back(reel);
    }
    const auto to = slotdef::LinkedChips::Gathered(reels, window.Reels);
    Step step;
    // The step shows the window as it landed; the held ids, the multipliers and NewChips use the
    // gathered cells instead.
    step.Window = window;
    const auto cells = static_cast<std::size_t>(window.CellCount());
    step.Multipliers.assign(cells, 0);
    std::vector<std::int32_t> held(cells, 0);
    for (std::size_t i = 0; i < reels.size(); ++i) {
        // Cells are numbered row by row from the top: on five reels, reel 3 of row 2 is cell 13.
        const auto at = static_cast<std::size_t>(to[i] + window.Reels * row);
        held[at] = window.At(reels[i], row);
        step.Multipliers[at] = 1;
        step.NewChips.push_back(static_cast<std::int32_t>(at));
    }
    state.Bet = bet;
    state.ReSpinLeft = settings_.ReSpins;
    state.ReSpinDone = 0;
    state.ReSpinWon = 0;
    state.Extension.assign(1, window.CellCount());
    state.Extension.insert(state.Extension.end(), held.begin(), held.end());
    state.Extension.insert(state.Extension.end(), step.Multipliers.begin(), step.Multipliers.end());
    return step;
}

// Spreads the link from the cells that already have a multiplier to chips beside, above or below
// them, and on from those; diagonal neighbours do not join. If any chip joined, the earlier cells
// rise by 1 up to MaxCellMultiplier: linked cells at 2 and 1 with one chip joining become 3 and 2,
// and the new one is 1.
bool HoldAndSpin::Link(const Grid& window, std::vector<std::int32_t>& multipliers) const {
    // The copy tells old links from new ones at the end; without it a chip that has just joined
    // would rise to 2 at once.
    const std::vector<std::int32_t> before = multipliers;
    std::vector<int> queue;
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        if (multipliers[static_cast<std::size_t>(cell)] > 0) queue.push_back(cell);
    }
    bool grew = false;
    while (!queue.empty()) {
        const int cell = queue.back();
        queue.pop_back();
        const int reel = cell % window.Reels;
        const int row = cell / window.Reels;
        const std::pair<int, int> sides[] = {{reel - 1, row}, {reel + 1, row}, {reel, row - 1}, {reel, row + 1}};
        for (const auto& [r, w] : sides) {
            if (r < 0 || r >= window.Reels || w < 0 || w >= window.Rows) continue;
            const auto at = static_cast<std::size_t>(r + window.Reels * w);
            if (multipliers[at] > 0 || !IsChip(window.Cells[at])) continue;
            // Marked before it is queued, so a cell enters the queue once and the spread ends. The
            // order in which cells are taken does not change the result.
            multipliers[at] = 1;
            grew = true;
            queue.push_back(static_cast<int>(at));
        }
    }
    // Without a new link the multipliers stay as they were, and ReSpin counts the re-spin as used.
    if (!grew) return false;
    for (std::size_t c = 0; c < multipliers.size(); ++c) {
        if (before[c] > 0) multipliers[c] = std::min(settings_.MaxCellMultiplier, before[c] + 1);
    }
    return true;
}

std::optional<HoldAndSpin::Step> HoldAndSpin::Open(const Grid& window, std::int64_t bet, SeriesState& state,
                                                   ChipJackpots& pools) const {
    if (Linked()) return OpenRow(window, bet, state);
    if (ChipCount(window) < settings_.TriggerChips) return std::nullopt;
    Step step;
    step.Window = window;
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        if (IsChip(window.Cells[static_cast<std::size_t>(cell)])) step.NewChips.push_back(cell);
    }
    // The bet is stored with the series because later re-spins and their collection pay at this
    // bet. The counters must be set before Collect, which adds to the won total and may end the
    // series by setting ReSpinLeft to 0.
    state.Bet = bet;
    state.ReSpinLeft = settings_.ReSpins;
    state.ReSpinDone = 0;
    state.ReSpinWon = 0;
    if (settings_.ClearsRows) {
        std::vector<std::int32_t> held(window.Cells.size(), 0);
        for (std::size_t c = 0; c < held.size(); ++c) held[c] = IsChip(window.Cells[c]) ? window.Cells[c] : 0;
        // Reckoned on the window as it landed; `held` then goes to ClearRows by reference, and
        // what it contains afterwards is what stays held.
        ReckonClearing(window, step.NewChips, settings_.Draws, bet, pools);
        // The opening window's cleared rows pay with it.
        step.Win = ClearRows(held, bet, pools, step);
        Grid board = window;
        board.Cells = held;
        Hold(board, 0, state);
        return step;
    }
    Hold(window, 0, state);
    // With levels a full grid plays its first re-spin at the first level, which collects it at that level's
    // multiplier.
    if (Full(window) && settings_.FullGridLevels.empty()) Collect(state, pools, step);
    return step;
}

// Opens a series with no chip held, its words zero after the cell count. The bet in `state` is
// left alone, and the series will pay at it, so the caller must have it right.
void HoldAndSpin::OpenEmpty(int cells, SeriesState& state) const {
    state.ReSpinLeft = settings_.ReSpins;
    state.ReSpinDone = 0;
    state.ReSpinWon = 0;
    state.Extension.assign(1, cells);
    state.Extension.resize(ExtensionSize(cells), 0);
}

std::optional<HoldAndSpin::Step> HoldAndSpin::ReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                                     ChipJackpots& pools) const {
    return ReSpin(machine, state, random, pools, ReSpinTerms{});
}

std::optional<HoldAndSpin::Step> HoldAndSpin::ReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                                     ChipJackpots& pools, const ReSpinTerms& terms) const {
    if (state.ReSpinLeft <= 0) return std::nullopt;
    Step step;
    const auto& cellStrip = settings_.CellStrip;
    // Without a cell strip the machine's reels are drawn whole; with one the window is only sized
    // here, and each open cell draws for itself below.
    if (cellStrip.empty()) {
        machine.Draw(settings_.ReSpinsOnFreeStrips, random, step.Window);
    } else {
        step.Window.Resize(machine.Definition().ReelCount(), machine.Definition().MaxRowCount());
    }
    // Scratch of this thread's re-spins, kept from one to the next so that their room is used again.
    thread_local std::vector<std::int32_t> heldCells;
    thread_local Grid drawn;
    // Stored words that do not fit this window or name something other than a chip end the call
    // before the series is changed.
    if (!HeldInto(state, step.Window.CellCount(), heldCells)) return std::nullopt;
    const std::vector<std::int32_t>* const held = &heldCells;
    step.Level = Level(state, step.Window.CellCount());
    // The held chips stay; the other cells show what their reels (or their cell strip) drew, a generic chip as a
    // drawn chip.
    for (int cell = 0; cell < step.Window.CellCount(); ++cell) {
        const auto c = static_cast<std::size_t>(cell);
        if ((*held)[c] != 0) {
            step.Window.Cells[c] = (*held)[c];
            continue;
        }
        if (!cellStrip.empty())
            step.Window.Cells[c] = cellStrip[random.Below(static_cast<std::uint32_t>(cellStrip.size()))];
        // Symbols above ReSpinLastPlain that are neither chips nor the generic chip give way to a
        // random plain one. With ReSpinLastPlain 8, symbol 11 becomes one of 1 to 8.
        if (const std::int32_t id = step.Window.Cells[c]; settings_.ReSpinLastPlain > 0 &&
            id > settings_.ReSpinLastPlain && id != settings_.ChipSymbol && !IsChip(id)) {
            step.Window.Cells[c] = 1 + static_cast<std::int32_t>(
                                           random.Below(static_cast<std::uint32_t>(settings_.ReSpinLastPlain)));
        }
    }
    // Chips are drawn and locked on a copy with the held cells blanked, so neither step can change
    // a chip that is already held.
    drawn = step.Window;
    for (std::size_t c = 0; c < drawn.Cells.size(); ++c) {
        if ((*held)[c] != 0) drawn.Cells[c] = 0;
    }
    DrawChips(chips_, settings_.ReSpinDraws.value_or(settings_.Draws), settings_.ChipSymbol, drawn, random);
    LockChips(drawn, state.Bet, random);
    for (int cell = 0; cell < step.Window.CellCount(); ++cell) {
        const auto c = static_cast<std::size_t>(cell);
        if ((*held)[c] != 0) continue;
        step.Window.Cells[c] = drawn.Cells[c];
        if (IsChip(drawn.Cells[c])) step.NewChips.push_back(cell);
    }

    ++state.ReSpinDone;
    if (Linked()) {
        // Read before Hold below, which overwrites the multiplier words.
        const auto multipliers = Multipliers(state, step.Window.CellCount());
        if (!multipliers) return std::nullopt;
        step.Multipliers = *multipliers;
        const bool grew = Link(step.Window, step.Multipliers);
        state.ReSpinLeft = grew ? settings_.ReSpins : state.ReSpinLeft - 1;
        // Hold stores every chip in the window, linked or not; an unlinked one keeps multiplier 0,
        // stays in place and may be linked by a later chip.
        Hold(step.Window, 0, state);
        state.Extension.insert(state.Extension.end(), step.Multipliers.begin(), step.Multipliers.end());
        if (state.ReSpinLeft <= 0 || Full(step.Window)) CollectLinked(state, pools, step);
        return step;
    }
    // With LandResets a new chip sets the count back to ReSpins: of 3 re-spins with 2 left, a chip
    // gives 3 and a miss gives 1. Without it the count falls whatever lands.
    state.ReSpinLeft = step.NewChips.empty() || !settings_.LandResets ? state.ReSpinLeft - 1 : settings_.ReSpins;
    // One chance in PlusOneOneIn gives the used re-spin back, even the last one. A full grid draws
    // no random number here.
    if (!settings_.LandResets && settings_.PlusOneOneIn > 0 && !Full(step.Window) &&
        random.Below(settings_.PlusOneOneIn) == 0)
        ++state.ReSpinLeft;
    if (settings_.ClearsRows) {
        ReckonClearing(step.Window, step.NewChips, settings_.ReSpinDraws.value_or(settings_.Draws), state.Bet, pools);
        std::vector<std::int32_t> board(step.Window.Cells.size(), 0);
        for (std::size_t c = 0; c < board.size(); ++c) board[c] = IsChip(step.Window.Cells[c]) ? step.Window.Cells[c] : 0;
        step.Win = ClearRows(board, state.Bet, pools, step);
        // Cleared rows pay as they clear, so the win is added re-spin by re-spin and not at the
        // end.
        state.AddReSpinWin(step.Win);
        if (state.ReSpinLeft <= 0) {
            // The chips still held pay nothing.
            step.Ended = true;
            state.ReSpinLeft = 0;
            state.Extension.clear();
            return step;
        }
        Grid held = step.Window;
        held.Cells = board;
        Hold(held, 0, state);
        return step;
    }
    Hold(step.Window, step.Level, state);
    // With WaitsAtZero the series stays stored at no re-spins left, for the caller to extend or
    // collect; a full grid is collected all the same. Collect follows Hold because it clears the
    // stored words or rewrites them for the next level.
    if ((state.ReSpinLeft <= 0 && !terms.WaitsAtZero) || Full(step.Window))
        Collect(state, pools, step, terms.CellExtras);
    return step;
}

std::int64_t HoldAndSpin::ChipCoins(double multiplier, std::int64_t bet) const {
    return settings_.ChipCoins ? settings_.ChipCoins(multiplier, bet) : slotdef::ChipTable::Coins(multiplier, bet);
}

// Tells the pools how far the new chips lie from the mean chip of their draw, scaled by
// ClearedShare. With a share of 0.5, a mean of 100 and one chip worth 140, it reckons minus 20. It
// does nothing unless the bet plays both the major and the grand tier.
void HoldAndSpin::ReckonClearing(const Grid& window, const std::vector<int>& cells, Weights weights,
                                 std::int64_t bet, ChipJackpots& pools) const {
    const double share = settings_.ClearedShare;
    if (share == 0.0 || cells.empty() || !pools.ExpectsChips() || !Plays(2, bet) || !Plays(3, bet)) return;
    // What a chip pays in all, or with `pooled` only the part that comes from a jackpot pool.
    const auto pay = [&](const slotdef::ChipTable::Chip& chip, bool pooled) -> std::int64_t {
        if (const auto type = JackpotOf(chip.Id)) return pools.Pay(*type, bet);
        return pooled ? 0 : ChipCoins(chip.MultiplierD, bet);
    };
    const double coins = chips_.Mean([&](const auto& chip) { return pay(chip, false); }, weights);
    const double pooled = chips_.Mean([&](const auto& chip) { return pay(chip, true); }, weights);
    double drawn = 0.0, drawnPooled = 0.0;
    for (const int cell : cells) {
        const auto* chip = chips_.Of(window.Cells[static_cast<std::size_t>(cell)]);
        if (!chip) continue;
        drawn += static_cast<double>(pay(*chip, false)) - coins;
        drawnPooled += static_cast<double>(pay(*chip, true)) - pooled;
    }
    pools.Reckon(-share * drawn, -share * drawnPooled);
}

// Pays the chips that the ClearsRows setting returns for this board. The returned coins already
// include the jackpots listed in `step`, so a caller must not add those again.
std::int64_t HoldAndSpin::ClearRows(std::vector<std::int32_t>& held, std::int64_t bet, ChipJackpots& pools,
                                    Step& step) const {
    std::int64_t coins = 0;
    for (const auto& [cell, id] : settings_.ClearsRows(held)) {
        const auto* chip = chips_.Of(id);
        if (!chip) continue;
        if (const auto type = JackpotOf(chip->Id)) {
            if (!Plays(*type, bet)) continue;
            ProtoMessage::JackpotResult& paid = step.Jackpots.emplace_back();
            paid.type = Listed(*type);
            paid.value = pools.Pay(*type, bet);
            paid.index = cell;
            coins += paid.value;
        } else {
            coins += ChipCoins(chip->MultiplierD, bet);
        }
    }
    return coins;
}

// A cell without a symbol counts as filled, so that it does not keep the grid from being full.
bool HoldAndSpin::Full(const Grid& window) const {
    return std::all_of(window.Cells.begin(), window.Cells.end(),
                       [this](std::int32_t id) { return id == slotdef::Window::NoSymbol || IsChip(id); });
}

bool HoldAndSpin::Reckons(const ChipJackpots& pools, std::int64_t bet) const {
    return (settings_.ChipsPayAlone || settings_.KindsPayAlone) && pools.ExpectsChips() && Plays(2, bet) &&
           Plays(3, bet);
}

// The mean pay of the chips that could have been drawn in place of `drawn`: over the whole draw
// with ChipsPayAlone, otherwise over its own kind, jackpot or value. The kind's mean is its part
// of the whole divided by its share: a part of 160 at a share of 0.8 gives 200. A share of 0 gives
// no value, which avoids dividing by it.
template <class Pay>
std::optional<double> HoldAndSpin::MeanInPlaceOf(const slotdef::ChipTable::Chip& drawn, Pay pay) const {
    if (settings_.ChipsPayAlone) return chips_.Mean(pay, settings_.Draws);
    const bool jackpot = JackpotOf(drawn.Id).has_value();
    const auto alike = [&](const slotdef::ChipTable::Chip& of) { return JackpotOf(of.Id).has_value() == jackpot; };
    const double share = chips_.Mean([&](const auto& of) { return alike(of) ? 1 : 0; }, settings_.Draws);
    if (share <= 0.0) return std::nullopt;
    return chips_.Mean([&](const auto& of) { return alike(of) ? pay(of) : 0; }, settings_.Draws) / share;
}

// Pays the chips in the step's window and then either ends the series or, on a full grid with a
// level left, opens it again at the next one. Needs the state's bet and the step's level to be
// set.
void HoldAndSpin::Collect(SeriesState& state, ChipJackpots& pools, Step& step,
                          const std::vector<std::int64_t>& cellExtras) const {
    const Grid& window = step.Window;
    const auto& levels = settings_.FullGridLevels;
    const bool full = Full(window);
    const auto level = static_cast<std::size_t>(step.Level);
    // A full grid's value chips pay its level's multiplier; every other collection pays each chip once.
    const std::int64_t times = full && level < levels.size() ? levels[level] : 1;
    // A full grid may be paid several times over; each pass lists its jackpots again.
    const int passes = full ? std::max(1, settings_.FullGridPasses) : 1;
    const bool reckons = Reckons(pools, state.Bet);
    double reckoned = 0.0;
    double reckonedJackpots = 0.0;
    // The means a collection reckons, by the drawn chip's kind (with KindsPayAlone) and its cell's extra: the
    // same for most of its chips, so each is reckoned once.
    struct Means {
        bool Jackpot = false;
        std::int64_t Extra = 0;
        double Coins = 0.0;
        double Pools = 0.0;
    };
    std::array<Means, 8> means;
    std::size_t meansKept = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int reel = 0; reel < window.Reels; ++reel) {
            for (int row = 0; row < window.Rows; ++row) {
                const auto* chip = chips_.Of(window.At(reel, row));
                if (!chip) continue;
                const int cell = reel + window.Reels * row;
                const auto c = static_cast<std::size_t>(cell);
                // A cell beyond the end of the list has no extra, and a negative extra counts as
                // 0.
                const std::int64_t extra = c < cellExtras.size() ? std::max<std::int64_t>(0, cellExtras[c]) : 0;
                // A fractional chip rounds once per chip, as the client's label and counter show it.
                const auto valuePay = [&](const slotdef::ChipTable::Chip& of) {
                    // The extra joins the chip's multiplier and the level's factor joins the bet:
                    // multiplier 2.5 with extra 3 at bet 100 and factor 2 is 5.5 on a bet of 200.
                    return slotdef::ChipTable::Coins(of.MultiplierD + static_cast<double>(extra), state.Bet * times);
                };
                if (reckons) {
                    const auto pay = [&](const slotdef::ChipTable::Chip& of, bool jackpots) -> std::int64_t {
                        const auto type = JackpotOf(of.Id);
                        if (type) return Plays(*type, state.Bet) ? pools.Pay(*type, state.Bet) : 0;
                        return jackpots ? 0 : valuePay(of);
                    };
                    // With ChipsPayAlone the mean is the same for both kinds, so they share one
                    // entry.
                    const bool jackpot = !settings_.ChipsPayAlone && JackpotOf(chip->Id).has_value();
                    const Means* mean = nullptr;
                    for (std::size_t m = 0; m < meansKept && !mean; ++m) {
                        if (means[m].Jackpot == jackpot && means[m].Extra == extra) mean = &means[m];
                    }
                    // Declared outside the branch because `mean` may point to it until the sums
                    // below are done.
                    Means made;
                    if (!mean) {
                        const auto coins = MeanInPlaceOf(*chip, [&](const auto& of) { return pay(of, false); });
                        const auto pooled = MeanInPlaceOf(*chip, [&](const auto& of) { return pay(of, true); });
                        // A kind the draw never gives (a table without its weights): the chip as drawn.
                        made = {jackpot, extra, coins.value_or(static_cast<double>(pay(*chip, false))),
                                pooled.value_or(static_cast<double>(pay(*chip, true)))};
                        // Only true means are kept: the fallback is the pay of this one chip and
                        // would be wrong for another. Once all eight entries are taken, further
                        // means are worked out each time.
                        if (coins && pooled && meansKept < means.size()) means[meansKept++] = made;
                        mean = &made;
                    }
                    // Mean minus drawn, so a chip that pays less than the mean adds a positive
                    // amount.
                    reckoned += mean->Coins - static_cast<double>(pay(*chip, false));
                    reckonedJackpots += mean->Pools - static_cast<double>(pay(*chip, true));
                }
                // A jackpot chip pays its pool alone; neither the level's factor nor the cell's
                // extra applies to it.
                if (const auto type = JackpotOf(chip->Id)) {
                    if (!Plays(*type, state.Bet)) continue;
                    ProtoMessage::JackpotResult& paid = step.Jackpots.emplace_back();
                    paid.type = Listed(*type);
                    paid.value = pools.Pay(*type, state.Bet);
                    paid.index = cell;
                    step.Win += paid.value;
                } else {
                    step.Win += valuePay(*chip);
                }
            }
        }
    }
    if (reckons) pools.Reckon(reckoned, reckonedJackpots);
    if (settings_.FullGridJackpot && full && Plays(*settings_.FullGridJackpot, state.Bet)) {
        ProtoMessage::JackpotResult& paid = step.Jackpots.emplace_back();
        paid.type = Listed(*settings_.FullGridJackpot);
        paid.value = pools.Pay(*settings_.FullGridJackpot, state.Bet);
        // The prize belongs to the whole grid, so it names no cell.
        paid.index = -1;
        step.Win += paid.value;
    }
    state.AddReSpinWin(step.Win);
    // With three levels, a full grid at level 0 or 1 moves on and one at level 2 ends the series.
    // The win has been added by now, and `state` keeps its bet for the next level.
    if (full && level + 1 < levels.size()) {
        // The next level: the series opens again with no chip held.
        step.Level = static_cast<std::int32_t>(level + 1);
        state.ReSpinLeft = settings_.ReSpins;
        Grid empty = window;
        std::fill(empty.Cells.begin(), empty.Cells.end(), 0);
        Hold(empty, step.Level, state);
        return;
    }
    step.Ended = true;
    state.ReSpinLeft = 0;
    state.Extension.clear();
}

std::int64_t HoldAndSpin::LinkedPool(ChipJackpots& pools, std::int32_t type, std::int64_t bet) const {
    return settings_.PoolsInWholeSteps ? pools.PayInWholeSteps(type, bet) : pools.Pay(type, bet);
}

// Pays each linked chip at its cell's multiplier and ends the series. Chips that never joined the
// link have multiplier 0 and pay nothing.
void HoldAndSpin::CollectLinked(SeriesState& state, ChipJackpots& pools, Step& step) const {
    const Grid& window = step.Window;
    const bool reckons = Reckons(pools, state.Bet);
    double reckoned = 0.0;
    double reckonedJackpots = 0.0;
    for (int row = 0; row < window.Rows; ++row) {
        for (int reel = 0; reel < window.Reels; ++reel) {
            const auto at = static_cast<std::size_t>(reel + window.Reels * row);
            const std::int32_t m = at < step.Multipliers.size() ? step.Multipliers[at] : 0;
            const auto* chip = chips_.Of(window.Cells[at]);
            if (!chip || m < 1) continue;
            if (reckons) {
                // What a chip pays here, its pool included; or its pool alone (the part a jackpot pays).
                const auto pay = [&](const slotdef::ChipTable::Chip& of, bool jackpots) -> std::int64_t {
                    const auto type = JackpotOf(of.Id);
                    const std::int64_t pool = type ? LinkedPool(pools, *type, state.Bet) : 0;
                    if (jackpots) return pool;
                    return slotdef::LinkedChips::Value(of.Multiplier, type.has_value(), m, state.Bet) + pool;
                };
                const auto drawn = static_cast<double>(pay(*chip, false));
                const auto drawnPool = static_cast<double>(pay(*chip, true));
                reckoned += MeanInPlaceOf(*chip, [&](const auto& of) { return pay(of, false); }).value_or(drawn) - drawn;
                reckonedJackpots +=
                    MeanInPlaceOf(*chip, [&](const auto& of) { return pay(of, true); }).value_or(drawnPool) - drawnPool;
            }
            const auto type = JackpotOf(chip->Id);
            // A jackpot chip pays in two parts: its linked value here and its pool below. Only the
            // pool is listed as a jackpot.
            step.Win += slotdef::LinkedChips::Value(chip->Multiplier, type.has_value(), m, state.Bet);
            if (!type) continue;
            ProtoMessage::JackpotResult& paid = step.Jackpots.emplace_back();
            paid.type = Listed(*type);
            paid.value = LinkedPool(pools, *type, state.Bet);
            paid.index = static_cast<std::int32_t>(at);
            step.Win += paid.value;
        }
    }
    if (reckons) pools.Reckon(reckoned, reckonedJackpots);
    state.AddReSpinWin(step.Win);
    step.Ended = true;
    state.ReSpinLeft = 0;
    state.Extension.clear();
}

// Adds the step's win to what `out` already has, so an opening window keeps the wins of its spin.
// Reads the re-spins left from `state`, so the step must have been played on it first.
void HoldAndSpin::Apply(const Step& step, const SeriesState& state, SpinOutcome& out) {
    out.Window = step.Window;
    if (!step.Multipliers.empty()) out.CellValues = step.Multipliers;
    out.ReSpinsLeft = state.ReSpinLeft;
    out.Jackpots.insert(out.Jackpots.end(), step.Jackpots.begin(), step.Jackpots.end());
    out.Win += step.Win;
}

bool HoldAndSpin::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                             SpinOutcome& out) const {
    return PlayReSpin(machine, state, random, pools, out, ReSpinTerms{});
}

bool HoldAndSpin::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                             SpinOutcome& out, const ReSpinTerms& terms) const {
    const auto step = ReSpin(machine, state, random, pools, terms);
    if (!step) return false;
    // A re-spin pays by its step alone, so the line and scatter wins are cleared before Apply adds
    // to the total. When no re-spin was played, `out` stays as it was.
    out.Pays = Evaluation{};
    out.ScatterWin = 0;
    out.Win = 0;
    Apply(*step, state, out);
    return true;
}

// Pays the middle row's chips on a window of exactly three rows, without opening a series; other
// windows pay nothing.
void HoldAndSpin::PayMiddleRow(ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    if (window.Rows != 3) return;
    constexpr int middle = 1;
    for (int reel = 0; reel < window.Reels; ++reel) {
        const auto* chip = chips_.Of(window.At(reel, middle));
        if (!chip) continue;
        if (const auto type = JackpotOf(chip->Id)) {
            if (!Plays(*type, out.Bet)) continue;
            ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
            paid.type = Listed(*type);
            paid.value = pools.Pay(*type, out.Bet);
            // On five reels, reel 2 of the middle row is cell 7.
            paid.index = reel + window.Reels * middle;
            out.Win += paid.value;
        } else {
            out.Win += slotdef::ChipTable::Coins(chip->MultiplierD, out.Bet);
        }
    }
}

// A window that opens no series leaves both `state` and `out` unchanged.
void HoldAndSpin::AfterSpin(SeriesState& state, ChipJackpots& pools, SpinOutcome& out) const {
    if (const auto step = Open(out.Window, out.Bet, state, pools)) Apply(*step, state, out);
}

void HoldAndSpin::WritePools(ProtoMessage::JoinRoomResp& reply, const Settings::TierMinBets& minBets) {
    auto info = PoolRecord(reply);
    info->major_min_bet = minBets.Major;
    info->grand_min_bet = minBets.Grand;
    reply.zoredi_jackpot_info.push_back(std::move(info));
}

void HoldAndSpin::WriteRoom(const SeriesState& state, int cells, ProtoMessage::JoinRoomResp& reply) const {
    WritePools(reply, settings_.MinBets);
    WriteSeries(state, cells, reply);
}

void HoldAndSpin::WriteSeries(const SeriesState& state, int cells, ProtoMessage::JoinRoomResp& reply) const {
    // Outside a running series nothing is written. The fields below are also left alone when the
    // stored words do not fit, and chip_mutiplier when the machine is not linked, so another
    // writer may fill it.
    if (state.ReSpinLeft <= 0) return;
    if (const auto held = Held(state, cells)) reply.sticky_list = *held;
    if (const auto multipliers = Multipliers(state, cells)) reply.chip_mutiplier = *multipliers;
}

// Refuses an empty text and a table without chips, so the table returned has at least one.
slotdef::ChipTable HoldAndSpin::ReadChips(std::string_view definitionText, std::int32_t first, std::int32_t last,
                                          Weights weights, int machineCode) {
    const std::string machine = "machine " + std::to_string(machineCode);
    if (definitionText.empty())
        throw slotdef::DefinitionError(machine + " reads its chip table from its definition's text");
    auto chips = slotdef::ChipTable::Read(definitionText, first, last, weights);
    if (chips.Chips().empty())
        throw slotdef::DefinitionError(machine + ": the definition names no chips " + std::to_string(first) + " to " +
                                       std::to_string(last));
    return chips;
}

}  // namespace slotmaths
