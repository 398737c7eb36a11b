#include "tools/gameserver/maths/wilds/MachineRules_Ruzedev.h"

#include "slotdef/Definition.h"
#include "slotdef/wilds/Rules_Ruzedev.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Ruzedev;

namespace {

// A tall reel's strip holds the wild only as runs of RunLength, each followed (round the strip's end) by at least
// RunLength other symbols.
void CheckRuns(const std::vector<std::int32_t>& strip, const std::string& where) {
    const auto length = strip.size();
    if (length == 0) return;
    std::size_t from = 0;
    while (from < length && strip[from] == Shared::WildSymbol) ++from;
    const std::string what = "machine " + std::to_string(Shared::Code) + ": " + where;
    if (from == length) throw DefinitionError(what + " holds wilds only");
    // From the first non-wild on, once round: the lengths of the stretches of wilds and of the gaps between them.
    std::size_t wilds = 0, gap = 0;
    bool seenRun = false;
    std::size_t firstGap = 0;
    for (std::size_t k = 0; k <= length; ++k) {
        const bool wild = k < length && strip[(from + k) % length] == Shared::WildSymbol;
        if (wild) {
            if (wilds == 0 && seenRun && gap < static_cast<std::size_t>(Shared::RunLength))
                throw DefinitionError(what + " has two wild runs closer than five symbols");
            if (wilds == 0 && !seenRun) firstGap = gap;
            ++wilds;
            gap = 0;
            continue;
        }
        if (wilds > 0 && wilds != static_cast<std::size_t>(Shared::RunLength))
            throw DefinitionError(what + " has a wild run of " + std::to_string(wilds));
        if (wilds > 0) seenRun = true;
        wilds = 0;
        ++gap;
    }
    // The gap after the last run goes on into the gap before the first.
    if (seenRun && gap - 1 + firstGap < static_cast<std::size_t>(Shared::RunLength))
        throw DefinitionError(what + " has two wild runs closer than five symbols");
}

}  // namespace

MachineRules_Ruzedev::MachineRules_Ruzedev(std::string_view definitionText) {
    if (definitionText.empty()) return;
    const auto definition = slotdef::Definition::Parse(definitionText);
    for (int reel = Shared::FirstTallReel; reel <= Shared::LastTallReel && reel < definition.ReelCount(); ++reel) {
        const auto& r = definition.Reels[static_cast<std::size_t>(reel)];
        CheckRuns(r.Strip, "the strip of reel " + std::to_string(reel));
        CheckRuns(r.FreeStrip, "the free-spin strip of reel " + std::to_string(reel));
    }
}

void MachineRules_Ruzedev::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom&) const {
    Shared::Cover(window, Shared::WildReels(window));
}

void MachineRules_Ruzedev::StartStickyCells(const MachineDefinition&, const Grid& window, SeriesState& state) const {
    state.Sticky = Shared::WildReels(window);
}

bool MachineRules_Ruzedev::PlaceStickyCells(const MachineDefinition&, Grid& window, SeriesState& state,
                                            SpinRandom&) const {
    std::vector<std::int32_t> held;
    for (const auto reel : state.Sticky) {
        if (Shared::IsTallReel(reel) && reel < window.Reels) held.push_back(reel);
    }
    Shared::Cover(window, held);
    state.Sticky = Shared::Joined(std::move(held), Shared::WildReels(window));
    return true;
}

void MachineRules_Ruzedev::AfterSpin(const MachineDefinition&, SeriesState&, ChipJackpots&, SpinOutcome& out) const {
    out.StickyListed = Shared::WildReels(out.Window);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Ruzedev() {
    return {.Code = slotdef::Rules_Ruzedev::Code,
            .Rules = Made<MachineRules_Ruzedev>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
