/*
 * Has the entry of a machine code make its rules, giving null without an entry or a Rules
 * function.
 */
#include "tools/gameserver/maths/engine/MachineRules.h"

#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {

std::shared_ptr<const MachineRules> MachineRules::For(int machineCode, std::string_view definitionText) {
    const auto* entry = MachineEntry::Find(machineCode);
    return entry && entry->Rules ? entry->Rules(definitionText) : nullptr;
}

}  // namespace slotmaths
