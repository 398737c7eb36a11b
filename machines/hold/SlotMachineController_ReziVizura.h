#pragma once
// Machine 66, ReziVizura: see slotdef/hold/Rules_ReziVizura.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) on a ways definition, with its differences.
// - Jackpot chips claim their pool's result; the strips' chip blank 13 shows a chip drawn by weight. The pools come
//   from "chargeJackpot".
// - Every re-spin uses one up: a landed chip holds its cell but does not set the counter back.
// - Two kinds of re-spins, the reply's feature_mode at the trigger (kept as ReSpinType, played as InReSpinType):
//   kind 2 plain; kind 3 charged, whose held value chips carry the extra multipliers each reply lists by cell
//   (chip_mutiplier): a chip then shows and pays the bet x (table multiplier + extra multiplier), and every rise
//   is reported.
// - The count pick: a reply whose bonus is 1 or more (or a room whose pepper_count is, on a resumed series) makes
//   a pick due; when the re-spins run out the series waits for it: "SpinReAddPop" opens the pick pop-up
//   (TipReSpinAddCound_66) with the game clock stopped, and "SpinReAddPopEnd" closes it with its re-spins added.
// - A full grid collects every chip twice (the "2x" of the full grid), at once on an ordinary spin; each jackpot
//   chip takes the result the reply names its cell with (index, row by row from the top-left).
// - Two looks of a chip: plain "13" and charged "14". A result's chip is charged where its reply's extra_row lists
//   its cell (kept in the machine record's GameDatas for the next visit); a chip a strip puts on a turning reel is
//   charged 1 time in 10; in a series every chip shows its kind's look. A landed chip plays its look's landing
//   ("chip1-1" or "chip2-1" of Effect_13 or Effect_14) on the first three reels, on the fourth only with three
//   chips or more so far.
// - The trigger of a series waits for its win to be shown, then every chip of the other look turns to the kind's
//   ("chip2-3" or "chip1-3", ChipTurnWaitSeconds), every chip plays the kind's "chip1-4" or "chip2-4"
//   (ChipTurnWaitSeconds), and the kind's banner shows; only then "SpinReStart". Free spins won with the series start
//   after it.
// Banners (children of the machine object; a missing one is skipped, its waits kept): the kind's start banner
// ("TipReSpin_1_Start" plain, "TipReSpin_2_Start" charged, each with its "Bg") ends the trigger's presentation
// before the series opens (the background scales in over BannerOpenSeconds, stays BannerStaySeconds and scales out over
// BannerCloseSeconds); a charged re-spin that raised extra multipliers holds its spin's end for the "AddValue" step:
// the banner "TipReSpin_2_AddValue" (its skeletal "Effect" playing "long") for AddValueBannerSeconds, then each raised
// cell, reels from the first and rows from the top, in turn: AddValueCellLeadSeconds, its burst, AddValueBurstSeconds,
// its label at the new value and a rising "+N" for AddValueRiseSeconds; a full grid's collection waits for the "2x"
// banner ("TipReSpin_2_2x" with its "Bg"), shown as the kind's banner. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/time/Routine.h"
#include "platform/skeleton/SkeletonGraphic.h"

class TipReSpinAddCound_66;

