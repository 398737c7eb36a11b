#pragma once
// Machine 44, Rezororozo: six reels of 2, 3, 4, 5, 6 and 7 rows in the base game and of 7, 6, 5, 4, 3 and 2 rows in
// free spins (a base-game shape and a mirrored free-spin shape), each grid with 192 pay lines of its own: the
// definition lists the base lines first, then, from FreeLineOffset on, the free-spin lines, and a free spin's reply
// numbers its lines from 0 among the free-spin lines. The Count of each reel in the definition holds both grids'
// rows (the taller of the two). A wild (11) on reels 2 to 5 and the scatter (13) anywhere; three to six scatters win
// 8, 10, 15 or 20 free spins. Strip entries of MysterySymbol (12) show the symbol the previous reply named (its
// intrusion record's first theme, DefaultFace if none); in free spins the reels that record names show it on every
// entry. Pays are multiples of the line bet, scatter pays multiples of the whole bet. lumora-rtp prints its return
// to player.

#include <array>
#include <cstdint>
#include <vector>

namespace slotdef {

struct Rules_Rezororozo {
    static constexpr std::int32_t Code = 44;
    static constexpr int Reels = 6;
    static constexpr std::int32_t MysterySymbol = 12;
    // The faces the mystery symbol may take, and the one it shows when no face is named.
    static constexpr std::int32_t LowestFace = 1;
    static constexpr std::int32_t HighestFace = 11;
    static constexpr std::int32_t DefaultFace = 1;
    // Where the free-spin lines start in the definition's line list.
    static constexpr std::int32_t FreeLineOffset = 192;
    // Rows per reel: the base game's grid, and the free-spin grid's (its mirror).
    static constexpr std::array<std::int32_t, Reels> BaseRows = {2, 3, 4, 5, 6, 7};
    static constexpr std::array<std::int32_t, Reels> FreeRows = {7, 6, 5, 4, 3, 2};

    static constexpr const std::array<std::int32_t, Reels>& RowsOf(bool inFree) { return inFree ? FreeRows : BaseRows; }

    // The face a mystery entry shows: the named one when it is a face, else `fallback` when that is one, else
    // DefaultFace.
    static constexpr std::int32_t Face(std::int32_t named, std::int32_t fallback = 0) {
        if (named >= LowestFace && named <= HighestFace) return named;
        if (fallback >= LowestFace && fallback <= HighestFace) return fallback;
        return DefaultFace;
    }

    // The strip of reel `reel` as a spin shows it: mystery entries as `face`, and in free spins every entry of a
    // reel in `wholeReels` as `face`.
    static void Replace(std::vector<std::int32_t>& strip, int reel, std::int32_t face, bool inFree,
                        const std::vector<std::int32_t>& wholeReels) {
        bool whole = false;
        if (inFree) {
            for (const auto named : wholeReels) whole = whole || named == reel;
        }
        for (auto& id : strip) {
            if (whole || id == MysterySymbol) id = face;
        }
    }
};

}  // namespace slotdef
