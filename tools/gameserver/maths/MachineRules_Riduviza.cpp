/*
 * Supplies the fixed settings of a hold-and-spin machine to the shared rules; Parameters builds on
 * Settings, so a changed trigger or level list reaches both.
 */
#include "tools/gameserver/maths/MachineRules_Riduviza.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Riduviza::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = GiftChip;
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridLevels = {2, 3, 5};
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Riduviza::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings());
    p.ShowsLevel = true;
    p.AwardedMode = 0;
    return p;
}

}  // namespace slotmaths
