#pragma once
// Machine 60, Vivuve: a hold-and-spin machine of the kit (HoldAndSpinMachine) on a 5-reel, 3-row line window:
// value chips 13-25 (a multiple of the bet) and jackpot chips 26 mini, 27 minor, 28 major; symbol 12 on the strips
// is the chip blank, always shown as a chip drawn from the table. Its chips come in three colours, each with its
// own face and effect: 13-17 the first ("12_0", "Effect12_0"), 18-22 the second, 23-28 the third. Its pools are
// those of "vivuveJackpot" ("VivuveGetJackpot"). A collection's jackpot chip pays the result of its own cell.
// In free spins outside a series every chip that lands in the middle row pays at once: once the reels have landed,
// reel by reel from the left, each such chip plays its effect, pulses and raises the bottom bar's win counter by
// its value (a jackpot chip by the result of its own cell), one a second; then the counter jumps to its target
// and the spin goes on to its end. Through the free spins the middle row is framed (the scene's "BgFrame_Middle").
// A series opens with its count panel growing in (vertical scale 0 to 1 in 0.4 s after 0.4 s); a chip newly held
// in a re-spin plays its colour's effect with "animation2" beside its pulse, and the line presentation then waits
// 0.6 x its usual delay; the total flashes 0.6 s on each collected chip.
// A re-spin that lands a new chip plays the counter's reset (HoldCountReset: 0.8 s, 0.2 s, "3", 0.6 s). The jackpots
// its replies list are typed grand 0 to mini 3 (slotdef::ChipJackpotTypes), its pools multiplied by the bet over the
// room's first bet step. Everything else is the kit's. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "machines/kit/HoldAndSpinMachine.h"
#include "machines/kit/HoldCountReset.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/time/Routine.h"


class SlotMachineController_Vivuve : public HoldAndSpinMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_Vivuve";
    static constexpr std::int32_t ChipGiftSymbolId = 12;
    // The row whose chips pay at once in free spins (rows from the bottom), and where their pays are reported.
    static constexpr std::int32_t MiddleRow = 1;
    static constexpr const char* ShownMiddleRow = "VivuveMiddleRow";
    // The middle row's frame through the free spins, and where its showing is reported.
    static constexpr const char* MiddleFrameName = "BgFrame_Middle";
    static constexpr const char* ShownMiddleFrame = "VivuveMiddleFrame";
    // The game-process step that moves the counter's reset on.
    static constexpr const char* CountResetStep = "VivuveCountReset";

    // The chip band: 13-28, jackpot chips 26, 27, 28.
    static HoldChipTable::Layout ChipBand();
    // The colour of a chip id (0, 1, 2), none for an id outside the band.
    static std::int32_t ChipColour(std::int32_t id);
    // The face sprite of a chip id ("12_0", "12_1", "12_2"; "12" outside the band) and its one-shot effect
    // ("Effect12_0" to "Effect12_2"; the first colour's outside the band).
    static std::string ChipSpriteNameGet(std::int32_t id);
    static std::string ChipEffectNameGet(std::int32_t id);
    // What the machine's own files give its registry entry: the jackpots its collections pay.
    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Vivuve();

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    // A re-spin's count joins the series as the base adds it: the counter shows it with the next spin (and a new
    // chip's reset shows "3"), not when the reply's count arrives.
    EventResult OnReSpinStart(EventArg data) override { return SlotMachineController::OnReSpinStart(data); }
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    engine::Ref<engine::GameObject> BgFrame_Middle;
    HoldCountReset CountReset;

private:
    void MiddleFrameShow(bool on);
    // True while the middle row's chips of the reply just landed are being paid (started on the first ask).
    bool MiddleRowWaits();
    engine::Routine MiddleRowPay();

    bool middleRowPaying_ = false;
    // This spin's reply had its middle row paid.
    bool middleRowPaid_ = false;
};
