#include "tools/gameserver/maths/classic/MachineRules_Vereza.h"

#include <algorithm>

namespace slotmaths {

void MachineRules_Vereza::ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const {
    if (window.Reels <= PyramidReel) return;
    const auto& reel = definition.Reels[static_cast<std::size_t>(PyramidReel)];
    // The strip the window was drawn from: the one whose symbols at the stop match the window.
    const auto shows = [&](const std::vector<std::int32_t>& strip) {
        if (strip.empty()) return false;
        for (int row = 0; row < reel.Rows; ++row) {
            const auto at =
                (static_cast<std::size_t>(window.Stops[PyramidReel]) + static_cast<std::size_t>(row)) % strip.size();
            if (strip[at] != window.At(PyramidReel, row)) return false;
        }
        return true;
    };
    const auto& strip = !reel.FreeStrip.empty() && shows(reel.FreeStrip) ? reel.FreeStrip : reel.Strip;
    const auto other = std::find_if(strip.begin(), strip.end(), [](std::int32_t id) { return id != PyramidId; });
    if (other == strip.end()) return;
    for (int row = 0; row < reel.Rows; ++row) {
        std::int32_t& cell = window.At(PyramidReel, row);
        if (cell != PyramidId) continue;
        std::int32_t drawn = PyramidId;
        for (int draw = 0; draw < MaxDraws && drawn == PyramidId; ++draw)
            drawn = strip[random.Below(static_cast<std::uint32_t>(strip.size()))];
        cell = drawn == PyramidId ? *other : drawn;
    }
}

void MachineRules_Vereza::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state,
                                   bool inFree, const Evaluation& pays, std::int64_t& units,
                                   std::int64_t& scatterPay) const {
    if (!inFree) return;
    // The gift pay is not a win text's; the line, way and anywhere pays are.
    units += (FreeSpinMultiplier - 1) * (pays.Total - pays.GiftPay);
    scatterPay *= FreeSpinMultiplier;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vereza() { return {.Code = slotdef::Rules_Vereza::Code, .Rules = Made<MachineRules_Vereza>}; }
}  // namespace slotmaths
