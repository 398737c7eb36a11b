#pragma once
// Machine 23, Vudozideva: see slotdef/freespin/Rules_Vudozideva.h; on the client the free spins take the feature type
// the server names in the trigger's feature_mode; type 1 and 3 runs show a drop-in layer over reels 2 to 5 during the
// run's first spin.
//
// Cash wilds (types 2 and 3): a wild fed onto a turning reel shows a value drawn from the cash table of the wild's
// definition name, as decoration; a landed wild shows the value the reply's wild_multipliers give its cell
// (multiplier x the bet, GridCell numbering) and is recorded. Once every reel has stopped, the recorded wilds' coins
// fly to the bottom bar's win display (`CoinFlightSeconds`), their labels go (`LabelsGoneSeconds` later), and only
// then does the spin end ("SpinEnd"). The flight moves no coins: the spin's win and coin update are the server's.
//
// Feature queue: a trigger during free spins adds no spins to the running run; its type is appended to the stored
// room reply's forest_free_game_types (shown as digits on IconNumberAuto_Features). When a run is used up, the
// queue's first type starts a new run of its fixed length with its start pop-up; with the queue empty the end
// pop-up shows the total of all runs. A room reply with free spins left resumes the running run with the continue
// or feature panel, and its queue plays afterwards. Everything else is the base controller's.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/freespin/Rules_Vudozideva.h"
#include "slots/engine/SlotMachineController.h"

class IconNumberAuto;

class SlotMachineController_Vudozideva : public SlotMachineController {
public:
    class OwnGrid;
    SlotMachineController_Vudozideva();
    using Rules = slotdef::Rules_Vudozideva;
    static constexpr const char* ClassName = "SlotMachineController_Vudozideva";
    // The round check's capture: the free spins of the runs queued behind the running one.
    static MachineRegistry::RoundCheckCapture RoundCheck();
    // The name of a value label under a cash wild's icon, and of a coin flight.
    static constexpr const char* LabelName = "IconNumberAuto";
    static constexpr const char* CoinFlightName = "CoinAddEffect";
    // Where the collection (its wilds and coins), the queue (a type queued, the queue) and the drop-in are reported.
    static constexpr const char* ShownCash = "Vudozideva/CashWilds";
    static constexpr const char* ShownQueue = "Vudozideva/FeatureQueue";
    static constexpr const char* ShownDropIn = "Vudozideva/DropIn";
    // Where each scatter kind's pay is reported as its tip shows it.
    static constexpr const char* ShownScatterPay = "Vudozideva/ScatterPay";
    static constexpr float CoinFlightSeconds = 1.5f;
    static constexpr float CoinFlightEndScale = 0.26f;
    static constexpr float LabelsGoneSeconds = 0.6f;
    static constexpr float QueueShownSeconds = 1.0f;
    static constexpr float DropInSeconds = 8.6f;
    // The drop-in layer shows `DropInLeadSeconds` after the spin starts; the reels stop `DropInGoneSeconds` after it
    // has gone.
    static constexpr float DropInLeadSeconds = 0.1f;
    static constexpr float DropInGoneSeconds = 0.2f;
    // A value label's effect, and the delay before a triggering scatter's own icon hides under its landing effect.
    static constexpr float LabelEffectSeconds = 0.2f;
    static constexpr float ScatterHiddenSeconds = 0.01f;

