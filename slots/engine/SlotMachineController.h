#pragma once
// The base component of every slot machine: the machine's session, which owns the reel grid it plays on (Grid():
// a ReelGrid, or the machine's own grid class for a machine with steps of its own on its reels, handed in at
// construction; the grid holds the definition, the reel model with its per-reel pools of idle cells and lists of
// active cells, the reels' motion and landing, the decoding of a reply and the presentation of a result's wins on
// the cells). The session holds the bet and spin records (handed to its grid with each change: SetBetRecord,
// SetSpinRecord). Exactly one machine is the player's at a time (LiveMachine.h); each themed machine is a subclass that
// overrides some of the virtual steps below and keeps the rest. The session runs the spin cycle (its start and end,
// and the frame steps that call the grid's drive: SpinUpdate its scroll, SpinStopUpdate its stop sequencing, the
// spin start its resets), takes the server's spin result (its grid decodes it: ReelGrid::DecodeSpinReply), and
// presents it (the grid orders the wins, paces the steps and shows the wins on its cells; the session keeps the gift
// and scatter pays, which read its bet, and the triggers of the series) and plays the series, the big line, the big
// win and the level-up around it.
//
// Life: the player's machine's Awake takes its seat (Session) and installs itself as the live machine
// (LiveMachine.h); Start calls Intial, which starts
// the build routine IntialSlot (a step per frame: containers, background, the bus handlers, the definition with the
// room's strips and SlotMachineIntial, then "SlotMachineBuildDone") and handles "BackToHome". Each frame, Update
// runs GameProcess: the background effects, the scrolling, the stopping, then the presentation steps. OnDestroy
// closes the seat's table and uninstalls the live machine.
//
// Bus handlers are rows of the seat's one table bound to the virtual operations, so an override receives the
// event. The bundle and the scene around the machine are reached through ISlotMachineBundle and ISlotMachineStage;
// the player's records (room reply, zone reply, the spin reply handed with "Svr_SpinResult", the open machine's
// player record) and the screen's parts through the seat.
//
// Rows count from the bottom of a reel (row 0); every index from the room or the spin reply is bounded against
// the definition before use, and one that does not fit is logged and skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/HoldList.h"
#include "slots/engine/LiveMachine.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/ReelGrid.h"
#include "slots/engine/RoundRecord.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"

namespace audio {
class AudioClip;
}  // namespace audio
class BetEventData;
class SpinEventData;

class SlotMachineController : public ReelGridOwner {
public:
    using EventResult = std::shared_ptr<IEventData>;
    using EventArg = std::shared_ptr<IEventData>;
    using SymbolList = ReelGrid::SymbolList;
    using SymbolDic = ReelGrid::SymbolDic;
    using CellList = ReelGrid::CellList;
    using CellDic = ReelGrid::CellDic;
    using CellCover = ReelGrid::CellCover;

    // What this machine's spin did beyond its reels and line wins, as it writes it while the spin goes (RoundRecord.h);
    // cleared of one spin's part in SpinStartIntial.
    RoundRecord Recorded;
    // The seat the controller plays at (Session, MachineSession.h). One that wakes without a seat is the player's
    // machine: it takes a seat of its own, becomes the live machine and installs its symbol counts, and only it takes
    // events, sends the screen's events and reads the player's room. A multi-grid host seats its grids at its own
    // seat (they read its records and take nothing of the process); a machine that is not the player's sits at
    // MachineSession::Empty(). SitAt is refused (logged) once the controller has a seat of its own.
    bool OwnsSession() const { return ownSession_ != nullptr; }
    // Adds handlers of the machine's or of one of its parts (`owner`) to its seat's one table, in table order; a
    // controller that does not own its seat (a grid, a copy) adds none.
    template <class T, class Table>
    void TakeEvents(T* owner, const Table& rows) {
        if (ownSession_) ownSession_->Take(owner, rows);
    }
    // Rows a part made of its own handlers (TierPoolTicker::Handlers).
    void TakeEvents(const MachineSession::Rows& rows) {
        if (ownSession_) ownSession_->Take(rows);
    }

    // Made and destroyed out of line: the controller has many members, and its implicit constructor and destructor
    // were compiled again in every machine's file and every test file that makes one. The session owns the grid it
    // plays on: a machine with steps of its own on its reels hands its grid class in (none: the base grid).
    explicit SlotMachineController(std::unique_ptr<ReelGrid> grid = nullptr);
    ~SlotMachineController() override;

