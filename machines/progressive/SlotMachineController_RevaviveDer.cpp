#include "machines/progressive/SlotMachineController_RevaviveDer.h"

#include <utility>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/kit/MachineRegistry.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"

namespace {

BorderCollectMachine::Setup RevaviveDerSetup() {
    using Self = SlotMachineController_RevaviveDer;
    auto setup = BorderCollectMachine::RulesSetup<Self::Shared>();
    setup.Machine = "RevaviveDer";
    setup.PrizeSymbol = &Self::Shared::PrizeSymbol;
    setup.FeatureEvent = Self::FeatureEvent;
    setup.PoolEvent = NetEvents::RevavivederGetJackPot;
    setup.AskPools = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Revaviveder_Jackpot();
    };
    setup.AskFeature = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Revaviveder_Feature();
    };
    setup.Parked = &Self::RevaviveDerChipsUpdate;
    setup.ShownBorders = Self::ShownBorders;
    setup.ShownCollect = Self::ShownCollect;
    return setup;
}

}  // namespace

MachineRegistry::Parts SlotMachineController_RevaviveDer::RegistryParts() {
    using Replies = MachineFeatureReplies;
    // The collect's coins are kept for the free-spin end; a pool command's prize rolls the counter.
    return BorderParts(FeatureCommand, FeatureEvent, RevaviveDerChipsUpdate, false, PoolCommand, Replies::Prize(false));
}

SlotMachineController_RevaviveDer::SlotMachineController_RevaviveDer() : BorderCollectMachine(RevaviveDerSetup()) {}

LUMORA_MACHINE_ENTRY(RevaviveDer) {
    auto parts = SlotMachineController_RevaviveDer::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_RevaviveDer::ShownBorders, "scatter borders: "},
                                  {SlotMachineController_RevaviveDer::ShownCollect, "border prize: "}}};
    MachineRegistry::Add<SlotMachineController_RevaviveDer>(48, SlotMachineController_RevaviveDer::ClassName,
                                                            std::move(parts));
}
