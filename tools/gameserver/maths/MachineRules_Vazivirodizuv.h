#pragma once
// Machine 83, Vazivirodizuv, on the server: a hold-and-spin line machine (HoldAndSpinRules) whose chip 12 shows a
// value chip 15 to 25 drawn by weight (worth its multiplier x the bet). Six chips or more open three re-spins in
// which the chips hold; every re-spin uses one up, and one that leaves a cell without a chip grants one more one
// time in Rules_Vazivirodizuv::PlusOneOneIn (its "+1"), so its reply's re-spins left stay as they were. Every bet
// keeps a meter per reel
// (HoldAndSpinReelMeters, slotdef::Rules_Vazivirodizuv): a value chip that lands outside the re-spins is a lucky
// chip (13 in the reply, its value in the bet's record) one time in six and steps its reel's meter; the collection
// pays a reel that holds three value chips or more times its multiplier and sets a reel that holds fewer back. The
// spin reply carries the bet's record, the room reply every bet's. One paid or free spin in fifty lays one or two
// wilds before the stop on cells without a chip or scatter (HoldAndSpinWindow::LaidWilds), which pay and which the
// reply lists in its sticky_list. No jackpots. Three scatters or more win free
// spins, whose chips open series too.

#include <cstdint>

#include "slotdef/Rules_Vazivirodizuv.h"
#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Vazivirodizuv {
    using Shared = slotdef::Rules_Vazivirodizuv;
    static constexpr int Code = Shared::Code;
    static constexpr int Cells = Shared::Cells;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
