#pragma once
// One machine's play on the server: from its definition and the strips it sends in the room reply, a spin draws
// one stop per reel with the given random source, builds the window (sticky cells held wild in free spins),
// evaluates it and moves the player's series on. A re-spin is played while re-spins are left, then a free spin
// while free spins are left, else a paid base spin. Free spins and re-spins cost nothing and pay at the series'
// bet. Immutable after construction; Play may run on any thread with its own random source, state and outcome.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class SpinOutcome {
public:
    enum class Kind { Base, Free, ReSpin };

    Kind Played = Kind::Base;
    std::int64_t Bet = 0;         // coins per spin the pays are reckoned at
    std::int64_t Cost = 0;        // coins the spin takes (the bet of a base spin, else 0)
    std::int64_t Multiplier = 0;  // coins per pay unit
    Grid Window;
    Evaluation Pays;
    std::int64_t ScatterWin = 0;  // coins: the scatter pay times the bet
    std::int64_t Win = 0;         // coins: the units' pays at the multiplier, and the scatter win
    // 0 none, 1 big, 2 mega, 3 epic (BigWinClass).
    std::int32_t BigWin = 0;
    // The free-spin type of the coming free spins when this spin won some.
    std::int32_t FeatureMode = 0;
    // A machine feature's part of the spin (MachineRules::PlayReSpin, MachineRules::AfterSpin): the jackpots it
    // paid (in Win) and, for a feature whose reply counts them so, the re-spins left after the spin, which the
    // reply lists in place of the re-spins won.
    std::vector<ProtoMessage::JackpotResult> Jackpots;
    // The coins of Jackpots that are paid apart from Win (JackpotPayout::Counted::OutOfWin): the player gets them
    // with the spin, and the spin's own win leaves them out.
    std::int64_t JackpotsApart = 0;
    std::optional<std::int32_t> ReSpinsLeft;
    // A jackpot pick game the spin won (MachineRules::AfterSpin), which its reply carries.
    std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> PickGame;
    // Cells the rules marked with a number (MachineRules::AfterSpin: a symbol a cell also pays as), which the
    // reply lists as wild_multipliers {multiplier, index}.
    std::vector<ProtoMessage::WildMultiplier> CellMarks;
    // Per line win of Pays.Lines, in its order, the multipliers the reply lists with it (LinePay::multipliers;
    // MachineRules::AfterSpin: multipliers its cells carry); none for a line beyond the list.
    std::vector<std::vector<std::int32_t>> LineMultipliers;
    // What the rules list in the reply's sticky_list (MachineRules::AfterSpin: the reels a spin made wild).
    std::vector<std::int32_t> StickyListed;
    // The chips the rules made rise (MachineRules::AfterSpin: chips that pay, each with its cell and coins), which the
    // reply lists as rising_chips.
    std::vector<ProtoMessage::RisingChip> RisingChips;
    // The coin values the rules put on the window's cells (MachineRules::AfterSpin: one per cell, 0 for none), which
    // the reply lists as chip_mutiplier.
    std::vector<std::int32_t> CellValues;
    // The texts the rules put on the window's cells (MachineRules::AfterSpin: a chip block's multiplier at its
    // anchor), which the reply lists as zeduza_multiplier {index, multiplier}.
    std::vector<ProtoMessage::ZeduzaMultiplier> CellTexts;
    // Cells the rules marked on the window (MachineRules::AfterSpin: chips of a second look), which the reply lists
    // as extra_row.
    std::vector<std::int32_t> MarkedCells;
    // The values the spin's wheels stop on, in the order they spin (MachineRules::AfterSpin), which the reply lists
    // as rand_element.
    std::vector<std::int32_t> WheelStops;
    // What the rules list as the reply's jackpot_line (MachineRules::AfterSpin: the coins of the pool a spin won).
    std::int32_t JackpotLine = 0;
    // The rows every reel showed when the rules grew the window (MachineRules::RowsShown); 0 for the definition's.
    int RowsShown = 0;
    // The strips of a machine that draws on its own (MachineRules::SpinStrips), kept from spin to spin so that
    // they are rebuilt in place.
    MachineRules::Strips SpinStrips;
    // What the rules' AfterSpin shows in the reply beyond the above: its feature_mode in place of the free-spin
    // type when set, and the strip positions of the next spin's stacks (africa_insert_result).
    std::optional<std::int32_t> ShownMode;
    std::vector<std::int32_t> StripInserts;
    // A machine with rules played the last spin into this outcome, so that the parts only rules write (from
    // Jackpots on, but FeatureMode, RowsShown and SpinStrips) may hold that spin's: the next spin clears them.
    bool RulesWrote = false;

    // A spin that plays several grids (PlayParts::GridsPlayed): each grid's window, drawn on the spin's strips, and
    // its own pays, grid 0 first (grid 0's are also Window and the first of Pays); Pays then holds the grids' pays
    // together (their units, scatter pays, gifts, free spins and re-spins), which the spin pays once. Empty for a
    // spin of one grid.
    struct GridPlay {
        Grid Window;
        Evaluation Pays;
    };
    std::vector<GridPlay> Grids;
};

