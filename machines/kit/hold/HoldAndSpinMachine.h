#pragma once
// The controller part the hold-and-spin machines share, on a 5-reel window of 3 rows (Setup::Rows names others)
// whose reels carry value chips (a multiple of the bet) and jackpot chips (HoldChipTable, the band of
// Setup::Chips); the strips' generic chip (Setup::GiftChip) is shown as a chip drawn from the table while the reels
// turn and when it lands.
//
// A reply that grants re-spins starts the series: the chips it opens with (Steps::SeriesChips; by default every
// chip the trigger or the room shows) are copied onto the sticky layer above the reels, the machine spins by itself,
// a chip landing on a free cell joins the layer at once and, where the loop's landings reset it, sets the counter
// back to its start; the server's count of re-spins left holds once its reply is in. When none are left (and
// nothing in SeriesEndHolds holds), or every cell holds a chip (also after an ordinary spin that lands a full grid,
// when Setup::CollectsFullGridAtOnce), the chips are collected one by one into the running total above the reels
// (HoldCollection, stepped by the game-process step "HoldCollectionRun" and held by CollectionHolds); jackpot chips
// claim their tier's result from the reply, and a type-3 result (the full grid) is then shown in the jackpot-won
// pop-up ("HoldJackpotWin"), which stops the game clock exactly while it is open. "SpinEnd" follows the
// collection. The four pools above the reels count on the fixed step (TierPoolTicker, answered on
// Setup::PoolsEvent), the major and grand pools lock below their minimum bets (JackpotBetLock), and a locked grand
// tier keeps the top jackpot chip off the turning reels. The free spins' total starts at 0 unless Setup::FreeSpins
// starts it at the trigger's win; their hand-over and end pop-up wait as it says.
//
// A machine derives from this, hands in its Setup, and plugs what it varies into Steps (each left empty keeps the
// shared step). The scene's widgets are the machine object's children of the names below; a missing one is
// skipped. Everything else is the base controller's. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/hold/HoldCollection.h"
#include "machines/kit/hold/HoldJackpotWin.h"
#include "machines/kit/hold/HoldReSpinLoop.h"
#include "machines/kit/hold/HoldStickyLayer.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/series/FreeSpinPacing.h"
#include "platform/animator/Animator.h"
#include "platform/engine/time/Routine.h"
#include "slots/engine/HoldList.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/JackpotBetLock.h"
#include "ui/jackpot/TierPoolTicker.h"

class IconNumberAuto;
class TipJackpotGot;

