#pragma once
// Machine 33, Zoredi: a 5-reel, 3-row line machine whose reels carry value chips (16-25: a multiple of the bet)
// and jackpot chips (26 mini, 27 minor, 28 major); symbol 12 on the strips is the generic chip, shown as a chip
// drawn from the chip table while the reels turn and when it lands. A reply that grants re-spins starts the
// series: every chip on the grid is copied onto the sticky layer above the reels, the machine spins by itself, a
// chip landing on a free cell joins the layer at once and sets the counter back to 3, and the server's count of
// re-spins left holds once its reply is in. When none are left, or all 15 cells hold chips (also after an
// ordinary spin that lands 15 chips), the chips are collected one by one into the running total above the reels;
// jackpot chips claim their tier's result from the reply, and a type-3 result (the full grid) is then shown in the
// jackpot-won pop-up, which stops the game clock exactly while it is open. "SpinEnd" follows the collection. The
// four pools above the reels count on the fixed step (TierPoolTicker), the major and grand pools lock below their
// minimum bets (JackpotBetLock), and a locked grand tier keeps chip 28 off the turning reels.
//
// Free spins: three scatters or more open the box pick (TipFreeSpinStartStart_Zoredi, the child of that class
// whose Type is "Special"), whose answer is either three re-spins started with no chip lifted onto the sticky
// layer, the won free spins dropped, or free spins whose count and mode replace the trigger's; each mode (2, 3, 4)
// turns the reels on its own strip set, the room's strip_info entries 1 to 3 (the base strips when a set lacks a
// reel). Free spins resumed with their mode open the plain tip (the child of that class of Type "Normal"), those
// without open the box pick again. The free spins' total starts at 0, not at the trigger's win.
//
// Built on the hold-and-spin kit: HoldChipTable, HoldReSpinLoop (the "HoldCollection" hold and the "HoldFullGrid"
// step), HoldStickyLayer (this machine makes and drops the copies), HoldCollection and HoldJackpotWin, stepped in
// the game process by the steps "HoldCollectionRun" and "HoldJackpotWin". The scene's widgets are the machine
// object's children of the names below; a missing one is skipped. Everything else is the base controller's.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/HoldChipTable.h"
#include "machines/kit/HoldCollection.h"
#include "machines/kit/HoldJackpotWin.h"
#include "machines/kit/HoldReSpinLoop.h"
#include "machines/kit/HoldStickyLayer.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/JackpotBetLock.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_Zoredi : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Zoredi";
    static constexpr std::int32_t ChipGiftSymbolId = 12;
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 3;
    // The step and the hold this machine adds to its game process.
    static constexpr const char* CollectionStep = "HoldCollectionRun";
    static constexpr const char* JackpotWinStep = "HoldJackpotWin";
    // Where the series and its collection are reported to the screen listener.
    static constexpr const char* ShownReSpins = "ZorediReSpins";
    static constexpr const char* ShownCollection = "ZorediCollection";
    // The child each chip cell's label is made as.
    static constexpr const char* LabelName = "IconNumberAuto";
    // The re-spins the box pick's re-spin prize gives.
    static constexpr std::int32_t BoxPickReSpins = 3;
    // The free-spin modes 2 to 4, each with its strip set.
    static constexpr std::size_t FreeSpinModeSets = 3;

    // The chip band: 16-28, jackpot chips 26, 27, 28; a locked grand tier keeps 28 off the reels.
    static HoldChipTable::Layout ChipBand();
    // What the machine's own files give its registry entry: the box pick's answer, and the jackpots its collections
    // pay (CollectionJackpots).
    static MachineRegistry::Parts RegistryParts();
    // What the registry entry of a machine on these steps says of its coins: the jackpots a collection pays come in
    // the spin's win and with the spin's own coin update (ReplyJackpotCoins).
    static MachineRegistry::RoundCheckCapture CollectionJackpots();

    // ---- scene widgets (children of the machine object of these names)
    // The pool values' backgrounds (the children of "JackpotBgList"), moved up on tall screens.
    std::vector<engine::Transform*> JackpotBgListTransforms;
    engine::Ref<engine::Text> JackPotMiniValue, JackPotMinorValue, JackPotMajorValue, JackPotGrandValue;
    engine::Ref<engine::RectTransform> JackPotMajorLockRect, JackPotGrandLockRect;
    engine::Ref<engine::RectTransform> JackpotEnableTip;
    engine::Ref<engine::Text> JackpotEnableTipTex;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    engine::Ref<engine::RectTransform> CurSlotStickyReelsMask, RespinFrameEffect, RespinTipRect, RespinCountTipRect,
        RespinRewardAmountTipRect;
    engine::Ref<engine::Text> RespinCountTex, RespinRewardAmountTex;
    // Plays over the counter for 1.5 s when a re-spin lands a new chip ("RespinTip/CountAddEffect").
    engine::Ref<engine::RectTransform> RespinCountAddEffectRect;
    // Flashes over the collected total on each chip ("RespinTip/RewardAmount/Flash").
    engine::Ref<engine::RectTransform> RespinRewardAmountAnimatorRect;
    // Chip landing outside and during the re-spins, chip collection, re-spin start: the names of the bundle's
    // sounds, taken from it when they play (the bundle's sounds may still be loading when the machine is built);
    // a sound the bundle lacks plays nothing.
    static constexpr const char* ChipGetInNormalAu = "ChipGetInNormalAu";
    static constexpr const char* ChipGetInRespinAu = "ChipGetInRespinAu";
    static constexpr const char* ChipCollectInRespinAu = "ChipCollectInRespinAu";
    static constexpr const char* OnReSpinStartEnterAu = "OnReSpinStartEnterAu";

    // ---- chips, re-spins and their collection
    std::shared_ptr<SymbolData> ChipGiftSymbolData;
    HoldChipTable RedidiChipSymbolStatistics_N{ChipBand()};
    // Chips counted on the grid after the last landing (held ones included during re-spins).
    std::int32_t ChipDataCount = 0;
    bool IsRespinCountAddEffect = false;
    bool IsNoNeedChipSticky_Start = false;
    bool IsReSpinEndingCollectData = false, IsReSpinEndingCollectEffect = false,
         IsReSpinEndingCollectChipEffectComplete = false, IsReSpinEndingCollectEffectComplete = false;
    std::int64_t RespinRewardAmount = 0;
    bool IsOnReSpinEndEndTip = false;
    HoldReSpinLoop ReSpinLoop;
    HoldStickyLayer StickyLayer{Reels, Rows, {}};
    HoldJackpotWin JackpotWin;

    // ---- box pick and free spins
    engine::Ref<engine::GameObject> FreeSpinStartStartTip_Zoredi;
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;
    // The free-spin strip sets of the modes 2, 3 and 4 (the room's strip_info entries 1 to 3).
    SymbolDic CurReelSymbolDataListDic_FreeSpin_1, CurReelSymbolDataListDic_FreeSpin_2,
        CurReelSymbolDataListDic_FreeSpin_3;

    // ---- jackpot pools
    TierPoolTicker JackpotPools;
    JackpotBetLock JackpotLock;

    SlotMachineController_Zoredi();

    void Awake() override;
    void Intial() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnBackToHome(EventArg data) override;

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;

    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    // Inside a series scatters trigger nothing: the server pays a re-spin its collection alone, so no scatter win
    // shows for the scatters a re-spin lands.
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectUpdate() override;

    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;

    EventResult OnFreeSpinStart(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    // The box pick's re-spin prize taken ("SpinFreeStartEndTip_ZorediRespin"): the won free spins give way to three
    // re-spins that start with no chip held.
    virtual EventResult OnFreeSpinStartEndTip_ZorediRespin(EventArg data);
    // The room's free-spin sets of the modes (strip_info entries 1 to FreeSpinModeSets), read at the build; the
    // reels of free spins resumed in a mode are fed from its set from the first cell on. A room with fewer entries
    // has none: its free spins keep the base's single set, and FreeSpinStripsUse changes nothing.
    virtual void FreeSpinSetsIntial();
    // The free-spin strip set of the spin record's InFreeSpinType becomes the one the reels and the decoding use
    // in free spins; none (the base strips) for another mode or a set that lacks a reel.
    virtual void FreeSpinStripsUse();

    EventResult OnSpinEnd(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);

    // The collection is due or running.
    bool IsCollecting() const { return IsReSpinEndingCollectData && !IsReSpinEndingCollectEffectComplete; }
    // The held chips a series starts with: the stored reply's chips (the trigger), or the room's sticky list (a
    // resumed series).
    std::vector<HoldCollection::Cell> ChipsShown() const;
    // The chip label on a cell (none when the cell shows no chip), and the coin value it shows.
    static IconNumberAuto* LabelOf(const SymbolController& cell);
    // The coins of the jackpot results of the last spin reply, as it listed them (a collection claims them from
    // the spin record's list as it visits their chips).
    std::int64_t ReplyJackpotCoins() const { return replyJackpotCoins_; }

protected:
    // What a machine on Zoredi's steps changes: whether a fed or landed generic chip is drawn by the table's
    // second weights (Zoredi: never), and the drawing scale of a reel's cells that a chip's pulse returns to
    // (Zoredi: 1).
    virtual bool ChipDrawBySecondWeights() const { return false; }
    virtual float CellScale(std::int32_t reelIndex) const { return 1.0f; }
    // The strips' generic chip (Zoredi: 12), whose picture every chip cell shows.
    virtual std::int32_t GiftChipId() const { return ChipGiftSymbolId; }
    // The picture a chip cell shows under its label, by the number it is named (Zoredi: the generic chip's).
    virtual std::int32_t ChipFace() const { return GiftChipId(); }
    // The bet a collection counts its value chips at (Zoredi: the spin's), and the step the collection's end takes
    // just before its "SpinEnd" (Zoredi: none).
    virtual std::int64_t CollectionBet(const SpinEventData& spin) const;
    virtual void CollectionEnding(SpinEventData& spin) {}
    // The step a collection takes as it starts, over the cells it visits (Zoredi: none).
    virtual void CollectionStarting(const std::vector<HoldCollection::Cell>& cells) {}
    // True while the collection waits before its next chip for something of the machine's own (a banner; Zoredi:
    // never).
    virtual bool CollectionWaits() const { return false; }
    // True while the end of a spin whose reels have all landed waits for something of the machine's own (values
    // rising on the held chips); asked each frame until it is false (Zoredi: never).
    virtual bool SettleWaits() { return false; }
    // An ordinary spin that lands a full grid is collected at once (Zoredi), or opens its re-spins as any trigger.
    virtual bool CollectsFullGridAtOnce() const { return true; }
    // The event the pool values come back under (Zoredi: "ZorediGetJackPot").
    virtual const char* PoolEvent() const;
    // The series' end waits with no re-spin left (a pick that adds re-spins is due; Zoredi: never).
    virtual bool EndWaits() const { return false; }
    // The chips a series opens holding (Zoredi: every chip the trigger or the room shows; none for the box pick's
    // re-spins).
    virtual std::vector<HoldCollection::Cell> SeriesChips() const;
    // Labels the held copy of a cell (Zoredi: the chip's label at the bet).
    virtual void CopyLabel(SymbolController& copy, const HoldCollection::Cell& cell) { Label(copy); }
    // The held copy of a cell is shown: `landed` in this re-spin, else held as the series opens (Zoredi: nothing
    // beyond its pulse or its sticky effect).
    virtual void CopyShown(SymbolController& copy, bool landed) {}
    // The collection adds a chip's visit to the total (Zoredi: nothing beyond the total shown).
    virtual void CollectionVisited(const HoldCollection::Visit& visit) {}
    // A re-spin held these new chips: whether the counter goes back to its start (Zoredi: with any, where the
    // loop's landings reset it).
    virtual bool ReSpinLanded(const std::vector<HoldCollection::Cell>& added) {
        return !added.empty() && ReSpinLoop.LandResets();
    }
    // The collection's tally over the held cells, claiming its jackpot results from `results` (Zoredi:
    // HoldCollection::Plan in its visiting order).
    virtual HoldCollection::Tally CollectionPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                                 HoldCollection::Results& results) const;
    // Clears a cell's children and, for a chip, gives it its label.
    void Label(SymbolController& cell);
    SymbolController* ResultCell(std::int32_t reel, std::int32_t row) const;
    // The re-spin start after its layer is laid, ending with "SpinReStartEndTip" (Zoredi: 1 s later).
    virtual engine::Routine ReSpinStartRoutine();
    void Play(const char* sound) const;

