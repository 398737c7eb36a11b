#pragma once
// Machine 33, Zoredi: see slotdef/hold/Rules_Zoredi.h; on the server a hold-and-spin line machine (HoldAndSpinRules).
// The pools are those of the pool command "zorediJackpot"; the room reply's jackpot record gives the client that
// multiple for each of the room's bets, with the minimum bets from which the major and the grand pool play (below them
// a major chip lands as a mini or a minor one and a full grid pays no grand). The series' held chips are kept in the
// stored state, and the room reply of a player in a series lists them by cell (sticky_list, 0 an empty cell) with the
// re-spins left.
//
// The free spins do not start at once: the box pick (HoldAndSpinBoxPick, the command "zorediMiniGame") waits in the
// stored state. Each mode plays on its own strip set (the definition's <FreeSpinSets>, one <FreeSpinSet Mode="m"> of
// one <ReelData Value="..."/> per reel), which the room reply sends after the normal strips (strip_info entries 1 to 3
// for modes 2 to 4). A spin asked for while the pick waits opens the box first. The free spins' total counts their own
// wins alone.

#include <cstdint>

#include "slotdef/hold/Rules_Zoredi.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Zoredi {
    static constexpr int Code = slotdef::Rules_Zoredi::Code;
    static constexpr std::int32_t FirstChip = slotdef::Rules_Zoredi::FirstChip;
    static constexpr std::int32_t LastChip = slotdef::Rules_Zoredi::LastChip;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows.
    static constexpr int Cells = 15;

    static constexpr const char* PickCommand = slotdef::Rules_Zoredi::MiniGame.Command;
    // The feature modes of the free spins, each with its strip set.
    static constexpr std::int32_t FirstMode = 2;
    static constexpr std::int32_t LastMode = 4;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinBoxPick::Settings PickSettings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
