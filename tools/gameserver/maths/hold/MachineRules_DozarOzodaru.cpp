/*
 * Describes a machine to the shared hold-and-spin rules: Parameters takes the common set that Of
 * builds and overrides what differs, and the entry passes the type to MadeHoldAndSpin with its
 * pools.
 */
#include "tools/gameserver/maths/hold/MachineRules_DozarOzodaru.h"

#include "tools/gameserver/maths/hold/MachineRules_Zoredi.h"

namespace slotmaths {

// Borrowed whole, so a change to Zoredi's settings changes this machine too.
HoldAndSpin::Settings HoldAndSpin_DozarOzodaru::Settings() { return HoldAndSpin_Zoredi::Settings(); }

HoldAndSpinRules::Parameters HoldAndSpin_DozarOzodaru::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, "zorediJackpot");
    p.TableWeights = HoldAndSpin::Weights::Second;
    p.TotalOpensWithTrigger = true;
    // Reels count from 0: first 1 and count 3 cover 1, 2 and 3, leaving 0 and 4 outside.
    p.Window.Giant = HoldAndSpinWindow::GiantReel{GiantReel, GiantReels, HoldAndSpin::Weights::Second};
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DozarOzodaru() {
    return {.Code = slotdef::Rules_DozarOzodaru::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_DozarOzodaru>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_DozarOzodaru::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::ZorediJackpot>)};
}
}  // namespace slotmaths
