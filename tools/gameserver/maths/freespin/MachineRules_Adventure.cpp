/*
 * Gives free spins one of two modes and prepares the reels for each. The constructor finds the
 * wild's id and reads the ice strips, and both stay unchanged afterwards. AwardedFeatureMode picks
 * the mode from the triggering window, and SpinStrips supplies that mode's strips. After an ice
 * free spin AfterSpin may widen the frozen block, which it leaves in the series' Sticky list.
 * SpinStrips and AfterSpin both read that list through FrozenReels, so a spin is judged on the
 * reels it was played with.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Adventure.h"

#include <algorithm>

#include "slotdef/Definition.h"
#include "slotdef/freespin/Rules_Adventure.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Adventure;

MachineRules_Adventure::MachineRules_Adventure(std::string_view definitionText) {
    const auto definition = slotdef::Definition::Parse(definitionText);
    for (const auto& symbol : definition.Symbols()) {
        // With several plain wilds the last one listed is kept; a WildScatter symbol does not
        // count here, although AfterSpin accepts it when looking for wilds.
        if (symbol.Type == Wild) wild_ = symbol.Id;
    }
    if (wild_ < 0)
        throw DefinitionError("machine " + std::to_string(Shared::Code) + " needs a wild symbol for its frozen reels");
    ice_ = FreeSpinSets::ReadExtra(definitionText, Shared::Code, "its ice free spins");
}

// Reels out of range and duplicates are dropped. If nothing remains, the last reel is frozen: with
// five reels an empty list gives {4}, provided FirstFreezable is at most 4. The result is empty
// only when the machine has no reel that may freeze.
std::vector<std::int32_t> MachineRules_Adventure::FrozenReels(const MachineDefinition& definition,
                                                              const SeriesState& state) {
    std::vector<std::int32_t> frozen;
    for (const auto reel : state.Sticky) {
        if (reel >= Shared::FirstFreezable && reel < definition.ReelCount() &&
            std::find(frozen.begin(), frozen.end(), reel) == frozen.end())
            frozen.push_back(reel);
    }
    if (frozen.empty() && definition.ReelCount() > Shared::FirstFreezable) frozen.push_back(definition.ReelCount() - 1);
    std::sort(frozen.begin(), frozen.end());
    return frozen;
}

bool MachineRules_Adventure::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                        bool, Strips& strips) const {
    // Returning false leaves the caller's strips untouched.
    if (!inFree || (state.FeatureMode != Shared::FireMode && state.FeatureMode != Shared::IceMode)) return false;
    const auto reels = definition.Reels.size();
    strips.resize(reels);
    if (state.FeatureMode == Shared::FireMode) {
        for (std::size_t reel = 0; reel < reels; ++reel) {
            const auto& r = definition.Reels[reel];
            // A reel without a free strip of its own falls back to its base strip.
            const auto& free = r.FreeStrip.empty() ? r.Strip : r.FreeStrip;
            strips[reel].assign(free.begin(), free.end());
        }
        return true;
    }
    const auto frozen = FrozenReels(definition, state);
    for (std::size_t reel = 0; reel < reels; ++reel) {
        if (std::find(frozen.begin(), frozen.end(), static_cast<std::int32_t>(reel)) != frozen.end()) {
            // Every position of this strip is wild, so any stop drawn on the reel shows nothing
            // but wilds.
            strips[reel].assign(static_cast<std::size_t>(definition.Reels[reel].Rows), wild_);
        } else {
            strips[reel].assign(ice_[reel].begin(), ice_[reel].end());
        }
    }
    return true;
}

std::int32_t MachineRules_Adventure::AwardedFeatureMode(const MachineDefinition&, const Grid& window) const {
    // The stops mixed (splitmix64's finaliser over each), so that the mode's bit does not follow any one reel.
    std::uint64_t mixed = 0x9e3779b97f4a7c15ull;
    for (const auto stop : window.Stops) {
        // The cast through 32 unsigned bits keeps a negative stop from spreading its sign over the
        // upper half. The shifted copies of the running value make the result depend on the order
        // of the reels as well as on their stops.
        mixed ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(stop)) + 0x9e3779b97f4a7c15ull + (mixed << 6) +
                 (mixed >> 2);
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
        mixed ^= mixed >> 31;
    }
    return (mixed & 1u) == 0 ? Shared::FireMode : Shared::IceMode;
}

void MachineRules_Adventure::AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots&,
                                       SpinOutcome& out) const {
    if (out.Played != SpinOutcome::Kind::Free || state.FeatureMode != Shared::IceMode) return;
    // Sticky still holds what SpinStrips read for this spin, so these are the reels just played as
    // wild.
    auto frozen = FrozenReels(definition, state);
    // The calls to front() below need at least one reel.
    if (frozen.empty()) return;
    const Grid& window = out.Window;
    const auto wildOn = [&](int reel) {
        for (int row = 0; row < window.Rows; ++row) {
            // Cells run row by row: with five reels, row 1 of reel 3 is cell 8.
            const auto id = window.Cells[static_cast<std::size_t>(row * window.Reels + reel)];
            if (id < 0) continue;
            const auto type = definition.TypeOf(id);
            if (type == Wild || type == WildScatter) return true;
        }
        return false;
    };
    const int edge = Shared::AdvancedEdge(frozen.front(), wildOn);
    // Only an edge further left changes the list, by one reel: {4} with edge 3 becomes {3, 4}.
    // Inserting at the front keeps it ascending, so front() stays the block's left edge.
    if (edge < frozen.front()) frozen.insert(frozen.begin(), edge);
    state.Sticky = std::move(frozen);
}

void MachineRules_Adventure::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    // The free-spin set is there (the definition has free strips); the ice set follows it.
    auto ice = std::make_shared<ProtoMessage::StripInfo>();
    for (const auto& strip : ice_) ice->strip.push_back(IdText::Join(strip));
    // Fixing the size at two puts the ice set at index 2.
    reply.strip_info.resize(2);
    reply.strip_info.push_back(std::move(ice));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Adventure() {
    return {.Code = slotdef::Rules_Adventure::Code,
            .Rules = Made<MachineRules_Adventure>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
