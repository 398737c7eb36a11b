#pragma once
// The hold-and-spin feature as the server plays it, a piece that a machine's rules compose with their parameters
// (HoldAndSpin::Settings) and the machine's chip table. A chip is a symbol that carries a value (multiplier x the
// series' bet) or stands for a jackpot; the strips show a generic chip symbol that becomes a chip drawn from the
// table by weight. A spin that shows TriggerChips chips or more opens a series of ReSpins re-spins in which the
// chips hold and only the other cells are drawn; a re-spin that lands a new chip sets the re-spins left back to
// ReSpins, one that does not uses one up. The series ends when no re-spin is left or every cell holds a chip;
// then the chips are collected, reel by reel from the left and each reel from the top: a value chip pays its
// multiplier x bet, a jackpot chip its jackpot from the pools, and a full grid the FullGridJackpot besides.
//
// The series lives in the player's SeriesState: the re-spins left and done, its bet, the collected total once it
// has ended (ReSpinWon), and the held chips in its Extension (the cell count, then the chip id of every cell, 0
// for an empty one, then the series' level when the feature has levels, or every cell's multiplier with linked
// chips), so that a stored state resumes the series after a restart. Immutable; any thread with the
// caller's random source, state and pools.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/ChipTable.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpin {
public:
    using Weights = slotdef::ChipTable::Weights;

    struct Settings {
        // The strips' generic chip symbol, which shows a drawn chip.
        std::int32_t ChipSymbol = 12;
        // Chip ids that stand for a jackpot, each with the jackpot type it pays (the others are value chips).
        std::vector<std::pair<std::int32_t, std::int32_t>> JackpotChips;
        // Chips a spin shows from which a series opens.
        int TriggerChips = 6;
        // Re-spins a series opens with, and is set back to when a chip lands.
        int ReSpins = 3;
        // The jackpot type paid besides the chips when every cell holds one; none pays nothing more.
        std::optional<std::int32_t> FullGridJackpot;
        // The weights the generic chip's draws take, and in the re-spins (none: Draws).
        Weights Draws = Weights::First;
        std::optional<Weights> ReSpinDraws;
        // The re-spins turn the definition's free-spin strips (a board of its own); false: its normal strips.
        bool ReSpinsOnFreeStrips = false;
        // Levels of a series: the multiplier a full grid's value chips pay at each level, the series opening at
        // the first. A full grid below the last level opens the series again at the next level, with ReSpins
        // re-spins and no chip held; any other end, and a full grid at the last level, ends it. Empty: no levels
        // (every chip pays once, and a full grid ends the series).
        std::vector<std::int64_t> FullGridLevels;
        // In re-spins a free cell shows a plain symbol or a chip: one whose reel drew another symbol (a wild, a
        // scatter) shows a plain symbol 1 to ReSpinLastPlain drawn uniformly; 0: every cell shows what its reel drew.
        std::int32_t ReSpinLastPlain = 0;
        // In re-spins every free cell spins alone on this cell strip: it stops on a position drawn uniformly (one
        // draw per free cell, by the server's cell order) and shows that symbol, the generic chip as a drawn chip.
        // Empty: the cells show what the reels drew.
        std::vector<std::int32_t> CellStrip;
        // A re-spin that lands a new chip sets the re-spins left back to ReSpins; false: every re-spin uses one up.
        bool LandResets = true;
        // With LandResets off: a re-spin that leaves a cell without a chip grants one more re-spin one time in this
        // many (a "+1" that the client shows on such a cell); 0: never.
        std::uint32_t PlusOneOneIn = 0;
        // A full grid's chips (jackpots included) are collected this many times.
        int FullGridPasses = 1;
        // Linked chips (slotdef::LinkedChips), off at 0: a series opens on a row that shows RowChips chips or more
        // (the lowest of such rows), whose chips alone are held, gathered onto neighbouring reels and linked at cell
        // multiplier 1. In the re-spins every landed chip is held; held chips that touch the linked group side by
        // side (a reel or a row apart), also through other held chips, join it at multiplier 1, and every chip
        // linked before rises by one, up to MaxCellMultiplier. Only a re-spin whose group grew sets the re-spins
        // back to ReSpins. The collection pays the linked chips alone, rows from the top and each row from the
        // left: a value chip bet x (multiplier + m - 1), a jackpot chip bet x m and its pool (listed with its pool's
        // coins alone). The held chips' multipliers follow their ids in the Extension. No levels with it.
        int RowChips = 0;
        std::int32_t MaxCellMultiplier = 1;
        // With linked chips: a jackpot chip's pool pays as the client counts it, the pool reported at the first bet
        // step (ChipJackpots::FirstBet) times the whole number of first steps in the series' bet
        // (slotdef::LinkedChips::Pool); false: the pool at the bet in proportion, fractions of a step included.
        bool PoolsInWholeSteps = false;
        // The bets from which the major (type 2) and the grand (type 3) jackpot of four pools play, which the room
        // reply's pool record sends (0: from any bet). Below its minimum a type is locked and pays nothing: its
        // jackpot chip lands as one of the jackpot chips below it that play (drawn uniformly, one draw for every
        // locked chip of a window, so that a giant chip stays one chip), and neither a held chip nor a full grid
        // pays it.
        struct TierMinBets {
            std::int32_t Major = 0;
            std::int32_t Grand = 0;
        };
        TierMinBets MinBets;
        // A chip's id changes nothing but what the collection pays for it (every chip drawn by Draws, no giant):
        // pools that expect chips (ChipJackpots::ExpectsChips) hear each collected chip's pay at its mean over the
        // draw, at bets where no tier is locked.
        bool ChipsPayAlone = false;
        // The same within each kind of chip: whether a chip is a value chip or a jackpot chip may change more
        // (what a machine's rules do with held value chips), but which value chip, or which jackpot chip, changes
        // nothing but the pay. Pools that expect chips hear each collected chip's pay at its mean over the draws
        // of chips of its kind.
        bool KindsPayAlone = false;
        // In free spins every chip the spin shows in the middle row pays at once, before any series it opens: a
        // value chip its multiplier x the bet, a jackpot chip its pool (listed with its cell).
        bool MiddleRowPaysInFree = false;
        // The jackpot type the replies list for a won pool of tier `tier` (0 the smallest); none: the tier itself.
        // A machine whose replies number their jackpots otherwise names the function its client reads them with.
        std::int32_t (*ListedType)(int tier) = nullptr;
        // Row clearing, off when empty: the held chips of a board (the window's cells by the server's index, 0 for
        // a cell without a chip) fall and its full rows clear; it returns the cleared cells, each with its chip, in
        // the order they pay (their index is where each chip was when it cleared) and leaves the board as it ends.
        // A series with it collects nothing at its end: each cleared chip pays as it leaves (a value chip by
        // ChipCoins, a jackpot chip its pool, listed with its cell) and the chips still held when the re-spins run
        // out pay nothing. The rows a series' opening window clears pay with the opening spin.
        std::function<std::vector<std::pair<int, std::int32_t>>(std::vector<std::int32_t>& board)> ClearsRows;
        // The coins of a value chip of a multiplier at a bet (empty: slotdef::ChipTable::Coins).
        std::function<std::int64_t(double multiplier, std::int64_t bet)> ChipCoins;
        // With row clearing, for pools that expect chips (ChipJackpots::ExpectsChips): about the share of the
        // chips a series draws that its rows clear. Each chip drawn (the opening window's by Draws, a re-spin's by
        // ReSpinDraws) takes this share of what it pays above its draw's mean off the series' return: zero on
        // average whatever the share, as a chip's id changes nothing but its pay; near the share cleared, it takes
        // most of the chips' own spread out. 0: off.
        double ClearedShare = 0.0;
    };
    // What a machine's rules add to one re-spin: multiples of the bet that each cell's value chip pays beyond its
    // table multiplier in the collection (by cell, missing cells 0), and whether a series that runs out of
    // re-spins waits, uncollected, for re-spins the rules add (a count pick still due).
    struct ReSpinTerms {
        std::vector<std::int64_t> CellExtras;
        bool WaitsAtZero = false;
    };

    // One spin of the feature: the window it shows (every chip cell with its chip id), the cells where a chip
    // landed, and, when the series ended, the collection.
    struct Step {
        Grid Window;
        std::vector<std::int32_t> NewChips;
        bool Ended = false;
        // Coins of the collection: the value chips, and every jackpot paid.
        std::int64_t Win = 0;
        // The jackpots paid, in the collection's order.
        std::vector<ProtoMessage::JackpotResult> Jackpots;
        // The level the series plays at after this step (0 without levels).
        std::int32_t Level = 0;
        // With linked chips: every cell's multiplier after the step (0 outside the group), which the reply lists
        // as chip_mutiplier; empty otherwise.
        std::vector<std::int32_t> Multipliers;
    };

    HoldAndSpin(Settings settings, slotdef::ChipTable chips);

    const Settings& Parameters() const { return settings_; }
    const slotdef::ChipTable& Chips() const { return chips_; }

    // Every cell of the window that shows the generic chip shows a chip drawn from the table instead.
    void DrawChips(Grid& window, SpinRandom& random) const;
    // The same for any table and weights: every cell showing chipSymbol shows a chip drawn from `chips`.
    static void DrawChips(const slotdef::ChipTable& chips, Weights weights, std::int32_t chipSymbol, Grid& window,
                          SpinRandom& random);
    // The cells that hold a chip of the table.
    int ChipCount(const Grid& window) const;
    // The type a reply lists for a jackpot of the pool `tier` (Settings::ListedType), and the pool of a listed type
    // among `tiers` pools (-1 for none).
    std::int32_t Listed(std::int32_t tier) const;
    std::int32_t PoolOfListed(std::int32_t type, int tiers) const;
    // Whether the jackpot of `type` plays at `bet` (MinBets).
    bool Plays(std::int32_t type, std::int64_t bet) const;
    // Every jackpot chip of the window whose type is locked at `bet` shows a stand-in instead (MinBets); a window
    // without one draws nothing.
    void LockChips(Grid& window, std::int64_t bet, SpinRandom& random) const;

    // A spin outside a series showed `window` (chips drawn) at `bet`: opens the series in `state` when the window
    // shows TriggerChips chips, and ends it at once when every cell holds one. None when no series opens.
    std::optional<Step> Open(const Grid& window, std::int64_t bet, SeriesState& state, ChipJackpots& pools) const;
    // The middle row's chips of a free spin's window paid into `out` (Settings::MiddleRowPaysInFree): their coins
    // added to its win, their jackpots listed. Nothing on a window without a middle row.
    void PayMiddleRow(ChipJackpots& pools, SpinOutcome& out) const;
    // Opens a series of ReSpins re-spins at the bet `state` holds with no chip held on a window of `cells` cells
    // (a prize of a feature outside the spins, not a window's chips).
    void OpenEmpty(int cells, SeriesState& state) const;

    // Plays the next re-spin of the series in `state` on the machine's strips and moves the series on. None when
    // `state` holds no series of this feature (no re-spin left, or held chips that do not read); the caller logs
    // it and the state stays as it was.
    std::optional<Step> ReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                               ChipJackpots& pools) const;
    std::optional<Step> ReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                               const ReSpinTerms& terms) const;

    // The feature's part of a spin's outcome, which its reply carries (SpinReply): the window with every chip as
    // its chip id and the stops, the re-spins left after the step (the reply's re_spin_num), the jackpots paid
    // (jackpot_result: type, coins, the chip's cell or -1 for the full grid's) and the collection's coins, added to
    // the win the outcome already holds (a spin that opens and ends a series at once pays its lines too).
    static void Apply(const Step& step, const SeriesState& state, SpinOutcome& out);

    // The chips held by a stored series, by cell (0 empty); none when the extension holds no series for a window
    // of `cells` cells.
    std::optional<std::vector<std::int32_t>> Held(const SeriesState& state, int cells) const;
    // Held into `held`, whose room is used again; false (held left as it may be) for no chips held.
    bool HeldInto(const SeriesState& state, int cells, std::vector<std::int32_t>& held) const;

    // With linked chips, the cell multipliers of the series stored in `state` (0 outside the group); none without
    // linked chips or a series that reads.
    std::optional<std::vector<std::int32_t>> Multipliers(const SeriesState& state, int cells) const;

    // The level of the series stored in `state` for a window of `cells` cells (0 without levels or series).
    std::int32_t Level(const SeriesState& state, int cells) const;

    // What a machine's rules play of the feature, the same on every hold-and-spin machine:
    // PlayReSpin: the next re-spin of the stored series into `out`, which then pays the collection alone (no line or
    // scatter pay); false, with `out` as it was, when `state` holds no series that reads.
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out, const ReSpinTerms& terms) const;
    // AfterSpin: a spin outside the series opens one when its window shows enough chips (Open, Apply).
    void AfterSpin(SeriesState& state, ChipJackpots& pools, SpinOutcome& out) const;
    // WriteRoom: the pools as the jackpots pay them at each of the room's bets (zoredi_jackpot_info) with the
    // minimum bets of the major and the grand tier (MinBets), and the held chips of a running series by cell
    // (sticky_list) for a window of `cells` cells, with linked chips their multipliers (chip_mutiplier).
    static void WritePools(ProtoMessage::JoinRoomResp& reply, const Settings::TierMinBets& minBets);
    static void WritePools(ProtoMessage::JoinRoomResp& reply) { WritePools(reply, Settings::TierMinBets{}); }
    void WriteRoom(const SeriesState& state, int cells, ProtoMessage::JoinRoomResp& reply) const;
    // The same without the pools: the held chips of a running series (and their multipliers).
    void WriteSeries(const SeriesState& state, int cells, ProtoMessage::JoinRoomResp& reply) const;

    // The chip table of ids first to last of a definition's text; a text that is empty or names none of them
    // throws DefinitionError naming the machine.
    static slotdef::ChipTable ReadChips(std::string_view definitionText, std::int32_t first, std::int32_t last,
                                        Weights weights, int machineCode);