    // The reel grid the session plays on.
    ReelGrid& Grid() const { return *grid_; }
    // The seat the session and its grid play at (the grid's: see ReelGrid::Session).
    MachineSession& Session() const { return grid_->Session(); }
    void SitAt(MachineSession& seat) { grid_->SitAt(seat); }

    // ---- bet and spin records: the session's, handed to its grid with each change (read outside the session
    // through BetRecord and SpinRecord)
    const std::shared_ptr<BetEventData>& BetRecord() const { return BetEventDataN; }
    const std::shared_ptr<SpinEventData>& SpinRecord() const { return SpinEventDataN; }
    void SetBetRecord(std::shared_ptr<BetEventData> bet);
    void SetSpinRecord(std::shared_ptr<SpinEventData> spin);

    float LineEffectDelaySet = 2.0f;

    // ---- build and scene links
    engine::Ref<engine::GameObject> BgContainer, MiddleContainer, BottomContainer, TopContainer, FrontContainer,
        FrontEffectContainer;
    engine::Ref<engine::GameObject> TipContainer;
    engine::Ref<engine::GameObject> BgEffectContainer, NormalBgEffect, FreeSpinBgEffect;
    bool IsPayTableTip = false;
    engine::Ref<engine::GameObject> PayTableTip;

    // ---- bet
    engine::Ref<engine::Text> BetMultiplierTex;
    std::int64_t Bet = 0;
    std::int64_t BetMultiplier = 1;
    std::string BetMultiplierString = "BET MULTIPLIERS ";

    // ---- frames
    engine::Ref<engine::Image> BgFrame, Frame;

    // ---- presentation state written by the result decoding
    bool IsLineEffectFreeSpinNeed = false, IsLineEffectFreeSpin = false;
    bool IsLineEffectReSpinNeed = false, IsLineEffectReSpin = false;
    std::vector<std::shared_ptr<audio::AudioClip>> BigWinSmallAus;
    float ReSpinDelay = 0.0f, FreeSpinDelay = 0.0f;

    // ---- series pop-ups
    engine::Ref<engine::GameObject> FreeSpinStartStartTip, FreeSpinEndStartTip;
    std::shared_ptr<audio::AudioClip> FreeSpinStartStartClip, FreeSpinEndStartClip;
    // A start or end pop-up that has not closed after this many real seconds is closed by the controller (logged),
    // so that the game clock does not stay stopped; unless HeldTipHolds holds.
    float TipCloseTimeoutSet = 30.0f;

    // ---- lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    virtual void BgEffectSet(std::int32_t Type);
    virtual EventResult OnBet(EventArg data);
    // The machine's build once its definition is in: BuildMachine, then the grid's FillReels.
    virtual void SlotMachineIntial();

    // ---- spin cycle
    virtual void SpinStartIntial();
    virtual void SpinStopUpdate();
    // The reels have landed and the machine holds the spin's end: SpinEndDispatch has not run yet.
    bool SpinEndHeld() const { return spinEndHeld_; }

    // ---- presentation (SlotMachineControllerResult.cpp): marking, then one presentation step every
    // LineEffectDelaySet real seconds: gift, re-spin trigger, scatter and free-spin trigger, the win groups (the
    // marks, the cells lit and the win groups' walk are the grid's: ReelGrid's win presentation).
    virtual void ResultEffectIntial();
    // The real seconds ResultLineFreeSpin waits before "SpinFreeStart" (the base: 0.1 of LineEffectDelaySet in free
    // spins, 0.9 of it otherwise).
    virtual float FreeSpinHandOverDelay() const;
    // Starts the free spins on the record ("SpinFreeStart"), a "Spin" held until their start pop-up is up (SpinHolds,
    // "FreeSpinStartDue"); for a machine that starts free spins kept for later (after the re-spins won with them).
    void HandFreeSpinsOver();

    // ---- big line effect, big win, level-up and bankrupt (SlotMachineControllerBigWin.cpp)
    engine::Routine OnWinBigEffectComplete();

