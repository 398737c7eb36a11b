/*
 * Gives a jackpot pick machine its own scatter count and start-up order, and leaves the rest to
 * its base. OwnGrid::DecodeSpinReply lets the base decode a reply, then replaces the scatter tally
 * and the trigger with its own. At start-up the pools are set before the base initialises, and the
 * drawing order and the pick come after. The symbol that FillsBowl accepts also counts in the
 * tally.
 */
#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"

#include <string_view>
#include <utility>

#include "app/log/Debugger.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

SlotMachineController_VurivuzOdarazed::SlotMachineController_VurivuzOdarazed()
    : JackpotPickMachine(SetupOf<SlotMachineController_VurivuzOdarazed>("VurivuzOdarazed",
                                                                        slotdef::Rules_VurivuzOdarazed::JackpotPools,
                                                                        slotdef::Rules_VurivuzOdarazed::JackpotSelect),
                         std::make_unique<OwnGrid>(*this)) {}

bool SlotMachineController_VurivuzOdarazed::FillsBowl(const SymbolData& cell) const { return cell.Id == CollectedWildId; }

void SlotMachineController_VurivuzOdarazed::SlotMachineIntial() {
    FirstOptionPoolsInit();
    JackpotPickMachine::SlotMachineIntial();
    DrawOnTop();
    PickInit();
}

void SlotMachineController_VurivuzOdarazed::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                     SpinResultDecoding::Decoded& decoded) {
    JackpotPickMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    SpinResultDecoding::ScatterCount count;
    for (const auto& reel : decoded.Result) {
        std::int32_t onReel = 0;
        for (const auto& cell : reel) {
            if (!cell) continue;
            // The two tests add up, so a collected wild that also has a scatter type counts 2. It
            // is still listed once in Symbols, so Count can be larger than the list.
            const std::int32_t adds = (cell->Id == CollectedWildId ? 1 : 0) +
                                      (cell->Type == SymbolData::kTypeScatter || cell->Type == SymbolData::kTypeWildScatter ? 1 : 0);
            if (adds == 0) continue;
            onReel += adds;
            count.Symbols.push_back(cell);
        }
        count.Count += onReel;
        // The run ends at the first reel that adds nothing: reels adding 1, 2, 0, 1 give 3, and
        // the last reel is not looked at.
        if (onReel == 0) break;
    }
    decoded.Scatters = std::move(count);
    const auto scatter = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeScatter);
    // Needs both a scatter symbol in the slot data and a reward found for this count; otherwise
    // the spin does not trigger.
    decoded.IsScatterTrigger = scatter && SlotData::SymbolRewardDataGet_Count(scatter, decoded.Scatters.Count) != nullptr;
}