private:
    bool IsChip(std::int32_t id) const { return chips_.Has(id); }
    bool Linked() const { return settings_.RowChips > 0; }
    std::size_t ExtensionSize(int cells) const;
    std::optional<Step> OpenRow(const Grid& window, std::int64_t bet, SeriesState& state) const;
    // Joins the held chips that touch the linked group; true when it grew (the old members rose).
    bool Link(const Grid& window, std::vector<std::int32_t>& multipliers) const;
    void CollectLinked(SeriesState& state, ChipJackpots& pools, Step& step) const;
    // Whether a collection at `bet` tells `pools` its chips' expected pay.
    bool Reckons(const ChipJackpots& pools, std::int64_t bet) const;
    // The mean of pay(chip) over the draw of a chip in place of `drawn`: over the whole table, or with
    // KindsPayAlone over the chips of drawn's kind (value or jackpot); none when the draw never gives that kind.
    template <class Pay>
    std::optional<double> MeanInPlaceOf(const slotdef::ChipTable::Chip& drawn, Pay pay) const;
    // A linked jackpot chip's pool at the series' bet.
    std::int64_t LinkedPool(ChipJackpots& pools, std::int32_t type, std::int64_t bet) const;
    // Every cell of the grid holds a chip.
    bool Full(const Grid& window) const;
    std::optional<std::int32_t> JackpotOf(std::int32_t chip) const;
    // Stores the window's chips (0 for a cell without one) and, with levels, the series' level after them.
    void Hold(const Grid& window, std::int32_t level, SeriesState& state) const;
    // Ends the series shown in `step.Window`: collects its chips into the step and the state.
    void Collect(SeriesState& state, ChipJackpots& pools, Step& step,
                 const std::vector<std::int64_t>& cellExtras = {}) const;
    // With row clearing: clears the board of `window`'s chips into `step` (its jackpots listed) and returns the
    // coins the cleared chips pay; `held` is left as the board ends.
    std::int64_t ClearRows(std::vector<std::int32_t>& held, std::int64_t bet, ChipJackpots& pools, Step& step) const;
    // A value chip's coins at a bet (Settings::ChipCoins).
    std::int64_t ChipCoins(double multiplier, std::int64_t bet) const;
    // With row clearing, for pools that expect chips: Settings::ClearedShare of what the chips of `cells`, just
    // drawn by `weights`, pay above their mean over that draw, taken off the series' return.
    void ReckonClearing(const Grid& window, const std::vector<int>& cells, Weights weights, std::int64_t bet,
                        ChipJackpots& pools) const;

    Settings settings_;
    slotdef::ChipTable chips_;
};

}  // namespace slotmaths
