#pragma once
// Machine 63, RivaveRize, as both sides play it: a line machine of 5 reels by 3 rows and 25 pay lines whose strips
// carry the chip face 10 (a chip drawn by weight from the chips 14 to 24; a chip's NName holds name_multiplier_weight),
// two collector wilds (11 on reels 1 to 3, and 13, which an 11 becomes by the mode's chance; both wild on the lines)
// and the scatter 12. The value chips 14 to 22 (named by their multiplier, X1 to X25) are worth their whole multiplier
// times the bet, the jackpot chips 23 MINI, 24 MINOR, 25 MAJOR and 26 GRAND pay their pools (pool tiers 0 to 3 in that
// order); a jackpot chip's second weight (name_0_weight_weight2) is its weight among the chips a second collector wild
// buys, the only way to 25 and 26.
//
// A window that shows a collector wild and a chip buys a game: each collector wild in turn (reel by reel from the left,
// each reel from its top row down) buys a chip (an 11 one of the chips 14 to 24, a 13 a jackpot chip 23 to 26), then
// every chip on the window is paid in that order. Three scatters or more win free spins whose type the player picks:
// type 1 (8 spins on the ValueFreeSpin strips) shows reel 1 as reel 0 and reel 4 as reel 3 (twin reels); type 2 (5
// spins on the ValueFreeSpinExtra strips, the third) shows reel 4 wild and keeps reels 2 and 3 wild for the rest of the
// series once they land full of wilds. The ScaterData entries without a Count are the two types. A spin (not a re-spin)
// that shows two scatters, one short of free spins, and buys no game wins a re-spin of the whole window, which pays its
// lines and scatters but buys no game. Pays are multiples of the line bet, scatter pays multiples of the whole bet;
// lumora-rtp prints its return to player.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/LinkedReels.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_RivaveRize {
public:
    static constexpr int Code = 63;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::ReSpinWinsFreeSpins, FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::LargestScatterCount,
        FeaturePath::TopPoolTier,         FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "rivaverize",
                                             .Command = "starJackpot",
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "RivaveRizeGetJackpot",
                                             .Tiers = Tiers};
    // Its feature command (FeatureRecord): the free-spin type chosen.
    static constexpr FeatureRecord Feature{.Command = "starFeature",
                                           .Message = "StarFeatureReq",
                                           .Fields = {FeatureField::Number(1)},
                                           .Logged = FeatureRecord::Log::Own,
                                           .OwnLine = "RivaveRize starFeature ExtensionRequest params {0}"};
    // Its feature command (FeatureRecord): a collector wild's chip of the bought game.
    static constexpr FeatureRecord StarBoughtGame{.Command = "starBoughtGame",
                                                  .Logged = FeatureRecord::Log::Own,
                                                  .OwnLine = "RivaveRize starBoughtGame ExtensionRequest {0}"};
    static constexpr std::int32_t ChipFace = 10;
    static constexpr std::int32_t CollectorWild = 11;
    static constexpr std::int32_t Scatter = 12;
    static constexpr std::int32_t SecondCollectorWild = 13;
    static constexpr std::int32_t FirstChip = 14;
    static constexpr std::int32_t LastValueChip = 22;
    // The chips a chip face draws (the last two are the mini and minor jackpot chips).
    static constexpr std::int32_t LastDrawnChip = 24;
    static constexpr std::int32_t FirstJackpotChip = 23;
    static constexpr std::int32_t LastChip = 26;
    // The free-spin types and the spins a new series of each plays.
    static constexpr std::int32_t TwinReelsType = 1;
    static constexpr std::int32_t WildReelsType = 2;
    static constexpr std::int32_t TwinReelsSpins = 8;
    static constexpr std::int32_t WildReelsSpins = 5;
    // The reels of a type-2 series that stay wild once they land full of wilds, and the one wild throughout.
    static constexpr int FirstHeldWildReel = 2;
    static constexpr int LastHeldWildReel = 3;
    static constexpr int WildReel = 4;
    // The scatters that win a re-spin, and the re-spins they win.
    static constexpr int ReSpinScatters = 2;
    static constexpr std::int32_t ReSpinsWon = 1;
    // The chance, per mode (0 the base game, 1 and 2 the free-spin types), that a collector wild 11 shows as 13.
    static constexpr std::array<double, 3> SecondWildChance = {0.02, 0.02, 0.01};

    static constexpr bool IsCollectorWild(std::int32_t id) { return id == CollectorWild || id == SecondCollectorWild; }
    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id >= FirstJackpotChip && id <= LastChip; }
    // The pool tier of a jackpot chip (0 MINI to 3 GRAND); -1 for another id.
    static constexpr int TierOfChip(std::int32_t id) { return IsJackpotChip(id) ? id - FirstJackpotChip : -1; }
    // The type a choice asks for: 1 or 2; anything else is taken as 1.
    static constexpr std::int32_t ChosenType(std::int32_t asked) {
        return asked == WildReelsType ? WildReelsType : TwinReelsType;
    }
    static constexpr std::int32_t SpinsOfType(std::int32_t type) {
        return ChosenType(type) == WildReelsType ? WildReelsSpins : TwinReelsSpins;
    }
    // The mode a spin plays in: 0 outside free spins or in free spins of another type, else the type.
    static constexpr int ModeOf(bool inFree, std::int32_t type) {
        return inFree && (type == TwinReelsType || type == WildReelsType) ? type : 0;
    }
    // The twin of a leading reel in type-1 free spins (reel 1 of reel 0, reel 4 of reel 3); -1 for another reel.
    static constexpr int TwinOf(int reel) { return reel == 0 ? 1 : reel == 3 ? 4 : -1; }
    // The reels of type 1 as linked reels: reel 1 follows reel 0 and reel 4 follows reel 3, each on its lead's strip.
    static LinkedReels TwinReels() { return LinkedReels({0, 0, 2, 3, 3}, {0, 0, 2, 3, 3}); }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipFace", ChipFace, SymbolType::Plain),
        Restated::Symbol("CollectorWild", CollectorWild, SymbolType::Wild),
        Restated::Symbol("SecondCollectorWild", SecondCollectorWild, SymbolType::Wild),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };
};

}  // namespace slotdef
