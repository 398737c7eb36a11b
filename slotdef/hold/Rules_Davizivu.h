#pragma once
// Machine 61, Davizivu, as both sides count it: five reels of three rows on 25 pay lines, a wild (11) and a scatter
// (12) that pays anywhere; three scatters or more win free spins on the free-spin strips. Symbol 13 on the strips is
// the chip blank, shown as a chip drawn by weight from the chip table of ids 14 to 27 (its NName
// name_multiplier_weight); 14 to 23 are value chips (a multiple of the whole bet, fractions rounded to the nearest
// coin, a half to the even one), 24 to 27 the mini, minor, major and grand jackpot chips, paid from the pools of
// "egyptJackpot" in proportion to the bet. Pays are multiples of the line bet, scatter pays multiples of the whole bet;
// lumora-rtp prints its return to player.
//
// The chip rule: a spin's chips pay only when reels 0 and 1 both show one of the symbols 1 to 4 (in any rows; the
// lowest such symbol names the match). Such a spin stops reel 2 on its break strip (reel 2's third strip, its
// ValueFreeSpinExtra), and the chip run starts there: from reel 2 on, each reel that shows a chip extends the run, and
// the first reel that shows none breaks it. The spin pays every chip on the reels before the break (reels 0 and 1
// included) once reel 2 has extended the run; a run broken at reel 2 pays nothing. In free spins reels 0 and 1 are one
// reel shown twice (their free-spin strips are one).

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/LinkedReels.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Davizivu {
public:
    static constexpr int Code = 61;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 11;
    static constexpr std::int32_t Scatter = 12;
    static constexpr std::int32_t ChipBlank = 13;
    static constexpr std::int32_t FirstChip = 14;
    static constexpr std::int32_t LastValueChip = 23;
    static constexpr std::int32_t LastChip = 27;
    // The jackpot chips, smallest tier first (the pools' order: mini, minor, major, grand).
    static constexpr std::array<std::int32_t, 4> JackpotChips = {{24, 25, 26, 27}};
    static constexpr int Tiers = 4;
    static constexpr const char* PoolCommand = "egyptJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "davizivu",
                                             .Command = PoolCommand,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "DavizivuGetJackpot",
                                             .Tiers = Tiers};
    // The symbols that match on the first two reels.
    static constexpr std::int32_t FirstMatch = 1;
    static constexpr std::int32_t LastMatch = 4;
    // The reel that stops on its break strip in a matching spin, where the run starts.
    static constexpr int RunFrom = 2;
    // The break reel of a run that reached the last reel.
    static constexpr int NoBreak = Reels;

    // The reels in free spins: reel 1 follows reel 0, fed from reel 0's strip; the others run alone.
    static LinkedReels FreeSpinReels() { return LinkedReels({0, 0, 2, 3, 4}, {0, 0, 2, 3, 4}); }

    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id > LastValueChip && id <= LastChip; }
    // The pool a jackpot chip pays (0 mini to 3 grand), -1 for another symbol.
    static constexpr int TierOf(std::int32_t id) { return IsJackpotChip(id) ? id - JackpotChips[0] : -1; }

    // The match of two reels' shown ids (each exactly Rows of them): the lowest symbol of 1 to 4 that both show,
    // 0 for none (a reel of another row count matches nothing).
    template <class First, class Second>
    static constexpr std::int32_t MatchOf(const First& first, const Second& second) {
        if (std::size(first) != static_cast<std::size_t>(Rows) || std::size(second) != static_cast<std::size_t>(Rows))
            return 0;
        std::array<int, LastMatch + 1> marks{};
        for (const std::int32_t id : first) {
            if (id >= FirstMatch && id <= LastMatch) marks[static_cast<std::size_t>(id)] = 1;
        }
        for (const std::int32_t id : second) {
            if (id >= FirstMatch && id <= LastMatch && marks[static_cast<std::size_t>(id)] == 1)
                marks[static_cast<std::size_t>(id)] = 2;
        }
        for (std::int32_t id = FirstMatch; id <= LastMatch; ++id) {
            if (marks[static_cast<std::size_t>(id)] == 2) return id;
        }
        return 0;
    }

    // The run of chip reels as the reels stop: the match is revealed (at reel 1, or at the linked reels 0 and 1 in
    // free spins), then each reel from RunFrom lands.
    struct ChipRun {
        bool Effective = false;
        bool Broken = false;
        // The first reel that showed no chip (NoBreak when none did); the last reel that extended the run.
        int BreakReel = NoBreak;
        int LastReel = -1;
        // A chip reel extended the run: its chips are collected before the spin ends.
        bool Due = false;

        constexpr void Reveal(bool effective, int reel) {
            Effective = effective;
            Broken = !effective;
            LastReel = reel;
        }
        constexpr void Land(int reel, bool showsChip) {
            if (Broken || reel < RunFrom) return;
            if (showsChip) {
                LastReel = reel;
                Due = true;
            } else {
                Broken = true;
                BreakReel = reel;
            }
        }
        // The chips of this reel are collected.
        constexpr bool Collects(int reel) const { return Due && reel >= 0 && reel < BreakReel; }
    };

    // The run of a whole window: `at(reel, rowFromTop)` gives a cell's id.
    template <class At>
    static constexpr ChipRun RunOf(const At& at) {
        std::array<std::int32_t, Rows> first{}, second{};
        for (int row = 0; row < Rows; ++row) {
            first[static_cast<std::size_t>(row)] = at(0, row);
            second[static_cast<std::size_t>(row)] = at(1, row);
        }
        ChipRun run;
        run.Reveal(MatchOf(first, second) != 0, 1);
        for (int reel = RunFrom; reel < Reels; ++reel) {
            bool chip = false;
            for (int row = 0; row < Rows; ++row) chip = chip || IsChip(at(reel, row));
            run.Land(reel, chip);
        }
        return run;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipBlank", ChipBlank, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastValueChip", LastValueChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
        Restated::Symbol("JackpotChips[0]", JackpotChips[0], SymbolType::Plain),
        Restated::Symbol("JackpotChips[3]", JackpotChips[3], SymbolType::Plain),
        Restated::Symbol("FirstMatch", FirstMatch, SymbolType::Plain),
        Restated::Symbol("LastMatch", LastMatch, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the server lists the grand as 0.
    static constexpr ReplyChipRecord ReplyChips{
        .ValueChip = FirstChip,
        .Jackpots = {{{JackpotChips[0], 3}, {JackpotChips[1], 2}, {JackpotChips[2], 1}, {JackpotChips[3], 0}}}};
};

}  // namespace slotdef