class HoldAndSpinMachine : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr std::int32_t Reels = 5;
    // The window's rows unless Setup::Rows names others.
    static constexpr std::int32_t Rows = 3;
    // The step and the hold this part adds to the game process.
    static constexpr const char* CollectionStep = "HoldCollectionRun";
    static constexpr const char* JackpotWinStep = "HoldJackpotWin";
    // Where the series and its collection are reported to the screen listener.
    static constexpr const char* ShownReSpins = "HoldReSpins";
    static constexpr const char* ShownCollection = "HoldCollection";
    // Where a change of the major and grand pools' minimum-bet locks is reported.
    static constexpr const char* ShownLocks = "HoldJackpotLocks";
    // The child each chip cell's label is made as.
    static constexpr const char* LabelName = "IconNumberAuto";
    // Chip landing outside and during the re-spins, chip collection, re-spin start: the names of the bundle's
    // sounds, taken from it when they play (the bundle's sounds may still be loading when the machine is built);
    // a sound the bundle lacks plays nothing.
    static constexpr const char* ChipGetInNormalAu = "ChipGetInNormalAu";
    static constexpr const char* ChipGetInRespinAu = "ChipGetInRespinAu";
    static constexpr const char* ChipCollectInRespinAu = "ChipCollectInRespinAu";
    static constexpr const char* OnReSpinStartEnterAu = "OnReSpinStartEnterAu";
    // Real seconds: the shared re-spin start's wait before it ends, and how long the counter's chip-added effect
    // plays.
    static constexpr float ReSpinStartSeconds = 1.0f, CountAddSeconds = 1.5f;

    struct Setup {
        // The machine's name in the log.
        std::string Machine;
        HoldChipTable::Layout Chips;
        // The strips' generic chip, whose picture every chip cell shows unless Steps::ChipFace names another.
        std::int32_t GiftChip = 12;
        // The replies' jackpot results come in the spin's win, paid with its own coin update (a collection's
        // pools, which the server adds to the win): the round record names their coins as the win paid apart
        // (WinPaidApart), as the reply listed them, and says that the spin's coins pay it (PaidApartInSpinCoins).
        bool JackpotsInSpinWin = false;
        // The pools' answer event and the client's pool request (none: no request).
        std::string PoolsEvent;
        std::function<void()> AskPools;
        // An ordinary spin that lands a full grid is collected at once, or opens its re-spins as any trigger.
        bool CollectsFullGridAtOnce = true;
        // The collection's look: the symbol effect a visited chip plays once, brought to the front, with its
        // animation (none: the chip plays nothing).
        std::string CollectEffect{};
        std::string CollectEffectAnimation{};
        // The jackpot type the replies list for a pool tier (0 mini to 3 grand); none: the tier itself. The
        // machine's server writes its results with the same function.
        HoldCollection::TypeOfTier JackpotTypeOfTier = nullptr;
        // The window the replies' jackpot results number their cells in: a collected jackpot chip claims the
        // result of its own cell, not the first of its tier (none: the first of its tier).
        std::optional<HoldCollection::KeyedCells> JackpotCells{};
        // The pools' multiples: the bet over the room's first bet step (TierPoolTicker::FirstOptionMultiples), with
        // no tier locked; false: the room's pool record, with its minimum bets.
        bool PoolsAtFirstBetStep = false;
        // The window's rows (its reels are always Reels).
        std::int32_t Rows = HoldAndSpinMachine::Rows;
        // The count panel's grow-in as a series opens: its vertical scale from 0 to 1 in CountGrowSeconds after
        // CountGrowDelay, on real time (0 seconds: it shows at full size at once).
        float CountGrowDelay = 0.0f;
        float CountGrowSeconds = 0.0f;
        // How the collection paces each chip: when it counts after lighting up, how long the total flashes on it.
        HoldCollection::Pacing CollectPacing{};
        // Over the sticky layer each chip's flash plays RewardFlashState on the counter's effect
        // (RespinCountAddEffectRect and its animator), the total's flash panel shown beside it without playing; over
        // the result cells the total's own flash plays as always (false: the total's flash on both).
        bool HeldFlashOnCounterEffect = false;
        // A chip newly held in a re-spin plays its chip effect (the collection's, Steps::CollectEffect) once with
        // this animation beside its pulse (none: the pulse only), and the line presentation's next step waits
        // LineEffectDelaySet x LandedLineDelay (0: the wait is left as it was).
        std::string LandedEffectAnimation{};
        float LandedLineDelay = 0.0f;
        // How far a landed chip swells when it pulses.
        float PulseScale = HoldChipLanding::PulseScale;
        // The free spins' hand-over wait, starting total and end pop-up wait (the shared steps: FreeSpinPacing's
        // defaults, with a total from 0).
        FreeSpinPacing FreeSpins{.StartTotal = FreeSpinPacing::Total::Zero};
    };

    // What a machine varies in the shared steps; an empty one keeps the shared step.
    struct HoldSteps {
        // The drawing scale of a reel's cells that a chip's pulse returns to (shared: 1).
        std::function<float(std::int32_t reelIndex)> CellScale;
        // The sprite name of the picture a chip cell shows under its label (shared: the generic chip's), also the
        // face of its held copy; machines whose chips come in colours name the colour's sprite.
        std::function<std::string(const SymbolController& cell)> ChipFace;
        // The symbol effect a visited chip of this id plays in the collection (shared: Setup::CollectEffect).
        std::function<std::string(std::int32_t chipId)> CollectEffect;
        // A chip landed outside the re-spins where it shows its landing (shared: it pulses).
        std::function<void(SymbolController& cell, std::int32_t reelIndex)> ChipLanded;
        // Whether the chips landing outside the re-spins on a reel show their landing, by the chips of the reels up
        // to it, its own included (shared: HoldChipLanding::Pulses).
        std::function<bool(std::int32_t reelIndex, std::int32_t chipsSoFar)> ChipPulses;
        // The sound of chips landing, outside the re-spins or joining the sticky layer in them (shared:
        // ChipGetInNormalAu, ChipGetInRespinAu).
        std::function<const char*(bool reSpin)> LandingSound;
        // The bet a collection counts its value chips at (shared: the spin's).
        std::function<std::int64_t(const SpinEventData& spin)> CollectionBet;
        // The chips a series opens holding (shared: every chip the trigger or the room shows; none after a start
        // that asked for none).
        std::function<std::vector<HoldCollection::Cell>()> SeriesChips;
        // Labels a reel cell, chip or not (shared: a chip shows its face and its label at the bet).
        std::function<void(SymbolController& cell)> CellLabel;
        // Labels the held copy of a cell (shared: the chip's label at the bet).
        std::function<void(SymbolController& copy, const HoldCollection::Cell& cell)> CopyLabel;
        // The held copy of a cell is shown: `landed` in this re-spin, else held as the series opens.
        std::function<void(SymbolController& copy, bool landed)> CopyShown;
        // A re-spin held these new chips: whether the counter goes back to its start (shared: with any, where the
        // loop's landings reset it).
        std::function<bool(const std::vector<HoldCollection::Cell>& added)> ReSpinLanded;
        // A re-spin's new chips set the counter back to `restored`, once a spin (shared: the 1.5 s effect over the
        // counter, which shows `restored` at once).
        std::function<void(std::int32_t restored)> CountReset;
        // True while the reels wait to start stopping once the spin's result is in, for something of the
        // machine's own; asked each frame until it is false (it may start what it waits for).
        std::function<bool()> StopStartWaits;
        // True while the end of a spin whose reels have all landed waits for something of the machine's own;
        // asked each frame until it is false (it may start what it waits for).
        std::function<bool()> SettleWaits;
        // The collection's tally over the held cells, claiming its jackpot results from `results` (shared:
        // HoldCollection::Plan in its visiting order).
        std::function<HoldCollection::Tally(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                            HoldCollection::Results& results)>
            CollectionPlan;
        // The collection starts over the cells it visits; it adds a chip's visit to the total; it ends, just
        // before its "SpinEnd".
        std::function<void(const std::vector<HoldCollection::Cell>& cells)> CollectionStarting;
        std::function<void(const HoldCollection::Visit& visit)> CollectionVisited;
        // A visited chip lights up on `cell` (after its collection effect), before it counts.
        std::function<void(const HoldCollection::Visit& visit, SymbolController& cell)> CollectionLit;
        std::function<void(SpinEventData& spin)> CollectionEnding;
        // The re-spin start after its layer is laid, ending with "SpinReStartEndTip" (shared: ReSpinStartSeconds
        // later).
        std::function<engine::Routine()> ReSpinStart;
    };

    // What a chip cell of these machines shows, for the registry entry's transcript lines: a value chip its coins at
    // the collection's bet ("200"), a jackpot chip its tier's name ("MINI").
    static MachineRegistry::CellText ChipCells();

    // ---- scene widgets (children of the machine object of these names)
    // The pool values' backgrounds (the children of "JackpotBgList"), moved up on tall screens.
    std::vector<engine::Transform*> JackpotBgListTransforms;
    engine::Ref<engine::Text> JackPotMiniValue, JackPotMinorValue, JackPotMajorValue, JackPotGrandValue;
    engine::Ref<engine::RectTransform> JackPotMajorLockRect, JackPotGrandLockRect;
    engine::Ref<engine::RectTransform> JackpotEnableTip;
    engine::Ref<engine::Text> JackpotEnableTipTex;
    // Where the tip stands for the major-and-grand text (1) and for the grand text (2); the light that sweeps
    // across the pools.
    engine::Ref<engine::RectTransform> JackpotEnableTipPlaceHolder1, JackpotEnableTipPlaceHolder2;
    engine::Ref<engine::RectTransform> JackpotEnableTipEffectRect;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    engine::Ref<engine::RectTransform> CurSlotStickyReelsMask, RespinFrameEffect, RespinTipRect, RespinCountTipRect,
        RespinRewardAmountTipRect;
    engine::Ref<engine::Text> RespinCountTex, RespinRewardAmountTex;
    // Plays over the counter for CountAddSeconds when a re-spin lands a new chip ("RespinTip/CountAddEffect"), its
    // animator playing CountAddState meanwhile.
    engine::Ref<engine::RectTransform> RespinCountAddEffectRect;
    engine::Ref<animator::Animator> RespinCountAddEffectAnimator;
    static constexpr const char* CountAddState = "kuang_002";
    // Flashes over the collected total on each chip ("RespinTip/RewardAmount/Flash"), its animator playing
    // RewardFlashState.
    engine::Ref<engine::RectTransform> RespinRewardAmountAnimatorRect;
    engine::Ref<animator::Animator> RespinRewardAmountAnimator;
    static constexpr const char* RewardFlashState = "kuang_1_1";
    // Hidden at the build ("FreeSpinFrameEffectContainer").
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;

    // ---- chips, re-spins and their collection
    std::shared_ptr<SymbolData> ChipGiftSymbolData;
    HoldChipTable RedidiChipSymbolStatistics_N;
    // Chips counted on the grid after the last landing (held ones included during re-spins).
    std::int32_t ChipDataCount = 0;
    bool IsRespinCountAddEffect = false;
    // The next series starts with no chip lifted onto the sticky layer.
    bool IsNoNeedChipSticky_Start = false;
    bool IsReSpinEndingCollectData = false, IsReSpinEndingCollectEffect = false,
         IsReSpinEndingCollectChipEffectComplete = false, IsReSpinEndingCollectEffectComplete = false;
    std::int64_t RespinRewardAmount = 0;
    bool IsOnReSpinEndEndTip = false;
    // A fed or landed generic chip is drawn by the table's second weights while this is set.
    bool ChipDrawBySecondWeights = false;
    HoldReSpinLoop ReSpinLoop;
    HoldStickyLayer StickyLayer{Reels, Rows, {}};
    HoldJackpotWin JackpotWin;
    // The collection waits before its next chip while one of these holds; the series' end with no re-spin left
    // waits while one of these holds (a pick that adds re-spins is due).
    HoldList CollectionHolds, SeriesEndHolds;
    HoldSteps Steps;

    // ---- jackpot pools
    TierPoolTicker JackpotPools;
    JackpotBetLock JackpotLock;

    explicit HoldAndSpinMachine(Setup setup, std::unique_ptr<ReelGrid> grid = nullptr);

    void Awake() override;
    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnBackToHome(EventArg data) override;

    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;

    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndStartTip(EventArg data) override;
    // The series is over: the free spins won with it (FreeSpinsAfterReSpins) join the count now, before the next
    // spin, as the server plays them.
    EventResult OnReSpinEndEndTip(EventArg data) override;

    // The free spins' total starts as Setup::FreeSpins says.
    EventResult OnFreeSpinStart(EventArg data) override;
    float FreeSpinHandOverDelay() const override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    // The common start pop-up, the machine's own start pop-ups hidden first (but for resumed free spins with their
    // mode).
    bool ShowFreeSpinStart() override;
    // A start that closes with no free spins won is ignored; else the start pop-ups are hidden and the base step
    // runs (re-spins resumed inside the free spins start with them, so that they play out first).
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    EventResult OnSpinEnd(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);

    // The collection is due or running.
    bool IsCollecting() const { return IsReSpinEndingCollectData && !IsReSpinEndingCollectEffectComplete; }
    // The held chips a series starts with: the stored reply's chips (the trigger), or the room's sticky list (a
    // resumed series).
    std::vector<HoldCollection::Cell> ChipsShown() const;
    // The chip label on a cell (none when the cell shows no chip), and the coin value it shows.
    static IconNumberAuto* LabelOf(const SymbolController& cell);
    // The strips' generic chip (Setup::GiftChip).
    std::int32_t GiftChipId() const { return setup_.GiftChip; }
    // The bet a collection counts its value chips at (Steps::CollectionBet).
    std::int64_t CollectionBet(const SpinEventData& spin) const;
    // Whether the stored spin reply is this spin's own: it arrived after the spin started. A spin that got no answer
    // of its own shows the last reply again, which must neither land new chips nor pay a second time.
    bool SpinAnswered() const;
    // The type the replies list for a pool tier, and the tier of a listed type, -1 for none (Setup::JackpotTypeOfTier).
    std::int32_t JackpotTypeOfTier(int tier) const;
    // The window's rows (Setup::Rows).
    std::int32_t GridRows() const { return setup_.Rows; }
    int JackpotTierOfType(std::int32_t type) const;
    // The drawing scale of a reel's cells (Steps::CellScale).
    float CellScale(std::int32_t reelIndex) const;
    // The shared steps that Steps replaces: the chips a series opens holding, the collection's tally, the label
    // of a held copy.
    std::vector<HoldCollection::Cell> SharedSeriesChips() const;
    HoldCollection::Tally SharedCollectionPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                               HoldCollection::Results& results) const;

