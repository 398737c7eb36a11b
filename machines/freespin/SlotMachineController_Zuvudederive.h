#pragma once
// Machine 31, Zuvudederive: see slotdef/freespin/Rules_Zuvudederive.h; on the client won free spins open the choice
// pop-up (TipFreeSpinStartStart's "zuvudederive" set-up): type 1 doubles the won spins on the client and plays them on
// the definition's layout, type 2 plays them on the super layout (X1, Y1, Count1, SymbolHeight1) on the third strip
// set; the choice is sent as `FeatureCommand`, whose answer is only logged. The end pop-up's close brings the
// definition's layout back. A resumed run of type 2 opens the choice pop-up, which picks 2 by itself (nothing is
// sent), a resumed run of type 1 the base pop-up; a run resumed without a type asks.
//
// Layout: the machine plays on its own copy of the definition's reel records (OwnReelRecords), which carries the
// current layout's rows and pitch, so that every base step that reads them (feeding, stop, reply decoding, win
// rows) follows it; cells placed after a switch take its scale. Outside its free-spin mode (IsFreeSpining: from the
// start pop-up's close to the first spin after the run) first-reel scatters that scroll past show gold at
// GoldProb percent, in it at GoldFreeSpinProb (the room reply's). Win groups are keyed by the pay symbol and their
// wilds ("5_", "5__wild"), and their texts show the pay multiple over the table pay, the server's wild
// multipliers and the way count. The choice pop-up is the machine's child "FreeSpinStartStartSpecialTip", made
// plain when the bundle has none. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/core/Vector3.h"
#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Zuvudederive : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_zuvudederive";
    static constexpr const char* FeatureCommand = slotdef::Rules_Zuvudederive::FeatureCommand;
    static constexpr const char* SpecialTipName = "FreeSpinStartStartSpecialTip";
    static constexpr std::int32_t ScatterId = slotdef::Rules_Zuvudederive::ScatterId;
    static constexpr std::int32_t GoldScatterId = slotdef::Rules_Zuvudederive::GoldScatterId;
    static constexpr std::int32_t WildId = slotdef::Rules_Zuvudederive::WildId;
    static constexpr float FreeSpinStartDelay = 0.3f;
    static constexpr float JackpotWait = 0.2f;
    static constexpr float TipDelay = 1.0f;
    // Where a switch of layout is reported to the screen listener ("five reels of four rows, super free spins").
    static constexpr const char* ShownLayout = "ZuvudederiveLayout";

    // What the machine's own files give its registry entry: the "whalesFeature" answer, only logged.
    static MachineRegistry::Parts RegistryParts();

    std::shared_ptr<SymbolData> ScaterSymbolData1, ScaterSymbolData2;
    std::int32_t GoldProb = 0;
    std::int32_t GoldFreeSpinProb = 0;
    // ---- the current layout (the pitch is the own reel records' SymbolHeight, read through SymbolHeight())
    std::vector<float> Xs, Ys;
    std::vector<std::int32_t> Counts;
    engine::Vector3 SymbolScale = engine::Vector3::one();
    // ---- the super free spins' layout
    std::array<float, 5> X1 = {-364.0f, -182.0f, 0.0f, 182.0f, 364.0f};
    std::array<float, 5> Y1 = {-194.0f, -194.0f, -194.0f, -194.0f, -194.0f};
    std::array<std::int32_t, 5> Count1 = {4, 4, 4, 4, 4};
    float SymbolHeight1 = 130.0f;
    SymbolDic CurReelSymbolDataListDic_FreeSpin_1, CurReelSymbolDataListDic_FreeSpin_2;
    bool IsFreeSpining = false;
    // The choice pop-up and its sound; FreeSpinStartStartTip is the start pop-up in use (the base one or this).
    engine::Ref<engine::GameObject> FreeSpinStartStartSpecialTip;
    std::shared_ptr<audio::AudioClip> FreeSpinStartStartSpecialClip;
    // Sends the player's choice ("whalesFeature"); the game-server client's sender unless set otherwise.
    std::function<void(std::int32_t type)> SendChoice;

    SlotMachineController_Zuvudederive();

    // The super free spins' layout and strips, or the definition's.
    void ChangeReelsFeature(bool isSuperFreeSpin);
    bool IsSuperLayout() const { return superLayout_; }

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    engine::Routine DelayShowTips();

    // The pay multiple of a win: its pay over the table pay of its symbol and count (1 below 2 or without a
    // table pay).
    std::int64_t PayMultiple(const LineRewardData& line) const;
    // The effect group of a wild in the machine's free-spin mode (1 outside it) by the multiple shown and the
    // wild's position: in a win of pay multiple 2 or more its reel (a wild without a server multiplier), in the
    // trigger presentation of scatter multiple m its row from the bottom.
    std::int32_t WildEffectGroup(std::int64_t multiple, std::int32_t position) const;

private:
    void LinkScene();
    void RebuildGroupKeys(SpinResultDecoding::Decoded& decoded) const;

    std::vector<float> defXs_, defYs_;
    std::vector<std::int32_t> defCounts_;
    float defPitch_ = 0.0f;
    bool superLayout_ = false;
    engine::Ref<engine::GameObject> baseTip_;
    std::shared_ptr<audio::AudioClip> baseClip_;
};

// The reels SlotMachineController_Zuvudederive plays on, with the steps of its own.
class SlotMachineController_Zuvudederive::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Zuvudederive& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Zuvudederive& Machine() const { return machine_; }
    SlotMachineController_Zuvudederive& machine_;
};