class ReplayPicture;
class SlotMachineController_ReziVizura : public HoldAndSpinMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_ReziVizura";
    static constexpr std::int32_t ChipId = 13;
    static constexpr std::int32_t PlainKind = 2;
    static constexpr std::int32_t ChargedKind = 3;
    // The picture of a chip in the charged kind.
    static constexpr std::int32_t ChargedLook = 14;
    static constexpr std::int32_t FullGridPasses = 2;
    static constexpr const char* AddPopEvent = "SpinReAddPop";
    // Where the kind and the extra multipliers are reported to the screen listener.
    static constexpr const char* ShownKind = "ReziVizuraKind";
    static constexpr const char* ShownExtra = "ReziVizuraExtra";
    // Where the charged looks a reply lists, the chips' landings and the looks' change at a series' start are
    // reported.
    static constexpr const char* ShownLooks = "ReziVizuraLooks";
    static constexpr const char* ShownLanding = "ReziVizuraLanding";
    static constexpr const char* ShownChange = "ReziVizuraChange";
    // Where a collected jackpot chip and the result of its cell are reported.
    static constexpr const char* ShownJackpot = "ReziVizuraJackpot";
    // The chance that a chip a strip puts on a turning reel shows the charged look outside a series.
    static constexpr float ChipId_14_Probability = 0.1f;
    // The sound of the looks' change (the bundle's; none plays without it).
    static constexpr const char* ChipChangeAu = "ChipChangeAu";
    // The banners: scaling in, standing, scaling out (real seconds).
    static constexpr float BannerOpenSeconds = 0.4f, BannerStaySeconds = 2.0f, BannerCloseSeconds = 0.24f;
    // The "AddValue" step: the wait before its banner, the banner, and per raised cell the wait before its burst, the
    // burst and the rise; the rise grows and fades in, and floats from RiseFrom to RiseTo.
    static constexpr float AddValueLeadSeconds = 0.2f, AddValueBannerSeconds = 2.0f, AddValueCellLeadSeconds = 0.5f,
                           AddValueBurstSeconds = 0.3f, AddValueRiseSeconds = 1.2f, RiseGrowSeconds = 0.2f,
                           RiseMoveSeconds = 1.0f, RiseFrom = -4.0f, RiseTo = 64.0f;

    // The chip effects: one landing or held pass, the wait before a landed chip's held effect and its start delay, a
    // turn to the other look and its speed.
    static constexpr float ChipEffectSeconds = 1.0f, ChipContinueAfterSeconds = 1.0f, ChipContinueDelaySeconds = 0.5f,
                           ChipTurnSeconds = 2.0f, ChipTurnSpeed = 0.5f;
    // A chip held in a re-spin sets the line effects' delay to this share of its setting.
    static constexpr float LandedLineDelayShare = 0.6f;
    // The series' trigger: its first wait, the looks' change and the kind's start each held for, and the waits' polls.
    static constexpr float TriggerLeadSeconds = 0.1f, ChipTurnWaitSeconds = 1.0f, PollSeconds = 0.2f;

    static HoldChipTable::Layout ChipBand();
    // The still picture of a broadcast win: each chip on its plain or charged face (the message's marked cells, or
    // the series' kind in params[6]) with its jackpot's name or its value with the cell's extra multiplier.
    static void DrawReplay(ReplayPicture& picture);
    static MachineRegistry::Parts RegistryParts();
    // What the machine waits for the player to tap (MachineRegistry::PlayerTap).
    static bool PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at);

    // ---- fields of the machine
    // Per reel, one entry per row (0 the bottom): the chip of this cell of the last ordinary result shows the
    // charged look (the cells of its reply's extra_row, kept in the machine record's GameDatas).
    std::map<std::int32_t, std::vector<bool>> SpinStop_ChipId_14_Flags;
    // Per reel, one entry per row (0 the bottom): the extra multiplier, whether it rose at the last refresh, and by
    // how much.
    std::map<std::int32_t, std::vector<std::int32_t>> SpinStop_ChipId_14_ExMultipliers,
        SpinStop_ChipId_14_ExMultiplierAdds;
    std::map<std::int32_t, std::vector<bool>> SpinStop_ChipId_14_ExMultiplierFlags;
    bool SpinStop_ChipId_14_IsExMultiplierFlag = false;
    bool RespinCount_IsNeedAdd = false, RespinCount_IsPop = false;
    engine::Ref<TipReSpinAddCound_66> TipReSpinAddCound_66_N;
    engine::Ref<engine::RectTransform> TipReSpin_1_Start_Rect, TipReSpin_1_Start_BgRect, TipReSpin_2_Start_Rect,
        TipReSpin_2_Start_BgRect, TipReSpin_2_AddValue_Rect, TipReSpin_2_2x_Rect, TipReSpin_2_2x_BgRect;
    engine::Ref<skeleton::SkeletonGraphic> TipReSpin_2_AddValueEffect;
    // The chip effects of the plain look ("chip1-1" landing, "chip1-2" held, "chip1-3" turning to the other look)
    // and of the charged look ("chip2-..."); children of the machine object.
    engine::Ref<engine::GameObject> Effect_13, Effect_14;
    // The kind's start banner, the "AddValue" step and the "2x" banner are showing.
    bool ReSpinEffectStart_IsProcess = false, AddValue_IsProcess = false, DoubleTip_IsProcess = false;

    SlotMachineController_ReziVizura();

    void Awake() override;
    void Intial() override;
    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    // The re-spin trigger: the looks' change and the kind's banner play before "SpinReStart".
    void ResultLineReSpinEffect() override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnReSpinAddPop(EventArg data);
    EventResult OnReSpinAddPopEnd(EventArg data);

    // The charged-look flags from the machine record's GameDatas (cells 0 to 14 as decimal text).
    void SpinStop_ChipId_14_Flags_Refresh();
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

