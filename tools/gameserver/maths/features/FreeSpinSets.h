#pragma once
// The free-spin strip sets a definition keeps for its free-spin modes (slotdef::Definition::FreeSpinSets, whose
// reader checks each set's strips against the definition), and its third strip set. A machine whose modes each turn
// the reels on strips of their own reads them here and sends them in the room reply after the normal strips, in mode
// order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class FreeSpinSets {
public:
    // The sets of the modes firstMode to lastMode, entry i for mode firstMode + i (the last set written of a mode).
    // Throws DefinitionError, naming machine `code`, for a set of another mode, or a mode without a set.
    static std::vector<MachineRules::Strips> Read(std::string_view definitionText, std::int32_t firstMode,
                                                  std::int32_t lastMode, int code);
    // The definition's third strip set, one strip per reel in each ReelData's ValueFreeSpinExtra (a machine whose
    // free spins change to strips of their own). Throws DefinitionError, naming machine `code` and what the strips
    // are for (`use`), when a reel lacks it.
    static MachineRules::Strips ReadExtra(std::string_view definitionText, int code, std::string_view use);
    // The sets as room-reply strip lists, appended to `reply`'s strip_info in order.
    static void WriteRoom(const std::vector<MachineRules::Strips>& sets, ProtoMessage::JoinRoomResp& reply);
};

}  // namespace slotmaths
