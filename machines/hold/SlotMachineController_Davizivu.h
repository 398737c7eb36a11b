#pragma once
// Machine 61, Davizivu: see slotdef/hold/Rules_Davizivu.h; on the client a line machine of the hold-and-spin kit
// (HoldAndSpinMachine) whose chips pay before the spin ends. While the reels turn the chip blank 13 shows a chip drawn
// from the chips 14 to 18 (reel 4: 19 to 21) with its value label.
//
// The chip rule is revealed when reel 1 stops (in free spins the linked reels 0 and 1): a match lights the matching
// cells and the chip anticipation over the reels, which slows each later reel down like the scatter anticipation, and
// reel 2 is fed from its break strip. From reel 2 on a reel with a chip extends the run (its chips pulse as they land)
// and the first reel without one ends it. Once the reels have landed, a run that reached past reel 2 is collected
// before "SpinEnd": after CollectLeadSeconds the bottom bar is disabled and the chips of the reels before the break are
// visited reel by reel, each from the top row down, one every ChipVisitSeconds; a value chip plays its effect and
// raises the win counter by its value; a jackpot chip claims the result of its own cell, raises the counter by it and
// opens the jackpot-won pop-up (the game clock stops while it is open), and the collection waits for it to close.
// CollectLeadSeconds after the last chip the spin ends.
//
// Free spins link reels 0 and 1: reel 1 follows reel 0 cell for cell (slotdef::LinkedReels), both stop and land as one,
// and the free spins' end gives each reel one symbol of its own above the window again. Re-spins are the kit's, which
// start without a pop-up so that a granted or resumed re-spin plays on. Pools of "egyptJackpot" ("DavizivuGetJackpot"),
// without minimum bets; its replies type their jackpots grand 0 to mini 3 (slotdef::ChipJackpotTypes). Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/LinkedReels.h"
#include "slotdef/hold/Rules_Davizivu.h"

class SlotMachineController_Davizivu : public HoldAndSpinMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Davizivu;
    static constexpr const char* ClassName = "SlotMachineController_Davizivu";
    // Where the chip rule's outcome, the collection's chips and the linked reels are reported.
    static constexpr const char* ShownChipRule = "DavizivuChipRule";
    static constexpr const char* ShownCollection = "DavizivuCollection";
    static constexpr const char* ShownLinkedReels = "DavizivuLinkedReels";
    // The anticipation's large effect and the template of its small copies on the matching cells, with their loops.
    static constexpr const char* LargeEffectName = "SpinningEffect_Chip";
    static constexpr const char* SmallEffectName = "SpinningEffectSmall_Chip";
    static constexpr const char* LargeLoop = "particle3x3";
    static constexpr const char* SmallLoop = "particle1x1";
    // Cells above this many symbol heights over a reel's position are the ones fed above the window.
    static constexpr float AboveWindowRows = 3.4f;
    // The chip anticipation starts ChipAnticipationLeadSeconds after reel 1's stop and slows the reels
    // MatchLitSeconds after lighting the matching symbols; a broken run stops the next reel after this share of
    // ReelStopFastDelaySet.
    static constexpr float ChipAnticipationLeadSeconds = 0.6f, MatchLitSeconds = 0.2f, BrokenRunStopShare = 0.001f;
    // The collection: CollectLeadSeconds before the first chip and after the last, one chip every ChipVisitSeconds
    // (a value chip's sound ChipSoundLeadSeconds in), the jackpot-won pop-up looked at every PopupLookSeconds.
    static constexpr float CollectLeadSeconds = 0.6f, ChipVisitSeconds = 1.0f, ChipSoundLeadSeconds = 0.001f,
                           PopupLookSeconds = 0.2f;
    // The effect a collected chip plays beside its collection effect (Effect13), with the same animation.
    static constexpr const char* CollectExtraEffect = "Effect13_1";

    // The chip band: 14-27, jackpot chips 24 to 27; values may carry a fraction.
    static HoldChipTable::Layout ChipBand();
    // The chips a chip blank shows while the reels turn: 14-18 on reels 0 to 3, 19-21 on reel 4.
    static HoldChipTable::Layout SpinningBand(std::int32_t reel);
    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Davizivu();

    // The reels as they run in free spins.
    const slotdef::LinkedReels Linked = Rules::FreeSpinReels();

    // ---- the chip rule and its run (this spin)
    bool IsChipEffectiveData = false;
    std::int32_t ChipEffectiveDataType = 0;
    // The stopping reels have revealed the match; the run as the reels have landed so far.
    bool IsChipEffective = false;
    Rules::ChipRun ChipRun;
    bool IsSpinFastEffect_Chip = false;
    // The collection before the spin ends: due, started, every chip counted, over; its running total.
    bool IsSpinEndingCollectData = false, IsSpinEndingCollectEffect = false,
         IsSpinEndingCollectChipEffectComplete = false, IsSpinEndingCollectEffectComplete = false;
    std::int64_t SpinRewardAmount = 0;
    bool CollectionPending() const { return IsSpinEndingCollectData && !IsSpinEndingCollectEffectComplete; }

    // Reels 0 and 1 run as one: the spin record is in free spins.
    bool ReelsLinked() const;

    void SlotMachineIntial() override;
    EventResult OnBackToHome(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;

    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

private:
    void LinkScene();
    // The cells of the room's held list (sticky_list): a chip shows as held, a cell without one that shows a chip
    // shows an ordinary symbol instead.
    void RoomHeldCells();
    // The chip rule's reveal or the run's step for a reel whose results are placed, once per reel and spin.
    void ChipRunStep(std::int32_t reelIndex);
    // A chip blank placed just above a reel's window shows a drawn chip with its label.
    void AboveWindowChip(std::int32_t reel);
    // The chip labels of a reel's cells from `from` on.
    void LabelFrom(std::int32_t reel, std::size_t from);
    // True while the chips of the reply just landed are being collected (started on the first ask).
    bool CollectionWaits();
    engine::Routine Collection();
    engine::Routine ChipAnticipation(std::int32_t reelIndex);
    void LargeEffectShow(bool shown);

    HoldChipTable spinningChips_{SpinningBand(0)}, lastReelChips_{SpinningBand(4)};
    std::shared_ptr<SymbolData> chipBlank_;
    // Reel 2's break strip (its third strip, as the engine stores strips); empty when the definition has none.
    SymbolList breakStrip_;
    // The reply is being decoded on the break strip.
    bool decodingBreak_ = false;
    bool collecting_ = false;
    // The last reel the run has stepped through this spin.
    std::int32_t runSteppedTo_ = -1;
    engine::Ref<engine::GameObject> largeEffect_, smallEffect_;
};

// The reels SlotMachineController_Davizivu plays on, with the steps of its own.
class SlotMachineController_Davizivu::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    using HoldAndSpinMachine::OwnGrid::SymbolAdd;
    using HoldAndSpinMachine::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_Davizivu& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    // The linked reels in free spins.
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void Spin(std::int32_t reelIndex) override;
    void MoveReel(std::int32_t reelIndex, float dy) override;
    std::int32_t StopGroupEnd(std::int32_t reelIndex) const override;
    void ReelLanded(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    // In free spins the scatter anticipation after the linked reels speeds up reel 2.
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;

private:
    SlotMachineController_Davizivu& Machine() const { return machine_; }
    SlotMachineController_Davizivu& machine_;
};