    // ---- re-spin and free-spin series, auto-spin (SlotMachineControllerSeries.cpp)
    virtual EventResult OnFreeSpinStartStartTip(EventArg data);
    virtual EventResult OnFreeSpinStartEndTip(EventArg data);
    // The free spins still to play, which the free-spin loop plays on while above 0: FreeSpinCount and those
    // counted apart (FreeSpinCountEx, 0 unless a machine counts a last free spin apart).
    std::int32_t FreeSpinsLeft() const;
    virtual EventResult OnFreeSpinEndStartTip(EventArg data);
    // The base has no re-spin tips: it shows nothing and closes the start and end at once. A machine whose tips
    // answer "SpinReStartStartTip" and "SpinReEndStartTip" returns true (its tips dispatch the closing events).
    virtual bool ReSpinTipShows() const { return false; }

    // ---- the game process: GameProcessSteps in order, every frame. A machine inserts its own steps by name or
    // replaces one; the base steps are "BgEffect", "Spin", "SpinStop", "ResultEffect", "BigWinEffect",
    // "LevelUpEffect", "ReSpin", "FreeSpin", "AutoSpin".
    struct GameStep {
        std::string Name;
        std::function<void()> Run;
    };
    std::vector<GameStep> GameProcessSteps = BaseGameProcessSteps();
    // What each waiting step waits for (HoldList.h). The base conditions are named "NoSpinRecord", "Spinning",
    // "SpinNotEnded", "JackpotResult", "GiftSymbol", "FreeSpinTrigger", "ReSpinTrigger", "LineBig" (needed and not
    // complete), "LineBigRunning" (started and not complete), "BigWin" and "LevelUp".
    HoldList BigWinHolds, LevelUpHolds, ReSpinHolds, FreeSpinHolds, AutoSpinHolds;
    // What keeps the machine from taking a "Spin" now (a draw of the server's it waits for): while one holds, a
    // "Spin" is ignored before anything else is looked at. The base's conditions: "SpinEndHeld", a landed spin
    // whose end the machine holds (HoldsSpinEnd) is still under way; "FreeSpinStartDue", free spins won outside a
    // series are about to start (the base ResultLineFreeSpin or HandFreeSpinsOver runs, also between the end of
    // re-spins won with them and their start) or their start pop-up shows (a resumed series' too).
    HoldList SpinHolds;
    // What keeps an open pop-up that holds the game clock from its watchdog's close (HeldTipWatchdog): a pop-up
    // in play (the player's choice shown, the server's answer to it awaited, its game running) stays open, and the
    // watchdog looks again a timeout later. Empty in the base: a machine with such a pop-up adds its condition.
    HoldList HeldTipHolds;

    // ---- the resume at the build: which series of the room reply the build continues (the free-spin part: the
    // counts, type and total of the free spins; the re-spin part: the re-spins left and won) and the event that
    // continues them, queued before the reels are filled. The base's table: free spins left, with the re-spins
    // left among them, open the free-spin start ("SpinFreeStartStartTip"); else re-spins left open the re-spin
    // start ("SpinReStartStartTip"). A machine with a table of its own sets ResumeTable.
    struct ResumePlan {
        bool FreeSpins = false;
        bool ReSpins = false;
        const char* Continue = nullptr;
    };
    std::function<ResumePlan(const ProtoMessage::JoinRoomResp&)> ResumeTable;
    static ResumePlan BaseResumePlan(const ProtoMessage::JoinRoomResp& room);
    // The table of a machine without re-spins: free spins left resume; re-spins never do.
    static ResumePlan FreeSpinsResumePlan(const ProtoMessage::JoinRoomResp& room);

protected:
    // What only the session and its machines use, in the sections above: the records first, then the other pacing
    // settings.
    std::shared_ptr<BetEventData> BetEventDataN;
    std::shared_ptr<SpinEventData> SpinEventDataN;
    float LineEffectGiftSymbolGetDelaySet = 2.0f;
    float AutoSpinUnWinDelaySet = 0.6f;

    // ---- build and scene links
    bool IsIntialSlot = false;
    std::vector<engine::Ref<particles::ParticleSystem>> NormalBgEffectPars, FreeSpinBgEffectPars;

    // ---- bet
    engine::Ref<engine::RectTransform> BetMultiplierRect;

    // ---- frames
    float BgOnceAuTime = 0.0f;

