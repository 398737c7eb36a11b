#include "tools/gameserver/maths/classic/MachineRules_50virar.h"

namespace slotmaths {

std::vector<std::int32_t> MachineRules_50virar::Grown(const std::vector<std::int32_t>& strip, std::int32_t added) {
    std::vector<std::int32_t> grown;
    Grow(strip, added, grown);
    return grown;
}

void MachineRules_50virar::Grow(const std::vector<std::int32_t>& strip, std::int32_t added,
                                std::vector<std::int32_t>& grown) {
    slotdef::Rules_50virar::Grow(strip, added, grown);
}

bool MachineRules_50virar::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                      bool freeStrips, Strips& strips) const {
    if (!inFree) return false;
    // The client grows its strips in the handler of each free spin, the first one included.
    const std::int32_t added = slotdef::Rules_50virar::AddedBefore(state.FreeDone);
    // Rebuilt in place: the caller keeps the strips from spin to spin.
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        const auto& r = definition.Reels[reel];
        Grow(freeStrips ? r.FreeStrip : r.Strip, added, strips[reel]);
    }
    return true;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_50virar() {
    return {.Code = slotdef::Rules_50virar::Code, .Rules = Made<MachineRules_50virar>};
}
}  // namespace slotmaths
