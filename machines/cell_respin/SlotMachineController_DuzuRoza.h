#pragma once
// Machine 82, DuzuRoza: see slotdef/cell_respin/Rules_DuzuRoza.h; on the client a cell re-spin host (machines/kit
// MultiGridHost) of its five grids: grid 0 and grids 1 to 3 are SlotMachineController_DuzuRoza_S, grid 4
// SlotMachineController_DuzuRoza_Cells. A spin whose chips open re-spins pays its own win when they start; grid 4
// then takes grid 0's place with the chips of grid 0's board held, plays the re-spins alone (the re-spin counter
// panel shows the re-spins left, back at the start once a spin when a chip lands), collects its chips one by one
// into the amount panel once the last re-spin has landed (its big win, showing the total paid, and its end wait for
// the collection), and hands its board back to grid 0, where the series' total is paid. The host builds its grids
// itself (each a child with its reels), so its bundle carries none.
//
// The collection ladder (DuzuRozaLadder, drawn by the bar and pop-ups of DuzuRozaLadderViews): a level that a spin
// reply reaches is offered once no spin, series or win presentation runs (the spin button and auto spin held
// meanwhile); the choice pop-up (levels 1 to 8) goes on collecting ("zivudirFeature" start false) or opens the
// start pop-up, whose start asks the server (start true) and whose answer starts the super spins: free spins at
// the bet the answer names, on the level's grids laid out side by side (`LayoutSeconds`, out-cubic), the jackpot
// pool display out of view when several play. Their end lays grid 0 back alone and restores the bet step.
//
// Main thread only.

#include <cstdint>

#include <functional>

#include "machines/cell_respin/DuzuRozaLadder.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "machines/cell_respin/DuzuRozaLadderViews.h"
#include "machines/kit/hold/CellRespinGrid.h"
#include "machines/kit/hold/CellRespinSeries.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/jackpot/TierPoolTicker.h"

class SlotMachineController_DuzuRoza_Cells;
class SlotMachineController_DuzuRoza_S;

class SlotMachineController_DuzuRoza : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_DuzuRoza";
    // Where the grid in view is reported to the screen listener ("cell grid", "base grid").
    static constexpr const char* ShownGrid = "DuzuRozaGrid";
    // Where the chip collection's running total is reported ("total 1,200").
    static constexpr const char* ShownCollection = "DuzuRozaCollection";
    // Where a level the collection ladder reaches is reported ("level 1 reached").
    static constexpr const char* ShownLadder = "DuzuRozaLadder";
    // Where the pools are reported as they jump into view ("mini $1,000, minor $5,000, ...").
    static constexpr const char* ShownPools = "DuzuRozaPools";
    static constexpr std::int32_t BaseGrid = 0;
    // After the last re-spin's stop: the wait before the collection, and the collection's own delay.
    static constexpr float CollectionLead = 0.5f;
    static constexpr float CollectionDelay = 1.0f;
    // The step at which the collection advances, in real seconds.
    static constexpr float CollectionStep = 0.1f;
    // The real seconds between the choice to play now and the start pop-up, and of the grids' moves.
    static constexpr float FinalAfterChoice = 0.5f;
    static constexpr float LayoutSeconds = 0.35f;
    // The jackpot pool display's place, and its place out of view while several grids play.
    static constexpr float PoolDisplayY = 264.0f;
    static constexpr float PoolDisplayAwayY = 1000.0f;

    SlotMachineController_DuzuRoza();
    // Sends a "zivudirFeature" choice; false when it could not be sent (no logged-in connection).
    std::function<bool(bool start, std::int32_t mode)> SendChoice;

    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnReSpinEndStartTip(EventArg data) override;
    // The free spins won with re-spins start at the series' end.
    EventResult OnReSpinEndEndTip(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    // Free spins that start after the re-spins they were won with open their total with the win of the spin that
    // first won them, as the server counts it, not with the last re-spin's.
    EventResult OnFreeSpinStart(EventArg data) override;
    std::int32_t FreeSpinsAfterReSpins() const { return series_.FreeSpinsKept(); }
    EventResult OnBet(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void Update() override;
    void FixedUpdate() override;
    // The four pools above the grids (mini first), counted toward the server's values at the bet step's multiple
    // of the first step's bet; a list shorter than four reads 0 for the tiers it lacks.
    TierPoolTicker JackpotPools;
    engine::Ref<engine::Text> PoolTexts[TierPoolTicker::MaxTiers];
    // The jackpot-won pop-up the collection opens (the game scene's unless the bundle gives one).
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    const CellRespinGrid::Panels& ReSpinPanels() const { return series_.Panels; }
    const DuzuRozaLadder& Ladder() const { return ladder_; }
    TipFeatureTip_DuzuRoza* FeatureTip() const { return tip_.get(); }
    TipFeatureInfo_DuzuRoza* FeatureInfo() const { return info_.get(); }
    TipFeatureChoose_DuzuRoza* FeatureChoose() const { return choose_.get(); }
    TipFeatureFinal_DuzuRoza* FeatureFinal() const { return final_.get(); }
    // A ladder pop-up shows.
    bool LadderPopupShown() const;
    // The bar's tap: the information pop-up.
    void OnFeatureTipClick();

    SlotMachineController_DuzuRoza_Cells* CellGrid() const;

private:
    GridsOf<SlotMachineController_DuzuRoza_S> wildGrids_;
    GridsOf<SlotMachineController_DuzuRoza_Cells> cellGrid_;
    void BuildGrids();
    void BuildLadderViews();
    // The pending level's offer opens once nothing else runs.
    void SuperSpinStartUpdate();
    void Chosen(std::size_t button);
    void StartTapped();
    EventResult OnGetFeature(EventArg data);
    // The connection was lost: a level start whose answer is awaited is told as lost with it (the new login's room
    // reply shows the super spins resumed, or the ladder as the server kept it).
    EventResult OnLoginLost(EventArg data);
    EventResult OnGetJackPot(EventArg data);
    EventResult OnJackpotBroadcast(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    // Opens the won pop-up for listed type `type` and `value`; false (logged) without one.
    bool ShowJackpotWon(std::int32_t type, std::int64_t value);
    void StartSuperSpins();
    void OfferClosed();
    void LayOut(std::int32_t grids);
    // The level's sticky wilds stand on each playing grid through its super spins (none: they go).
    void SuperSpinWilds(std::int32_t grids, std::int32_t level);
    void Bar(bool reached);
    void BottomBar(bool enable) const;
    engine::Routine ShowFinalLater(std::int32_t level, std::int32_t spins);
    EventResult OnGetChip(EventArg data);
    // A series left unfinished goes on from the room reply on the cell grid (no trigger paid again).
    void ResumeSeries();
    // The last re-spin's chips, once it has landed.
    engine::Routine CollectChips();
    CellRespinSeries series_{*this,
                             {.BaseGrid = BaseGrid,
                              .CellGrid = slotdef::Rules_DuzuRoza::CellGrid,
                              .ReSpins = slotdef::Rules_DuzuRoza::ReSpins,
                              .ShownGrid = ShownGrid,
                              .CellName = "cell grid"}};
    // The collection ladder as the room and the spin replies tell it.
    DuzuRozaLadder ladder_;
    engine::Ref<TipFeatureTip_DuzuRoza> tip_;
    engine::Ref<TipFeatureInfo_DuzuRoza> info_;
    engine::Ref<TipFeatureChoose_DuzuRoza> choose_;
    engine::Ref<TipFeatureFinal_DuzuRoza> final_;
    float superSpinDelay_ = 0.0f;
    bool jackpotShown_ = false;
    bool reportPools_ = true;
};