    // ---- presentation state written by the result decoding
    std::shared_ptr<audio::AudioClip> BigWinSmallAu;
    bool IsAutoSpin = false;
    std::int32_t AutoSpinCount = 0;
    float AutoSpinDelay = 0.0f;

    // ---- presentation
    // The machine's own top tip; none uses the scene's shared one.
    engine::Ref<engine::GameObject> TopTip_N;

    // ---- big line effect and big win
    engine::Ref<engine::GameObject> LineEffectBigGo;
    engine::Ref<skeleton::SkeletonGraphic> LineEffectBigEffect;
    engine::Vector2 LineEffectBigPosSet{0.0f, 0.0f};
    float LineEffectBigTimeSet = 2.0f;
    bool IsLineEffectBigTimeShakeSet = false;
    float LineEffectBigTimeShakeDelaySet = 0.0f;
    engine::Ref<engine::GameObject> TipBigWin_N;

    // ---- series pop-ups
    bool IsReSpinEndStartTip = false, IsFreeSpinEndStartTip = false;

    // ---- lifecycle
    virtual void Intial();
    virtual engine::Routine IntialSlot();
    virtual EventResult OnBackToHome(EventArg data);
    virtual void BgEffectIntial();
    void BgEffectUpdate();
    EventResult OnPayTableStart(EventArg data);
    EventResult OnPayTableEnd(EventArg data);

    // ---- spin cycle
    virtual EventResult OnSpin(EventArg data);
    // The spin start's count of the series spin or auto-spin it uses (the base: one re-spin, else one free spin,
    // else one auto-spin, whose run ends at 0), before "SpinStart" is dispatched and the request sent; a machine
    // that counts its series otherwise, or readies its reels for the counted spin, overrides it.
    virtual void CountSeriesSpin(SpinEventData& spin);
    virtual void OnSpinBankrupt();
    virtual void SpinUpdate();
    // The spin reply a "Svr_SpinResult" carries (`data`), which the handler reads and hands on to its steps; an
    // override reads it the same way (SpinReplyOf).
    virtual EventResult OnSvr_SpinResult(EventArg data);
    // The lost-connection screen shows while a spin waits for its result (no answer in time, a lost connection,
    // or an answer without a usable result): the spin ends as a spin without win on the window shown before it,
    // the coin display takes the coins the server last sent, a series spin's count is given back and auto-spin
    // stops, so that nothing waits for a result that will not come.
    EventResult OnSpinUnanswered(EventArg data);
    // A spin the server refused because its store kept nothing ends as an unanswered one.
    EventResult OnSpinRefused(EventArg data);
    virtual void ApplySpinFeatures(const ProtoMessage::SpinResp& reply);
    // The two halves of the result handler around ApplySpinFeatures, for a host that splits one reply among its
    // grids: the reply's window and wins decoded (DecodeSpinReply) into this controller's results and the spin
    // record's big-line flag; and the reply's totals on the spin record with the pauses, the small-win
    // clip and the bankrupt check they lead to.
    void TakeDecodedReply(const ProtoMessage::SpinResp& reply);
    void TakeReplyTotals(const ProtoMessage::SpinResp& reply);
    // The result handler's last step, once the result is the spin record's: the base lets the reels stop
    // ("SpinStopEnable"); a machine that shows a feature before the stop holds them (IsSpinResult false) and
    // enables the stop itself.
    virtual void SpinResultReady();
    virtual void SpinStopIntial();
    virtual EventResult OnSpinStop(EventArg data);
    // True while a machine holds the spin's end once its reels have landed (its own presentation comes first): the
    // landed reels then end the spin's motion only, and the machine calls SpinEndDispatch when it is over. Until
    // then the spin is not over: SpinHolds refuses a "Spin" ("SpinEndHeld").
    virtual bool HoldsSpinEnd() const { return false; }
    // "SpinEnd", the stored reply's coin update unless the series holds it, and the small-win sound.
    void SpinEndDispatch();
    // A free spin or a re-spin leaves its coin update to the series' end, which shows the balance after them all.
    // The paid spin that wins a series is not part of it (a reply that wins re-spins marks the spin a re-spin
    // already): its win is already in the stored balance, and its coin update shows at its own end, so that the
    // bar holds the balance the series starts from.
    bool SeriesHoldsCoins() const;

