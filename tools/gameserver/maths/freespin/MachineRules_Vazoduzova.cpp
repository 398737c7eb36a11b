/*
 * Plays stacks of lions inserted into the strips and a lion change that turns symbols of the
 * window into others. AfterSpin draws the stacks for the next spin into the series' extension,
 * from which SpinStrips builds that spin's strips. The change type is computed from the stops
 * alone, so ResolveWindow and AfterSpin each work it out and agree without storing it. AfterSpin
 * then doubles the line pays, reports the change's mean to the chip pools and only after that
 * draws new stacks.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Vazoduzova.h"

#include <algorithm>

#include "slotdef/freespin/Rules_Vazoduzova.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Vazoduzova;

// Puts the lions of the stacks and of the lion change on its windows.
MachineRules_Vazoduzova::MachineRules_Vazoduzova()
    : MachineRules(PlayParts::Placing({Shared::Lion, Shared::HighLion})) {}

namespace {

// The stops mixed (FNV-1a over each, then splitmix64's finaliser), so that no one reel decides the change.
constexpr std::uint64_t kUnmixed = 0xcbf29ce484222325ull;

// The stop is widened as an unsigned number, so a negative one would not set the upper half. The
// multiplication is meant to wrap around.
std::uint64_t MixIn(std::uint64_t mixed, std::int32_t stop) {
    mixed ^= static_cast<std::uint32_t>(stop);
    return mixed * 0x100000001b3ull;
}

std::int32_t TypeOfMixed(std::uint64_t mixed) {
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    mixed ^= mixed >> 31;
    // The remainder decides whether there is a change and the quotient which one, as the remainder
    // is already spent. A final value of 91 gives 0; 90 passes, and its quotient 3, modulo
    // LastChangeType, plus 1 is the type.
    if (mixed % MachineRules_Vazoduzova::ChangeOdds != 0) return 0;
    return static_cast<std::int32_t>((mixed / MachineRules_Vazoduzova::ChangeOdds) % Shared::LastChangeType) + 1;
}

}  // namespace

// Stops are mixed in reel order, the last reel's last. ReckonChange repeats this order and must
// keep giving the same type for the same stops.
std::int32_t MachineRules_Vazoduzova::ChangeType(const std::vector<std::int32_t>& stops) {
    std::uint64_t mixed = kUnmixed;
    for (const auto stop : stops) mixed = MixIn(mixed, stop);
    return TypeOfMixed(mixed);
}

// Positions count from 1, with 0 for no stack. A position beyond the strip's end is treated as
// none, and such a reel gets its plain strip.
void MachineRules_Vazoduzova::StackedStrips(const MachineDefinition& definition,
                                            const std::vector<std::int64_t>& positions, Strips& strips) {
    const auto reels = definition.Reels.size();
    strips.resize(reels);
    const bool stacked = positions.size() == reels;
    for (std::size_t reel = 0; reel < reels; ++reel) {
        const auto& base = definition.Reels[reel].Strip;
        auto& strip = strips[reel];
        const auto p = stacked ? positions[reel] : 0;
        const auto at = p > 0 && p <= static_cast<std::int64_t>(base.size())
                            ? Shared::TextIndexOf(static_cast<std::int32_t>(p), static_cast<std::int64_t>(base.size()))
                            : -1;
        if (at < 0) {
            strip.assign(base.begin(), base.end());
            continue;
        }
        // Written once in place: the strip before the stack, the stack, the rest.
        strip.resize(base.size() + Shared::StackLength);
        const auto split = base.begin() + at;
        // The copy returns the place where it stopped, index at, and the fill goes on from there
        // for StackLength cells. The symbol that stood at index at moves to at + StackLength, so
        // the stack pushes symbols down and replaces none.
        std::fill(std::copy(base.begin(), split, strip.begin()), strip.begin() + at + Shared::StackLength,
                  Shared::Lion);
        std::copy(split, base.end(), strip.begin() + at + Shared::StackLength);
    }
}

// Reports its own strips even when no reel has a stack, in paid and free spins alike. The
// extension read here is the one left by the spin before.
bool MachineRules_Vazoduzova::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool, bool,
                                         Strips& strips) const {
    StackedStrips(definition, state.Extension, strips);
    return true;
}

void MachineRules_Vazoduzova::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom&) const {
    const auto type = ChangeType(window.Stops);
    if (type == 0) return;
    // Only the cells change. The stops stay as drawn, and AfterSpin needs them to find the same
    // type again.
    for (auto& id : window.Cells) id = Shared::Changed(id, type);
}

// Changes the pays in place, so it must run once only for each evaluation; a second run would
// double again. A win with an unknown line number keeps its pay.
std::int64_t MachineRules_Vazoduzova::DoubleRuns(const MachineDefinition& definition, const Grid& window,
                                                Evaluation& pays) {
    std::int64_t added = 0;
    for (auto& win : pays.Lines) {
        if (win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size()) continue;
        const auto& line = definition.Lines[static_cast<std::size_t>(win.Line)];
        int doubling = 0;
        for (int reel = 0; reel < win.Count && reel < window.Reels; ++reel) {
            const int step = Shared::Doubling(window.At(reel, line[static_cast<std::size_t>(reel)]), win.Symbol);
            // A negative step ends the run early, but the doublings counted so far still apply.
            if (step < 0) break;
            doubling += step;
        }
        // Each doubling is one shift: a pay of 10 with steps 0, 1 and 1 becomes 10 << 2 = 40 and
        // adds 30.
        const std::int64_t doubled = static_cast<std::int64_t>(win.Pay) << doubling;
        added += doubled - win.Pay;
        win.Pay = static_cast<std::int32_t>(doubled);
    }
    pays.Total += added;
    return added;
}

void MachineRules_Vazoduzova::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                        ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    // The win and the shown type must be set before ReckonChange, which reads both from out.
    out.Win += DoubleRuns(definition, window, out.Pays) * out.Multiplier;
    out.ShownMode = ChangeType(window.Stops);
    ReckonChange(definition, pools, out);

    // The stacks of the next spin.
    state.Extension.assign(definition.Reels.size(), 0);
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) {
        const auto length = static_cast<std::uint32_t>(definition.Reels[reel].Strip.size());
        // A stacked reel takes two draws, one for whether and one for where, giving a position
        // from 1 to length. An empty strip takes none and stays at 0.
        if (length > 0 && random.Below(StackOdds) == 0) state.Extension[reel] = 1 + random.Below(length);
    }
    out.StripInserts.assign(state.Extension.begin(), state.Extension.end());
}

// Tries each stop of the last reel with the other stops held, evaluates the windows that would
// play the change, and hands the pools the mean in place of what the spin happened to win by it.
// It does nothing unless the pools ask for it and the strips match the reels.
void MachineRules_Vazoduzova::ReckonChange(const MachineDefinition& definition, ChipJackpots& pools,
                                           const SpinOutcome& out) const {
    if (!pools.ExpectsChips()) return;
    const Grid& window = out.Window;
    const auto& strips = out.SpinStrips;
    const int reels = window.Reels;
    if (reels < 1 || strips.size() != static_cast<std::size_t>(reels) ||
        definition.Reels.size() != static_cast<std::size_t>(reels))
        return;
    // The stops before the last reel's, mixed once.
    const int last = reels - 1;
    std::uint64_t before = kUnmixed;
    for (int reel = 0; reel < last; ++reel) before = MixIn(before, window.Stops[static_cast<std::size_t>(reel)]);
    // The window as drawn, before any change, its last reel filled in stop by stop.
    thread_local Grid drawn;
    // Kept per thread so that the storage is reused. The grids still hold an earlier spin's cells,
    // so both are resized and refilled before they are read.
    thread_local Grid changed;
    thread_local Evaluation pays;
    bool filled = false;
    const auto fill = [&](int reel, std::size_t stop) {
        const auto& strip = strips[static_cast<std::size_t>(reel)];
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < drawn.Rows; ++row, ++stop) {
            // The strip is a ring: on one of 40 symbols, stop 39 shows 39, 0, 1. Rows the reel
            // does not have are filled with NoSymbol.
            if (stop == strip.size()) stop = 0;
            drawn.At(reel, row) = row < rows ? strip[stop] : Grid::NoSymbol;
        }
    };
    const auto& strip = strips[static_cast<std::size_t>(last)];
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const SlotEvaluator& evaluator = evaluator_.Of(definition);
    std::int64_t sum = 0;
    for (std::size_t stop = 0; stop < strip.size(); ++stop) {
        const auto type = TypeOfMixed(MixIn(before, static_cast<std::int32_t>(stop)));
        // A stop without a change adds nothing to the sum but still counts in the length the sum
        // is divided by.
        if (type == 0) continue;
        // Many spins meet few changing stops or none, so the other reels are filled in at the
        // first one and then left alone.
        if (!filled) {
            drawn.Resize(reels, window.Rows);
            changed.Resize(reels, window.Rows);
            for (int reel = 0; reel < last; ++reel)
                fill(reel, static_cast<std::size_t>(window.Stops[static_cast<std::size_t>(reel)]));
            filled = true;
        }
        fill(last, stop);
        for (std::size_t cell = 0; cell < drawn.Cells.size(); ++cell)
            changed.Cells[cell] = Shared::Changed(drawn.Cells[cell], type);
        evaluator.Evaluate(changed, inFree, pays);
        // Must come before the sum, since it raises pays.Total by the doublings.
        DoubleRuns(definition, changed, pays);
        sum += pays.Total * out.Multiplier + pays.ScatterPay * out.Bet;
    }
    const double mean = strip.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(strip.size());
    // With 60 stops, two of them changing and worth 300 and 900, the mean is 20. A spin that
    // played the 900 one reports 20 - 900 = -880; a spin without the change reports 20.
    const double was = out.ShownMode.value_or(0) != 0 ? static_cast<double>(out.Win) : 0.0;
    pools.Reckon(mean - was, 0.0);
}

void MachineRules_Vazoduzova::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // The same list that SpinStrips will play next, so a returning player sees the stacks already
    // drawn.
    reply.africa_insert_result.assign(state.Extension.begin(), state.Extension.end());
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vazoduzova() {
    // A win's row is doubled for each low member and wild of its run.
    return {.Code = slotdef::Rules_Vazoduzova::Code,
            .Rules = Made<MachineRules_Vazoduzova>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pays = MachineEntry::ListedPays::Own};
}
}  // namespace slotmaths
