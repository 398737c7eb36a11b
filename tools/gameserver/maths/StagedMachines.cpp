// What the server answers for machines not built yet (their clients are staged in machines/upcoming): their pool
// commands and the room answers of their feature commands. A machine's rows move to its entry (MachineEntry::Pools,
// MachineEntry::RoomAnswers) when the machine is built; MachineEntryCommandsTest holds that no built
// machine's command stays here.
#include "tools/gameserver/maths/PoolReplies.h"
#include "tools/gameserver/maths/RoomAnswers.h"

namespace slotmaths {

const std::vector<PoolCommand>& StagedPools() {
    using namespace ProtoMessage;
    static const std::vector<PoolCommand> staged = {
    };
    return staged;
}

const std::vector<RoomAnswer>& StagedRoomAnswers() {
    using namespace ProtoMessage;
    static const std::vector<RoomAnswer> staged = {
    };
    return staged;
}

}  // namespace slotmaths
