#pragma once
// Machine 29, Bigtop: see slotdef/freespin/Rules_Bigtop.h; on the client a spin reply may carry wild multipliers on
// single cells (numbered row by row from the top left, GridCell); those that sit on wilds are multiplied into one
// factor that every win group of the spin shows (" (x6)"), and each such wild shows its own multiplier at every group
// step. Groups of the wild are shown first. A spin that awards a single free spin starts it without lighting the
// scatters.
//
// In free spins every landed ticket lights up, then turns wild on the reels and on its free-spin strip; the
// free-spin panel counts the run's total. The upgrade levels are checked before each free spin: a level the total
// has reached shows the upgrade tip with the icons of its symbols, and only after the tip has closed does the spin
// go out. The total of an unfinished run comes back in the room reply (pepper_count), and its first free spin
// applies every level it has reached again. The free-spin end pop-up's close resets the run and builds both strip
// sets again from the room's strips. The machine sends no feature command and has no re-spins.
//
// The panel and the tip are the machine object's children (FreeSpinTip with Collected/Count, FreeSpinChangeSymbolTip
// with Bg and Icons/Symbol2 to Symbol5); a machine object without them plays the same, showing nothing. What the
// player sees of the features is reported at ShownMultipliers, ShownCollected and ShownUpgrade.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Bigtop.h"
#include "slots/engine/SlotMachineController.h"

class ScaterSpecialData;

class SlotMachineController_Bigtop : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Bigtop";
    static constexpr std::int32_t WildSymbolId = slotdef::Rules_Bigtop::WildSymbol;
    static constexpr std::int32_t CollectedSymbolId = slotdef::Rules_Bigtop::CollectedSymbol;
    // The symbols whose icons the upgrade tip holds, in the order of FreeSpinChangeSymbolList.
    static constexpr std::int32_t FirstIconSymbol = 2;
    static constexpr std::int32_t LastIconSymbol = 5;
    static constexpr const char* ShownCollected = "BigtopCollected";
    static constexpr const char* ShownUpgrade = "BigtopUpgrade";
    static constexpr const char* ShownMultipliers = "BigtopMultipliers";

    // ---- wild multipliers (one spin)
    bool IsResultLineGroupWildSet = false;
    float ResultLineGroupWildSum = 1.0f;
    std::optional<std::vector<ProtoMessage::WildMultiplier>> ResultLineGroupWildMultipliers;
    std::vector<engine::Ref<SymbolController>> ResultLineGroupWildSymbolControllers;

    // ---- collection and upgrades (one run of free spins)
    std::int32_t ScaterSpecialSymbol14Count = 0;
    bool ScaterSpecialSymbol14ChangeEffect = false;
    std::int32_t ScaterSpecialSymbol14TottalCount = 0;
    bool ScaterSpecialSymbol14CountAddEffect = false;
    std::vector<std::int32_t> ScaterSpecialSymbolId_ToChange;
    std::vector<std::int32_t> ScaterSpecialSymbolIdChanged;
    std::shared_ptr<ScaterSpecialData> ScaterSpecialData_1, ScaterSpecialData_2, ScaterSpecialData_3,
        ScaterSpecialData_4;
    engine::Ref<engine::RectTransform> FreeSpinTipRect;
    engine::Ref<engine::RectTransform> FreeSpinTipCollectedRect;
    engine::Ref<engine::Image> FreeSpinTipCollectedIma_N;
    engine::Ref<engine::Text> FreeSpinTipCollectedCountTex;
    std::shared_ptr<audio::AudioClip> ScaterSpecialSymbol14CountAddAu;
    engine::Ref<engine::RectTransform> FreeSpinChangeSymbolTipRect;
    engine::Ref<engine::RectTransform> FreeSpinChangeSymbolTipBgRect;
    engine::Ref<engine::RectTransform> FreeSpinChangeSymbolTipIconRect;
    std::vector<engine::Ref<engine::RectTransform>> FreeSpinChangeSymbolList;

    // The panel's total box: where it shows, and where it drops to.
    static constexpr float CollectedX = 550.0f;
    static constexpr float CollectedY = 430.0f;
    static constexpr float CollectedDropY = 230.0f;
    static constexpr float CollectedRatioShift = 30.0f;
    // The icon row's width for 1, 2, 3 and 4 icons (none: the first).
    static constexpr float IconRowWidths[4] = {180.0f, 160.0f, 140.0f, 120.0f};
    // Before a free spin: the panel shows after `PanelLeadSeconds`, its total box drops in after `PanelShownSeconds`
    // (for `CollectedDropSeconds`); the upgrade tip opens for `UpgradeTipOpenSeconds` and stays `UpgradeTipSeconds`,
    // the spin going out `UpgradeTipClosedSeconds` after it closes. The total shakes for `CountShakeSeconds`.
    static constexpr float PanelLeadSeconds = 0.1f;
    static constexpr float PanelShownSeconds = 0.2f;
    static constexpr float CollectedDropSeconds = 0.4f;
    static constexpr float UpgradeTipOpenSeconds = 0.45f;
    static constexpr float UpgradeTipSeconds = 2.4f;
    static constexpr float UpgradeTipClosedSeconds = 0.2f;
    static constexpr float CountShakeSeconds = 2.0f;
    // In line-effect delays (LineEffectDelaySet): the free-spin delay while the upgrade tip shows, the collected
    // tickets' effect, and the step after it.
    static constexpr float UpgradeTipDelays = 3.0f;
    static constexpr float TicketEffectDelays = 1.1f;
    static constexpr float AfterTicketDelays = 0.1f;

    SlotMachineController_Bigtop();

    void Awake() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void ResultPresentationStep() override;
    void ResultLineGiftSymbolEffect() override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    void ResultLineGroupWildEffectStart();
    void ScaterSpecialIntial_Symbol14();
    engine::Routine ScaterSpecialDataCountAddEffectProcess();
    engine::Routine ResultLineGiftSymbolEffectAfter();
    engine::Routine OnSpin_Ahead();
    void ScaterSpecial_SpinAheadIntial();

    // The four levels as the shared rule reads them (a missing level left out).
    std::vector<slotdef::Rules_Bigtop::Level> UpgradeLevels() const;

private:
    // The panel, the tip and their parts, found on the machine object by name.
    void FindParts();
    void HideFeatureParts();
    void ShowIcons();
    // The definition's wild (symbol 1), or none.
    std::shared_ptr<SymbolData> Wild() const;
    // A free spin's request waits for the panel's entrance and the upgrade tip.
    bool spinAhead_ = false;
};

// The reels SlotMachineController_Bigtop plays on, with the steps of its own.
class SlotMachineController_Bigtop::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Bigtop& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Bigtop& Machine() const { return machine_; }
    SlotMachineController_Bigtop& machine_;
};
