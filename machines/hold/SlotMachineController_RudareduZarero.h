#pragma once
// Machine 67, RudareduZarero: see slotdef/hold/Rules_RudareduZarero.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine). Chip 13 shows the blank chip "11" and no number, the others the
// numbered chip "11-1" with their value or, 25 to 28, their tier's name. The wild 12 stands on the strips in stacks
// of three: a reel walks past a stack into the symbol below it, so that a stack enters whole (the walk is bounded by
// the strip: a strip of nothing but 12 is logged and fed as it is). A stack shows one tall picture "12-1" on its
// middle cell, the other two hidden and pointing to it: a win through any of them lights the picture once, with the
// bundle's tall effect (WildEffectEx). Cells leave a reel three cell heights below it, where a stack's hidden cell
// may still hang.
//
// Re-spins: the spin that wins them flashes its chips (the re-spins-won look, ChipFlashSeconds) ReSpinWonFlashSeconds
// before the series opens; during them the server's 12s, wilds and scatters show as plain symbols. The chips that open
// the series and every chip a re-spin lands are held; held chips fall down their reels into the empty cells below
// (kFallSeconds each), and a row that holds a chip on every reel glows (FullRowSeconds after the fall) and is cleared
// chip by chip, reel by reel from the left, one every ClearChipSeconds: each pays its value (ChipPaySeconds), or a
// jackpot chip the result of its own cell (a major or grand opens the jackpot-won pop-up and the clearing waits for
// it), into the bottom bar's win counter and the series' total, and leaves (LeaveLookSeconds), the row's skeleton
// (RowEffects) playing over it; then the chips above fall and the board is tested again, and the chips it leaves held
// loop their rest look. The board is settled once the series opens (the rows it clears then were paid with the
// opening spin's win, which the counter already shows) and after every re-spin, before the spin ends. The chips still
// held when the re-spins run out pay nothing; the series' total (the opening spin's win and every cleared chip) becomes
// the spin's win, and the opening spin's big win, held back meanwhile, then shows for the coins of the series' last
// coin update (none when it moves none; the re-spins show no big win of their own; in free spins none follows). A
// board without a full row ends the clearing, so it never starts over on a chip it has paid.
//
// In free spins a reel that shows part of a stack of 12 slides it whole into the window (kNudgeSeconds), the wins as
// the server sent them. Its pools are those of "eggJackpot" ("RudareduZareroGetJackPot"); its replies list their
// jackpot results grand 0 to mini 3 (slotdef::ChipJackpotTypes). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/hold/Rules_RudareduZarero.h"

namespace skeleton {
class SkeletonGraphic;
}

class ReplayPicture;
class SlotMachineController_RudareduZarero : public HoldAndSpinMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_RudareduZarero;
    static constexpr const char* ClassName = "SlotMachineController_RudareduZarero";
    // The blank chip picture, the numbered chip's, and the tall picture of a stack of 12.
    static constexpr const char* CID_S = "11";
    static constexpr const char* CID_N = "11-1";
    static constexpr const char* EID_S = "12-1";
    // Where the falls and the cleared rows are reported to the screen listener, and the chips' own looks (the
    // flash of the chips that win the re-spins, the held chips' rest look).
    static constexpr const char* ShownRows = "RudareduZareroRows";
    static constexpr const char* ShownChips = "RudareduZareroChips";
    // The row-clear effects: skeletons "Row0" to "Row2" under this child of the machine object, each playing its
    // animation over its row as the row clears.
    static constexpr const char* RowEffects = "RemoveStickySymbolRowEffect";
    static constexpr const char* RowClearAnimation = "jian";
    // Where a free spin's slide of a stack of 12, and a win lighting a stack's picture, are reported.
    static constexpr const char* ShownStack = "RudareduZareroStack";
    // The bundle's win effect of a stack's tall picture (a symbol effect).
    static constexpr const char* WildEffectEx = "WildEffectEx";
    // The re-spins won sound, the row cleared sound, the chip paid sound.
    static constexpr const char* ReSpinGotAu = "ReSpinGotAu";
    static constexpr const char* ReSpinCollectAu = "ReSpinCollectAu";
    static constexpr const char* ChipRewardAu = "ChipRewardAu";
    // The re-spin loop's hold while a settled board rests in view, and how long it rests.
    static constexpr const char* BoardRestHold = "RudareduZareroBoardRest";
    static constexpr double BoardRestSeconds = 0.5;
    // Real seconds: the re-spins-won flash before the series opens, and a full row's wait before its first chip
    // leaves and between its chips.
    static constexpr float ReSpinWonFlashSeconds = 2.0f, ClearChipSeconds = 1.0f;
    // Real seconds of the re-spins-won look: its wait before the spin's wins are looked at, a free spin's hold after
    // them, and each chip's flash.
    static constexpr float ReSpinWonLeadSeconds = 0.1f, FreeSpinWonHoldSeconds = 2.0f, ChipFlashSeconds = 1.5f;
    // Real seconds of the board: how often a wait looks again (the spin's wins, a clearing, a jackpot-won pop-up), a
    // resumed series' board in view before it settles, the opening board's clearing and a re-spin's clearing before
    // the first look, the last reel's fall, a full row's wait before its chips glow, each chip's glow (it lasts until
    // the chip leaves), the wait after a cleared row and after the last one.
    static constexpr float PollSeconds = 0.2f, JackpotPollSeconds = 0.1f, ResumedBoardSeconds = 2.0f;
    static constexpr float OpeningClearSeconds = 0.5f, ReSpinClearSeconds = 0.2f, LastReelFallSeconds = 1.1f;
    static constexpr float FullRowSeconds = 0.5f, ChipGlowSeconds = 20.0f, RowClearedSeconds = 0.1f;
    static constexpr float RowsClearedSeconds = 0.2f;
    // Real seconds of a chip that leaves: its value's shrink, its leaving look, its pay before it counts, and the
    // wait after a chip that paid.
    static constexpr float LabelShrinkSeconds = 0.35f, LeaveLookSeconds = 2.0f, ChipPaySeconds = 0.5f;
    static constexpr float PaidChipSeconds = 0.5f;

    static HoldChipTable::Layout ChipBand();
    // The still picture of a broadcast win: chips with their values and jackpot names (the five-reel windows of 20
    // and 25 symbols by their count), a stack of 12 one picture three rows tall.
    static void DrawReplay(ReplayPicture& picture);
    // The picture of a chip cell: the blank chip for 13 and the placeholder, the numbered chip for the others.
    static std::string ChipPicture(std::int32_t id);
    // The strip position a reel's group starts at for a drawn position `p`: down past every 12 at it (wrapping),
    // with the cells the group takes more; a strip of nothing but 12 stops after one lap, logged.
    struct GroupStart {
        std::int32_t Position = 0;
        std::int32_t Extra = 0;
    };
    static GroupStart StackStart(const SymbolList& strip, std::int32_t p);
    // The rows a free-spin reel slides by to show its stack of 12 whole (rows from the bottom; + up, - down, 0
    // none): (12, x, x) +2, (12, 12, x) +1, (x, 12, 12) -1, (x, x, 12) -2.
    static std::int32_t NudgeRows(const std::array<bool, 3>& stackedRows);
    static MachineRegistry::Parts RegistryParts();
    // The name of the plain symbol a re-spin draws over the reply's 12, wild or scatter on a result cell (empty
    // elsewhere): the transcript names what the player sees.
    static std::string ShownName(const SlotMachineController_RudareduZarero& machine, std::int32_t reelIndex,
                                 std::int32_t row, const SymbolData& symbol);

    SlotMachineController_RudareduZarero();

    // A reel's cells leave it once they sink this many cell heights below its bottom position.
    static constexpr std::int32_t RemovedBelowCells = 3;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;
    // The cell carries a stack's tall picture.
    static bool IsStackPicture(const SymbolController& cell);
    // A spin that wins the re-spins flashes its chips before the series opens.
    void ResultLineReSpinEffect() override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;

    // The board of held chips (rows from the bottom, 0 empty).
    const Rules::Board& Board() const { return board_; }
    // True while the board falls and clears.
    bool IsRemoveStickySymbolProcessing = false;

