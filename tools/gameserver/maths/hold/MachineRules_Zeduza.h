#pragma once
// Machine 53, Zeduza: see slotdef/hold/Rules_Zeduza.h; on the server a hold-and-spin line machine (HoldAndSpinRules)
// whose blocks pay by the multiplier drawn for each anchor (HoldAndSpinBlocks); its pools are listed typed grand 0 to
// mini 3 (slotdef::ChipJackpotTypes). The series' held chips are kept in the stored state with the re-spins left, and
// the room reply of a player in a series lists them by cell (sticky_list, 0 an empty cell).

#include <cstdint>

#include "slotdef/hold/Rules_Zeduza.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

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
