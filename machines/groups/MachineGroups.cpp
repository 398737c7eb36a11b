#include "machines/groups/MachineGroups.h"

#include "machines/kit/registry/MachineRegistry.h"

namespace {

// The class machine templates name for the base controller (GamePlayScene declares it).
constexpr const char* BuiltInClass = "SlotMachineController";

}  // namespace

void MachineGroups::Declare() {
    // The built-in machine 1 plays the base controller, which the slot engine declares.
    MachineRegistry::AddBaseController(1, BuiltInClass);
    DeclareEntries();
}
