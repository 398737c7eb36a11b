#pragma once
// Machine 73, Vevarivodaviz, as both sides compute it: five reels of three rows, 25 pay lines, a wild (11), three
// scatters (12, 13, 14) that count together from the first reel while each reel shows one, a jackpot symbol (15) and a
// random symbol (16) whose face the server draws for each spin. Three scatters or more win free spins on the same
// strips. Pays are multiples of the line bet; lumora-rtp prints its return to player.
//
// Its symbol ids, the faces a random symbol (16) takes, the jackpot the jackpot symbol (15) wins and the link wilds
// that scatters 13 and 14 leave in free spins.
//
// Random faces: each spin the server draws one face for every random position, a plain symbol 1 to 10 (FaceWeights) or
// a scatter; a scatter face is drawn again for each random cell, 12, 13 or 14 (ScatterFace, whose two uniform draws u
// and v run from 0 to 99; the client's scrolling cells use the same draw). Jackpot: the jackpot symbol on each of the
// first 3, 4 or 5 reels of the window (counted from reel 0 while each reel shows one) wins the minor, major or grand
// pool. Pools are numbered smallest first (0 minor, 1 major, 2 grand); the reels 2, 3 and 4 show the jackpot symbol as
// the art of the pool a run up to them wins. Link wilds: in free spins a scatter 13 of the counted run leaves a link
// wild of kind 1, a 14 one of kind 2, held for the rest of the series; a kind-2 link wild in a win doubles the
// multiplier the win text shows. The room reply lists one entry per cell (row by row from the top row, each row from
// reel 0), the kind or 0.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vevarivodaviz {
public:
    static constexpr int Code = 73;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t Wild = 11;
    static constexpr std::int32_t Scatter1 = 12;
    static constexpr std::int32_t Scatter2 = 13;
    static constexpr std::int32_t Scatter3 = 14;
    static constexpr std::int32_t Jackpot = 15;
    static constexpr std::int32_t Random = 16;
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Tiers = 3;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vevarivodaviz",
                                             .Command = "underGoldJackpot",
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "VevarivodavizGetJackPot",
                                             .Tiers = Tiers};
    // The first reel whose jackpot art names a pool (reel 2: minor).
    static constexpr int FirstPoolReel = 2;

    // Weights of the face drawn for a spin's random cells: symbols 1 to 10, then a scatter.
    static constexpr std::array<std::uint32_t, 11> FaceWeights = {{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 6}};
    static constexpr std::int32_t ScatterFaceIndex = 10;

    static bool IsScatter(std::int32_t id) { return id == Scatter1 || id == Scatter2 || id == Scatter3; }

    // The scatter a random cell shows for the uniform draws u and v (0 to 99).
    static std::int32_t ScatterFace(bool inFree, int u, int v) {
        if (u < (inFree ? 88 : 80)) return Scatter1;
        return v > (inFree ? 95 : 89) ? Scatter3 : Scatter2;
    }

    // The link-wild kind a scatter leaves (0 for any other symbol) and the sprite of a kind ("" for none).
    static std::int32_t LinkKind(std::int32_t id) { return id == Scatter2 ? 1 : id == Scatter3 ? 2 : 0; }
    static std::string LinkSprite(std::int32_t kind) {
        return kind == 1 ? "11_13" : kind == 2 ? "11_14" : std::string();
    }

    // The pool (0 minor, 1 major, 2 grand) that `run` reels in a row from reel 0 showing the jackpot symbol win;
    // -1 for fewer than 3.
    static int PoolOfRun(int run) { return run >= 3 ? std::min(run, Reels) - 3 : -1; }
    // The sprite of the jackpot symbol on a reel ("" on reels 0 and 1 and beyond the last).
    static std::string JackpotSprite(int reel) {
        return reel >= FirstPoolReel && reel < Reels ? "15_" + std::to_string(reel - FirstPoolReel + 1) : std::string();
    }
    // The pool's name as the pool labels read it.
    static const char* PoolName(int pool) {
        return pool == 0 ? "MINOR" : pool == 1 ? "MAJOR" : pool == 2 ? "GRAND" : "UNKNOWN";
    }

    // A cell number of the room reply's list (row by row from the top) as a reel and a row from the bottom; false
    // for a number outside the window of `reels` by `rows`.
    static bool CellOf(int cell, int reels, int rows, int& reel, int& rowFromBottom) {
        if (cell < 0 || reels <= 0 || rows <= 0 || cell >= reels * rows) return false;
        reel = cell % reels;
        rowFromBottom = rows - 1 - cell / reels;
        return true;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Scatter1", Scatter1, SymbolType::Scatter),
        Restated::Symbol("Scatter2", Scatter2, SymbolType::Scatter),
        Restated::Symbol("Scatter3", Scatter3, SymbolType::Scatter),
        Restated::Symbol("Jackpot", Jackpot, SymbolType::Plain),
        Restated::Symbol("Random", Random, SymbolType::Plain),
    };
};

}  // namespace slotdef
