#pragma once
// Machine 38, Dadivaruva: Zoredi's hold-and-spin machine (SlotMachineController_Zoredi) on 243 ways with linked
// chips (slotdef::Rules_Dadivaruva, slotdef::LinkedChips).
// - Chips 16 to 29 (26 to 29 the mini, minor, major and grand jackpot chips); the strips' generic chip 12 shows a
//   chip drawn from the table. The wild 11 stands three cells tall; the server reports a column that shows in a
//   reel as the whole reel, which lands as wilds.
// - A reply that grants re-spins opens the series on the lowest row with three chips or more: only that row's
//   chips are held, gathered onto neighbouring reels (the cells they leave show ordinary symbols again), and they
//   form the linked group. The reply lists every cell's multiplier (chip_mutiplier); a held chip with a multiplier
//   of 1 or more is linked. A frame outlines the linked group (ChipValidEffectProcess: one edge piece on every side
//   of a linked cell that borders the grid's edge or a cell outside the group), redrawn whenever it grows.
// - Every chip that lands in a re-spin is held; one that the server links joins the frame, sets the counter back
//   to 3, and every linked chip shows its value again at its multiplier (a value chip bet x (multiplier + m - 1), a
//   jackpot chip bet x m). A chip the server does not link stays held without a value and is not collected.
// - The collection visits the linked chips, rows from the top and each row from the left: each adds its value, a
//   jackpot chip then its pool as the reply's jackpot result pays it. The pools above the reels are those of
//   "dadivaruvaJackpot" ("DadivaruvaGetJackpot").
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "machines/hold/SlotMachineController_Zoredi.h"
#include "slotdef/Rules_Dadivaruva.h"

class SlotMachineController_Dadivaruva : public SlotMachineController_Zoredi {
public:
    using Shared = slotdef::Rules_Dadivaruva;
    static constexpr const char* ClassName = "SlotMachineController_Dadivaruva";
    // Where the linked group and its frame are reported to the screen listener.
    static constexpr const char* ShownLinked = "DadivaruvaLinked";
    // The frame's container, made under the sticky reels, and its scene templates (children of these names).
    static constexpr const char* FrameName = "ReelsStickyLineContainer";
    static constexpr const char* FrameVerticalName = "ChipValidLineEffect_Vertical";
    static constexpr const char* FrameHorizontalName = "ChipValidLineEffect_Horizontal";

    // The chip band: 16-29, jackpot chips 26 to 29.
    static HoldChipTable::Layout ChipBand();

    // One edge piece of the frame: the linked cell it borders and the side.
    struct FramePiece {
        enum class Side { Left, Right, Bottom, Top };
        std::int32_t Reel = 0;
        std::int32_t Row = 0;  // counted from the bottom
        Side At = Side::Left;
        // "LineEffect_<reel>_<row>_<Left|Right|Bottom|Top>".
        std::string Name() const;
        bool operator==(const FramePiece&) const = default;
    };
    // The pieces that outline the linked cells, per cell (reels from the left, rows from the bottom) in the order
    // left, right, bottom, top.
    static std::vector<FramePiece> FramePieces(const std::function<bool(std::int32_t, std::int32_t)>& linked,
                                               std::int32_t reels, std::int32_t rows);
    // The held chips a reply's window opens a series with (element rows from the top): the chips of the lowest row
    // that shows RowChips of them, on the reels they gather onto; none without such a row.
    static std::vector<HoldCollection::Cell> TriggerChips(const std::vector<std::int32_t>& element,
                                                          const HoldChipTable& chips);

    // ---- fields of the machine
    // Per reel, the cell multiplier of each row (row 0 the bottom); empty when the reply lists none.
    std::map<std::int32_t, std::vector<std::int32_t>> CurReelSymbolResultMutiplierDataListDic;
    // Linked chips at the last count; it lasts through a series.
    std::int32_t ChipValidCount = 0;
    engine::Ref<engine::GameObject> CurSlotStickyReelsLineContainer;
    engine::Ref<engine::GameObject> ChipValidLineEffect_Horizontal, ChipValidLineEffect_Vertical;
    float ChipValidLineEffectPos_Left = -88.0f, ChipValidLineEffectPos_Right = 88.0f,
          ChipValidLineEffectPos_Top = 75.0f, ChipValidLineEffectPos_Bottom = -75.0f;

    SlotMachineController_Dadivaruva();

    // The multiplier of a cell (0 when the reply lists none).
    std::int32_t CellMultiplier(std::int32_t reel, std::int32_t row) const;
    // The cell holds a copy and its multiplier is 1 or more.
    bool IsLinked(std::int32_t reel, std::int32_t row) const;
    std::int32_t LinkedCount() const;
    // Redraws the frame around the linked chips.
    void ChipValidEffectProcess();

    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStartIntial() override;
    // A resumed series may be laid out before the first bet: its linked chips show their values at it.
    EventResult OnBet(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;

protected:
    std::vector<HoldCollection::Cell> SeriesChips() const override;
    void CopyLabel(SymbolController& copy, const HoldCollection::Cell& cell) override;
    bool ReSpinLanded(const std::vector<HoldCollection::Cell>& added) override;
    HoldCollection::Tally CollectionPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                         HoldCollection::Results& results) const override;
    const char* PoolEvent() const override;

private:
    // Deals a per-cell list (rows from the top) into the per-reel multipliers.
    void DealMultipliers(const std::vector<std::int32_t>& values);
    void FrameClear();
    // The linked copies show their values at their multipliers.
    void Recount();
    std::int64_t SeriesBet() const;
};
