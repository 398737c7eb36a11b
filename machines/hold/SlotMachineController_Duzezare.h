#pragma once
// Machine 58, Duzezare: a hold-and-spin machine of the kit (HoldAndSpinMachine) on a 5-reel, 4-row window paying
// 1,024 ways (slotdef::Rules_Duzezare): value chips 14-27 (a multiple of the bet), the unknown chip 28 and the
// jackpot chips 29 mini, 30 minor, 31 major, 32 grand; symbol 12 on the strips is the chip blank, always shown as a
// chip drawn from the table. Its pools are those of "duzEzareJackpot" ("DuzezareGetJackPot"), multiplied by the
// bet over the room's first bet step; the jackpots its replies list are typed grand 0 to mini 3. The coin change of
// its feature command ("duzEzareFeature") is parked in DuzezareFeature. Everything else is the kit's. Main thread
// only.

#include <cstdint>
#include <memory>

#include "machines/kit/HoldAndSpinMachine.h"
#include "machines/kit/MachineRegistry.h"

class Svr_ChipsUpdateEventData;

class SlotMachineController_Duzezare : public HoldAndSpinMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_Duzezare";
    // The feature answer's event.
    static constexpr const char* GetFeatureEvent = "DuzezareGetFeature";
    // The coin change of "duzEzareFeature", replaced by a new record.
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> DuzezareFeature;

    // The chip band: 14-32, jackpot chips 29 to 32.
    static HoldChipTable::Layout ChipBand();
    // What the machine's own files give its registry entry: the feature answer, the coin causes and the jackpots
    // its collections pay.
    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Duzezare();
};
