#pragma once
// Machine 80, Ravivezo: six reels of three rows paying ways (slotdef::Rules_Ravivezo), wild 13, scatter 14, the
// big wild 15 on the big reel 0, and three jackpot pools (minor, major, grand, "lightningJackpot").
//
// Coin values: the reply lists one value per cell (chip_mutiplier, rows from the top); they are dealt to the reels
// with the result, row 0 the bottom (CurReelSymbolResultMutiplierDataListDic) and kept in the player's record of
// the machine (LastResult_ServerData), so that the machine shows them again when it is entered. When a reel stops,
// each pay symbol 1 to 6 with a value shows a badge ("IconNumberAuto"): its multiple of the value bet (the average
// bet of super free spins, else the bet), or on reel 5 the tier name of a jackpot code; badges show on reel 5 in
// the base game and on reels 1 to 5 in free spins. While the reels turn a pay symbol of those reels shows a value
// drawn from the machine's tables. The coins they pay are in the spin's win.
//
// Big wild: a result whose reel 0 holds three wild cells (15 or 13) holds reels 1 to 5 once reel 0 has stopped
// while the big-wild routine lays the result's sticky wilds 15 onto reels 1 to 5 one by one, 0.6 s apart, in
// order of reel and, within a reel, from the top row down (real-time waits), and lets the reels stop after a
// further 0.6 s per wild. A jackpot the reply lists opens the award (JackpotAwardSequence) once the reels stop.
//
// Super free spins: each series won in the base game lights one more of SuperFreespin_Trigger_Count lamps (the
// room's free_spin_count, the reply's count when it gives one); the trigger that completes the count (or a room of
// feature_mode 2) makes the series super: played at the server's average bet (SuperFreeSpinBet), with a value on
// every pay symbol of reels 1 to 4. When it ends the lamps go out and the bar returns to the step in force before
// the trigger (LastBetindex_PreAverage; the first step when that is not one of the room's).
// The presentation is reported to the screen listener at ShownValues, ShownBigWild, ShownJackpot and ShownSuper.
// Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/JackpotAwardSequence.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/Rules_Ravivezo.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_Ravivezo : public SlotMachineController {
public:
    using Shared = slotdef::Rules_Ravivezo;
    static constexpr const char* ClassName = "SlotMachineController_Ravivezo";
    static constexpr const char* Machine = "Ravivezo";
    static constexpr const char* ShownValues = "RavivezoValues";
    static constexpr const char* ShownBigWild = "RavivezoBigWild";
    static constexpr const char* ShownJackpot = "RavivezoJackpot";
    static constexpr const char* ShownSuper = "RavivezoSuper";
    static constexpr const char* LabelName = "IconNumberAuto";
    static constexpr std::int32_t WID = Shared::Wild;
    static constexpr std::int32_t WID_0 = Shared::BigWild;
    static constexpr std::int32_t SID = Shared::Scatter;
    static constexpr int WID_0_MaxCount = Shared::BigWildCells;
    static constexpr std::size_t Tiers = Shared::Tiers;
    // The big-wild routine's waits before the wilds are laid, and the wait per wild, real seconds.
    static constexpr std::array<float, 4> GodFeatureLeadWaits = {{0.8f, 0.6f, 0.6f, 0.2f}};
    static constexpr float GodFeatureStepWait = 0.6f;

    static MachineRegistry::Parts RegistryParts();

    // ---- scene: the pool texts minor to grand ("JackPotMinorValue" .. "JackPotGrandValue")
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;
    engine::Ref<TipJackpotGot> JackpotLayer_N;

    // Triggers per super free spins.
    std::int32_t SuperFreespin_Trigger_Count = Shared::SuperFreeSpinTriggers;

    TierPoolTicker JackpotPools{Tiers};
    JackpotAwardSequence JackpotAward;

    // ---- this spin
    // The server's value per result cell, per reel, row 0 the bottom.
    std::vector<std::vector<std::int32_t>> CurReelSymbolResultMutiplierDataListDic;
    std::int32_t WID_0_Count = 0;
    bool GodFeature_Flag = false;
    bool GodFeature_IsProcess = false;
    bool GodFeature_IsProcessComplete = false;
    // The sticky wilds of the big wild, in the order they are laid: reel and row from the bottom.
    std::vector<std::pair<std::int32_t, std::int32_t>> CurReelSymbolResultStickyList;

    SlotMachineController_Ravivezo();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // Reports the lamps lit by the room's trigger count.
    void SuperFreespin_Initial();
    // Whether `count` triggers make super free spins.
    bool CompletesCount(std::int32_t count) const;

    // The bet a value is a multiple of: the average bet when there is one, else the spin's bet.
    std::int64_t ValueBet() const;
    // Whether a cell of the reel shows a value now (reel 5; reels 1 to 5 in free spins).
    bool ShowsValues(std::int32_t reelIndex) const;
    // Starts the big-wild routine once, when the result makes it.
    void GodFeature_Check();

    EventResult OnJackpotLayerClosed(EventArg data);

private:
    void HandlersSet(bool add);
    void LinkScene();
    // Deals a flat list of cell values (rows from the top) to the reels, row 0 the bottom.
    void DealValues(const std::vector<std::int32_t>& values);
    // Lays the badges of the stored values onto the reel's result cells.
    void BadgeResult(std::int32_t reelIndex, bool report);
    engine::Routine GodFeature_Process();
    // Once the reels have landed: reports the values the spin pays (on a way of their symbol) and its jackpots, and
    // opens the award of the first jackpot.
    engine::Routine JackpotsAtStop();

    bool handlersSet_ = false;
};
