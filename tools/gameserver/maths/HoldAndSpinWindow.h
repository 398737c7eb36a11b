#pragma once
// The window step of a hold-and-spin machine before its chips are drawn (HoldAndSpinRules): what its reels show
// beyond their strips. A giant reel: in free spins the symbol the giant's first reel shows in its bottom row covers
// every cell of the giant's reels, as the client shows it, and the window pays as it stands; a generic chip there
// is one chip, drawn by the giant's weights, the same on every covered cell. A sliding symbol (a wild that stands
// several cells tall on the strips): a reel whose window shows it shows it on all its rows. A random symbol: every
// cell showing it shows one ordinary symbol, the window's face, picked from the window's stops alone, so that the
// reply can name it (rand_element) and a replay of the stops shows it again; in re-spins too. Immutable; any
// thread.

#include <cstdint>
#include <optional>

#include "tools/gameserver/maths/Grid.h"
#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/SpinRandom.h"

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
    struct Settings {
        std::optional<GiantReel> Giant;
        std::optional<std::int32_t> SlidingSymbol;
        std::optional<RandomSymbol> Random;
    };

    explicit HoldAndSpinWindow(Settings settings) : settings_(settings) {}

    const Settings& Parameters() const { return settings_; }

    // Shapes the drawn window of a spin (a free spin when inFree) before `hold` draws its chips.
    void Shape(Grid& window, bool inFree, const HoldAndSpin& hold, SpinRandom& random) const;

    // The face of the random symbol on a window of these stops; none without a random symbol.
    std::optional<std::int32_t> RandomFace(const Grid& window) const;
    // Every random cell of `window` shows the window's face.
    void ShowRandom(Grid& window) const;

    // `giant` on every cell of the giant's reels (a window too narrow for it stays as it is).
    static void CoverWithGiant(const GiantReel& reel, Grid& window, std::int32_t giant);
    // Every reel whose window shows `symbol` shows it on all its rows.
    static void SlideColumns(std::int32_t symbol, Grid& window);

private:
    Settings settings_;
};

}  // namespace slotmaths
