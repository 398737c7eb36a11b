#pragma once
// Machine 54, Dazezuvivud: see slotdef/multi_grid/Rules_Dazezuvivud.h; on the client a multi-grid host (machines/kit
// MultiGridHost) of its two grids (SlotMachineController_Dazezuvivud_S) played one at a time: grid 0, the ways grid,
// in the base game and the free spins, grid 1, the chip board, in the re-spins. A spin of the ways grid that wins
// re-spins shows its trigger and the re-spin banner (`BannerSeconds`; none for a series resumed on a visit); the
// board then comes into view (the ways grid parked outside the window), the trigger's chips come onto it one by one
// and the re-spins play there until the chips are collected; then the ways grid is back. Free spins won with the
// re-spins wait for their end, and the series' total starts at 0. A won series opens the free-spin type choice
// (FreeSpinTypeChoice, sent with "dozivuvFeature"). The four pools above the grids count on the fixed step
// (TierPoolTicker, "dozivuvJackpot" answered on "DazezuvivudGetJackPot"), the major and the grand locked below their
// minimum bets. The host builds its grids itself (each a child with its reels), so its bundle carries none. The
// reels a reply turns gold are the next spin's intrusion (rudev_intrusion_result, the room's as well): that spin,
// unless it is a re-spin, scrolls them as the gold symbol alone on the ways grid; the room's gold chances
// (dozivuv_turn_gold_info) go to the ways grid when both lists give every reel one. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "ui/jackpot/JackpotBetLock.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace ProtoMessage {
class RudevIntusionResultResp;
}  // namespace ProtoMessage

class FreeSpinTypeChoice;
class SlotMachineController_Dazezuvivud_S;
class TipJackpotGot;

namespace engine {
class Text;
}  // namespace engine

class SlotMachineController_Dazezuvivud : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_Dazezuvivud";
    // The answer event of "dozivuvFeature", and where the choice and the grid in view are reported.
    static constexpr const char* FeatureEvent = "DazezuvivudFeatureSelect";
    static constexpr const char* ShownChoice = "DazezuvivudChoice";
    static constexpr const char* ShownGrid = "DazezuvivudGrid";
    static constexpr std::int32_t GridCount = 2;
    // The re-spin banner grows in within BannerOpenSeconds and stands BannerSeconds (real time) before the board.
    static constexpr float BannerOpenSeconds = 0.4f;
    static constexpr float BannerSeconds = 4.0f;
    // How often the re-spins' start looks whether the board has finished coming into view.
    static constexpr float BoardPollSeconds = 0.2f;

    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Dazezuvivud();

    SlotMachineController_Dazezuvivud_S* WaysGrid() const;
    SlotMachineController_Dazezuvivud_S* Board() const;
    FreeSpinTypeChoice* TypeChoice() const;
    // The free spins won with re-spins, waiting for their end.
    std::int32_t FreeSpinsAfterReSpins() const { return freeSpinsAfterReSpins_; }
    // The board is collecting its chips.
    bool Collecting() const;
    // Sends the player's free-spin type ("dozivuvFeature"); false when it could not be sent (no logged-in
    // connection).
    std::function<bool(std::int32_t type)> SendChoice;
    // What the shown pools read, by tier (mini first).
    TierPoolTicker JackpotPools;
    JackpotBetLock JackpotLock;

    void Awake() override;
    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    bool ReSpinTipShows() const override { return true; }
    bool ShowFreeSpinStart() override;
    // Gives the free-spin start pop-up the machine's setup of the type choice, once.
    void ConfigureChoice();

private:
    GridsOf<SlotMachineController_Dazezuvivud_S> ownGrids_;
    void BuildGrids();
    void Bring(std::int32_t grid);
    engine::Routine ReSpinStart(bool resumed);
    void BoardStep();
    void ShowPool(std::size_t tier, double value);
    EventResult OnTipJackpotClosed(EventArg data);

    engine::Ref<engine::Text> PoolTexts[TierPoolTicker::MaxTiers];
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    engine::GameObject* banner_ = nullptr;
    std::int32_t freeSpinsAfterReSpins_ = 0;
    bool popupShown_ = false;
    // The re-spins have just ended in this spin: the free spins that follow start their total at 0.
    bool reSpinEnd_ = false;
    // The intrusion the last reply announced, for the next spin.
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> nextIntrusion_;
};