private:
    // In a series every chip takes the look of its kind: plain "13", charged "14"; otherwise the plain look.
    std::int32_t KindFace() const { return Charged() ? ChargedLook : ChipId; }
    // The look of a chip cell: the kind's in a series; else a result cell's by its flag, and a drawn chip's charged
    // with chance ChipId_14_Probability.
    std::int32_t FaceOf(const SymbolController& cell) const;
    // The charged-look flags of the cells a list names as decimal text; text that names no cell is skipped.
    void FlagsTake(const std::vector<std::string>& cells);
    // The landing effect of a chip's look.
    void ChipLandedShow(SymbolController& cell, std::int32_t reelIndex);
    // The trigger's wait for the win, then the looks' change and the kind's banner; then "SpinReStart".
    engine::Routine ResultLineReSpinProcess();
    engine::Routine ReSpinEffectStart_Process();
    // A full grid's chips are visited FullGridPasses times, and each value chip adds its extra multiple of the bet.
    HoldCollection::Tally FullGridPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                       HoldCollection::Results& results) const;
    // A collected jackpot chip and what its cell's result added, for the transcript.
    static void JackpotVisitShown(const HoldCollection::Visit& visit);
    // A full grid's collection opens with the "2x" banner.
    void DoubleTipStart(const std::vector<HoldCollection::Cell>& cells);
    // The "AddValue" step of a spin that raised extra multipliers: started once, waited for while it shows.
    bool AddValueWaits();
    void KindCopyShown(SymbolController& copy, bool landed);
    // The extra multipliers of a chip_mutiplier list, as Refresh takes them.
    void ExMultipliersTake(const std::vector<std::int32_t>& list);
    // The held chips show their values with their extra multipliers.
    void LabelHeld();
    void CountPickStep();
    void LinkBanners();
    // A tip or banner on the front layer at the origin, shown; or back under the tip container, hidden.
    void TipShown(engine::Component& tip, bool shown);
    // Every chip cell on the reels takes a look; a result cell turning plays the turn of the look it leaves. The
    // result cells turned.
    std::int32_t TurnLooks(std::int32_t face);
    // A banner shown on the front layer and put back, hidden, under the tip container; `done` cleared at its end.
    engine::Routine BannerProcess(engine::RectTransform* tip, engine::RectTransform* bg, bool* done);
    engine::Routine AddValueProcess();
    // A chip landed in this re-spin goes on with its kind's held effect a second later.
    engine::Routine SpecialGet_ContinueProcess(engine::Ref<SymbolController> copy);
    // The chips landed in this spin, as the transcript reports them.
    std::vector<std::string> landings_;
    // The last reply raised extra multipliers that its spin's end shows.
    bool addValueDue_ = false;
};

// The reels SlotMachineController_ReziVizura plays on, with the steps of its own.
class SlotMachineController_ReziVizura::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_ReziVizura& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    // In a series the reels stop one after the other at the fast delay, with no scatter anticipation.
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;

private:
    SlotMachineController_ReziVizura& Machine() const { return machine_; }
    SlotMachineController_ReziVizura& machine_;
};
