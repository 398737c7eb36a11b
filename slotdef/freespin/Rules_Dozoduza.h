#pragma once
// Machine 27, Dozoduza (the reef): five reels of three rows paying 243 ways, the wild 13 on reels 1 to 4 and the
// scatter 15 anywhere: 3, 4 or 5 scatters pay 1, 2 or 5 times the bet and start free spins. Their count is not the
// scatter rows' FreeSpinCount but comes from a box pick ("dozoduzaMiniGame"): the player opens Picks of the pop-up's
// Boxes boxes (the configuration's DozoduzaSlotConfig MaxChoicesCount is Picks), each holding a number of free spins
// that the server draws; the boxes' total is the free spins of the run, or is added to the running ones on a
// trigger during free spins. Free spins pay each way FreeSpinWinFactor times, and a wild there may carry a
// multiplier, which pays the spin's bet times the multiplier on top of the ways. Pays are multiples of the bet
// divided by BaseBet. lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/FeatureRecord.h"

namespace slotdef {

class Rules_Dozoduza {
public:
    static constexpr int Code = 27;
    // Its feature command (FeatureRecord): the box the player picks.
    static constexpr FeatureRecord MiniGame{.Command = "dozoduzaMiniGame",
                                            .Message = "DozoduzaMiniGameReq",
                                            .Fields = {FeatureField::Number(1)},
                                            .Logged = FeatureRecord::Log::Own,
                                            .OwnLine = "dozoduzaMiniGameReq ExtensionRequest params {0}"};
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 3;
    static constexpr std::int32_t Boxes = 6;
    static constexpr std::int32_t Picks = 3;
    static constexpr std::int32_t FreeSpinWinFactor = 2;
    static constexpr std::int32_t Wild = 13;

    // The coins a multiplier wild pays: the bet times its multiplier (none for a multiplier below 1 or a product
    // beyond 64 bits).
    static constexpr std::int64_t WildPrize(std::int64_t bet, std::int32_t multiplier) {
        std::int64_t prize = 0;
        if (multiplier < 1 || __builtin_mul_overflow(bet, static_cast<std::int64_t>(multiplier), &prize)) return 0;
        return prize;
    }
};

}  // namespace slotdef