private:
    void LinkScene();
    void LinkFreeSpinTips();
    // Whichever start tip shows goes back under the tip container, hidden.
    void HideStartTips();
    void HandlersSet(bool add);
    std::int64_t CurrentBet() const;
    bool GrandLocked() const;
    void MakeCopy(const HoldCollection::Cell& cell, bool landed);
    void DropCopy(const HoldCollection::Cell& cell);
    // Puts the player's machine record's last result on the result cells and fills the gift map from them.
    void LastResultShow();
    void ReelsSettled();
    void CollectionStart(bool stickyPath);
    void RunCollection();
    void RunJackpotWin();
    void ShowPool(std::size_t tier, double value);
    void ApplyLock(const JackpotBetLock::Shown& shown);
    engine::Routine CountAddEffectRoutine(std::uint64_t showing);
    engine::Routine LockTipRoutine(std::uint64_t showing);

    // The collection is due and starts with the next frame's collection step: over the sticky layer or not.
    std::optional<bool> collectionDue_;
    std::optional<HoldCollection::Tally> tally_;
    std::optional<HoldCollection::Run> collection_;
    bool handlersSet_ = false;
    // The last result's chips were labelled before any bet: the first bet labels them again.
    bool lastResultBetDue_ = false;
    std::shared_ptr<ProtoMessage::SpinResp> lastSettledReply_;
    std::int64_t replyJackpotCoins_ = 0;
    std::uint64_t lockTipShowing_ = 0;
    std::uint64_t countAddShowing_ = 0;
    // The box pick's re-spin prize was taken since the box pick last opened: the clock it held is free again.
    bool boxPickReSpinTaken_ = false;
    bool hasModeSets_ = false;
};
