#pragma once
// Machine 66, ReziVizura, as both sides know it: five reels of three rows paying ways (every row of each reel from the
// first), a wild (11), a scatter (12) that pays anywhere and wins free spins of one type, and the chip blank 13, which
// shows a chip drawn by weight from the table of ids 15 to 30 (a chip's NName holds name_multiplier_weight): 15 to 26
// each worth its multiplier times the whole bet, 27 to 30 the mini, minor, major and grand pools of "chargeJackpot"
// (jackpot results typed by their pool, 0 the mini). Outside a series a chip shows the charged look with chance 1 in
// 10.
//
// Six chips or more open three hold-and-spin re-spins of a kind the server draws at even odds: the plain kind 2, or the
// charged kind 3 whose held value chips gain extra multipliers from re-spin to re-spin (each held value chip grows by 1
// to 3 with chance 1 in 4; such a chip pays the bet x (table multiplier + extra multiplier)). Every re-spin uses one
// up, whether it lands a chip or not; a trigger may win a count pick (chance 1 in 3) that adds 1 to 3 re-spins when
// they run out ("chargeReSpin"). A full grid ends the series and collects every chip twice, also on an ordinary spin;
// each jackpot result names its chip's cell (index, row by row from the top-left). Way pays are multiples of the bet
// divided by BaseBet, scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// Its four jackpot pools' answer lists their values in doubles.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_ReziVizura {
public:
    static constexpr int Code = 66;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
                                                    FeaturePath::LargestScatterCount, FeaturePath::TopPoolTier,
                                                    FeaturePath::LowestPoolTier};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "rezivizura",
                                             .Command = "chargeJackpot",
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Doubles = true,
                                             .Event = "ReziVizuraGetJackPot"};
    // Its chips: the chip blank and the chip table's ids it shows, FirstChip to LastChip (the server draws them from
    // the definition's chip table).
    static constexpr std::int32_t ChipBlank = 13;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 30;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipBlank", ChipBlank, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the mini to the grand.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip,
                                                .Jackpots = {{{27, 0}, {28, 1}, {29, 2}, {LastChip, 3}}}};
    // Its feature command (FeatureRecord): the re-spin count's charge.
    static constexpr FeatureRecord RespinAddCount{.Command = "chargeReSpin", .Logged = FeatureRecord::Log::WithParams};
};

}  // namespace slotdef
