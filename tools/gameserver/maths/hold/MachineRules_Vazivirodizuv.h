#pragma once
// Machine 83, Vazivirodizuv: see slotdef/hold/Rules_Vazivirodizuv.h; on the server a hold-and-spin line machine
// (HoldAndSpinRules) whose reel meters are HoldAndSpinReelMeters: a value chip that lands outside the re-spins is a
// lucky chip (13 in the reply, its value in the bet's record) one time in six. The spin reply carries the bet's record,
// the room reply every bet's. One paid or free spin in fifty lays one or two wilds before the stop on cells without a
// chip or scatter (HoldAndSpinWindow::LaidWilds), which pay and which the reply lists in its sticky_list. No jackpots.

#include <cstdint>

#include "slotdef/hold/Rules_Vazivirodizuv.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Vazivirodizuv {
    using Shared = slotdef::Rules_Vazivirodizuv;
    static constexpr int Code = Shared::Code;
    static constexpr int Cells = Shared::Cells;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
