#pragma once
// Machine 53, Zeduza: see slotdef/hold/Rules_Zeduza.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) whose chip cell shows the chip face alone. The series opens with its count panel growing in
// (kCountGrowSeconds after as long). After every change of the held chips (the series' start, a re-spin that holds a
// new chip) they are parted into blocks (slotdef::Rules_Zeduza::Partition): blocks whose cells changed are first drawn
// back as single chips (kBackSeconds), then each new block is drawn as one big chip over its cells, its anchor's copy
// showing the block's picture ("12_b<w><h>") stretched over the block and its block effect, the other cells' copies
// hidden; the change sound plays and the merge rests kGroupSeconds. The series and the collection wait for the merge.
// The collection takes the blocks single chips first and the largest last (Rules_Zeduza::CollectionOrder): each pays
// the bet times the multiplier the reply names at its anchor (SpinResp.zeduza_multiplier; none, or a text that reads as
// nothing: 1, logged) or, for a tier's name, the jackpot result listed with its own anchor's cell (none: nothing); a
// grand is shown in the jackpot-won pop-up after the last block. A collected block shows its pay on a label scaled to
// its size and its collected picture ("12_c<w><h>"). Its pools are those of "zeduzaJackpot" ("ZeduzaJackpot"); its
// replies type their jackpots grand 0 to mini 3 (slotdef::ChipJackpotTypes). Everything else is the kit's. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/hold/Rules_Zeduza.h"

class SlotMachineController_Zeduza : public HoldAndSpinMachine {
public:
    using Rules = slotdef::Rules_Zeduza;
    using Block = Rules::Block;

    static constexpr const char* ClassName = "SlotMachineController_Zeduza";
    // Where the blocks and their pays are reported to the screen listener.
    static constexpr const char* ShownBlocks = "ZeduzaBlocks";
    static constexpr const char* ShownBlockPays = "ZeduzaBlockPays";
    // The bundle's sound of a merge that redrew blocks, and the effect laid under a block.
    static constexpr const char* ChipChangeAu = "ChipChangeAu";
    static constexpr const char* BlockEffect = "EffectBlock";
    // The layout units between two reels.
    static constexpr float ReelPitch = 178.0f;
    // A series' start: it looks every MergeLookSeconds whether the merge is over, then waits StartRestSeconds. A
    // block effect without a player plays EffectFallbackSeconds.
    static constexpr float MergeLookSeconds = 0.2f, StartRestSeconds = 1.0f, EffectFallbackSeconds = 1.0f;

    // The picture of a held block of a kind ("12" for the single chip) and of a collected one.
    static std::string BlockSprite(int kindIndex);
    static std::string CollectedSprite(int kindIndex);
    // The uniform scale of a collected block's value label, by its width and height and whether it is a mini.
    static float LabelScale(int width, int height, bool mini);
    // The held cells of a list as the partition reads them (by server cell index).
    static std::array<bool, Rules::Cells> HeldMask(const std::vector<HoldCollection::Cell>& cells);
    // The multiplier text the reply names at a cell (the first entry of its index), "1" when none does.
    static std::string MultiplierAt(const std::vector<std::shared_ptr<ProtoMessage::ZeduzaMultiplier>>& listed,
                                    int cellIndex);
    // The collection's tally over the held cells: per block in collection order a visit for its effect and, kLabelLead
    // later, one for its pay, each tier block claiming the result of its own anchor's cell from `results`; the
    // first grand goes to the pop-up.
    static HoldCollection::Tally BlockPlan(const std::vector<HoldCollection::Cell>& cells,
                                           const std::vector<std::shared_ptr<ProtoMessage::ZeduzaMultiplier>>& listed,
                                           std::int64_t bet, HoldCollection::Results& results);
    // The anchor of a block shows the block's picture stretched over its cells from the anchor (rows `rowHeight`
    // apart), drawn over its neighbours.
    static void StretchOver(SymbolController& anchor, const Block& block, float rowHeight);
    // A block's value label on its anchor (its icon's children replaced): a tier's name (mini 0 .. grand 3), else
    // the amount; it keeps its own shape on the stretched block, at the size its block and a mini give it.
    static void BlockLabel(SymbolController& anchor, const Block& block, int tier, std::int64_t amount);
    // A block's size as the transcript names it ("4x3").
    static std::string SizeText(const Block& block);
    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Zeduza();

    void SpinStartIntial() override;

    // The blocks as drawn now (none outside a series).
    const std::vector<Block>& DrawnBlocks() const { return drawn_; }
    bool Merging() const { return merging_; }

private:
    engine::Routine Merge();
    engine::Routine SeriesOpening();
    void StartMerge();
    // The cell a block is drawn on: the held copy, else the result cell (a full grid outside the re-spins).
    SymbolController* BlockCell(std::int32_t reel, std::int32_t row) const;
    void DrawSingle(std::int32_t reel, std::int32_t row);
    void DrawBlock(const Block& block);
    void BlockVisited(const HoldCollection::Visit& visit);
    // The collected block's picture, kCollectedSeconds after its label.
    engine::Routine ShowCollected(Block block);
    void ChipCellShown(SymbolController& cell);

    std::vector<Block> drawn_;
    // The blocks of the running collection, by visit.
    std::vector<Block> collecting_;
    bool merging_ = false;
};
