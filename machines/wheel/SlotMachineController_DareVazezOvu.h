#pragma once
// Machine 78, DareVazezOvu: see slotdef/wheel/Rules_DareVazezOvu.h; on the client the strips' generic chip scrolls by
// as a chip of the machine's chip table (HoldChipTable over ids 16 to 29: a value chip's label is its multiplier times
// the bet, a jackpot or wheel chip's its name); the server's window shows the chips it drew.
//
// Rising chips: once the reels have landed, a reply that lists rising chips holds the spin's end ("SpinEnd" and
// the coin update) until they are presented; no spin is taken meanwhile. The value chips (type 0) add their coins
// to the bottom bar's win counter together, at once; then, SpecialStartWait later, the special chips in order of
// type and cell, one at a time, each waiting while a pop-up is open: a jackpot chip (types 1 to 4) adds its coins
// and waits SpecialStepWait; a wheel chip (types 5 to 19 wheel 1, 20 to 29 wheel 2) waits SpecialStepWait and
// opens the wheel pop-up (TipWheel_DareVazezOvu) on the segment its type names, at the bet; chips of other types
// and chips whose cell lies outside the window are skipped. EndWait after the last pop-up has closed the chips are
// done. The wheel's end ("DareVazezOvu_WheelEnd", CommonEventData: Name the segment, Arg_Long the chip's coins,
// Arg_Bool wheel 2) adds a coin segment's coins to the win counter (the chip's, not the label's), a free-spin
// segment nothing (the reply's free spins carry them), and a jackpot segment opens the award (JackpotAwardSequence,
// the game clock running): the tier and the server's coins in the jackpot-won pop-up, doubled-marked from wheel 2
// (its "Img_Double" shown), once a look every WheelLook finds the wheel at rest; its close gives the bottom bar
// back (also in free spins) and asks the pools again, shown at once. No coin update goes out at the close: the
// spin's own carries every coin of the spin.
//
// While a pop-up is open (a wheel in use or shown, a jackpot pending) no big win, free spin or auto spin starts.
// A won series starts after the chips, wheels and jackpot pop-ups, LineEffectDelaySet later when the spin had no
// rising chips, and outside free spins once the win counter has reached its target; a retrigger inside free spins
// shows the added pop-up first; the series' end pop-up waits for the win counter to finish.
//
// Each bet type turns its own strips (the room's strip sets, normal and free-spin, type by type), switched when the
// bet step changes. The last window of each coin bet is kept in the machine's record (BetWindows) and shown again
// when the player comes back to that bet. The random symbol 15 scrolls by as the ordinary symbol the last reply
// (or the room) named in rand_element.
//
// Free-spin column slides: a free spin's reply lists the window after its slides in sticky_list. A column of the
// landed window holding one or two chips slides by Shared::SlideRows before the chips rise: every cell of the reel
// moves in SlideSeconds (real time), the slide's sound plays, the win lines shown stop (the wins stay recorded),
// and SlideRest later the window shows the slid column; the chips rise from there. A free spin with line wins shows
// one win group before its chips slide and rise.
//
// A landing chip plays "ChipEffectGet" on its cell (not on the last reel) with the sound "ChipACGet"; a chip
// collected plays "ChipEffect" and pulses its label (to PulseUp, PulseBack and 1 in steps of PulseStepSeconds,
// then to PulseLoopScale and back every PulseLoopSeconds, real time). The doubled badge of a wheel 2 jackpot fades
// in and shrinks from BadgeStartScale to 1 from BadgeDelay, then pulses.
//
// The pools (TierPoolTicker, mini to grand, "northKingJackpot" / "DareVazezOvu_GetJackPot") show at the bet over
// the room's first bet, rebuilt from the last answer on a bet change; a broadcast while a jackpot is pending is
// ignored.
//
// Bet borders: the scene's row of border images (the children of "BetBorderImgs", one per bet step) shows one
// image, the one of the bet step clamped to the row, and switches when the step changes.
// The presentation is reported to the screen listener at ShownChips. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/wheel/TipWheel_DareVazezOvu.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class FreeSpinLayer_Add;
class TipJackpotGot;