protected:
    // Free spins won by the spin that opened the running series (a paid spin or a free one) or by one of its
    // re-spins, waiting for its end: that spin's award would be cleared by the re-spins' own spin starts before its
    // hand-over, and the free spins would be lost. The shared step keeps every such award here and starts it once
    // the series is over, a "Spin" held until their start has closed (the base's "FreeSpinStartDue"); a resumed series
    // sets what the room still owes.
    std::int32_t FreeSpinsAfterReSpins = 0;
    // The machine's own start pop-up shown in place of the common one (a box pick), hidden with it.
    engine::Ref<engine::GameObject> OwnStartTip;

    // Clears a cell's children and, for a chip, gives it its label.
    void Label(SymbolController& cell);
    // The bet chips are labelled at: the spin's, else the chosen one.
    std::int64_t CurrentBet() const;
    // The visited chip's collection effect (Setup::CollectEffect), brought to the front; its cell, or none.
    SymbolController* CollectEffectPlay(const HoldCollection::Cell& at);
    // The chip effect of `chipId` (the collection's) played once on `cell` with `animation`.
    void ChipEffectPlay(SymbolController& cell, std::int32_t chipId, const std::string& animation);
    // The symbol effect `name` of the effects the seat hands played once on `cell` with `animation` (none there:
    // nothing).
    void EffectPlay(SymbolController& cell, const std::string& name, const std::string& animation) const;
    void Play(const char* sound) const;
    // Whichever start pop-up shows goes back under the tip container, hidden.
    void HideStartTips();
    // Opens the jackpot-won pop-up on a result of `type` (0 the mini up) worth `value` under the front container;
    // without a pop-up it closes at once ("TipJackpotClosed"), logged.
    void ShowJackpotTip(std::int32_t type, std::int64_t value);
    // Collects the full board the room lists (its sticky list), whose coins its spin paid already, with the next
    // frame's collection step: its chips are visited and counted on screen, and the series ends as a full grid's
    // does with nothing more paid.
    void CollectRoomBoard();

