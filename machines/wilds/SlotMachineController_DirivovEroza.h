#pragma once
// Machine 21, DirivovEroza: see slotdef/wilds/Rules_DirivovEroza.h; on the client the wild 11 is one picture three rows
// tall. A reel stops on its strip window at the server's stop (the strip symbols), with the server's result bound to
// each cell as its sticky data; a wild shown only partly slides until it covers the reel when the result makes the reel
// wild. The sticky counters come per bet in the room reply's records, are counted down at each spin start, laid with a
// number badge when a reply announces one, taken over from every reply at the end of the spin, and swapped with the
// bet. The last window of every bet is kept in the player's machine record (GameDatas, "{bet};{id}.{id}. ..."), so that
// entering the machine or returning to a bet shows that bet's last result again. The end of a spin, the big-win,
// free-spin and auto-spin steps wait until every sticky wild has been laid and every slide has ended. A retrigger in
// free spins shows the added pop-up before the bottom bar counts the added spins.
//
// What the player sees of the features is reported at ShownSticky and ShownSlide.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/reels/TallWildRuns.h"
#include "platform/engine/core/Vector2.h"
#include "slotdef/wilds/Rules_DirivovEroza.h"
#include "slots/engine/SlotMachineController.h"

namespace ProtoMessage {
class ZindraInfoMsg;
}  // namespace ProtoMessage

class FreeSpinLayer_Add;

class SlotMachineController_DirivovEroza : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_DirivovEroza;
    static constexpr const char* ClassName = "SlotMachineController_DirivovEroza";
    static constexpr const char* ShownSticky = "DirivovErozaSticky";
    static constexpr const char* ShownSlide = "DirivovErozaSlide";
    static constexpr std::int32_t EID = Rules::WildSymbol;
    static constexpr std::int32_t SID = Rules::ScatterSymbol;
    static constexpr std::int32_t RH = Rules::Rows;
    static constexpr std::int32_t RL = Rules::Reels;
    static constexpr std::int32_t MA = Rules::Cells;
    // The sprite name of the sticky wild picture.
    static constexpr const char* StickySpriteName = "13";
    // Real seconds: a new sticky wild appears this long after its reel lands (after its slide when it slides),
    // and its badge StickyBadgeDelay later; a slide takes SlideSeconds and is over SlideEndSeconds after it began.
    // A sticky wild waiting for its reel's slide asks this often whether it is over.
    static constexpr float SlidePollSeconds = 0.1f;
    static constexpr float StickyLayDelay = 1.0f;
    static constexpr float StickyLayDelayAfterSlide = 0.5f;
    static constexpr float StickyBadgeDelay = 1.0f;
    static constexpr float SlideSeconds = 0.45f;
    static constexpr float SlideEndSeconds = 0.47f;
    // Cells leave a reel this many cell heights below its bottom row.
    static constexpr float RemoveBelowRows = 3.0f;
    // The end of a spin asks this often whether the sticky wilds and slides are done.
    static constexpr float EndPollSeconds = 0.1f;
    // The line tip's picture of a wild group, at full size.
    static constexpr const char* SmallWildSprite = "11_small";
    // The first win step after a spin whose wild slides.
    static constexpr float SlideLineEffectDelay = 2.0f;
    // The free-spins-added pop-up (FreeSpinsAddedTip): shown after AddShowDelay, closed after AddShowSeconds, gone
    // AddCloseSeconds later.
    static constexpr float AddShowDelay = FreeSpinsAddedTip::ShowDelay;
    static constexpr float AddShowSeconds = FreeSpinsAddedTip::ShowSeconds;
    static constexpr float AddCloseSeconds = FreeSpinsAddedTip::CloseSeconds;
    // The hand-over to free spins waits this many LineEffectDelaySet outside free spins (more than the base's share),
    // FreeSpinHandOverInFree within them.
    static constexpr float FreeSpinHandOver = 1.1f;
    static constexpr float FreeSpinHandOverInFree = 0.1f;

    static constexpr const char* SpinFreeAddStartTip = FreeSpinsAddedTip::StartTip;
    static constexpr const char* SpinFreeAddEndTip = FreeSpinsAddedTip::EndTip;

    // Per reel: wild runs are laid whole and drawn as one picture while it scrolls; cleared once its result is placed.
    std::vector<bool> IsRdmEID;
    bool IsMySlotInitial = false;
    std::int64_t Bet_Last = 0;
    bool IsSpinStopEnd_PreProcess = false;
    std::vector<bool> IsWildStickyData, IsWildStickyCompleted;
    std::vector<bool> IsWildMoveData, IsWildMoveEffect, IsWildMoveCompleted;
    engine::Vector2 WildStickyNumOffsetLP{45.0f, -45.0f};
    engine::Ref<engine::RectTransform> WildStickyNumParent;
    // One entry per reel: the sticky wild and its number badge on screen, and the count the badge shows.
    std::vector<engine::Ref<SymbolController>> WildStickyList;
    std::vector<engine::Ref<engine::GameObject>> WildStickyNumList;
    std::vector<std::int32_t> WildStickyNumShown;
    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;

    SlotMachineController_DirivovEroza();

    // The record text of a bet's last window: the 15 ids in reply order, each followed by ".".
    static std::string IdsText(const std::vector<std::int32_t>& ids);
    // The ids of the `GameDatas` entry of `bet`; empty when there is none or it does not hold a bet and 15 ids.
    static std::vector<std::int32_t> StoredWindow(const std::vector<std::string>& gameDatas, std::int64_t bet);

    // The stored room record of the bet in force; none when the room lists none.
    ProtoMessage::ZindraInfoMsg* BetRecord() const;
    bool IsAll_WildStickyCompleted() const;
    bool IsAll_WildMoveCompleted() const;

    EventResult OnBet(EventArg data) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinUpdate() override;
    // Appends `forceAmount` cells (-1: as many as the reel lacks; at least one when forced) to the top of a reel
    // from its strip, never ending inside a wild run.
    void Self_SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial,
                        std::int32_t forceAmount);
    void SpinStopUpdate() override;
    float FreeSpinHandOverDelay() const override;
    EventResult OnFreeSpinStart(EventArg data) override;
    void OnDestroy() override;

    // The bet's window and sticky wilds (Parts of the bet change).
    void Initial_BetSymbol();
    void Initial_BetWildStickySymbol();
    void Use_WildStickySymbol();
    void Get_NewWildStickySymbol();
    void Copy_WildStickySymbol();
    void Initial_StopWildMove(std::int32_t reelIndex);

    EventResult OnSpinFreeAddStartTip(EventArg data);
    EventResult OnSpinFreeAddEndTip(EventArg data);

