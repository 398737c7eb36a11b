#include "machines/intrusion/SlotMachineController_Divididari.h"

#include <string>
#include <utility>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/intrusion/Rules_Divididari.h"
#include "slots/engine/symbols/SymbolController.h"

// Divididari's registry entry, with what only the tools read of the machine: its transcript lines and the player's
// answers.

namespace {

// The scatters that wait for a tap to reveal the free spins' theme: one of them tapped at random, after a look.
bool TapScatter(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    auto* divididari = dynamic_cast<SlotMachineController_Divididari*>(&machine);
    if (at != MachineRegistry::TapAt::Frame || divididari == nullptr || divididari->IsSetterClicked) return false;
    std::vector<std::pair<std::int32_t, SymbolController*>> tappable;
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r)
        for (const auto& cell : machine.Grid().CurReelSymbolResultScaterListDic[r])
            if (cell && cell->Btn && cell->Btn->enabled() && MachineRegistry::Player::Usable(cell->Btn.get()))
                tappable.emplace_back(r, cell.get());
    if (tappable.empty()) return false;
    if (!player.Looked()) return true;
    const auto& [reel, cell] = tappable[player.Choose(tappable.size())];
    player.Say("the player taps the scatter on reel " + std::to_string(reel + 1));
    cell->Btn->Press();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Divididari) {
    MachineRegistry::Add<SlotMachineController_Divididari>(
        slotdef::Rules_Divididari::Code, SlotMachineController_Divididari::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Divididari::ShownReveal, "free-spin theme: "},
                                  {SlotMachineController_Divididari::ShownColumns, "theme columns: "},
                                  {SlotMachineController_Divididari::ShownGrow, "free-spin scatter: "},
                                  {SlotMachineController_Divididari::ShownTapTip, "tap tip: "}}},
         .Tap = TapScatter});
}
