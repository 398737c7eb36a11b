#pragma once
// Machine 47, RuvuzuvEzavevad: see slotdef/freespin/Rules_RuvuzuvEzavevad.h; on the client every wild shows the
// multiplier the server drew for its reel as its cover badge; the win tip shows a multiplied line split into the pay
// before the multipliers and their product ("200 (x3) = 600 (line 3)").
//
// Free spins: a wild that lands on a reel without a sticky wild gets a sticky copy on the sticky layer, kept until
// the first base-game spin. On the inner reels the copy bounces up and down its reel while the next free spin
// runs, and once every reel has landed it turns at an end MoveDelayConter more times before it heads for the row
// where the reply's result puts the wild; on a scatter it becomes the wild-scatter with a `TransitionSeconds`
// transition. During free spins the centre wild's multiplier is hidden (badge 0) until the reels and the sticky
// wilds are at rest, then revealed. Until every sticky wild has arrived, every transition has ended and the reveal
// is over, the spin does not end: "SpinEnd", the win presentation and the free-spin and auto-spin loops wait. The
// reels that hold sticky wilds come back in the room reply (sticky_list) and are rebuilt when the start pop-up of
// resumed free spins closes. The machine has no feature command, no re-spins and no background effects.
//
// A scatter counted for a trigger or a retrigger under a sticky wild lights the sticky wild with the win animation
// of its reel's multiplier instead of the covered scatter. The bundle's own effects: the transition
// ("EffectTransition") and the six reveals ("EffectWild2" ... "EffectWildScater5").
//
// What the player sees of the features is reported at ShownSticky and ShownMultipliers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_RuvuzuvEzavevad.h"
#include "slots/engine/SlotMachineController.h"

namespace audio {
class AudioClip;
}  // namespace audio

class SlotMachineController_RuvuzuvEzavevad : public SlotMachineController {
public:
    class OwnGrid;
    // The still picture of a broadcast win: each reel's multiplier, from the message's params[7] on (listed for the
    // reels that hold a wild only, in reel order; 1 for the others), and the cover a wild of that multiplier shows
    // (-1 none; at 1 on reel 3 one of the three drawn by `draw`, which answers from 1 to 3).
    static std::vector<std::int64_t> ReplayMultipliers(const std::vector<std::string>& params,
                                                       const std::vector<bool>& wildReels);
    static std::int32_t ReplayCover(std::int64_t multiplier, std::int32_t reel, const std::function<std::int32_t()>& draw);
    using Rules = slotdef::Rules_RuvuzuvEzavevad;
    static constexpr const char* ClassName = "SlotMachineController_RuvuzuvEzavevad";
    static constexpr const char* ShownSticky = "RuvuzuvEzavevadSticky";
    static constexpr const char* ShownMultipliers = "RuvuzuvEzavevadMultipliers";
    // Real seconds of the wild-on-scatter transition, of the reveal effect, and before the revealed badge shows.
    static constexpr float TransitionSeconds = 2.0f;
    static constexpr float RevealSeconds = 2.0f;
    static constexpr float BadgeDelaySeconds = 0.3f;
    // The reveal waits this long for a transition on the centre reel to get under way.
    static constexpr float CentreTransitionDelay = 0.3f;
    // Real seconds from "SpinFreeStart" of a first trigger to the start pop-up.
    static constexpr float StartTipDelaySeconds = 2.0f;

    // ---- sticky travel (per reel, sized at set-up)
    std::vector<float> MaxYs, MinYs;
    std::vector<bool> IsUp, IsDown;
    float MoveSpeed = 350.0f;
    std::vector<float> MoveDstYs;
    std::vector<bool> IsMoveDstNeed, IsMoveDstCompleted, IsWildScatterOverlap;
    std::int32_t MoveDelayConter = 2;
    std::vector<std::int32_t> MoveDelayConting;
    bool IsMoveDstNeedAll = false;
    bool IsMoveDstCompletedAll = false;
    bool IsWildScatterOverlapEndAll = true;
    std::shared_ptr<audio::AudioClip> TransitionClip;
    bool IsFreeSpining = false;

    // ---- the centre wild's multiplier reveal
    bool IsLineEffectUnknownWildSpin = false;
    bool IsLineEffectUnknownWildSpinEnd = false;
    bool IsLineEffectUnknownWildSpinChecked = false;
    // One multiplier per reel of the current spin.
    std::vector<ProtoMessage::WildMultiplier> WildMultipliers;

    SlotMachineController_RuvuzuvEzavevad();

    // True while the spin must not end: a sticky wild travels, a transition runs or the reveal is not over.
    bool GateHolds() const;
    // The badge a sticky wild of the reel shows before any reveal: 0 on the centre reel, 1 elsewhere.
    static std::int32_t BadgeByReel(std::int32_t reelIndex) { return reelIndex == Rules::CentreReel ? 0 : 1; }
    // The sticky cell entered for the reel's row, or none.
    SymbolController* StickyAt(std::int32_t reelIndex, std::int32_t row) const;

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;
    void BgEffectSet(std::int32_t Type) override;
    // A scatter under a sticky wild: the sticky wild plays the win animation of its reel's multiplier in its place.
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    void MoveStickyUpdate();
    void MoveSymbolSticky(std::int32_t reelIndex);
    void ResultLineUnknownWildSpinEffect(float delayTime);

private:
    engine::Routine EffectTransition(SymbolController* symbolController, std::int32_t reelIndex);
    engine::Routine DelayChangeSymbolControllerCover(SymbolController* symbolController, std::int32_t index,
                                                     float delayTime);
    engine::Routine DelayShowTips();
    // The arrival pass once every travelling sticky wild has arrived; returns the delay for the reveal.
    float ArrivalPass();
    // Binds a sticky cell to `symbolId` (also as its sticky data) with the reel's badge, at full opacity.
    void BindSticky(SymbolController& cell, std::int32_t reelIndex, std::int32_t symbolId);
    // The badge a wild 11 shows on the reels: 0 on the centre reel in free spins, else 1; -1 for other symbols.
    std::int32_t ReelBadge(std::int32_t reelIndex, const SymbolData* symbol) const;
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;
    // The result row (0 the bottom) whose result is a wild over a plain or scatter strip symbol, from row 0 up to
    // the travel rows; -1 when none.
    std::int32_t StickyRow(std::int32_t reelIndex) const;
    // The multiplier the server drew for the reel (1 without one).
    std::int32_t ReelMultiplier(std::int32_t reelIndex) const;
    // The start row of the sticky wild travelling on each reel this spin (-1 for none).
    std::vector<std::int32_t> travelFrom_;
    float revealDelay_ = 0.0f;
};

// The reels SlotMachineController_RuvuzuvEzavevad plays on, with the steps of its own.
class SlotMachineController_RuvuzuvEzavevad::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_RuvuzuvEzavevad& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;
    // A wild's win animation group is its multiplier's display index (Rules::BadgeOf).
    std::int32_t MultiplierEffectGroup(std::int32_t multiplier) const override { return Rules::BadgeOf(multiplier); }

private:
    SlotMachineController_RuvuzuvEzavevad& Machine() const { return machine_; }
    SlotMachineController_RuvuzuvEzavevad& machine_;
};
