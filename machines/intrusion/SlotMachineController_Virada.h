#pragma once
// Machine 41, Virada: see slotdef/intrusion/Rules_Virada.h; on the client a line machine that takes the announced wild
// columns from the first theme reels of the first entry of rudev_intrusion_result_list (in the room reply and in
// every spin reply) and the extra row from SpinResp::extra_row. Both play after the spin's reply has arrived, before
// the first reel stops: the reply is awaited, then the first-stop delay runs, then a big wild drops onto each
// announced reel in the announced order (ColumnDropTime, then its column effect for ColumnEffectTime) and stays
// until the next spin starts; then the row panel drops in and the extra symbols fly up from below into the row
// (ExtraRowShakeTime + ExtraRowSettleTime), a row of n symbols at the x positions of CurSlotExtraAddPosList[n]
// (list 1 for a count outside 2..7, its last x for a row longer than the list). A spin with an extra row plays no
// scatter anticipation; a reel before a column reel stops the next one at once and without it. The announcement is
// handed over when the spin starts, so a refused spin keeps it.
//
// Scatter pays come as line pays of index -1 and are kept apart from the line wins (ScatterRewardDataDic) under
// -100 - the symbol, each its own group ("12_ExtraAdd"), their count the reply's cells of the symbol plus the extra
// row's. In free spins a scatter shows its free-spin look "12_free".
//
// Free spins open the step wheel (TipFreeSpinStartStart_Virada); its close starts the free spins it left, or
// returns to normal play ("SpinFreeEndBackToGame") when it paid a jackpot instead. The screen listener hears at
// ShownColumns each spin's columns ("reels 2 and 4", counted from 1) and at ShownExtraRow its extra row's symbols
// ("3, 12, 7").
//
// The three pools count above the reels on the fixed step (TierPoolTicker at the bet over the room's first bet
// step). While a jackpot is presented (SpinEventData::IsGotJackpotResult) the periodic request waits and a
// broadcast refreshes nothing (it is kept in JackpotBroadcast_N); the wheel's jackpot collection
// ("Svr_JackpotBonusCollectComplete") refreshes them as a broadcast does. While the wheel is open its three pool
// texts take every text the machine's pool labels are given.
// The extra row shakes the reel area ("CenterContainer", else the reels) by a chain of real-time tweens, lifts it and
// squeezes it a little (it stays so until the next spin start brings it back), and drops the row's panel
// ("ExtraRowBg") in; its symbols fly up spinning from below. Left to the bundle: the panel's art, the column and
// landing effects' animations. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class JackpotBroadcastEventData;
class TipFreeSpinStartStart_Virada;

