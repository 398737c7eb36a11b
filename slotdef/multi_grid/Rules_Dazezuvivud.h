#pragma once
// Machine 54, Dazezuvivud: a ways grid of five reels of three rows (243 ways) and a chip board of the same size,
// played one at a time. The wild 10 stands on reels 2 to 4, the scatter 11 pays anywhere, and the ways grid's strips
// show the generic chip 14, a chip drawn by weight from the chip table of the definition's ids 16 to 28 (NName
// name_multiplier_weight): the value chips 16 to 25 are worth their multiplier times the whole bet, the jackpot chips
// 26, 27 and 28 pay the mini, minor and major pools. TriggerChips chips or more on the ways grid open ReSpins re-spins
// on the board, whose strips (the definition's free-spin strips) hold the chip 14 and the blank 15 alone: the chips
// hold, a new chip sets the re-spins back to ReSpins, and a full board also pays the grand pool.
//
// Three scatters or more win a free-spin series that waits for its type ("dozivuvFeature", DozivuvFeatureReq
// feature_mode 1 to 3): type t plays FreeSpinsOf(t) spins (12, 10 or 8) on the normal strips. In free spins every
// reel that shows a wild draws a multiplier of 2 to 5 by its type's weights (MultiplierWeights), and every way of the
// spin pays times the product of the spin's multipliers (Product). A resumed series of feature mode 5, 6 or 7 has
// had its type 1, 2 or 3 chosen (ChosenType). Pays are multiples of the bet divided by BaseBet, scatter pays
// multiples of the whole bet. lumora-rtp prints its return to player.
//
// Gold reels: a spin of the ways grid that opens no re-spins turns each reel gold by the reel's chance in a
// thousand (GoldPerMille in the base game, FreeGoldPerMille in free spins; the room lists both as fractions, as
// turn_gold_list and fs_turn_gold_list). The gold reels of a spin are the intrusion of the next one unless it is a
// re-spin: such a reel scrolls the intrusion symbol alone and lands wild on every cell that holds no chip
// (Intruded). Pure functions; any thread.

#include <array>
#include <cstdint>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Dazezuvivud {
public:
    static constexpr int Code = 54;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, the top a tier the
    // steering does not reach.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::FullGridInFreeSpins, FeaturePath::LargestScatterCount,
                                                    FeaturePath::LowestPoolTier, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 10;
    static constexpr std::int32_t Scatter = 11;
    static constexpr std::int32_t ChipFace = 14;
    static constexpr std::int32_t Blank = 15;
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 28;
    static constexpr std::int32_t MiniChip = 26;
    static constexpr std::int32_t MinorChip = 27;
    static constexpr std::int32_t MajorChip = 28;
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;
    static constexpr int Types = 3;
    static constexpr const char* FeatureCommand = "dozivuvFeature";
    // Its feature command (FeatureRecord): the free-spin type chosen.
    static constexpr FeatureRecord Feature{.Command = FeatureCommand,
                                           .Message = "DozivuvFeatureReq",
                                           .Fields = {FeatureField::Number(1)},
                                           .Logged = FeatureRecord::Log::WithParams};
    static constexpr const char* PoolCommand = "dozivuvJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "dazezuvivud", .Command = PoolCommand, .Event = "DazezuvivudGetJackPot"};
    // The multipliers a wild reel draws in free spins, and their weights for each type (type 1 first).
    static constexpr std::array<std::int32_t, 4> Multipliers = {{2, 3, 4, 5}};
    static constexpr std::array<std::array<std::uint32_t, 4>, Types> MultiplierWeights = {
        {{{80, 15, 4, 1}}, {{65, 23, 9, 3}}, {{45, 30, 17, 8}}}};

    // The free spins of a type; 0 for a type outside 1 to Types.
    static constexpr std::int32_t FreeSpinsOf(std::int32_t type) {
        return type == 1 ? 12 : type == 2 ? 10 : type == 3 ? 8 : 0;
    }
    // The type a room's feature mode says was chosen: 1 to 3 as they are, 5 to 7 as 1 to 3; 0 for none.
    static constexpr std::int32_t ChosenType(std::int32_t featureMode) {
        if (featureMode >= 1 && featureMode <= Types) return featureMode;
        if (featureMode >= 5 && featureMode < 5 + Types) return featureMode - 4;
        return 0;
    }
    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr std::int32_t IntrusionSymbol = 13;
    static constexpr std::array<std::uint32_t, Reels> GoldPerMille = {{0, 2, 2, 2, 0}};
    static constexpr std::array<std::uint32_t, Reels> FreeGoldPerMille = {{0, 1, 0, 1, 0}};
    // What a cell of an intruded reel lands as.
    static constexpr std::int32_t Intruded(std::int32_t id) { return IsChip(id) || id == ChipFace ? id : Wild; }
    // The product of the multipliers above 0 (1 for none).
    static std::int64_t Product(const std::vector<std::int32_t>& multipliers) {
        std::int64_t product = 1;
        for (const std::int32_t m : multipliers) {
            if (m > 0) product *= m;
        }
        return product;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipFace", ChipFace, SymbolType::Plain),
        Restated::Symbol("Blank", Blank, SymbolType::Plain),
        Restated::Symbol("IntrusionSymbol", IntrusionSymbol, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };
};

}  // namespace slotdef
