#pragma once
// Machine 40, Divididari (the northern forest): five reels of three rows, 25 pay lines, four theme symbols (the
// raven 1, the wolf 2, the stag 3 and the owl 4: FirstTheme to LastTheme), a scatter (Scatter) and a wild (Wild) on
// reels 2 to 4. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// The theme map: with every spin the server sends the theme map of the next spin (a theme for some reels, in the
// room reply and in every spin reply, empty before the first spin); a mapped reel shows its theme over its plain
// symbols in the window it pays on.
//
// Free spins: three scatters win 10 free spins: the player taps a scatter, which reveals the free spins' theme
// (drawn by the spin that wins them, listed while they last), the one every reel the free spins' maps name shows.

#include <cstdint>

namespace slotdef {

class Rules_Divididari {
public:
    static constexpr int Code = 40;
    static constexpr std::int32_t FirstTheme = 1;
    static constexpr std::int32_t LastTheme = 4;
    static constexpr std::int32_t Themes = LastTheme - FirstTheme + 1;
    static constexpr std::int32_t Scatter = 10;
    static constexpr std::int32_t Wild = 11;

    static constexpr bool IsTheme(std::int32_t symbol) { return symbol >= FirstTheme && symbol <= LastTheme; }
};

}  // namespace slotdef
