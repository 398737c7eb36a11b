#pragma once
// Machine 32, Zoveziz: see slotdef/freespin/Rules_Zoveziz.h; on the client the reel stop lights and counts wild cells
// with the scatters (the definition's wild is also its wild-scatter). In free spins the server lists each way's
// multipliers, one per wild of the way in reel order, and a single 15 stands for the second reel's 3 and the fourth
// reel's 5; a wild plays its win effect as group 2 for a 3 and group 3 for a 5. A trigger during free spins shows
// its multiplied scatter win ("2 (x15) = 30"). In free spins the ways of one symbol are grouped by the number of
// wilds they hold. The free-spin start pop-up opens `TipDelay` of real time after the award. The machine shows no
// background effects and has no re-spins, no gift symbols and no jackpot pool; it sends no feature command. Main
// thread only.

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "platform/engine/time/Routine.h"
#include "slotdef/freespin/Rules_Zoveziz.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Zoveziz : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Zoveziz";
    // The multiplying wild, known by its cell's sprite.
    static constexpr const char* MultiplyingWildSprite = "12";
    static constexpr float TipDelay = 2.0f;
    static constexpr float FreeSpinStartDelay = 0.3f;
    static constexpr float JackpotWait = 0.2f;
    // Where the multiplying wilds are reported to the screen listener ("x3 and x5 on wilds: 7 x15"; "scatter win
    // x15"), once per group or trigger presentation that multiplies.
    static constexpr const char* ShownMultiplied = "ZovezizWilds";

    // The machine's own free-spin mode: on from the close of the start pop-up until the first spin start after the
    // free spins have ended. Only the trigger presentation reads it.
    bool IsFreeSpining = false;
    // The animation group of the last win effect each cell played in this spin, by reel and row (from the bottom).
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> PlayedEffectGroups;

    SlotMachineController_Zoveziz();

    void Awake() override;
    void SlotMachineIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    void SpinStartIntial() override;

    // Plays the win effect of the result cell at the reel's row with the animation group.
    void PlayWinEffect(SymbolController& cell, std::int32_t reel, std::int32_t row, std::int32_t group);
    // Waits TipDelay real seconds, then opens the start pop-up.
    engine::Routine DelayShowTips();
};

// The reels SlotMachineController_Zoveziz plays on, with the steps of its own.
class SlotMachineController_Zoveziz::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Zoveziz& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Zoveziz& Machine() const { return machine_; }
    SlotMachineController_Zoveziz& machine_;
};