    // ---- presentation (SlotMachineControllerResult.cpp)
    virtual void ResultEffectUpdate();
    // The one presentation a step of ResultEffectUpdate shows once the delay has run out, the tips are told the
    // spin is over and the cells are cleared: the gift pay, else the re-spin trigger, else the scatter pay and the
    // free-spin trigger, else the next win group.
    virtual void ResultPresentationStep();
    virtual void ResultLineGiftSymbolEffect();
    virtual engine::Routine ResultLineGiftSymbolGetEffect();
    virtual void ResultLineReSpinEffect();
    engine::Routine ResultLineReSpin();
    virtual void ResultLineFreeSpinEffect();
    virtual engine::Routine ResultLineFreeSpin();
    // The end of ResultLineFreeSpinEffect after its scatter highlight (ResultLineScaterHighlight) and pay text, for
    // machines that show the pay their own way: for a spin that awards free spins whose trigger has not been
    // shown, the trigger sound and ResultLineFreeSpin.
    void ResultLineFreeSpinTrigger();
    // The scatter pay of the spin in the line tip, when the definition pays the scatters' count.
    void ResultLineScaterPayTip();
    // The step after a pass of the win groups: the free-spin step is raised again when needed.
    void OnLineGroupsCircled() override;

    // ---- big line effect, big win, level-up and bankrupt (SlotMachineControllerBigWin.cpp)
    engine::Routine OnLineEffectBigStart();
    engine::Routine OnLineEffectBigComplete();
    void BigWinEffectUpdate();
    engine::Routine OnBigWinEffectStart();
    // Whether the close of a big-win pop-up may lead to an interstitial advert (a machine may show none).
    bool BigWinInterstitial = true;
    void LevelUpEffectUpdate();
    virtual engine::Routine OnBankruptDetect();
    EventResult OnLineEffectBig(EventArg data);
    EventResult OnWinBigEffect(EventArg data);
    EventResult OnWinBigEffectEnd(EventArg data);
    EventResult OnSvr_ExpsLevelUp(EventArg data);
    EventResult OnLevelUpEffect(EventArg) { return nullptr; }
    EventResult OnLevelUpEffectEnd(EventArg data);
    EventResult OnBankruptEffect(EventArg data);
    EventResult OnBankruptEffectEnd(EventArg data);

    // ---- re-spin and free-spin series, auto-spin (SlotMachineControllerSeries.cpp)
    virtual EventResult OnReSpinStart(EventArg data);
    EventResult OnReSpinAddEffect(EventArg) { return nullptr; }
    EventResult OnReSpinAddEndEffect(EventArg data);
    virtual EventResult OnReSpinStartStartTip(EventArg data);
    virtual EventResult OnReSpinStartEndTip(EventArg data);
    void ReSpinUpdate();
    virtual EventResult OnReSpinEndStartTip(EventArg data);
    engine::Routine OnReSpinEndStartTipPre_BeforeSpinEnd();
    virtual EventResult OnReSpinEndEndTip(EventArg data);
    virtual EventResult OnFreeSpinStart(EventArg data);
    // The spin record set up for free spins that a spin outside free spins has just won: the won type and count
    // become the series' own, the trigger's win opens the series' total.
    void FreeSpinsBegin();
    // The spin record taking the free spins that a spin during free spins has just won into the running series.
    void FreeSpinsAdd();
    // The free-spin look (background, its effects, frames and music) or the normal one.
    void SwitchLook(bool free);
    EventResult OnFreeSpinAddEffect(EventArg) { return nullptr; }
    virtual EventResult OnFreeSpinAddEndEffect(EventArg data);
    // The parts of the free-spin start a machine changes: showing the start pop-up once it is in front (the base:
    // the scene's generic pop-up and its clip; false when nothing shows, which takes the start at once), and
    // taking the chosen type when the pop-up closes (the base: a positive FreeSpinType becomes InFreeSpinType, and
    // is cleared for resumed free spins).
    virtual bool ShowFreeSpinStart();
    virtual void TakeFreeSpinType(SpinEventData& spin);
    // The free-spin start pop-up closed with no series to start (a pop-up whose prize is something else): the game
    // clock it held runs again, and its opening is over, so its watchdog stands down.
    void FreeSpinStartClosedWithoutSeries();
    virtual void FreeSpinUpdate();
    virtual engine::Routine OnFreeSpinEndStartTipProcess();
    // The end pop-up opens under the front container with the game clock held (the end routine's step after its
    // wait); a stage that shows none closes it at once.
    void ShowFreeSpinEnd();
    virtual EventResult OnFreeSpinEndEndTip(EventArg data);
    EventResult OnSpinAuto(EventArg data);
    EventResult OnSpinAutoStop(EventArg data);
    void AutoSpinUpdate();
    // False on a machine whose tips answer the start only: the re-spin end then closes at once, as without tips.
    bool ReSpinEndTipShows = true;

