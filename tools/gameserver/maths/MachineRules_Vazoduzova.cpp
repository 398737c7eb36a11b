/*
 * Plays a line machine with two extras: stacks of lions inserted into the strips and a symbol
 * change over the whole window. AfterSpin draws the stacks for the next spin into
 * SeriesState::Extension, and the next SpinStrips builds its strips from them. The change is not
 * stored: ResolveWindow and AfterSpin both work it out from the window's stops. AfterSpin also
 * doubles the line pays before it draws the new stacks.
 */
#include "tools/gameserver/maths/MachineRules_Vazoduzova.h"

#include "slotdef/Rules_Vazoduzova.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Vazoduzova;

// Puts the lions of the stacks and of the lion change on its windows.
MachineRules_Vazoduzova::MachineRules_Vazoduzova()
    : MachineRules(PlayParts::Placing({Shared::Lion, Shared::HighLion})) {}

// Uses no random source: equal stops give an equal type, which is what lets AfterSpin report the
// change ResolveWindow made. 0 means no change.
std::int32_t MachineRules_Vazoduzova::ChangeType(const std::vector<std::int32_t>& stops) {
    // The stops mixed (FNV-1a over each, then splitmix64's finaliser), so that no one reel decides it.
    std::uint64_t mixed = 0xcbf29ce484222325ull;
    for (const auto stop : stops) {
        mixed ^= static_cast<std::uint32_t>(stop);
        mixed *= 0x100000001b3ull;
    }
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    mixed ^= mixed >> 31;
    if (mixed % ChangeOdds != 0) return 0;
    // Here mixed is a multiple of ChangeOdds, so the type comes from the quotient; the plain
    // remainder could favour some types. With odds 10 and 3 types, 70 gives 7 % 3 + 1 = 2.
    return static_cast<std::int32_t>((mixed / ChangeOdds) % Shared::LastChangeType) + 1;
}

void MachineRules_Vazoduzova::StackedStrips(const MachineDefinition& definition,
                                            const std::vector<std::int64_t>& positions, Strips& strips) {
    const auto reels = definition.Reels.size();
    strips.resize(reels);
    // Positions count from 1, and 0 means no stack. A list of another length, such as the empty
    // one of a new series, leaves the strips plain.
    const bool stacked = positions.size() == reels;
    for (std::size_t reel = 0; reel < reels; ++reel) {
        const auto& base = definition.Reels[reel].Strip;
        auto& strip = strips[reel];
        strip.assign(base.begin(), base.end());
        if (!stacked) continue;
        const auto p = positions[reel];
        const auto at = p > 0 && p <= static_cast<std::int64_t>(base.size())
                            ? Shared::TextIndexOf(static_cast<std::int32_t>(p), static_cast<std::int64_t>(base.size()))
                            : -1;
        if (at >= 0) strip.insert(strip.begin() + at, Shared::StackLength, Shared::Lion);
    }
}

bool MachineRules_Vazoduzova::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool, bool,
                                         Strips& strips) const {
    StackedStrips(definition, state.Extension, strips);
    return true;
}

void MachineRules_Vazoduzova::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom&) const {
    const auto type = ChangeType(window.Stops);
    if (type == 0) return;
    for (auto& id : window.Cells) id = Shared::Changed(id, type);
}

void MachineRules_Vazoduzova::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    const Grid& window = out.Window;
    std::int64_t added = 0;
    for (auto& win : out.Pays.Lines) {
        if (win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size()) continue;
        const auto& line = definition.Lines[static_cast<std::size_t>(win.Line)];
        int doubling = 0;
        for (int reel = 0; reel < win.Count && reel < window.Reels; ++reel) {
            // A negative step ends the run; the doublings counted before it stay.
            const int step = Shared::Doubling(window.At(reel, line[static_cast<std::size_t>(reel)]), win.Symbol);
            if (step < 0) break;
            doubling += step;
        }
        const std::int64_t doubled = static_cast<std::int64_t>(win.Pay) << doubling;
        // Only the difference is added, as the plain pay is already counted: a pay of 5 with two
        // doublings becomes 20 and adds 15, or 45 to Win at a multiplier of 3.
        added += doubled - win.Pay;
        win.Pay = static_cast<std::int32_t>(doubled);
    }
    out.Pays.Total += added;
    out.Win += added * out.Multiplier;
    out.ShownMode = ChangeType(window.Stops);

    // The stacks of the next spin.
    state.Extension.assign(definition.Reels.size(), 0);
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) {
        const auto length = static_cast<std::uint32_t>(definition.Reels[reel].Strip.size());
        // Gives 1 to length, keeping 0 free for a reel without a stack; an empty strip keeps its 0
        // and draws nothing.
        if (length > 0 && random.Below(StackOdds) == 0) state.Extension[reel] = 1 + random.Below(length);
    }
    out.StripInserts.assign(state.Extension.begin(), state.Extension.end());
}

// Sends the stacks already drawn for the next spin, the same numbers AfterSpin put in
// StripInserts.
void MachineRules_Vazoduzova::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.africa_insert_result.assign(state.Extension.begin(), state.Extension.end());
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vazoduzova() {
    // A win's row is doubled for each low member and wild of its run.
    return {.Code = 30,
            .Rules = Made<MachineRules_Vazoduzova>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pays = MachineEntry::ListedPays::Own};
}
}  // namespace slotmaths
