/*
 * Settles the window of a spin and pays the multiplier of the wild on the big reel. ResolveWindow
 * replaces symbols in the window first; AfterSpin then finds the wild, draws its multiplier, adds
 * the extra win and leaves the multiplier in the outcome as a cell mark. That mark is what ties
 * the win to the reply: ListedWayMultipliers, hooked in by StepParts, reads it back for each way.
 * The class adds no fields of its own, so whatever passes between these steps travels in the
 * window or the outcome.
 */
#include "tools/gameserver/maths/pick/MachineRules_ReDedUv.h"

#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace slotmaths {

PickGame::Settings MachineRules_ReDedUv::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    // The weights add up to 100, so each reads as a percentage: the first prize is drawn in 1 game
    // of 100, the last in 75.
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

namespace {

PlayParts StepParts() {
    PlayParts parts = PlayParts::Placing(PlayParts::Ids(slotdef::Rules_ReDedUv::FirstOpened,
                                                        slotdef::Rules_ReDedUv::BigSymbol));
    // The hook is a static method and gets no rules object, so what it needs must already stand in
    // the outcome.
    parts.WayMultipliers = &MachineRules_ReDedUv::ListedWayMultipliers;
    return parts;
}

// The row (from the top) of the wild on the big reel, or -1.
int WildRow(const Grid& window) {
    if (window.Reels <= slotdef::Rules_ReDedUv::BigReel) return -1;
    for (int row = 0; row < window.Rows; ++row) {
        // The topmost wild wins: if the reel shows several, the others carry no multiplier.
        if (window.At(slotdef::Rules_ReDedUv::BigReel, row) == slotdef::Rules_ReDedUv::WildSymbol) return row;
    }
    return -1;
}

// True when a way of `count` reels on `rows` passes the big reel's wild at `wildRow`.
bool ThroughWild(int wildRow, int count, const int* rows) {
    // Reels count from 0, so a run holds the big reel only when it is longer than that reel's
    // index. The length is tested before `rows` is read there, because a shorter way need not have
    // a row for it.
    return wildRow >= 0 && count > slotdef::Rules_ReDedUv::BigReel && rows[slotdef::Rules_ReDedUv::BigReel] == wildRow;
}

}  // namespace

MachineRules_ReDedUv::MachineRules_ReDedUv()
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}, StepParts()) {}

void MachineRules_ReDedUv::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools, SpinOutcome& out) const {
    const int wildRow = WildRow(out.Window);
    if (wildRow >= 0) {
        // Weighted gives an index from 0, so the first weight stands for multiplier 1, which
        // leaves no mark and adds no win.
        const auto multiplier = static_cast<std::int32_t>(1 + random.Weighted(Rules::WildMultiplierWeights));
        if (multiplier > 1) {
            ProtoMessage::WildMultiplier mark;
            mark.multiplier = multiplier;
            // Cells are numbered row by row: on a window 5 reels wide, row 1 of reel 2 is 1 * 5 +
            // 2 = 7. WildMultiplierOf computes the same number, so the two must change together.
            mark.index = wildRow * out.Window.Reels + Rules::BigReel;
            out.CellMarks.push_back(mark);
            // Each way through the wild pays `multiplier` times its units.
            std::int64_t units = 0;
            for (const auto& win : out.Pays.Ways) {
                SpinReply::ForEachWay(definition, out.RowsShown, win, [&](std::int64_t, const int* rows) {
                    // Only the surplus is added, as the win already holds the way once: a way of
                    // 10 units at multiplier 3 adds 20.
                    if (ThroughWild(wildRow, win.Count, rows)) units += (multiplier - 1) * win.Pay;
                    return true;
                });
            }
            out.Win += units * out.Multiplier;
        }
    }
    // Runs last, so the shared step gets the outcome with the wild's win already in it.
    PickMachineRules::AfterSpin(definition, state, random, pools, out);
}

std::int32_t MachineRules_ReDedUv::WildMultiplierOf(const SpinOutcome& outcome) {
    const int wildRow = WildRow(outcome.Window);
    for (const auto& mark : outcome.CellMarks) {
        if (wildRow >= 0 && mark.index == wildRow * outcome.Window.Reels + Rules::BigReel) return mark.multiplier;
    }
    return 1;
}

std::vector<std::int32_t> MachineRules_ReDedUv::ListedWayMultipliers(const MachineDefinition& definition,
                                                                     const SpinOutcome& outcome,
                                                                     const Evaluation::WayWin& win, const int* rows) {
    const std::int32_t multiplier = WildMultiplierOf(outcome);
    if (multiplier <= 1 || !ThroughWild(WildRow(outcome.Window), win.Count, rows)) return {};
    std::vector<std::int32_t> listed;
    // Walks the run in reel order, so a plain wild on reel 1 followed by the big reel's wild at
    // multiplier 3 lists {1, 3}.
    for (int reel = 0; reel < win.Count; ++reel) {
        const auto id = outcome.Window.At(reel, rows[reel]);
        const auto type = definition.TypeOf(id);
        if (type != Wild && type != WildScatter) continue;
        listed.push_back(reel == Rules::BigReel ? multiplier : 1);
    }
    return listed;
}

void MachineRules_ReDedUv::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    // A part of the big symbol shows it whole.
    if (window.Reels > Rules::BigReel) {
        bool shown = false;
        for (int row = 0; row < window.Rows; ++row) shown = shown || window.At(Rules::BigReel, row) == Rules::BigSymbol;
        if (shown) {
            for (int row = 0; row < window.Rows; ++row) {
                // Cells without a symbol stay empty, so filling the reel never makes it taller
                // than it was.
                if (window.At(Rules::BigReel, row) != Grid::NoSymbol) window.At(Rules::BigReel, row) = Rules::BigSymbol;
            }
        }
    }
    // Every closed symbol opens into the one pay symbol drawn for the spin.
    std::int32_t opened = 0;
    for (auto& cell : window.Cells) {
        if (cell != Rules::ClosedSymbol) continue;
        // 0 means not drawn yet, so FirstOpened must stay above 0. The draw happens at the first
        // closed cell and covers FirstOpened to LastOpened, both included; a window without closed
        // cells uses no random number.
        if (opened == 0)
            opened = Rules::FirstOpened +
                     static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(Rules::LastOpened - Rules::FirstOpened + 1)));
        cell = opened;
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
// Designated initialisers must keep the order in which MachineEntry declares its fields.
MachineEntry MachineEntry_ReDedUv() {
    return {
        .Code = slotdef::Rules_ReDedUv::Code,
        .Rules = Made<MachineRules_ReDedUv>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_ReDedUv::JackpotPools, PoolReplies::Plain<ProtoMessage::ZidudJackpot>)};
}
}  // namespace slotmaths
