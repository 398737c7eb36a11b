/*
 * Runs a ladder of free-spin counts and wilds that stick through the free spins, with its progress
 * kept in the SeriesState passed in. A base-game trigger makes AfterSpin open the ladder in
 * Extension's first number; Feature then gambles on it or collects it, and a free spin played on
 * an open ladder closes it too. PlaceStickyCells records landed wilds in Sticky and in the rest of
 * Extension, and Multiply turns them into a factor on the win. The two must stay in step: a wild
 * counts as held only when both name it.
 */
#include "tools/gameserver/maths/wilds/MachineRules_Ridazizu.h"

#include <algorithm>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = MachineRules_Ridazizu::Shared;

// The extension sized for its fields, the ladder closed and no wild held when it held nothing.
void Sized(SeriesState& state) {
    // An array of another size is wiped whole rather than resized, so leftover numbers are not
    // read as a ladder mark or wild ids.
    if (state.Extension.size() != MachineRules_Ridazizu::ExtensionSize)
        state.Extension.assign(MachineRules_Ridazizu::ExtensionSize, 0);
}

void ClearHeld(SeriesState& state) {
    state.Sticky.clear();
    // Starts at the second number because the first is the ladder mark: dropping the held wilds
    // must not close an open ladder.
    if (state.Extension.size() == MachineRules_Ridazizu::ExtensionSize)
        std::fill(state.Extension.begin() + 1, state.Extension.end(), 0);
}

// Gamble and Collect call this before they change anything, so a refused call leaves the series as
// it was.
void RequireLadder(const SeriesState& state) {
    if (MachineRules_Ridazizu::LadderLevel(state) < 0 || state.FreeLeft <= 0)
        throw FeatureRefused("no free-spin ladder waits");
}

}  // namespace

std::int32_t MachineRules_Ridazizu::LadderLevel(const SeriesState& state) {
    if (state.Extension.size() != ExtensionSize) return -1;
    const auto mark = state.Extension.front();
    // The level is stored plus 1 so that a zeroed array means no ladder: mark 1 is level 0, while
    // 0 or a mark above TopLevel + 1 gives -1.
    return mark >= 1 && mark <= Shared::TopLevel + 1 ? static_cast<std::int32_t>(mark - 1) : -1;
}

bool MachineRules_Ridazizu::Gamble(SeriesState& state, SpinRandom& random) {
    RequireLadder(state);
    const std::int32_t level = LadderLevel(state);
    // Draws below the rung's winning segments win: with 5 winning segments of 12, say, 0 to 4
    // would win and 5 to 11 lose.
    if (random.Below(Shared::Segments) >= static_cast<std::uint32_t>(Shared::WinSegments(level))) {
        // The free spins are forfeited: the series ends here.
        state.FreeLeft = 0;
        state.FreeDone = 0;
        state.FreeWon = 0;
        state.FeatureMode = 0;
        // Emptying the array closes the ladder as well, since LadderLevel gives -1 for a wrong
        // size; Sized rebuilds it when it is next needed.
        state.Extension.clear();
        state.Sticky.clear();
        return false;
    }
    const std::int32_t next = level + 1;
    // The new rung's count replaces the old one and is not added to it.
    state.FreeLeft = Shared::CountOf(next);
    state.FeatureMode = next;
    // Written before the top rung's Collect, which sets the mark to 0; the other way round the
    // ladder would stay open.
    state.Extension.front() = next + 1;
    // The top rung collects itself.
    if (next >= Shared::TopLevel) Collect(state);
    return true;
}

void MachineRules_Ridazizu::Collect(SeriesState& state) {
    RequireLadder(state);
    // FreeLeft is left alone, so the rung's spins remain to be played, and the array keeps its
    // size for the sticky wild ids.
    state.Extension.front() = 0;
    // The room reply names a collected ladder -1 (WriteRoom); the store keeps no negative numbers.
    state.FeatureMode = 0;
}

std::int32_t MachineRules_Ridazizu::StickyWildAt(const SeriesState& state, int cell) {
    if (state.Extension.size() != ExtensionSize || cell < 0 || cell >= Shared::Cells) return 0;
    // The id in the extension is not enough by itself, because PlaceStickyCells does not zero the
    // ids of cells it stops holding.
    if (std::find(state.Sticky.begin(), state.Sticky.end(), cell) == state.Sticky.end()) return 0;
    const auto id = static_cast<std::int32_t>(state.Extension[1 + static_cast<std::size_t>(cell)]);
    return Shared::IsCollectorWild(id) ? id : 0;
}

// The values add up rather than multiply: held wilds worth 2 and 3 would give 1 + 2 + 3 = 6. With
// none held the result is 1, which leaves a win unchanged.
std::int64_t MachineRules_Ridazizu::StickyMultiplier(const SeriesState& state) {
    std::int64_t multiplier = 1;
    for (const auto cell : state.Sticky) multiplier += Shared::WildValue(StickyWildAt(state, cell));
    return multiplier;
}

void MachineRules_Ridazizu::StartStickyCells(const MachineDefinition&, const Grid&, SeriesState& state) const {
    // A series starts without sticky wilds; its ladder is opened by AfterSpin.
    ClearHeld(state);
}

