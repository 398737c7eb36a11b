#pragma once
// Machine 85, Rozivozazaz: see slotdef/cell_value/Rules_Rozivozazaz.h; on the client its four pools (mini, minor,
// major, grand, in the server's order of the "rozivoZazazJackpot" answer) count above the reels.
//
// Fire tags: when reel 5 stops its visible cells carry exactly the tags the reply names (fire_indexes); the random tags
// of the spin are shown on the cells that scroll past. A lit win cell of reel 5 brings its tag to the front.
//
// Free-spin wild strip: before each free spin the free-spin strips are built afresh and turned by the turn the last
// reply named (golden_peach_random_info); the waiting cells of reels 2 to 4 are dealt again from the turned strips. A
// placeholder the cells meet otherwise shows as the wild. When the free spins end the turn is dropped and the reels are
// dealt again from the base strips. In free spins, once reel 4 has stopped no anticipation starts.
//
// Line jackpots and pools (LineJackpotMachine): its pop-up is "TipJackpotGot_Rozivozazaz", with a count badge ("x" and
// the count, sliding in CountBadgeSeconds) from the second jackpot of the spin on, and the pools answer
// "rozivoZazazJackpot". A lit jackpot line brings its fire tag to the front. The jackpot panels' backgrounds
// ("JackpotBgList"'s children) move outwards on a tall screen. Everything else is the base controller's. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machines/kit/jackpot/LineJackpotMachine.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/cell_value/Rules_Rozivozazaz.h"

class SlotMachineController_Rozivozazaz : public LineJackpotMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Rozivozazaz;
    static constexpr const char* ClassName = "SlotMachineController_Rozivozazaz";
    static constexpr const char* Machine = "Rozivozazaz";
    static constexpr const char* PoolCommand = "rozivoZazazJackpot";
    static constexpr const char* PopupName = "TipJackpotGot_Rozivozazaz";
    // Where the count badge, the tags and the turn are reported to the screen listener.
    static constexpr const char* ShownCount = "JackpotCount";
    static constexpr const char* ShownFireTags = "FireTags";
    static constexpr const char* ShownWildStrip = "WildStrip";
    // In free spins, the reel from which no anticipation starts, and the stop delay once it has stopped.
    static constexpr std::int32_t FreeSpinLastAnticipationReel = 3;
    static constexpr float FreeSpinCutDelayShare = 0.001f;
    // The count badge slides between the right edge less CountBadgeInset and CountBadgeSlide further out, at
    // CountBadgeY, in CountBadgeSeconds (real time).
    static constexpr float CountBadgeInset = 90.0f;
    static constexpr float CountBadgeSlide = 300.0f;
    static constexpr float CountBadgeY = 160.0f;
    static constexpr float CountBadgeSeconds = 0.4f;
    static float CountBadgeX(bool inside);

    static MachineRegistry::Parts RegistryParts();

    // ---- fire tags and the free-spin turn
    std::optional<ProtoMessage::RozivoZazazRandomInfo> RozivoZazazRandomInfoCurrent, RozivoZazazRandomInfoNext;
    // The fire group of the current bet step (Rules::FireGroups); -1 before the first spin that names one.
    int RozivoZazazFireProbabilityCurrent = -1;
    engine::Ref<engine::GameObject> FireTagGo;
    engine::Vector2 FireTagAnchoredPos{0.0f, 0.0f};

    // ---- the count badge
    engine::Ref<engine::GameObject> TipJackpotGot_Count_N, TipJackpotGot_Count_Container_N;
    engine::Ref<engine::Text> TipJackpotGot_Count_Tex_N;

    SlotMachineController_Rozivozazaz();

    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    void CountSeriesSpin(SpinEventData& spin) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The fire group of a bet step chosen (kept when the step names none), and a cell tagged: always when forced,
    // else by the group's chance for the symbol it shows.
    void RozivoZazazFireProbabilityCurrentSet(std::int32_t betIndex);
    void FireReelIntrude(SymbolController& cell, bool isForce);
    // The free-spin strips built afresh from the definition and, with a turn to apply, the turn laid on them.
    void SpinStartIntial_ReelIntrude();
    void SpinStartIntial_ReelIntrude_End();
    // The free-spin strip of a reel as the turn leaves it (for tests and the decoding).
    const SymbolList* FreeStrip(std::int32_t reelIndex) const;

protected:
    void LinkScene() override;
    void JackpotGroupLit() override;

private:
    // The waiting cells of a reel (above the window and the cell over it) dealt again from `strip` at a random place.
    void DealWaitingCells(std::int32_t reelIndex, const SymbolList& strip);
    void LiftFireTags();
    void CountBadge(std::int32_t count);
    void CountBadgeHide();
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;
};

// The reels SlotMachineController_Rozivozazaz plays on, with the steps of its own.
class SlotMachineController_Rozivozazaz::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Rozivozazaz& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Rozivozazaz& Machine() const { return machine_; }
    SlotMachineController_Rozivozazaz& machine_;
};
