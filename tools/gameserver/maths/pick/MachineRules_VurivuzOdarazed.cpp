/*
 * Sets up a pick game of 12 items and 3 matches and hands it, with the odds and the two command
 * names, to PickMachineRules, whose behaviour is used without an override.
 */
#include "tools/gameserver/maths/pick/MachineRules_VurivuzOdarazed.h"

namespace slotmaths {

PickGame::Settings MachineRules_VurivuzOdarazed::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

// Settings() is static, so it can run here, before the base it is an argument for has been
// constructed.
MachineRules_VurivuzOdarazed::MachineRules_VurivuzOdarazed()
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_VurivuzOdarazed() {
    return {.Code = slotdef::Rules_VurivuzOdarazed::Code,
            .Rules = Made<MachineRules_VurivuzOdarazed>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_VurivuzOdarazed::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::EternityJackpot>)};
}
}  // namespace slotmaths