    // ---- the game process
    // Takes the steps of these names out of GameProcessSteps (a machine without background effects or re-spins).
    void RemoveGameSteps(std::initializer_list<std::string_view> names);
    void GameProcess();

    // ---- helpers machines share
    // The room's strips put into the definition's reels; false (the definition read afresh, every replacement
    // discarded) when the room's lists do not cover every reel.
    bool ReplaceStrips();

    // The spin reply a "Svr_SpinResult" carries, none when the event carries none.
    static std::shared_ptr<Svr_SpinEventData> SpinReplyOf(const EventArg& data);
    // The build but the reels' cells: the bet configuration, the definition's reels and lookups, the spin record,
    // the look, the reel model's lists, and the screen's tips with the series resumed from the room (the player's
    // machine only). Needs the definition.
    void BuildMachine();

private:
    friend class ReelGrid;
    // The base's handlers taken into the seat's table (the player's machine only).
    void TakeBaseHandlers();
    void ResumeFromRoom();
    std::vector<GameStep> BaseGameProcessSteps();
    void BaseHoldsInit();
    // The four pop-ups that hold the game clock: each opening starts a watchdog that closes the pop-up with its
    // closing event when it is still open after TipCloseTimeoutSet real seconds and HeldTipHolds does not hold.
    enum class HeldTip { None, ReSpinStart, ReSpinEnd, FreeSpinStart, FreeSpinEnd };
    void HoldClock(HeldTip tip);
    void ReleaseClock(HeldTip tip);
    engine::Routine HeldTipWatchdog(HeldTip tip, std::uint64_t opening);
    // The re-spin and free-spin loops' step: with spins `left`, waits for the win counter after a win, counts
    // `delay` down in real time and spins; without, announces the end once (`endEvent`) when the counter is done.
    void SeriesLoopStep(std::int32_t left, float& delay, bool& endAnnounced, const char* endEvent);
    // Per pop-up, the number of its opening while it is open (0 when closed).
    std::uint64_t heldTips_[5] = {};
    std::uint64_t heldTipOpening_ = 0;

    std::unique_ptr<ReelGrid> grid_;
    std::unique_ptr<MachineSession> ownSession_;
    struct Live : ILiveMachine {
        SlotMachineController* machine = nullptr;
        SlotMachineController* Machine() const override { return machine; }
    } live_;
    // The symbols of each reel's window when the spin started (bottom row first), and whether the spin ended
    // without an answer (OnSpinUnanswered): its end then shows no coin update of the server's.
    SymbolDic shownBeforeSpin_;
    bool spinUnanswered_ = false;
    // The spin in play was paid for (started outside a series).
    bool spinPaid_ = false;
    bool spinEndHeld_ = false;
    // The routines under way that start free spins, each counted while it lives: ResultLineFreeSpin (due) and
    // FreeSpinStartDelivered after HandFreeSpinsOver (delivering).
    std::int32_t freeSpinStartDue_ = 0;
    std::int32_t freeSpinStartDelivering_ = 0;
    engine::Routine FreeSpinStartDelivered();
    struct FreeSpinStartHold {
        explicit FreeSpinStartHold(std::int32_t& holds) : holds_(holds) { ++holds_; }
        ~FreeSpinStartHold() { --holds_; }
        FreeSpinStartHold(const FreeSpinStartHold&) = delete;
        FreeSpinStartHold& operator=(const FreeSpinStartHold&) = delete;

    private:
        std::int32_t& holds_;
    };
};

// The seat a machine plays at, for a part that holds one; the empty seat without one.
inline MachineSession& SeatOf(const SlotMachineController* machine) {
    return machine != nullptr ? machine->Session() : MachineSession::Empty();
}
