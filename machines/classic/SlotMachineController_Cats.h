#pragma once
// Machine 15, Cats: see slotdef/classic/Rules_Cats.h; on the client the rules decide which cells light and the count in
// the win bar; a wild 17 standing in for a pair plays its win effect with the multiplier 2 (`PairWildEffect`). The
// server decides every win and its coins. The scatter anticipation at the reel stop is weighted ("not enough" and the
// anticipation reckon two per reel left), and the scatter pay line comes from symbol 16's rows. No re-spins and no
// big-symbol effect. Everything else is the base controller's, on the classic frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "slotdef/classic/Rules_Cats.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Cats : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Cats";
    static constexpr std::int32_t DoubleScatterId = slotdef::Rules_Cats::DoubleScatter;
    static constexpr std::int32_t ScatterId = slotdef::Rules_Cats::Scatter;
    static constexpr std::int32_t WildId = slotdef::Rules_Cats::Wild;
    // The pay symbols pair as the definition's pay groups say ((1, 2), (3, 4) ... (9, 10)); the first of a pair
    // counts as two. The pairs are machine Code's traits.
    static constexpr std::int32_t Code = slotdef::Rules_Cats::Code;
    static constexpr std::int32_t PairWildEffect = 2;

    std::shared_ptr<SymbolData> ScaterSymbolData1, ScaterSymbolData2;

    SlotMachineController_Cats();

    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultLineFreeSpinEffect() override;

    // Whether two symbol ids are members of one pair (an id of no pay group has no pair).
    static bool SamePair(std::int32_t a, std::int32_t b) { return Pairs().SamePayGroup(a, b); }
    // The count a win of `rewardSymbolId` shows over the result cells at `rows` (per reel, from the first): pair
    // members count 1, the first of a pair 2; the win's symbol, a wild or a wild-scatter 1; the first other cell ends
    // the run; with a pair member in the run, every counted 17 is added once more.
    static std::int32_t PairCount(const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rows,
                                  std::int32_t rewardSymbolId);

private:
    // Machine Code's traits, which hold its pairs.
    static const slotdef::MachineTraits& Pairs();
    // The scatter pay line from symbol 16's rows, shown only when its first row has the weighted count.
    void ScatterPayLine();
};

// The reels SlotMachineController_Cats plays on, with the steps of its own.
class SlotMachineController_Cats::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Cats& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    std::int32_t ScatterWeightPerReel() const override { return Traits()->HighestScatterWeight(); }
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_Cats& Machine() const { return machine_; }
    SlotMachineController_Cats& machine_;
};
