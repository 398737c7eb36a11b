#include "tools/gameserver/maths/MachineRules_DeraVozud.h"

namespace slotmaths {

PickGame::Settings MachineRules_DeraVozud::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

MachineRules_DeraVozud::MachineRules_DeraVozud() : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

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