bool MachineRules_Ridazizu::PlaceStickyCells(const MachineDefinition&, Grid& window, SeriesState& state,
                                             SpinRandom&) const {
    Sized(state);
    const int cells = std::min(window.CellCount(), Shared::Cells);
    // Built apart from state.Sticky because StickyWildAt still reads that list during the loop.
    // Replacing it at the end also drops held cells that lie outside a smaller window.
    std::vector<std::int32_t> held;
    for (int cell = 0; cell < cells; ++cell) {
        auto& shown = window.Cells[static_cast<std::size_t>(cell)];
        const std::int32_t sticky = StickyWildAt(state, cell);
        if (sticky != 0) {
            // The sticky wild covers whatever landed under it.
            shown = sticky;
        } else if (Shared::IsCollectorWild(shown)) {
            // StickyWildAt reports this wild only once Sticky has been replaced below.
            state.Extension[1 + static_cast<std::size_t>(cell)] = shown;
        } else {
            continue;
        }
        held.push_back(cell);
    }
    state.Sticky = std::move(held);
    return true;
}

void MachineRules_Ridazizu::Multiply(const MachineDefinition&, const Grid& window, const SeriesState& state,
                                     bool inFree, const Evaluation&, std::int64_t& units,
                                     std::int64_t& scatterPay) const {
    if (units <= 0 && scatterPay <= 0 && !inFree) return;
    std::int64_t multiplier = 1;
    if (inFree) {
        // Reads the series, not the window, so a wild landed on this spin counts only after
        // PlaceStickyCells has recorded it.
        multiplier = StickyMultiplier(state);
    } else {
        // A winning base-game spin collects every wild of its window.
        for (int cell = 0; cell < window.CellCount(); ++cell)
            multiplier += Shared::WildValue(window.Cells[static_cast<std::size_t>(cell)]);
    }
    units *= multiplier;
    scatterPay *= multiplier;
}

std::int32_t MachineRules_Ridazizu::AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const {
    int scatters = 0;
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        const auto id = window.Cells[static_cast<std::size_t>(cell)];
        // The test for a negative id comes first, so that TypeOf is not asked about a cell without
        // a symbol.
        scatters += id >= 0 && (definition.TypeOf(id) == Scatter || definition.TypeOf(id) == WildScatter);
    }
    return Shared::LevelForScatters(scatters, 0);
}

void MachineRules_Ridazizu::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom&,
                                      ChipJackpots&, SpinOutcome& out) const {
    if (out.Played == SpinOutcome::Kind::Free) {
        // A free spin played on an open ladder takes the rung it stands on.
        if (LadderLevel(state) >= 0) {
            state.Extension.front() = 0;
            state.FeatureMode = 0;
        }
        return;
    }
    if (out.Played != SpinOutcome::Kind::Base || out.Pays.FreeSpins <= 0) return;
    // A base-game trigger opens the ladder on the rung its scatters earned, with that rung's spins.
    const std::int32_t level = AwardedFeatureMode(definition, out.Window);
    // The rung's count overrides the number of free spins the evaluation awarded.
    out.Pays.FreeSpins = Shared::CountOf(level);
    // Must precede the write to front(), which an empty Extension does not have.
    Sized(state);
    state.Extension.front() = level + 1;
}

void MachineRules_Ridazizu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.sticky_list.clear();
    if (state.FreeLeft <= 0) return;
    const std::int32_t level = LadderLevel(state);
    // An open ladder is answered with its level and an empty list; a collected one with -1 and an
    // entry for each cell, zeros included, so that the position in the list is the cell number.
    reply.feature_mode = level >= 0 ? level : -1;
    if (level >= 0) return;
    for (int cell = 0; cell < Shared::Cells; ++cell) reply.sticky_list.push_back(StickyWildAt(state, cell));
}

MachineRules::FeatureAnswer MachineRules_Ridazizu::Feature(const FeatureCall& call, const MachineDefinition&,
                                                           SeriesState& state) const {
    if (call.Command != LadderCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::CommonBoolean>(call.Request);
    auto reply = std::make_shared<ProtoMessage::CommonBoolean>();
    // True gambles and answers whether it won; false collects and answers true. Without an open
    // ladder both throw before a reply is returned.
    if (request->value) {
        reply->value = Gamble(state, call.Random);
    } else {
        Collect(state);
        reply->value = true;
    }
    FeatureAnswer answer;
    answer.Reply = reply;
    answer.NotStored = "free-spin ladder not stored";
    return answer;
}

std::int64_t MachineRules_Ridazizu::SimulateFeatureGame(const MachineDefinition&, SeriesState& state,
                                                        SpinRandom& random, ChipJackpots&) const {
    // The loop ends because each pass collects, loses or climbs one rung, and reaching the top
    // rung collects by itself.
    while (LadderLevel(state) >= 0 && state.FreeLeft > 0) {
        if (random.Below(2) == 0) {
            Gamble(state, random);
        } else {
            Collect(state);
        }
    }
    // The ladder changes only the free spins still to be played, so it adds no win of its own.
    return 0;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Ridazizu() {
    return {.Code = slotdef::Rules_Ridazizu::Code,
            .Rules = Made<MachineRules_Ridazizu>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