class SlotMachine {
public:
    // Wins of at least these multiples of the bet are big, mega and epic wins.
    static constexpr std::int64_t BigWinTimes = 10;
    static constexpr std::int64_t MegaWinTimes = 25;
    static constexpr std::int64_t EpicWinTimes = 50;
    // The highest bet a spin is reckoned at (MachineDefinition's bounds keep its wins within 64 bits).
    static constexpr std::int64_t MaxBet = 10'000'000;
    // The most grids one spin plays (PlayParts::GridsPlayed): the multi-grid machines' four, which keeps the
    // grids' wins together within the bound DefinitionLimits sets on one window's at the highest bet.
    static constexpr int MaxGrids = 4;
    // The free-spin type free spins of a line or ways machine run with.
    static constexpr std::int32_t FreeSpinMode = 1;

    // Plays the definition with the rules of its machine code (MachineRules::For).
    explicit SlotMachine(MachineDefinition definition);
    SlotMachine(MachineDefinition definition, std::shared_ptr<const MachineRules> rules);
    // Not copied or moved: the evaluator refers to the definition held here.
    SlotMachine(const SlotMachine&) = delete;
    SlotMachine& operator=(const SlotMachine&) = delete;

    const MachineDefinition& Definition() const { return definition_; }
    // The pools its spins may pay (their bases are BasePools' of that many tiers).
    int JackpotTiers() const { return jackpotTiers_; }

    // Plays the next spin of the series in state at the bet (ignored inside a series, which keeps its own) and
    // updates state. The caller has checked the bet of a base spin; a bet outside 0 to MaxBet is taken as the
    // nearest of them. With stops (one per reel) the window shows them instead of a draw. A machine whose spins
    // may win jackpots pays them from `pools` (the server's); without, from their bases (BasePools).
    void Play(SeriesState& state, std::int64_t bet, SpinRandom& random, SpinOutcome& out,
              const std::int32_t* stops = nullptr, ChipJackpots* pools = nullptr) const;

    // Draws one stop per reel from the normal or the free-spin strips and fills the window.
    void Draw(bool freeStrips, SpinRandom& random, Grid& window) const;
    // Shows stops on the normal or free-spin strips (one per reel, each below its strip's length).
    void Show(bool freeStrips, const std::int32_t* stops, Grid& window) const;
    const SlotEvaluator& Evaluator() const { return evaluator_; }
    // The machine's own rules; none when it plays its definition as it is.
    const MachineRules* Rules() const { return rules_.get(); }

