#pragma once
// Machine 52, VezidaDirudu: five reels of three rows mirrored around the middle reel (reel 0 pairs with reel 4,
// reel 1 with reel 3, reel 2 is its own mirror), 25 pay lines. Pays are multiples of the line bet, scatter pays
// multiples of the whole bet.
//
// The wild (WildSymbol) lies on the strips in runs of one to three and is drawn as one tall wild, red on the outer
// reels, blue on the inner ones. A reel's wild pattern is read from its window bottom row first. A reel that shows
// the wild on all three rows is a full-reel wild, and its mirror reel is played wild too (a scatter there stays a
// scatter: the copy covers it and it still counts).
//
// The mystery symbol (MysterySymbol) shows the theme symbol the server draws one spin ahead (the first theme of the
// room reply and of every spin reply; a series that keeps none yet shows FirstTheme).
//
// Free spins: three, four or five scatters (ScatterSymbol) win free spins, in which a reel whose wilds form a stack
// cut by the window ("1_0", "2_01", "2_12", "1_2") is shifted by the client until the stack fills the reel, and is
// played as a full-reel wild as well. Wilds that land in free spins are not held.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "slotdef/Restated.h"
#include "slotdef/Window.h"

namespace slotdef {

class Rules_VezidaDirudu {
public:
    static constexpr int Code = 52;
    static constexpr std::int32_t WildSymbol = 12;
    static constexpr std::int32_t ScatterSymbol = 13;
    static constexpr std::int32_t MysterySymbol = 14;
    // The plain symbols a mystery symbol without a theme shows, and the themes the server draws from.
    static constexpr std::int32_t FirstPlain = 1;
    static constexpr std::int32_t LastPlain = 11;
    static constexpr int Rows = 3;
    static constexpr int Reels = 5;

    enum class Pattern { None, Three, TwoLow, TwoHigh, OneBottom, OneTop, OneMiddle };

    // The pattern of a reel's three rows, bottom row first.
    static Pattern PatternOf(bool bottom, bool middle, bool top) {
        if (bottom && middle && top) return Pattern::Three;
        if (bottom && middle) return Pattern::TwoLow;
        if (middle && top) return Pattern::TwoHigh;
        if (bottom && !middle && !top) return Pattern::OneBottom;
        if (top && !bottom && !middle) return Pattern::OneTop;
        if (middle && !bottom && !top) return Pattern::OneMiddle;
        return Pattern::None;
    }
    static const char* PatternName(Pattern pattern) {
        switch (pattern) {
            case Pattern::Three: return "3";
            case Pattern::TwoLow: return "2_01";
            case Pattern::TwoHigh: return "2_12";
            case Pattern::OneBottom: return "1_0";
            case Pattern::OneTop: return "1_2";
            case Pattern::OneMiddle: return "1_1";
            case Pattern::None: break;
        }
        return "";
    }
    // The patterns that make a full-reel wild in free spins.
    static bool IsStack(Pattern pattern) { return pattern != Pattern::None && pattern != Pattern::OneMiddle; }
    // The rows a reel rests off its place in free spins so that the stack shows as it landed (up positive).
    static std::int32_t FreeSpinShift(Pattern pattern) {
        switch (pattern) {
            case Pattern::TwoLow: return -1;
            case Pattern::TwoHigh: return 1;
            case Pattern::OneBottom: return -2;
            case Pattern::OneTop: return 2;
            default: return 0;
        }
    }

    static int MirrorReel(int reel) { return Reels - 1 - reel; }
    // The label of a mirror pair by its source reel: "0_4", "1_3", "2_2", "3_1", "4_0".
    static std::string PairLabel(int reel) { return std::to_string(reel) + "_" + std::to_string(MirrorReel(reel)); }
    // The wild's colour on a reel: 'r' on the outer pair, 'b' on the inner pair, none on the middle reel.
    static char WildColour(int reel) {
        if (reel == 0 || reel == Reels - 1) return 'r';
        if (reel == 1 || reel == Reels - 2) return 'b';
        return 0;
    }
    // The right-hand reel of each pair shows the wild's art mirrored.
    static bool IsMirroredArt(int reel) { return reel > Reels / 2; }
    // The sprite of a wild `cells` tall on a reel ("12_r_3"); empty on the middle reel.
    static std::string WildSprite(int reel, int cells) {
        const char colour = WildColour(reel);
        if (colour == 0) return {};
        return std::to_string(WildSymbol) + "_" + std::string(1, colour) + "_" + std::to_string(cells);
    }

    // The pattern of reel `reel` of `window` (rows from the top).
    static Pattern PatternAt(const Window& window, int reel) {
        if (window.Rows < Rows || reel < 0 || reel >= window.Reels) return Pattern::None;
        const auto wild = [&](int rowFromBottom) { return window.At(reel, Rows - 1 - rowFromBottom) == WildSymbol; };
        return PatternOf(wild(0), wild(1), wild(2));
    }

    // The reels of `window` that become full-reel wilds (ascending): all three rows wild, and in free spins every
    // stack pattern.
    static std::vector<std::int32_t> FullReels(const Window& window, bool inFree) {
        std::vector<std::int32_t> reels;
        for (int reel = 0; reel < window.Reels; ++reel) {
            const Pattern pattern = PatternAt(window, reel);
            if (pattern == Pattern::Three || (inFree && IsStack(pattern))) reels.push_back(reel);
        }
        return reels;
    }

    // The window as it pays: every mystery symbol shows `theme` (when it is a plain symbol), the full reels are
    // wild on every row, and their mirror reels wild on every row but a scatter's.
    static void Resolve(Window& window, std::int32_t theme, bool inFree) {
        if (theme >= FirstPlain && theme <= LastPlain) {
            for (auto& cell : window.Cells)
                if (cell == MysterySymbol) cell = theme;
        }
        if (window.Rows < Rows || window.Reels != Reels) return;
        const auto full = FullReels(window, inFree);
        std::array<bool, Reels> wild{};
        std::array<bool, Reels> copied{};
        for (const auto reel : full) {
            wild[static_cast<std::size_t>(reel)] = true;
            copied[static_cast<std::size_t>(MirrorReel(reel))] = true;
        }
        for (int reel = 0; reel < Reels; ++reel) {
            for (int row = 0; row < Rows; ++row) {
                auto& cell = window.At(reel, row);
                if (wild[static_cast<std::size_t>(reel)] ||
                    (copied[static_cast<std::size_t>(reel)] && cell != ScatterSymbol))
                    cell = WildSymbol;
            }
        }
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("MysterySymbol", MysterySymbol, SymbolType::Plain),
        Restated::Symbol("FirstPlain", FirstPlain, SymbolType::Plain),
        Restated::Symbol("LastPlain", LastPlain, SymbolType::Plain),
    };
};

}  // namespace slotdef