private:
    engine::Routine Initial_StopWildStickyProcess(std::int32_t reelIndex);
    engine::Routine Initial_StopWildMoveProcess(std::int32_t reelIndex);
    engine::Routine OnOnSpinFreeAddStartTipProcess();
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;
    std::shared_ptr<SymbolData> GetRandNormalSymbol() const;
    // The three result cells of a reel showing a wild as one picture on the middle one; the others hidden and
    // linked to it.
    void LinkReelPicture(std::int32_t reelIndex, std::int32_t middleRow);
    // Draws each run of wilds in the reel's window as one picture on its middle cell, the run's other cells hidden
    // and linked to it; a run cut by the window is completed with the cells beyond it. Every other wild of the
    // reel outside the window shows a normal symbol (only that without `runs`, for a window drawn otherwise).
    void LayWindowPictures(std::int32_t reelIndex, bool runs = true);
    // Once every reel has landed: waits until every sticky wild is laid and every slide is over, takes the
    // reply's counters and lets the spin end.
    engine::Routine SpinStopEndProcess();
    void MakeSticky(std::int32_t reelIndex);
    void ShowBadge(std::int32_t reelIndex, std::int32_t count);
    void DropBadge(std::int32_t reelIndex);
    void DropSticky(std::int32_t reelIndex);
    void EnsureLists();
    // Resets the per-spin flags to five cleared flags each.
    void ClearSpinFlags();
    bool GateHolds() const { return !IsAll_WildStickyCompleted() || !IsAll_WildMoveCompleted(); }
    // Every reel, where the wild stands three rows tall.
    static std::vector<std::int32_t> TallReels();
    const TallWildRuns runs_{EID, RH, TallReels()};
    // The end-of-spin routine has finished for this spin.
    bool spinStopEndReady_ = false;
};

// The reels SlotMachineController_DirivovEroza plays on, with the steps of its own.
class SlotMachineController_DirivovEroza::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    using ReelGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_DirivovEroza& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    // The group's text without wild multipliers; a group of the wild shows its small picture at full size.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_DirivovEroza& Machine() const { return machine_; }
    SlotMachineController_DirivovEroza& machine_;
};
