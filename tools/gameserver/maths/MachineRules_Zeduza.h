#pragma once
// Machine 53, Zeduza, on the server: a hold-and-spin line machine (HoldAndSpinRules) whose chip 12 carries no value.
// A spin that shows six chips or more opens three re-spins in which the chips hold; a new chip sets the re-spins
// back to three; the series ends with no re-spin left or a full grid. Then the held chips are parted into blocks
// as the client parts them (slotdef::Rules_Zeduza::Partition) and each block pays once by the multiplier drawn for
// its anchor (HoldAndSpinBlocks): a whole number of bets per chip of the block, or the mini, minor, major or grand
// pool of the pool command "zeduzaJackpot", paid in proportion to the bet and listed typed grand 0 to mini 3
// (slotdef::ChipJackpotTypes). The series' held chips are kept in the stored state with the re-spins left, and the
// room reply of a player in a series lists them by cell (sticky_list, 0 an empty cell). Three scatters or more win
// free spins, whose chips open series too.

#include <cstdint>

#include "slotdef/Rules_Zeduza.h"
#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Zeduza {
    static constexpr int Code = slotdef::Rules_Zeduza::Code;
    static constexpr std::int32_t FirstChip = slotdef::Rules_Zeduza::Chip;
    static constexpr std::int32_t LastChip = slotdef::Rules_Zeduza::Chip;
    static constexpr int Tiers = slotdef::Rules_Zeduza::Tiers;
    static constexpr int Cells = slotdef::Rules_Zeduza::Cells;
    static constexpr const char* PoolCommand = slotdef::Rules_Zeduza::PoolCommand;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinBlocks::Settings Blocks();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