class SlotMachineController_DareVazezOvu : public SlotMachineController {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_DareVazezOvu;
    static constexpr const char* ClassName = "SlotMachineController_DareVazezOvu";
    static constexpr const char* Machine = "DareVazezOvu";
    static constexpr const char* WheelEndEvent = TipWheel_DareVazezOvu::EndEvent;
    static constexpr const char* DoubleBadgeName = "Img_Double";
    static constexpr const char* ShownChips = "DareVazezOvuChips";
    // The name of a chip cell's label widget.
    static constexpr const char* LabelName = "IconNumberAuto";
    static constexpr std::size_t Tiers = Shared::Tiers;
    // The collection's waits, real seconds.
    static constexpr float SpecialStartWait = 2.0f;
    static constexpr float SpecialStepWait = 1.0f;
    static constexpr float LayerPoll = 0.2f;
    static constexpr float EndWait = 0.4f;
    static constexpr float ChipsPoll = 0.3f;
    // The award's look at the wheel.
    static constexpr float WheelLook = 0.4f;
    // The free-spin column slide, real seconds.
    static constexpr float SlideSeconds = 0.45f;
    static constexpr float SlideRest = 0.47f;
    static constexpr float SlidePoll = 0.1f;
    static constexpr float SlidesDoneWait = 0.5f;
    // The chip landing effect's length, and the collected chip's label pulse.
    static constexpr float LandingSeconds = 1.0f;
    // The wait before a chip's own picture hides under its landing or collected effect.
    static constexpr float ChipHideSeconds = 0.01f;
    // A collected chip's label: to PulseUp, PulseBack and 1 in steps of PulseStepSeconds, then to PulseLoopScale and
    // back every PulseLoopSeconds.
    static constexpr float PulseUp = 1.5f;
    static constexpr float PulseBack = 0.93f;
    static constexpr float PulseStepSeconds = 0.3f;
    static constexpr float PulseLoopDelay = 0.05f;
    static constexpr float PulseLoopScale = 1.1f;
    static constexpr float PulseLoopSeconds = 0.6f;
    // The doubled badge: fades in (BadgeFadeSeconds) and shrinks from BadgeStartScale (BadgeShrinkSeconds) after
    // BadgeDelay, pulses to BadgePulseScale from BadgePulseDelay.
    static constexpr float BadgeStartScale = 5.0f;
    static constexpr float BadgeDelay = 0.6f;
    static constexpr float BadgeFadeSeconds = 0.3f;
    static constexpr float BadgeShrinkSeconds = 0.5f;
    static constexpr float BadgePulseScale = 1.15f;
    static constexpr float BadgePulseSeconds = 0.5f;
    static constexpr float BadgePulseDelay = 1.2f;
    static constexpr const char* ShownSlides = "DareVazezOvuSlides";
    static constexpr const char* ShownBoard = "DareVazezOvuBoard";
    static constexpr const char* ShownBorder = "DareVazezOvuBorder";
    // The parent of the bet-border images, in bet-step order.
    static constexpr const char* BetBorderRow = "BetBorderImgs";
    using StripTable = std::map<std::int32_t, std::array<SymbolDic, 2>>;

    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: five reels, each chip with its value or its jackpot's or wheel's name,
    // and the winner's bet step in its border image on the frame.
    static void DrawReplay(ReplayPicture& picture);
    // The sectors of each wheel, in the wheel's order: the segment names of Shared::WheelSegments around it.
    static std::vector<std::vector<std::string>> WheelTable();
    // The chip table's band: ids 16 to 29, the jackpot and wheel chips by name, the second weight counted.
    static HoldChipTable::Layout ChipLayout();

