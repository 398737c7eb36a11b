#pragma once
// Machine 50, 3Varazirori: see slotdef/progressive/Rules_3Varazirori.h; on the client: the any bar's win shows the
// three bars and "ANY" with the count, and the three progressive pools above the reels, mini, minor and major, in the
// server's order of the "bullJackpot" answer.
//
// It is a progressive line machine (ProgressiveLineMachine): the pools are the tier pool ticker, and a won jackpot is
// listed in the spin reply and credited by a coin update of "bullJackpot"; the award sequence (its default values)
// shows it in the jackpot-won pop-up. The reply counts the pools from the mini up (type 0 mini, 1 minor, 2 major); the
// pop-up's pictures run from the grand down, so the pop-up shows tier 3 - type.
//
// Beside that: a new free-spin series opens its start pop-up FreeSpinStartDelay after the trigger, a retrigger's next
// free spin follows after RetriggerDelayShare of the line-effect delay. Everything else is the base controller's. Main
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/progressive/ProgressiveLineMachine.h"
#include "slotdef/progressive/Rules_3Varazirori.h"

class SlotMachineController_3Varazirori : public ProgressiveLineMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_3Varazirori";
    static constexpr const char* Machine = "3Varazirori";
    static constexpr std::int32_t WildId = slotdef::Rules_3Varazirori::WildId;
    static constexpr std::int32_t ScatterId = slotdef::Rules_3Varazirori::ScatterId;
    static constexpr std::int32_t AnyBarId = slotdef::Rules_3Varazirori::AnyBarSymbol;

    // What the machine's own files give its registry entry: the pool command's coin update is the award.
    static MachineRegistry::Parts RegistryParts();
    // The pop-up's tier picture (0 grand to 3 mini) of a reply's jackpot type (0 mini up).
    static std::int32_t PopupType(std::int32_t type);

    SlotMachineController_3Varazirori();

    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;

    // A new free-spin series shows its start pop-up FreeSpinStartDelay (real time) after its trigger; a retrigger's
    // next free spin waits LineEffectDelaySet x RetriggerDelayShare.
    static constexpr float FreeSpinStartDelay = 2.0f;
    static constexpr float RetriggerDelayShare = 0.05f;
    EventResult OnFreeSpinAddEndEffect(EventArg data) override;

    // A cell that counts on a win of `rewardSymbolId`: the paid symbol or a wild, and for the any bar the bars.
    static bool CountsOnWin(const SymbolData* cell, std::int32_t rewardSymbolId);
};

// The reels SlotMachineController_3Varazirori plays on, with the steps of its own.
class SlotMachineController_3Varazirori::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_3Varazirori& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    // An any-bar win: "ANY <count>" with the three bars' pictures, always on the scene's shared line tip.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_3Varazirori& Machine() const { return machine_; }
    SlotMachineController_3Varazirori& machine_;
};
