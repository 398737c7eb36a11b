#pragma once
// Machine 73, Vevarivodaviz: see slotdef/progressive/Rules_Vevarivodaviz.h; on the client: the jackpot symbol drawn by
// reel ("15_1", "15_2", "15_3" on reels 2, 3 and 4) and the random symbol's face (RandIds, from the room and every
// reply that carries one; while the list is empty a plain face 1 to 10 is drawn once and kept; a scatter face is drawn
// again for each cell with the free-spin or base weights).
//
// Reel stop: the stopped cells show the strips' window at the reply's stops (a random cell shows the reply's symbol,
// the reply's symbol is each cell's sticky symbol); the jackpot anticipation runs on the next reel while every reel so
// far, from the second on, shows the jackpot symbol, beside the scatter anticipation of the base (scatters count from
// reel 0 while each reel has one).
//
// Pools: three tiers (minor, major, grand) on the tier pool ticker, asked with "underGoldJackpot"
// ("VevarivodavizGetJackPot"), scaled by the bet over the room's first bet step; a bet change retargets them from the
// last reply, and a broadcast (each one kept) refreshes them unless a jackpot is being shown. A spin whose reply lists
// a jackpot raises "Svr_JackpotBonusCollect" at its end: the won pool shows the coins it paid and stops counting, the
// periodic request waits, and once the reels are stopped (looked for every JackpotCheckSeconds) and JackpotDelaySeconds
// later the jackpot layer shows the tier and the coins; its close clears the jackpot flag, gives the bottom bar back
// and refreshes the pools at once. The spin's coins carry the jackpot (the server pays it with the spin).
//
// Free spins: the 13s and 14s of the scatter run that starts or re-triggers them leave link wilds ("11_13" kind 1,
// "11_14" kind 2) kept on the sticky layer to the series' end; resumed free spins lay the room's list of kinds once,
// when the start pop-up closes. A re-trigger shows the add pop-up for AddTipSeconds (hidden in AddTipHideSeconds)
// before the bar counts the spins. A kind-2 link wild on a win doubles the multiplier its text shows ("25 (x2) = 50");
// the free-spin start waits while a jackpot is shown.
//
// What the player sees of the features is reported at ShownJackpot and ShownLinks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class JackpotBroadcastEventData;
class FreeSpinLayer_Add;
class JackpotLayer_Get;

class SlotMachineController_Vevarivodaviz : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Vevarivodaviz;
    static constexpr const char* ClassName = "SlotMachineController_Vevarivodaviz";
    static constexpr const char* ShownJackpot = "VevarivodavizJackpot";
    static constexpr const char* ShownLinks = "VevarivodavizLinks";
    static constexpr std::int32_t WID = Rules::Wild;
    static constexpr std::int32_t S1ID = Rules::Scatter1;
    static constexpr std::int32_t S2ID = Rules::Scatter2;
    static constexpr std::int32_t S3ID = Rules::Scatter3;
    static constexpr std::int32_t JID = Rules::Jackpot;
    static constexpr std::int32_t RID = Rules::Random;
    // Real seconds: checks for stopped reels, then the wait before the jackpot layer; the add pop-up's show.
    static constexpr float JackpotCheckSeconds = 0.4f;
    static constexpr float JackpotDelaySeconds = 2.0f;
    static constexpr float AddTipSeconds = 2.0f;
    static constexpr float AddTipHideSeconds = 0.4f;
    // The wild's own wins show "ANY" and the count with the wild and both link faces.
    static constexpr const char* AnyLabel = "ANY ";

    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: the wilds' link kinds (their definition's, or the message's codes by
    // cell) and the jackpot symbol's face of its reel, the link wilds drawn over the others.
    static void DrawReplay(ReplayPicture& picture);

    std::vector<std::int32_t> RandIds;
    bool IsJackpotBreak = false;
    TierPoolTicker JackpotPools{Rules::Tiers};
    std::vector<engine::Ref<engine::Text>> JackPotValues;
    std::vector<engine::Transform*> JackpotBgListTransforms;
    engine::Ref<JackpotLayer_Get> JackpotLayer_Get_N;
    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;
    // The last "JackpotBroadcastMessage" payload heard.
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;

    SlotMachineController_Vevarivodaviz();

    // The face of a random position: a non-zero id as it is, else the drawn face (see the header).
    std::int32_t GetRandId(std::int32_t id);
    std::shared_ptr<SymbolData> GetRandSymbol(std::int32_t id);
    // The link wild over a reel's row (from the bottom); none when the cell has none.
    SymbolController* LinkAt(std::int32_t reelIndex, std::int32_t row) const;
    // Lays a link wild of `kind` (1 or 2) over the reel's result row; false when none is laid.
    bool AddWildStickySymbol(std::int32_t reelIndex, std::int32_t row, std::int32_t kind);
    // Lays the link wilds of the scatters 13 and 14 counted at the last reel stop; returns how many.
    std::int32_t AddWildStickySymbol();
    // Lays the link wilds of a room list of kinds per cell; returns how many.
    std::int32_t InitialWildStickySymbol(const std::vector<std::int32_t>& kinds);

    void Awake() override;
    void Intial() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

private:
    void LinkScene();
    void ShowPool(std::size_t tier, double value);
    void JackpotSprite(SymbolController& cell, std::int32_t reelIndex) const;
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnJackpotLayerClosed(EventArg data);
    EventResult OnSpinFreeAddStartTip(EventArg data);
    engine::Routine DelayShowJackpot();
    // The multiplier a win's kind-2 link wilds give its text: 2 for each reel of the lines' counted cells with one.
    std::int64_t LinkMultiplier(const std::vector<std::shared_ptr<LineRewardData>>& lines) const;

    bool jackpotShowing_ = false;
    // The room's list of link kinds, laid once per room entry.
    bool roomLinksTaken_ = false;
};

// The reels SlotMachineController_Vevarivodaviz plays on, with the steps of its own.
class SlotMachineController_Vevarivodaviz::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Vevarivodaviz& machine) : machine_(machine) {}

    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Vevarivodaviz& Machine() const { return machine_; }
    SlotMachineController_Vevarivodaviz& machine_;
};