class SlotMachineController_Virada : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Virada";
    static constexpr const char* TipName = "TipFreeSpinStartStart_Virada";
    static constexpr const char* ShownColumns = "ViradaColumns";
    static constexpr const char* ShownExtraRow = "ViradaExtraRow";
    static constexpr const char* BigWildSprite = "11_big";
    static constexpr const char* FreeScatterSprite = "12_free";
    static constexpr const char* ScatterKeySuffix = "_ExtraAdd";
    // Real seconds of the column drop (per column: the drop, then its effect; then the step's end) and of the extra
    // row (the shake and panel, then the symbols' flight).
    static constexpr float ColumnDropTime = 1.0f;
    static constexpr float ColumnEffectTime = 0.6f;
    static constexpr float ColumnStepEnd = 0.1f;
    static constexpr float ColumnDropHeight = 720.0f;
    static constexpr float ExtraRowShakeTime = 2.7f;
    static constexpr float ExtraRowSettleTime = 1.4f;
    static constexpr float ExtraRowStartY = -800.0f;
    static constexpr float ExtraRowPeakY = 400.0f;
    static constexpr float ExtraRowSpacing = 180.0f;

    // The answers of the step wheel and the coin cause of its jackpot.
    static MachineRegistry::Parts RegistryParts();
    // The key a scatter pay of `symbol` is kept under.
    static std::int32_t ScatterPayKey(std::int32_t symbol) { return -100 - symbol; }

    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> RudevIntusionResultRespNext, RudevIntusionResultRespCurrent;
    // Per reel the column wild of the current spin (empty between spins).
    std::map<std::int32_t, engine::Ref<SymbolController>> CurReelSymbolResultColumnSymbolDic;
    std::vector<engine::Ref<SymbolController>> CurReelSymbolResultExtraAddList;
    // The current spin's scatter pays by key (ScatterPayKey).
    OrderedDic<std::int32_t, std::shared_ptr<LineRewardData>> ScatterRewardDataDic;
    // The current spin's extra row, as its reply gave it.
    std::vector<std::int32_t> ExtraRowIds;
    engine::Ref<engine::RectTransform> CurSlotExtraAddRect, CurSlotExtraAddContainer;
    // The reel area the extra row shakes, and the panel behind the row (hidden between spins).
    engine::Ref<engine::RectTransform> ReelsCenterContainerRect, CurSlotExtraAddBgRect;
    static constexpr float PanelStartY = 180.0f;
    // Where the shake leaves the reel area: lifted, then set down a little low and squeezed.
    static constexpr float ShakeLiftY = 140.0f, ShakeRestY = -8.0f, ShakeSqueezeY = 0.99f;
    // Real seconds: the panel's drop; an extra symbol's latest start, its spinning rise and its bouncing drop; each
    // move of the shake (its start from the shake's start, and its length); the reel area's way back.
    static constexpr float PanelDropSeconds = 0.4f;
    static constexpr float ExtraSymbolLatestSeconds = 0.6f, ExtraSymbolRiseSeconds = 0.6f,
                           ExtraSymbolDropSeconds = 0.8f;
    static constexpr float ShakeLiftAt = 1.4f, ShakeLiftSeconds = 0.4f, ShakeRestAt = 2.0f, ShakeRestSeconds = 0.4f,
                           ShakeSqueezeAt = 2.4f, ShakeSqueezeSeconds = 0.3f;
    static constexpr float RestoreSeconds = 0.4f;
    // Entry n: the x of each symbol of a row of n (scene data); entry 1 serves a count outside 2..7.
    std::array<std::vector<float>, 8> CurSlotExtraAddPosList;
    bool IsSpinStop_Ahead1 = false, IsSpinStop_AheadComplete1 = false;
    bool IsSpinStop_Ahead2 = false, IsSpinStop_AheadComplete2 = false;
    engine::Ref<engine::GameObject> WheelTip;

    TierPoolTicker JackpotPools{slotdef::Rules_Virada::Tiers};
    // The pool labels, minor to grand (scene data; a missing one is not written).
    std::array<engine::Ref<engine::Text>, slotdef::Rules_Virada::Tiers> JackPotValues;
    // The last jackpot broadcast heard.
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;

    SlotMachineController_Virada();

    void Intial() override;
    void FixedUpdate() override;
    EventResult OnBet(EventArg data) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    void SpinStopUpdate() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    bool ShowFreeSpinStart() override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    // The current spin's announced column reels.
    std::vector<std::int32_t> ColumnReels() const;
    bool IsColumnReel(std::int32_t reelIndex) const;
    // The x positions of a row of `count` extra symbols.
    const std::vector<float>& ExtraRowPositions(std::size_t count) const;
    TipFreeSpinStartStart_Virada* Wheel() const;

    void SpinStartIntial_ReelIntrude();
    void SpinStop_Ahead1();
    void SpinStop_Ahead2();

private:
    void LinkScene();
    void ShowPool(std::size_t tier, double value);
    EventResult OnJackpotBonusCollectComplete(EventArg data);
    void ClearColumnsAndRow();
    void ShowScatterPicture(SymbolController& cell) const;
    // A new cell from the bundle's template under `parent` (the reels when none); none without a template.
    SymbolController* OverlayCell(engine::Transform* parent);
    engine::Routine SpinStop_Ahead_Effect1();
    engine::Routine SpinStop_Ahead_Effect2();
    // The extra row's shake of the reel area, and its undoing at the next spin start.
    void ShakeReelArea();
    void RestoreReelArea();
};

// The reels SlotMachineController_Virada plays on, with the steps of its own.
class SlotMachineController_Virada::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Virada& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    void ResultLineGroupEffectStart() override;
    // A win's cell on a column reel is the column wild, lit once whatever number of lines cross it.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;

private:
    SlotMachineController_Virada& Machine() const { return machine_; }
    SlotMachineController_Virada& machine_;
};
