#pragma once
// Machine 66, ReziVizura: Zoredi's hold-and-spin machine (SlotMachineController_Zoredi) on a ways definition, with
// its differences.
// - Chips 15 to 30: value chips 15 to 26 worth their table multiplier x the bet, jackpot chips 27 to 30 (mini,
//   minor, major, grand) that claim their pool's result; the strips' chip blank 13 shows a chip drawn by weight.
//   The pools come from "chargeJackpot".
// - Every re-spin uses one up: a landed chip holds its cell but does not set the counter back.
// - Two kinds of re-spins, the reply's feature_mode at the trigger (kept as ReSpinType, played as InReSpinType):
//   kind 2 plain; kind 3 charged, whose held value chips carry the extra multipliers each reply lists by cell
//   (chip_mutiplier): a chip then shows and pays the bet x (table multiplier + extra multiplier), and every rise
//   is reported.
// - The count pick: a reply whose bonus is 1 or more (or a room whose pepper_count is, on a resumed series) makes
//   a pick due; when the re-spins run out the series waits for it: "SpinReAddPop" opens the pick pop-up
//   (TipReSpinAddCound_66) with the game clock stopped, and "SpinReAddPopEnd" closes it with its re-spins added.
// - A full grid collects every chip twice (the "2x" of the full grid), at once on an ordinary spin.
// Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "machines/hold/SlotMachineController_Zoredi.h"

class TipReSpinAddCound_66;

class SlotMachineController_ReziVizura : public SlotMachineController_Zoredi {
public:
    static constexpr const char* ClassName = "SlotMachineController_ReziVizura";
    static constexpr std::int32_t ChipId = 13;
    static constexpr std::int32_t ChargedKind = 3;
    static constexpr std::int32_t FullGridPasses = 2;
    static constexpr const char* AddPopEvent = "SpinReAddPop";
    // Where the kind and the extra multipliers are reported to the screen listener.
    static constexpr const char* ShownKind = "ReziVizuraKind";
    static constexpr const char* ShownExtra = "ReziVizuraExtra";

    static HoldChipTable::Layout ChipBand();
    static MachineRegistry::Parts RegistryParts();
    // What the machine waits for the player to tap (MachineRegistry::PlayerTap).
    static bool PlayerTap(SlotMachineController& machine);

    // ---- fields of the machine
    // Per reel, one entry per row (0 the bottom): the extra multiplier, whether it rose at the last refresh, and by
    // how much.
    std::map<std::int32_t, std::vector<std::int32_t>> SpinStop_ChipId_14_ExMultipliers,
        SpinStop_ChipId_14_ExMultiplierAdds;
    std::map<std::int32_t, std::vector<bool>> SpinStop_ChipId_14_ExMultiplierFlags;
    bool SpinStop_ChipId_14_IsExMultiplierFlag = false;
    bool RespinCount_IsNeedAdd = false, RespinCount_IsPop = false;
    engine::Ref<TipReSpinAddCound_66> TipReSpinAddCound_66_N;

    SlotMachineController_ReziVizura();

    void Awake() override;
    void Intial() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    virtual EventResult OnReSpinAddPop(EventArg data);
    virtual EventResult OnReSpinAddPopEnd(EventArg data);

    // Every table entry to 0 (the values), or the rise flags and amounts cleared.
    void SpinStop_ChipId_14_ExMultipliers_Intial();
    void SpinStop_ChipId_14_ExMultiplierAdds_Intial();
    // Takes the extra multipliers of the room's (isJoinRoom) or the last spin reply's chip_mutiplier: a cell whose
    // value rose is flagged with its rise; every cell takes its value. Nothing without a list.
    void SpinStop_ChipId_14_ExMultipliers_Refresh(bool isJoinRoom);
    // The extra multiplier of a cell (rows from the bottom; 0 outside the grid).
    std::int32_t ExtraAt(std::int32_t reel, std::int32_t row) const;
    // The series runs in the charged kind.
    bool Charged() const;

protected:
    std::int32_t GiftChipId() const override { return ChipId; }
    const char* PoolEvent() const override;
    // A full grid's chips are visited FullGridPasses times, and each value chip adds its extra multiple of the bet.
    HoldCollection::Tally CollectionPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                         HoldCollection::Results& results) const override;
    bool EndWaits() const override { return RespinCount_IsNeedAdd; }

private:
    void HandlersSet(bool add);
    // The extra multipliers of a chip_mutiplier list, as Refresh takes them.
    void ExMultipliersTake(const std::vector<std::int32_t>& list);
    // The held chips show their values with their extra multipliers.
    void LabelHeld();
    void CountPickStep();
    bool handlersSet_ = false;
};
