/*
 * Configures the shared BorderCollectMachine for RevaviveDer; the play itself is left to that
 * base. A setup made from the machine's rules is filled with its names, events and two server
 * requests, and passed to the base constructor.
 */
#include "machines/progressive/SlotMachineController_RevaviveDer.h"

#include <algorithm>
#include <utility>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/progressive/Rules_RevaviveDer.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

// The machine's asks go to the game server its seat hands it.
BorderCollectMachine::Setup RevaviveDerSetup(SlotMachineController_RevaviveDer* machine) {
    using Self = SlotMachineController_RevaviveDer;
    // The machine pointer arrives before its base class is constructed. It may only be stored
    // here; the lambdas below read Session() when they are called, and send nothing while there is
    // no server.
    auto setup = BorderCollectMachine::RulesSetup<Self::Shared>();
    setup.Machine = "RevaviveDer";
    setup.PrizeSymbol = &Self::Shared::PrizeSymbol;
    setup.FeatureEvent = Self::FeatureEvent;
    setup.PoolEvent = slotdef::Rules_RevaviveDer::JackpotPools.Event;
    setup.AskPools = [machine] {
        if (ClientGameSlot* server = machine->Session().Server()) server->AskPools(slotdef::Rules_RevaviveDer::JackpotPools);
    };
    setup.AskFeature = [machine] {
        if (ClientGameSlot* server = machine->Session().Server())
            server->SendFeature(slotdef::Rules_RevaviveDer::Feature);
    };
    // The address of the static slot that RegistryParts also hands to BorderParts, so the reply
    // side and the machine share one coin update.
    setup.Parked = &Self::RevaviveDerChipsUpdate;
    setup.ShownBorders = Self::ShownBorders;
    setup.ShownCollect = Self::ShownCollect;
    return setup;
}

}  // namespace

SlotMachineController_RevaviveDer::SlotMachineController_RevaviveDer() : BorderCollectMachine(RevaviveDerSetup(this)) {}