    // ---- scene (children of the machine object of these names; a missing one is skipped or made plain)
    // The pool texts mini to grand: "JackPotMiniValue" .. "JackPotGrandValue".
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;
    engine::Ref<TipJackpotGot> JackpotLayer_N;
    engine::Ref<TipWheel_DareVazezOvu> WheelLayer_N;
    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;
    // One border image per bet step.
    std::vector<engine::Ref<engine::Image>> BetBorderImgs;

    TierPoolTicker JackpotPools{Tiers};
    JackpotAwardSequence JackpotAward;
    HoldChipTable ChipSymbolStatistics_N;

    // The strips of each bet type (room strip sets 2 t and 2 t + 1), read at set-up.
    StripTable AllSymbolData;
    std::int32_t BetIndex = -1;
    // The ids the random symbol may show; the first is shown.
    mutable std::vector<std::int32_t> RandIds;
    // Per reel: the rows its column slides this free spin (0 none), its slide started and its slide over.
    std::array<std::int32_t, Shared::Reels> ChipMoveRows{};
    std::array<bool, Shared::Reels> IsChipMoveEffect{}, IsChipMoveCompleted{};
    // The window after the slides (sticky_list), in the reply's order.
    std::vector<std::int32_t> SlidWindow;

    // ---- this spin's rising chips, as the reply lists them
    std::vector<std::shared_ptr<ProtoMessage::RisingChip>> RisingChips;
    // Whether the award shows the doubled badge.
    bool JackpotDoubled = false;

    SlotMachineController_DareVazezOvu();

    engine::Routine IntialSlot() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultPresentationStep() override;
    // The result's win lines are shown no more (a column slide moved their cells away).
    void ClearRewardEffect();
    void SpinStopUpdate() override;
    bool HoldsSpinEnd() const override;
    void ResultLineGiftSymbolEffect() override;
    engine::Routine ResultLineGiftSymbolGetEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    // A retrigger keeps the series' type and shows the added pop-up (FreeSpinsAddedTip) before the bottom bar
    // counts the added spins; a new series starts as the engine's.
    EventResult OnFreeSpinStart(EventArg data) override;
    // The end pop-up waits until the bottom bar's win counter has reached its target.
    engine::Routine OnFreeSpinEndStartTipProcess() override;

    EventResult OnWheelEnd(EventArg data);
    // The strips of the bet type of the current bet step.
    void SetReelSymbolData();
    // Shows the border image of the current bet step (the last image for the steps beyond the row).
    void SetBordrerBet();
    // Shows the window kept for the current coin bet on the reels' result cells.
    void SetBetSymbolController();
    // A free-spin column slide of a reel (ChipMoveRows).
    engine::Routine Initial_StopChipMoveProcess(std::int32_t reelIndex);
    bool AnySlidePending() const;
    EventResult OnJackpotLayerClosed(EventArg data);

    // A wheel in use or shown, or a jackpot pending.
    bool IsAnyLayerOpening() const;
    // The rising chips are listed and not yet presented.
    bool ChipsPending() const;

private:
    JackpotAwardSequence::Setup AwardSetup();
    void LinkScene();
    void WinAdd(std::int64_t coins) const;
    // The cells of a reel from `first` on show their chips' labels at the current bet.
    void LabelCells(std::int32_t reelIndex, std::size_t first);
    engine::Routine SpinStopEndProcess();
    void ReadStripTable();
    // Lights a collected chip's cell and pulses its label.
    void LightChip(std::int32_t index);

    bool linesCleared_ = false;
    // The border image shown last, -1 before the first.
    std::int32_t shownBorder_ = -1;
};

// The reels SlotMachineController_DareVazezOvu plays on, with the steps of its own.
class SlotMachineController_DareVazezOvu::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_DareVazezOvu& machine) : machine_(machine) {}

    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ReelLanded(std::int32_t reelIndex) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_DareVazezOvu& Machine() const { return machine_; }
    SlotMachineController_DareVazezOvu& machine_;
};
