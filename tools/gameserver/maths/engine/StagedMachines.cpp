// What the server answers for machines not built yet (their clients are staged in machines/upcoming): their pool
// commands and the room answers of their feature commands. When a machine is built, its pool command moves to its
// entry (MachineEntry::Pools) and its feature commands to its rules, which play them in its room alone;
// MachineEntryCommandsTest holds that no built machine's command stays here.
#include <algorithm>

#include "tools/gameserver/maths/engine/PoolReplies.h"
#include "tools/gameserver/maths/engine/RoomAnswers.h"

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

const RoomAnswer* FindStagedRoomAnswer(std::string_view command) {
    const auto& staged = StagedRoomAnswers();
    const auto found =
        std::find_if(staged.begin(), staged.end(), [&](const RoomAnswer& answer) { return answer.Command == command; });
    return found == staged.end() ? nullptr : &*found;
}

}  // namespace slotmaths
