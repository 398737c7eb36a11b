/*
 * Sets up the pick game and rewrites the landed window's wilds. Settings feeds the base class
 * once, at construction; ResolveWindow then changes each window in place and keeps no state
 * between spins. The base game and the free spins take separate branches, so a window gets one
 * kind of wild change or the other, not both.
 */
#include "tools/gameserver/maths/MachineRules_DeraVozud.h"

#include "slotdef/Rules_DeraVozud.h"

namespace slotmaths {

PickGame::Settings MachineRules_DeraVozud::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    // The four weights add up to 100, so each reads as a percentage: 1 for the first entry, 75 for
    // the last.
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

MachineRules_DeraVozud::MachineRules_DeraVozud() : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

void MachineRules_DeraVozud::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree, SpinRandom&) const {
    using Rules = slotdef::Rules_DeraVozud;
    // A window of any other size stays as it landed, since the loops below index by the rules' own
    // reel and row counts.
    if (window.Reels != Rules::Reels || window.Rows != Rules::Rows) return;
    // Returns a copy of the reel, so the rules judge it as it landed even while its cells are
    // being overwritten.
    const auto column = [&](int reel) {
        Rules::Column cells{};
        for (int row = 0; row < Rules::Rows; ++row) cells[static_cast<std::size_t>(row)] = window.At(reel, row);
        return cells;
    };
    if (!inFree) {
        for (int reel = 0; reel < Rules::BlockReels; ++reel) {
            const auto copied = Rules::CopiedWilds(column(reel));
            for (int row = 0; row < Rules::Rows; ++row) window.At(reel, row) = copied[static_cast<std::size_t>(row)];
        }
        return;
    }
    for (int reel = Rules::FirstBigWildReel; reel < Rules::Reels; ++reel) {
        // Each reel is judged by its own column alone, so filling one cannot make the next one
        // grow.
        if (!Rules::GrowsBigWild(column(reel))) continue;
        for (int row = 0; row < Rules::Rows; ++row) window.At(reel, row) = Rules::WildSymbol;
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DeraVozud() {
    return {.Code = 55,
            .Rules = Made<MachineRules_DeraVozud>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"queenJackpot", 4, PoolReplies::Plain<ProtoMessage::QueenJackpot>},
            .RoomAnswers = {RoomAnswer::JackpotPick("queenJackpotSelect")}};
}
}  // namespace slotmaths
