/*
 * Counts wilds together with scatters for the trigger and lets wilds multiply wins in free spins.
 * TriggerOf turns a window into a count and a multiple; Multiply, which sets what the spin pays,
 * and AfterSpin, which fills in the outcome, both go through it, so the two agree as long as they
 * use the same formula. The ways are multiplied in Multiply through WayMultiplier, while
 * ListedWayMultipliers names the same wilds for the reply. No state is kept here between spins.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Zoveziz.h"

#include "slotdef/freespin/Rules_Zoveziz.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Zoveziz;

// A wild counts toward the trigger just as a scatter does; a negative id never counts, whatever
// type the definition gives it.
bool Counted(const MachineDefinition& d, std::int32_t id) {
    const auto type = d.TypeOf(id);
    return id >= 0 && (type == Scatter || type == Wild);
}

}  // namespace

MachineRules_Zoveziz::Trigger MachineRules_Zoveziz::TriggerOf(const MachineDefinition& d, const Grid& window,
                                                              bool inFree) {
    // One entry per reel, each the number of its counted cells: a reel showing a scatter and a
    // wild holds 2.
    std::vector<int> perReel(static_cast<std::size_t>(window.Reels), 0);
    for (int reel = 0; reel < window.Reels; ++reel) {
        const int rows = d.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) perReel[static_cast<std::size_t>(reel)] += Counted(d, window.At(reel, row));
    }
    Trigger trigger;
    trigger.Count = Rules::TriggerCount(perReel);
    if (!inFree) return trigger;
    // The counted reels' wilds multiply the scatter win, each wild once.
    for (int reel = 0, counted = 0; reel < window.Reels && counted < trigger.Count; ++reel) {
        const int rows = d.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) {
            if (d.TypeOf(window.At(reel, row)) == Wild) trigger.Multiple *= Rules::WildMultiplier(reel);
        }
        // Added after the reel's wilds are multiplied in, so the reel that reaches the count still
        // contributes. With counts 1, 1, 1, 0, 1 and a trigger count of 3, reels 0 to 2 are read
        // and a wild on reel 4 multiplies nothing.
        counted += perReel[static_cast<std::size_t>(reel)];
    }
    return trigger;
}

std::int64_t MachineRules_Zoveziz::WayMultiplier(const MachineDefinition& d, const Grid& window, bool inFree,
                                                 int count, const int* rows) {
    if (!inFree) return 1;
    std::int64_t multiplier = 1;
    for (int reel = 0; reel < count; ++reel) {
        if (d.TypeOf(window.At(reel, rows[reel])) == Wild) multiplier *= Rules::WildMultiplier(reel);
    }
    return multiplier;
}

void MachineRules_Zoveziz::Multiply(const MachineDefinition& d, const Grid& window, const SeriesState&, bool inFree,
                                    const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const {
    const auto trigger = TriggerOf(d, window, inFree);
    const auto* scatter = d.ScatterSymbol();
    scatterPay = scatter ? scatter->RowPayFor(trigger.Count) * trigger.Multiple : 0;
    if (!inFree) return;
    for (const auto& win : pays.Ways) {
        SpinReply::ForEachWay(d, 0, win, [&](std::int64_t, const int* rows) {
            // The way's single pay is already in units, so just the excess is added: a multiplier
            // of 15 on a pay of 10 adds 140, for 150 in all, and a way without wilds adds 0.
            units += (WayMultiplier(d, window, inFree, win.Count, rows) - 1) * win.Pay;
            return true;
        });
    }
}

void MachineRules_Zoveziz::AfterSpin(const MachineDefinition& d, SeriesState&, SpinRandom&, ChipJackpots&,
                                     SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const auto trigger = TriggerOf(d, out.Window, inFree);
    out.Pays.ScatterCount = trigger.Count;
    const auto* scatter = d.ScatterSymbol();
    // The same product that Multiply paid; a change to one must be made in both.
    out.Pays.ScatterPay = scatter ? scatter->RowPayFor(trigger.Count) * trigger.Multiple : 0;
    out.Pays.FreeSpins = d.ScatterFreeSpinsFor(trigger.Count, inFree);
    // The machine has no re-spins.
    out.Pays.ReSpins = 0;
}

MachineRules_Zoveziz::MachineRules_Zoveziz() : MachineRules(StepParts()) {}

PlayParts MachineRules_Zoveziz::StepParts() {
    PlayParts parts;
    parts.WayMultipliers = &ListedWayMultipliers;
    return parts;
}

std::vector<std::int32_t> MachineRules_Zoveziz::ListedWayMultipliers(const MachineDefinition& d,
                                                                     const SpinOutcome& outcome,
                                                                     const Evaluation::WayWin& win, const int* rows) {
    if (outcome.Played != SpinOutcome::Kind::Free) return {};
    std::vector<std::int32_t> perWild;
    for (int reel = 0; reel < win.Count; ++reel) {
        if (d.TypeOf(outcome.Window.At(reel, rows[reel])) == Wild) perWild.push_back(Rules::WildMultiplier(reel));
    }
    return Rules::ReplyMultipliers(perWild);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zoveziz() {
    return {.Code = slotdef::Rules_Zoveziz::Code,
            .Rules = Made<MachineRules_Zoveziz>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