    static std::int32_t BigWinClass(std::int64_t win, std::int64_t bet);
    // The chance that a reel's window of `rows` rows read from `read` shows `symbol` at a stop drawn evenly below
    // `stops` (the length of the strip the stop is drawn on), for rules that reckon a spin's odds from its strips.
    static double ShowingChance(const std::vector<std::int32_t>& read, std::size_t stops, int rows,
                                std::int32_t symbol);
    // The symbol pays the machine's evaluator reads `definition` with (its traits' PaysAs), for rules that
    // evaluate windows of their own.
    static SymbolPays PaysOf(const MachineDefinition& definition);

private:
    // The named steps of Play, in their order, each calling the rules' hooks of its step:
    // Open: the series' bet and the outcome cleared for the spin.
    void Open(SeriesState& state, std::int64_t bet, SpinOutcome& out) const;
    // A re-spin the rules play themselves (MachineRules::PlayReSpin); false leaves it to the definition's play.
    bool PlayOwnReSpin(SeriesState& state, SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const;
    // The drawn window as the spin shows it: the rules' window hooks, then the cells held wild.
    void ShapeShown(SeriesState& state, bool inFree, SpinRandom& random, SpinOutcome& out) const;
    // The grids beyond the first of a spin that plays several (PlayParts::GridsPlayed), and their pays joined.
    void PlayGrids(const SeriesState& state, bool inFree, SpinRandom& random, SpinOutcome& out) const;
    // The evaluated window's coins: the rules' multiples, their own part of the spin, the jackpots apart.
    void Reckon(SeriesState& state, bool reSpin, bool inFree, SpinRandom& random, ChipJackpots& pools,
                SpinOutcome& out) const;
    // The series moved on by the spin: its counts, the cells held wild, the re-spins and free spins won.
    void MoveOn(SeriesState& state, bool reSpin, bool inFree, SpinOutcome& out) const;
    // Free spins of this definition hold its wilds (or the rules' cells).
    bool HoldsSticky(bool inFree) const;
    // Ends the free-spin series once no free spin and no re-spin is left (a queued feature keeps it open for its
    // choice).
    static void CloseFreeSpins(SeriesState& state);
    // Shows stops on these strips, or on the definition's when strips is null, on the rows of `shape` (the
    // definition's when null).
    void ShowOn(bool freeStrips, const MachineRules::Strips* strips, const std::int32_t* stops, Grid& window,
                const MachineDefinition* shape = nullptr) const;

    // The definition with every reel grown to one row count (MachineRules::GrownRows) and its evaluator, which
    // refers to it.
    struct GrownLayout {
        int Rows = 0;
        MachineDefinition Definition;
        std::unique_ptr<SlotEvaluator> Evaluator;
    };
    // The layout of that row count; none when the rules prepared none.
    const GrownLayout* LayoutOf(int rows) const;
    // The rules' layouts of the base game and of free spins (PlayParts::Shape), or none.
    std::unique_ptr<GrownLayout> shapes_[2];

    // One reel's strip as a draw reads it: the strip followed by its first rows again, so that the window of
    // any stop is read without wrapping.
    struct DrawStrip {
        const std::int32_t* Symbols = nullptr;
        std::uint32_t Length = 0;
        int Rows = 0;
    };
    // One per reel of the definition.
    using DrawStrips = std::vector<DrawStrip>;
    void PrepareDraws(bool freeStrips, DrawStrips& strips);

    MachineDefinition definition_;
    std::shared_ptr<const MachineRules> rules_;
    // The symbols DrawStrip points into, and the normal and free-spin strips.
    std::vector<std::int32_t> drawSymbols_;
    DrawStrips normalDraws_, freeDraws_;
    SlotEvaluator evaluator_;
    std::vector<std::unique_ptr<GrownLayout>> layouts_;
    bool freeStrips_;
    int rows_;                  // of the tallest reel
    std::int32_t wildId_ = -1;  // the symbol sticky cells hold
    // What the rules say of themselves, asked once: JackpotTiers, PaysJackpots counting out of the win,
    // OwnStickyCells, TotalOpensWithTrigger (true without rules) and QueuesRetriggers.
    int jackpotTiers_ = 0;
    bool jackpotsApart_ = false;
    bool ownStickyCells_ = false;
    bool totalOpensWithTrigger_ = true;
    bool queuesRetriggers_ = false;
};

}  // namespace slotmaths
