#pragma once
// Machine 48, RevaviveDer: see slotdef/progressive/Rules_RevaviveDer.h; on the client: the four jackpot pools above the
// reels and the scatter borders of the free spins on the kit's BorderCollectMachine: "hatFeature" collects them, each
// bordered cell turning into its level's prize symbol; a Grand or Major jackpot opens the jackpot-won pop-up
// (TipJackpotGot) with the clock stopped. Main thread only.

#include <memory>

#include "machines/kit/hold/BorderCollectMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/progressive/Rules_RevaviveDer.h"

class SlotMachineController_RevaviveDer : public BorderCollectMachine {
public:
    using Shared = slotdef::Rules_RevaviveDer;
    static_assert(Shared::Reels == Reels && Shared::Rows == Rows && Shared::MaxLevel == MaxEffectCount);
    static constexpr const char* ClassName = "SlotMachineController_RevaviveDer";
    static constexpr const char* FeatureCommand = "hatFeature";
    static constexpr const char* PoolCommand = slotdef::Rules_RevaviveDer::JackpotPools.Command;
    static constexpr const char* FeatureEvent = "RevavivederGetFeature";
    // Where the borders and the collect are reported to the screen listener.
    static constexpr const char* ShownBorders = "RevaviveDerBorders";
    static constexpr const char* ShownCollect = "RevaviveDerCollect";

    // What the machine's own files give its registry entry: the "hatFeature" answer and the coin update it
    // carries, kept for the free-spin end.
    static MachineRegistry::Parts RegistryParts();
    // The coin update of the last "hatFeature" (none before the first, and from the start of each collect).
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> RevaviveDerChipsUpdate;

    SlotMachineController_RevaviveDer();
};