    // The cash table of the wild's name.
    Rules::CashTable CashTable;
    // The reply's wild_multipliers; empty when it had none.
    std::vector<std::shared_ptr<ProtoMessage::WildMultiplier>> CashBonusWildMultipliers;
    // The landed cash wilds of this spin (reel, row from the bottom) and their coins.
    struct CashWild {
        std::int32_t Reel = 0;
        std::int32_t Row = 0;
        std::int64_t Coins = 0;
    };
    std::vector<CashWild> CashWilds;
    bool IsCashBonusEffect = false, IsCashBonusEffectComplete = false;
    // The cash-bonus scatters (and wild-scatters) landed so far in this spin's stops, and whether too few reels
    // remain for the cash-bonus trigger.
    std::int32_t ScaterCount_1 = 0;
    bool IsScaterNotEnough_1 = false;
    // Scene parts: the label template (a number widget, optional), the coin-flight template (optional), the queue
    // display, the drop-in layer.
    engine::Ref<engine::GameObject> IconNumberAuto_Vudozideva_N, CashBonusCoinAddEffectRect, SpinAfterEffectContainerRect;
    engine::Ref<IconNumberAuto> IconNumberAuto_Features;
    std::string IconNumberAuto_FeaturesString;
    std::vector<engine::Ref<engine::GameObject>> CashBonusCoinAddEffectRectList;
    // Which scatter pay the next free-spin display step shows: 0 none shown yet in this cycle, 1 the wild-bonus
    // pay shown, 2 the cash-bonus pay shown.
    std::int32_t LineEffectFreeSpinType = 0;
    // The wild drop-in of a fresh type 1 or 3 run: armed, started, finished.
    bool IsSpinAfterEffectData = false, IsSpinAfterEffect = false, IsSpinAfterEffectComplete = false;
    // The drop-in's scene: a holder a reel (the layer's "Holder0" to "Holder4"), the falling wild's template and
    // its landing's (a skeleton), the target y of each wild falling on reels 2 to 5 (the "Target" children of
    // holders 1 to 4), the start y above the window and the landing clip.
    static constexpr const char* DropWildName = "WildAddIcon";
    static constexpr const char* DropLandingName = "WildAddEffect";
    static constexpr std::array<float, 4> DropLaneOffsets = {0.1f, 0.2f, 0.4f, 0.24f};
    static constexpr float DropWildSpacing = 0.9f, DropGrowSeconds = 0.2f, DropSecondsARow = 0.12f,
                           DropLandingSeconds = 1.2f;
    std::vector<engine::Ref<engine::GameObject>> SpinAfterEffectHolderContainerRects;
    engine::Ref<engine::GameObject> SpinAfterFreespinEffectRect, SpinAfterFreespinEffectEndRect;
    std::array<std::vector<float>, 4> SpinAfterFreespinEffectLists;
    float SpinAfterFreespinEffectIntialY = 0.0f;
    std::shared_ptr<audio::AudioClip> WildAddEffectClip;

    // The multiplier of the reply's entry for a reel and a row from the bottom; 0 for none.
    std::int32_t CashBonusMultiplierGet_RowCol(std::int32_t reel, std::int32_t row) const;
    // One weighted draw from the cash table.
    std::int32_t CashBonusMultiplierGetRandom();
    // The seat's room reply's feature queue; none without a room reply.
    std::vector<std::int32_t>* Queue() const;

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    void SpinStopUpdate() override;
    static constexpr float ScatterLandingSeconds = 1.0f;
    static constexpr const char* ShownScatterLanding = "Vudozideva/ScatterLanding";
    engine::Ref<engine::GameObject> WildBonusGetEffect, CashBonusGetEffect;
    void ResultEffectIntial() override;
    void ResultPresentationStep() override;
    // The scatter pays by kind: the wild-bonus pay on one step, the cash-bonus pay on the next.
    void ResultLineFreeSpinEffect() override;
    void OnLineGroupsCircled() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndStartTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    engine::Routine CashBonusEffectProcess();
    engine::Routine SpinFreeAddEffectProcess();
    engine::Routine OnSpinAfterEffect();
    // One wild of lane `lane` (reel lane + 2): its fall to `target` and its landing, `index` wilds after the first.
    engine::Routine OnSpinAfterEffectLane(std::size_t lane, float target, std::int32_t index);
    // A spin that won both features: the cash-bonus pay follows the wild-bonus pay after LineEffectDelaySet.
    engine::Routine PlayEffect_GroupLineProcess_Scater1();

private:
    // The feature type of the running free spins, 0 outside them.
    std::int32_t RunType() const;
    void Label(SymbolController& cell, std::int64_t coins);
    void QueueRefresh();
    // The queue has changed (read from the room, a run queued or taken up): the round record counts its spins.
    void QueueRecorded();
    void LinkParts();
    // The cells of a scatter kind in the spin's result; 0 from the spin's start until its result is in.
    std::int32_t ResultCount(std::int32_t symbolId) const;
    std::int32_t wildBonusCount_ = 0, cashBonusCount_ = 0;
    // Shows a scatter kind's pay for its count in the line tip; false when its rows have none.
    bool ShowScatterPay(std::int32_t symbolId);
    bool scatterStepAgain_ = false;
    // The wild-bonus scatters (and wild-scatters) landed so far, and whether too few reels remain for them.
    std::int32_t wildBonusLanded_ = 0;
    bool wildBonusNotEnough_ = false;
    // The strips of a run's type: cash-wild runs turn the normal strips, the free-spin strips are kept aside
    // until a run of another type or the end of the free spins gives them back.
    void StripsFor(std::int32_t type);
    SymbolDic freeStripsKept_;
    std::minstd_rand decoration_{23};
};

// The reels SlotMachineController_Vudozideva plays on, with the steps of its own.
class SlotMachineController_Vudozideva::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Vudozideva& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    // Both scatter kinds watched: the remaining reels hurry on once neither can reach the trigger, and the
    // anticipation starts when either is one short of it.
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    // A landed scatter of either kind plays its own landing effect while its kind can still reach the trigger.
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_Vudozideva& Machine() const { return machine_; }
    SlotMachineController_Vudozideva& machine_;
};
inline SlotMachineController_Vudozideva::SlotMachineController_Vudozideva()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {}
