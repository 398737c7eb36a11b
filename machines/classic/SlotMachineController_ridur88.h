#pragma once
// Machine 11, ridur88: see slotdef/classic/Rules_ridur88.h; on the client the spin-wide wild multiplier shows on a
// badge with the first win group and goes at the next spin. Each feature opens the machine's own start dialog
// (TipFreeSpinStartStart_ridur88) where the player picks its type; the dialog gives the spin record the feature's
// spins, or plays the dice game, which ends the feature without free spins. A queued feature
// (SpinEventData::FreeGameTypes, shown on a counter) opens the dialog again when the running feature's spins are over,
// instead of the end pop-up. A room reply with free spins left, a pending dice game (feature mode 6) or queued features
// resumes them. Everything else is the base controller's, on the classic frame.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "slotdef/classic/Rules_ridur88.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_ridur88 : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_ridur88";
    static constexpr std::int32_t DiceGameType = slotdef::Rules_ridur88::DiceGameType;
    static constexpr float CounterX = 570.0f;
    static constexpr float DialogDelay = 1.0f;

    std::int32_t SpinWildMultipliersAll = 1;
    bool SpinWildMultipliersAll_Show = false;
    engine::Ref<engine::GameObject> SpinWildMultipliersAllGo;
    engine::Ref<engine::RectTransform> SpinWildMultipliersAllRect;
    engine::Ref<engine::Text> SpinWildMultipliersAllTex;
    std::int32_t SpinFeatureCount = 0;
    engine::Ref<engine::RectTransform> SpinFeatureCountRect;
    engine::Ref<engine::RectTransform> SpinFeatureCountContainerRect;
    engine::Ref<engine::Text> SpinFeatureCountTex;
    std::shared_ptr<audio::AudioClip> tipFreeSpinStartStart_ridur88_bgclip;

    SlotMachineController_ridur88();

    void BgEffectSet(std::int32_t Type) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    void FreeSpinUpdate() override;

    engine::Routine OnFreeSpinStartStartTipProcess();

private:
    // The record's queue of features still to be chosen (made empty when missing); needs the spin record.
    std::vector<std::int32_t>& Queue();
    void CounterRefresh();
    void ResumeFeatures();
    void EndFeatureMode();
};

// The reels SlotMachineController_ridur88 plays on, with the steps of its own.
class SlotMachineController_ridur88::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_ridur88& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_ridur88& Machine() const { return machine_; }
    SlotMachineController_ridur88& machine_;
};