private:
    // Lays the held chips on the board and settles it: falls, then full rows cleared, until none is full.
    engine::Routine RemoveStickySymbolFullRow();
    // Pays the held chip of reel i, row j and takes it off the board.
    engine::Routine RemoveStickySymbol(std::int32_t i, std::int32_t j);
    engine::Routine ReSpinBoard();
    engine::Routine ReSpinSettle();
    void ReSpinSettled();
    void BoardFromHeld();
    // What the chips a board clears pay, by the spin's jackpot results (none taken out).
    std::int64_t ClearingPays(Rules::Board board) const;
    // The jackpot-won pop-up of a pool tier (mini 0) for `value`, JackpotPopupLeadSeconds after the chip pays, the
    // clock stopped.
    static constexpr float JackpotPopupLeadSeconds = 0.4f;
    void ShowJackpotPopup(std::int32_t tier, std::int64_t value);
    // What the re-spins never show (12, wilds, scatters), a plain symbol drawn evenly from those of 1 to 9 (null
    // when the definition has none), and a landed reel's window and the cell above it with such symbols drawn as
    // plain ones (the result the reel decoded stays the server's).
    static bool IsShownPlainInSeries(const SymbolData& symbol);
    std::shared_ptr<SymbolData> PlainDrawn() const;
    void PlainInSeries(std::int32_t reelIndex, float intialAlpha);
    void Nudge();
    void StackPicturesLight();
    engine::Routine ReSpinWon();
    skeleton::SkeletonGraphic* RowEffect(std::int32_t row) const;
    void RowEffectsHide() const;
    // The held chips loop their rest look, each once its one-shot look is over.
    void ChipsRest();

    Rules::Board board_{};
    // The series' total so far (the opening win and every chip paid).
    std::int64_t seriesTotal_ = 0;
    bool settleStarted_ = false;
    bool settling_ = false;
    bool nudgeDue_ = false;
    // The big-win class of the spin that opened the series, shown once the series is over (0: none).
    std::int32_t heldBigWin_ = 0;
    // The reels whose stack a win has lit this spin (reported once).
    std::array<bool, Reels> stackLitShown_{};
    // When each board cell's chip ends the one-shot look it plays (real seconds), and the held chips last reported
    // at rest.
    std::array<std::array<double, Rows>, Reels> oneShotEnds_{};
    std::int32_t restingShown_ = 0;
    // The opening board clears: its chips were paid with the opening spin.
    bool openingBoard_ = false;
    // The board of a series resumed from the room waits before it settles.
    bool boardWaits_ = false;
    double restUntil_ = 0.0;
    std::shared_ptr<ProtoMessage::SpinResp> settledReply_;
};

// The reels SlotMachineController_RudareduZarero plays on, with the steps of its own.
class SlotMachineController_RudareduZarero::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    using HoldAndSpinMachine::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_RudareduZarero& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    // A win through a hidden cell of a stack of 12 lights the stack's picture, with its tall effect.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultLineGroupEffectStart() override;
    void ResultEffectClear(bool IsStickyIgnore) override;

private:
    SlotMachineController_RudareduZarero& Machine() const { return machine_; }
    SlotMachineController_RudareduZarero& machine_;
};
