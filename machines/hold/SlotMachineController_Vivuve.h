#pragma once
// Machine 60, Vivuve: see slotdef/hold/Rules_Vivuve.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) whose chip blank 12 is always shown as a chip drawn from the table. Each chip colour has its own
// face and effect: 13-17 the first ("12_0", "Effect12_0"), 18-22 the second, 23-28 the third. Its pools are those of
// "vivuveJackpot" ("VivuveGetJackpot"), multiplied by the bet over the room's first bet step. A collection's jackpot
// chip pays the result of its own cell.
//
// In free spins outside a series the middle row's chips pay once the reels have landed, reel by reel from the left:
// each such chip plays its effect, pulses and raises the bottom bar's win counter by its value (a jackpot chip by the
// result of its own cell), one every MiddleChipSeconds; then the counter jumps to its target and the spin goes on to
// its end. Through the free spins the middle row is framed (the scene's "BgFrame_Middle").
//
// A series opens with its count panel growing in (vertical scale 0 to 1 in the kit's CountGrowSeconds after
// CountGrowDelay); a chip newly held in a re-spin plays its colour's effect with "animation2" beside its pulse, and the
// line presentation then waits LandedLineDelay x its usual delay; the total flashes (CollectPacing's Flash) on each
// collected chip. A re-spin that lands a new chip plays the counter's reset (HoldCountReset). Everything else is the
// kit's. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/hold/HoldCountReset.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/time/Routine.h"

class SlotMachineController_Vivuve : public HoldAndSpinMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_Vivuve";
    static constexpr std::int32_t ChipGiftSymbolId = 12;
    // The row whose chips pay at once in free spins (rows from the bottom), and where their pays are reported.
    static constexpr std::int32_t MiddleRow = 1;
    static constexpr const char* ShownMiddleRow = "VivuveMiddleRow";
    // The middle row's pay in free spins: one chip every MiddleChipSeconds, then MiddleRowSettleSeconds before the
    // counter jumps to its target and MiddleRowEndSeconds after it. A chip effect without a player plays
    // ChipEffectFallbackSeconds.
    static constexpr float MiddleChipSeconds = 1.0f, MiddleRowSettleSeconds = 0.5f, MiddleRowEndSeconds = 0.5f,
                           ChipEffectFallbackSeconds = 1.0f;
    // The middle row's frame through the free spins, and where its showing is reported.
    static constexpr const char* MiddleFrameName = "BgFrame_Middle";
    static constexpr const char* ShownMiddleFrame = "VivuveMiddleFrame";
    // Where the free spins' total is reported as they open: the trigger's win, or 0 after re-spins won with them.
    static constexpr const char* ShownFreeSpinTotal = "VivuveFreeSpinTotal";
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
