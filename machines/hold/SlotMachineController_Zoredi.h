#pragma once
// Machine 33, Zoredi: see slotdef/hold/Rules_Zoredi.h; on the client the hold-and-spin machine of the kit
// (HoldAndSpinMachine) on a line window; symbol 12 on the strips is shown as the generic chip. Its pools are those of
// "zorediJackpot" ("ZorediGetJackPot"); a locked grand tier keeps chip 28 off the turning reels.
//
// Free spins: three scatters or more open the box pick (TipFreeSpinStartStart_Zoredi, the child of that class whose
// Type is "Special"), whose answer is either three re-spins started with no chip lifted onto the sticky layer, the won
// free spins dropped, or free spins whose count and mode replace the trigger's; each mode (2, 3, 4) turns the reels on
// its own strip set, the room's strip_info entries 1 to 3 (the base strips when a set lacks a reel). Free spins resumed
// with their mode open the plain tip (the child of that class of Type "Normal"), those without open the box pick again.
// Everything else is the kit's. Main thread only.

#include <cstdint>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"

class SlotMachineController_Zoredi : public HoldAndSpinMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_Zoredi";
    static constexpr std::int32_t ChipGiftSymbolId = 12;
    // The re-spins the box pick's re-spin prize gives.
    static constexpr std::int32_t BoxPickReSpins = 3;
    // The free-spin modes 2 to 4, each with its strip set.
    static constexpr std::size_t FreeSpinModeSets = 3;

    // The chip band: 16-28, jackpot chips 26, 27, 28; a locked grand tier keeps 28 off the reels.
    static HoldChipTable::Layout ChipBand();
    // What the machine's own files give its registry entry: the box pick's answer.
    static MachineRegistry::Parts RegistryParts();

    // The box pick (the child of Type "Special").
    engine::Ref<engine::GameObject>& FreeSpinStartStartTip_Zoredi = OwnStartTip;
    // The free-spin strip sets of the modes 2, 3 and 4 (the room's strip_info entries 1 to 3).
    SymbolDic CurReelSymbolDataListDic_FreeSpin_1, CurReelSymbolDataListDic_FreeSpin_2,
        CurReelSymbolDataListDic_FreeSpin_3;

    SlotMachineController_Zoredi();

    void Awake() override;
    void Intial() override;
    void SlotMachineIntial() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    // The box pick's re-spin prize taken ("SpinFreeStartEndTip_ZorediRespin"): the won free spins give way to three
    // re-spins that start with no chip held.
    EventResult OnFreeSpinStartEndTip_ZorediRespin(EventArg data);

private:
    void LinkFreeSpinTips();
    // The room's free-spin sets of the modes (strip_info entries 1 to FreeSpinModeSets), read at the build; the
    // reels of free spins resumed in a mode are fed from its set from the first cell on. A room with fewer entries
    // has none: its free spins keep the base's single set, and FreeSpinStripsUse changes nothing.
    void FreeSpinSetsInit();
    // The free-spin strip set of the spin record's InFreeSpinType becomes the one the reels and the decoding use
    // in free spins; none (the base strips) for another mode or a set that lacks a reel.
    void FreeSpinStripsUse();

    bool hasModeSets_ = false;
};