private:
    void LinkScene();
    bool GrandLocked() const;
    std::string ChipFace(const SymbolController& cell) const;
    std::string CollectEffectName(std::int32_t chipId) const;
    void MakeCopy(const HoldCollection::Cell& cell, bool landed);
    // The count panel grows in as a series opens (Setup::CountGrowSeconds).
    void CountPanelGrow();
    // Puts the player's machine record's last result on the result cells and fills the gift map from them.
    void LastResultShow();
    void ReelsSettled();
    void CollectionStart(bool stickyPath);
    void RunCollection();
    // Collected chips sound as they light up (over the result cells, where the pacing says so).
    bool SoundWhenLit() const { return setup_.CollectPacing.SoundWhenLit && !collectingHeld_; }
    void RunJackpotWin();
    void ShowPool(std::size_t tier, double value);
    void ApplyLock(const JackpotBetLock::Shown& shown);
    engine::Routine ReSpinStartRoutine();
    engine::Routine CountAddEffectRoutine(std::uint64_t showing);

    Setup setup_;
    // The collection is due and starts with the next frame's collection step: over the sticky layer or not.
    std::optional<bool> collectionDue_;
    // The collection due visits the room's board (CollectRoomBoard).
    bool roomBoard_ = false;
    std::optional<HoldCollection::Tally> tally_;
    std::optional<HoldCollection::Run> collection_;
    // The free spins about to start were won with the re-spins that just ended.
    bool freeSpinsAfterReSpins_ = false;
    // The win of the spin outside free spins that won the free spins kept for the re-spins' end.
    std::int64_t keptTriggerWin_ = 0;
    // The collection visits the held copies (re-spins) rather than the reels' cells.
    bool collectingHeld_ = false;
    // The last result's chips were labelled before any bet: the first bet labels them again.
    bool lastResultBetDue_ = false;
    // The reply stored when the spin started (SpinAnswered).
    std::shared_ptr<ProtoMessage::SpinResp> replyAtSpinStart_;
    // The locks as last reported (major, grand; none before the first bet with minimum bets).
    std::optional<std::pair<bool, bool>> locksShown_;
    std::uint64_t countAddShowing_ = 0;
};

// The reels HoldAndSpinMachine plays on, with the steps of its own.
class HoldAndSpinMachine::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(HoldAndSpinMachine& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    // Inside a series scatters trigger nothing: the server pays a re-spin its collection alone, so no scatter win
    // shows for the scatters a re-spin lands.
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    HoldAndSpinMachine& Machine() const { return machine_; }
    HoldAndSpinMachine& machine_;
};
