/*
 * Gathers the reels that hold a wild in free spins, turns them all wild and stores them in the
 * series' sticky list, from which the next Shape starts.
 */
#include "tools/gameserver/maths/cell_respin/DuzuRozaWilds.h"

#include <algorithm>

namespace slotmaths {

bool DuzuRozaWilds::Keeps(const Settings& settings, const SeriesState& state, bool inFree) {
    return inFree && state.FeatureMode != settings.PlainOnlyMode;
}

void DuzuRozaWilds::Shape(const Settings& settings, Grid& window, SeriesState& state, bool inFree) {
    if (!Keeps(settings, state, inFree)) return;
    std::vector<std::int32_t> reels;
    // Entries outside the tall reels or past the window are dropped for good, since the list is
    // replaced below.
    for (const auto reel : state.Sticky) {
        if (reel >= settings.FirstReel && reel <= settings.LastReel && reel < window.Reels) reels.push_back(reel);
    }
    for (const auto reel : window.ReelsShowing(settings.Wild, settings.FirstReel, settings.LastReel)) {
        // Keeps a reel from being listed twice: kept {3} and wilds showing on 2 and 3 give {2, 3}.
        if (std::find(reels.begin(), reels.end(), reel) == reels.end()) reels.push_back(reel);
    }
    std::sort(reels.begin(), reels.end());
    window.FillReels(reels, settings.Wild);
    state.Sticky = std::move(reels);
}

std::vector<std::int32_t> DuzuRozaWilds::Listed(const Settings& settings, const SeriesState& state) {
    if (state.FreeLeft <= 0 || !Keeps(settings, state, true)) return {};
    return state.Sticky;
}

}  // namespace slotmaths
