// The machine jackpot pool commands of the game-server client: one request per machine for its pools' current
// values, to the machine's room, without notice and without log line, as the machine's pool record says (an
// empty message of the answer's type, "b" with zero bytes, or no payload). A machine asks by its record
// (AskPools).
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/PoolRecord.h"

void ClientBase::AskPools(const slotdef::PoolRecord& pools) {
    const CommandSpec spec{pools.Command, CommandTarget::Room, false, CommandLog::None};
    if (pools.Body == slotdef::PoolRecord::Request::Nothing) {
        SendCommand(spec);
        return;
    }
    // Every message with no field set is zero bytes, whatever its type.
    const ProtoMessage::MachineJackpot empty;
    SendCommand(spec, &empty);
}
