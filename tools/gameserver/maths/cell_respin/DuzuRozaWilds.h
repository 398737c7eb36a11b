#pragma once
// Machine 82, DuzuRoza's tall wilds kept through free spins: see slotdef/cell_respin/Rules_DuzuRoza.h; on the server (a
// part of its own hold rules, DuzuRozaHoldPart) a kept reel is played all wild as the client shows it once the reel has
// slid under its wild: the series' sticky list (SeriesState::Sticky, reel indexes here) holds those reels, from the
// first free spin on, and the room reply of a player in such free spins lists them (rand_element). Paid spins play
// their window as the strips show it. Stateless; any thread.

#include <cstdint>
#include <vector>

#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/SeriesState.h"

namespace slotmaths {

class DuzuRozaWilds {
public:
    using Rules = slotdef::Rules_DuzuRoza;

    struct Settings {
        std::int32_t Wild = Rules::WildSymbol;
        std::int32_t FirstReel = Rules::FirstTallWildReel;
        std::int32_t LastReel = Rules::LastTallWildReel;
        // The free-spin type whose spins keep no wilds (the super spins lay their own).
        std::int32_t PlainOnlyMode = Rules::SuperSpinType;
    };

    // Whether a spin of the series in `state` (a free spin when inFree) keeps its wilds.
    static bool Keeps(const Settings& settings, const SeriesState& state, bool inFree);
    // The window of such a spin with its kept reels and the tall reels it shows a wild on all wild; `state`'s
    // sticky list then holds them all, ascending. Any other spin is left as it is.
    static void Shape(const Settings& settings, Grid& window, SeriesState& state, bool inFree);
    // The reels the room reply lists for a player in free spins that keep wilds; none otherwise.
    static std::vector<std::int32_t> Listed(const Settings& settings, const SeriesState& state);
};

}  // namespace slotmaths
