#pragma once
// The window step of a hold-and-spin machine before its chips are drawn (HoldAndSpinRules): what its reels show
// beyond their strips. A giant reel: in free spins the symbol the giant's first reel shows in its bottom row covers
// every cell of the giant's reels, as the client shows it, and the window pays as it stands; a generic chip there
// is one chip, drawn by the giant's weights, the same on every covered cell. A sliding symbol (a wild that stands
// several cells tall on the strips): a reel whose window shows it shows it on all its rows. A random symbol: every
// cell showing it shows one ordinary symbol, the window's face, picked from the window's stops alone, so that the
// reply can name it (rand_element) and a replay of the stops shows it again; in re-spins too. Wilds laid before
// the stop: one spin in OneIn (not a re-spin) lays one to Most wilds on cells that show no chip and none of the
// kept symbols, picked from the window's stops alone, so that the rules find them again after the chips are drawn
// (LaidWildCells, which the reply lists) and a replay of the stops lays them again; the window pays with them.
// Immutable; any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpinWindow {
public:
    struct GiantReel {
        int First = 1;
        int Reels = 3;
        HoldAndSpin::Weights Draws = HoldAndSpin::Weights::Second;
    };
    struct RandomSymbol {
        std::int32_t Id = 13;
        // The ordinary symbols its face is one of, both ends included.
        std::int32_t First = 1;
        std::int32_t Last = 9;
    };
    struct LaidWilds {
        std::int32_t Wild = 10;
        std::uint32_t OneIn = 8;
        int Most = 3;
        // Symbols no wild is laid on (a scatter).
        std::vector<std::int32_t> Kept;
    };
    struct Settings {
        std::optional<GiantReel> Giant;
        std::optional<std::int32_t> SlidingSymbol;
        std::optional<RandomSymbol> Random;
        std::optional<LaidWilds> Wilds;
    };

    explicit HoldAndSpinWindow(Settings settings) : settings_(settings) {}

    const Settings& Parameters() const { return settings_; }

    // Shapes the drawn window of a spin (a free spin when inFree) before `hold` draws its chips.
    void Shape(Grid& window, bool inFree, const HoldAndSpin& hold, SpinRandom& random) const;

    // The face of the random symbol on a window of these stops; none without a random symbol.
    std::optional<std::int32_t> RandomFace(const Grid& window) const;
    // Every random cell of `window` shows the window's face.
    void ShowRandom(Grid& window) const;

    // The cells where a window of these stops lays its wilds before `hold` draws its chips (none without laid
    // wilds), and the cells of `window` (its chips drawn) that show the wilds laid there, in cell order.
    std::vector<int> WildCells(const Grid& window, const HoldAndSpin& hold) const;
    std::vector<int> LaidWildCells(const Grid& window) const;

    // `giant` on every cell of the giant's reels (a window too narrow for it stays as it is).
    static void CoverWithGiant(const GiantReel& reel, Grid& window, std::int32_t giant);
    // Every reel whose window shows `symbol` shows it on all its rows.
    static void SlideColumns(std::int32_t symbol, Grid& window);

private:
    // The cells a window of these stops may lay wilds on, before the chips and the kept symbols are left out.
    std::vector<int> WildCandidates(const Grid& window) const;

    Settings settings_;
};

}  // namespace slotmaths
