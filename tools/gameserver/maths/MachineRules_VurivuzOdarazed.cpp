/*
 * Builds the pick game's base rules from the settings, odds and commands fixed for this machine.
 */
#include "tools/gameserver/maths/MachineRules_VurivuzOdarazed.h"

namespace slotmaths {

PickGame::Settings MachineRules_VurivuzOdarazed::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    // The weights add up to 100, so each reads as a percentage.
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

MachineRules_VurivuzOdarazed::MachineRules_VurivuzOdarazed()
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

}  // namespace slotmaths
