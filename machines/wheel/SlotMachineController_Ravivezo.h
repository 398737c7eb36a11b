#pragma once
// Machine 80, Ravivezo: see slotdef/wheel/Rules_Ravivezo.h; on the client the three pools (minor, major, grand,
// "lightningJackpot") and what the reels show of the values, the tall symbols and the big wild.
//
// Coin values: the reply lists one value per cell (chip_mutiplier, rows from the top); they are dealt to the reels with
// the result, row 0 the bottom (CurReelSymbolResultMutiplierDataListDic) and kept in the player's record of the machine
// (LastResult_ServerData), so that the machine shows them again when it is entered. When a reel stops, each pay symbol
// 1 to 6 with a value shows a badge ("IconNumberAuto"): its multiple of the value bet (the average bet of super free
// spins, else the bet), or on reel 5 the tier name of a jackpot code; badges show on reel 5 in the base game and on
// reels 1 to 5 in free spins. While the reels turn a pay symbol of those reels shows a value drawn from the machine's
// tables. The coins they pay are in the spin's win.
//
// The big reel 0 turns its cells SymbolHeight_0 apart and draws its one-cell symbols at SymbolSscale_0. Tall symbols: a
// pay symbol 1 to 6 over the same id right below it is one two-cell picture ("<id>_2") on reels 0 and 5 (at
// SymbolSscale_12345 on reel 5), the scatter over a scatter on every reel, and three big wilds 15 on reel 0 one
// three-cell picture ("15_3"); the upper cell carries the picture, shifted down over the cells below, which hide. A
// turning reel adds its strip in groups that never begin or end inside a tall symbol and hides a lone lower part; a
// stopping reel puts its result above every tall symbol still in view, shows a tall symbol the window cuts as one cell
// and turns the tall symbols above the window into one-cell fillers.
//
// Big wild: a result whose reel 0 holds three wild cells (15 or 13) holds reels 1 to 5 once reel 0 has stopped while
// the big-wild routine plays (real-time waits and tweens): the big wild is lifted over a dim of the reels
// (ReelsStickyMask, faded to MaskAlpha), the background and the machine shake, and the result's sticky wilds 15 appear
// over reels 1 to 5 one by one, GodFeatureStepWait apart, in order of reel and, within a reel, from the top row down;
// the reels stop under them after a further GodFeatureStepWait per wild, then the reels' own cells take the wilds, the
// big wild goes back to its reel and the dim fades out; the spin ends four frames later. A jackpot the reply lists
// opens the award (JackpotAwardSequence) once the reels stop.
//
// Super free spins: each series won in the base game lights one more of SuperFreespin_Trigger_Count lamps (the room's
// free_spin_count, the reply's count when it gives one); the trigger that completes the count (or a room of
// feature_mode 2) makes the series super, played at the server's average bet (SuperFreeSpinBet). When it ends the lamps
// go out and the bar returns to the step in force before the trigger (LastBetindex_PreAverage; the first step when that
// is not one of the room's). The presentation is reported to the screen listener at ShownValues, ShownBigWild,
// ShownJackpot, ShownSuper and ShownTall. Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/wheel/Rules_Ravivezo.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_Ravivezo : public SlotMachineController {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Ravivezo;
    static constexpr const char* ClassName = "SlotMachineController_Ravivezo";
    static constexpr const char* Machine = "Ravivezo";
    static constexpr const char* ShownValues = "RavivezoValues";
    static constexpr const char* ShownBigWild = "RavivezoBigWild";
    static constexpr const char* ShownJackpot = "RavivezoJackpot";
    static constexpr const char* ShownSuper = "RavivezoSuper";
    static constexpr const char* ShownTall = "RavivezoTall";
    // The dim over the reels while the big wild plays, and its alpha then.
    static constexpr const char* MaskName = "ReelsStickyMask";
    static constexpr float MaskAlpha = 0.7f;
    static constexpr float MaskFadeSeconds = 0.8f;
    // The shake of the background and the machine: seconds, height, vibrato and randomness.
    static constexpr float ShakeSeconds = 0.8f;
    static constexpr float ShakeHeight = 20.0f;
    static constexpr int ShakeVibrato = 8;
    static constexpr float ShakeRandomness = 90.0f;
    // Frames between the big wild's swap back and the spin's end.
    static constexpr int SwapBackFrames = 4;
    // The effect templates of the big wild and its sticky wilds.
    static constexpr const char* EffectBigGet = "EffectWildBigGet_15";
    static constexpr const char* EffectBigGen = "EffectWildBigGen_15";
    static constexpr const char* EffectStickyGet = "EffectWildGet_15";
    // Their lengths, real seconds.
    static constexpr float BigWildGetSeconds = 1.0f, BigWildGenSeconds = 1.5f, StickyWildGetSeconds = 1.0f;
    static constexpr const char* LabelName = "IconNumberAuto";
    static constexpr std::int32_t WID = Shared::Wild;
    static constexpr std::int32_t WID_0 = Shared::BigWild;
    static constexpr std::int32_t SID = Shared::Scatter;
    static constexpr int WID_0_MaxCount = Shared::BigWildCells;
    static constexpr std::size_t Tiers = Shared::Tiers;
    // The big-wild routine's waits before the wilds are laid, and the wait per wild, real seconds.
    static constexpr std::array<float, 4> GodFeatureLeadWaits = {{0.8f, 0.6f, 0.6f, 0.2f}};
    static constexpr float GodFeatureStepWait = 0.6f;
    // The wait before a cell's own picture hides under a one-shot effect, real seconds.
    static constexpr float CellHideSeconds = 0.1f;

    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: symbol k and its coin value (chip_multiplier) on reel k mod the reels,
    // the big reel at its own pitch, the tall symbols as the reels show them, the coin values and jackpot names of
    // the reels that carry them, and the pools' panel at these multiples of the win's bet (minor, major, grand).
    static constexpr std::array<std::int64_t, 3> ReplayPanelMultiples = {50, 200, 800};
    static void DrawReplay(ReplayPicture& picture);

    // How a cell draws its symbol: one cell, the upper cell of a tall picture, or a lower cell a picture covers.
    struct TallLook {
        enum class Kind { Single, Tall, Covered };
        Kind Shape = Kind::Single;
        std::string SpriteName;
        float Scale = 1.0f;
        engine::Vector2 Offset{0.0f, 0.0f};
    };
    // Whether a group of added symbols may not begin or end at `id` (a symbol drawn tall somewhere).
    static bool IsTallKind(std::int32_t id);
    // Whether `id` is drawn tall on the reel.
    static bool TallOn(std::int32_t reelIndex, std::int32_t id);
    // A badge of `value` on the cell: the number of coins at `bet`, or a jackpot code's tier name on reel 5.
    static void Badge(SymbolController& cell, std::int32_t reelIndex, std::int32_t value, std::int64_t bet);
    // The look of `id` on the reel over the one and two symbols right below it (0 where there are none). A lone
    // lower part hides while the reel turns; once stopped (`stopped`) it hides only when the row above holds the
    // same id (`aboveSame`), else it is one cell.
    static TallLook LookOf(std::int32_t reelIndex, std::int32_t id, std::int32_t below1, std::int32_t below2,
                           bool stopped, bool aboveSame);

    // ---- reel geometry and tall pictures
    static constexpr float SymbolHeight_0 = 148.0f;
    static constexpr float SymbolSscale_0 = 1.3f;
    static constexpr float SymbolSscale_12345 = 0.75f;
    static constexpr std::array<engine::Vector2, 6> LongIDs_Normal_Shift = {
        {{0.0f, -57.0f}, {0.0f, -58.0f}, {0.0f, -58.0f}, {0.0f, -63.0f}, {0.0f, -53.0f}, {0.0f, -47.0f}}};
    static constexpr engine::Vector2 LongIDs_Scatter_Shift{-1.0f, -50.0f};
    static constexpr engine::Vector2 LongIDs_Wild15_Shift{0.0f, -148.0f};

    // The big wild, symbol WID_0.
    std::shared_ptr<SymbolData> Wild_0SymbolData;

    // ---- scene: the dim over the reels
    engine::Ref<engine::RectTransform> CurSlotStickyMaskRect;
    engine::Ref<engine::Image> CurSlotStickyMaskIma;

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
    // The cells of the result's sticky wilds, in the order they are laid: reel and row from the bottom.
    std::vector<std::pair<std::int32_t, std::int32_t>> StickyWildCells;
    // The wild overlays of the big-wild routine, in the order they appear.
    std::vector<engine::Ref<SymbolController>> CurReelSymbolResultStickyList;
    std::int32_t CurReelSymbolResultStickyCount = 0;
    bool SpinStopEnd_IsProcess = false;

    SlotMachineController_Ravivezo();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    bool HoldsSpinEnd() const override { return GodFeature_IsProcess; }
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
    void LinkScene();
    // Deals a flat list of cell values (rows from the top) to the reels, row 0 the bottom.
    void DealValues(const std::vector<std::int32_t>& values);
    // Lays the badges of the stored values onto the reel's result cells.
    void BadgeResult(std::int32_t reelIndex, bool report);
    engine::Routine GodFeature_Process();
    // After a big-wild spin: the reels' cells take the wilds, the big wild goes back to reel 0, the dim fades out,
    // and the spin ends SwapBackFrames later.
    engine::Routine SpinStopEnd_Process();
    // Draws a stopped reel's result cells by the tall-symbol rule, rows as neighbours.
    void DrawWindow(std::int32_t reelIndex, bool report);
    // The reel's live cells from `from` up that hold a tall kind become one-cell fillers (7 to 12 on reels 0 and
    // 5, 1 to 12 elsewhere), so that no tall symbol is half drawn above the window.
    void OneCellAbove(std::int32_t reelIndex, std::size_t from);
    static void ApplyLook(SymbolController& cell, const TallLook& look);
    // The sticky layer with a new container for this spin's overlays; the old one destroyed.
    engine::RectTransform* FreshStickyContainer();
    void DropStickyContainer();
    // Reel 0's top result cell: the cell that draws the big wild.
    SymbolController* BigWildCell() const;
    // Once the reels have landed: reports the values the spin pays (on a way of their symbol) and its jackpots, and
    // opens the award of the first jackpot.
    engine::Routine JackpotsAtStop();

};

// The reels SlotMachineController_Ravivezo plays on, with the steps of its own.
class SlotMachineController_Ravivezo::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Ravivezo& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;

private:
    SlotMachineController_Ravivezo& Machine() const { return machine_; }
    SlotMachineController_Ravivezo& machine_;
};
