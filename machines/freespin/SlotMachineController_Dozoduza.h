#pragma once
// Machine 27, Dozoduza: see slotdef/freespin/Rules_Dozoduza.h; on the client a spin that wins free spins, in the base
// game or during free spins, opens the pick (TipFreeSpinStartMid_Dozoduza on the machine's child FreeSpinStartMinTip)
// in place of the start pop-up: the triggering spin's free-spin count is dropped and the boxes' total becomes the free
// spins of the run, or is added to the running ones with "SpinFreeAddEffect" when the pick closes. During free
// spins every win group's text shows the doubling ("50 (x2) = 100"), and the wilds the server gives a multiplier
// (SpinResp::wild_multipliers) are lit first, in the gift step: each plays its own win animation, and `LabelDelay`
// later a coin label (the child GiftBonus of the machine, its "Text" the bet step's bet times the multiplier) rises
// onto the cell (for `LabelRise`), which `BlinkDelay` after that blinks `BlinkFlips` times, `BlinkStep` apart; the
// next spin takes the labels away. A pick left open comes back on re-entering from the room reply's
// dozoduza_mini_game_resp, its opened boxes counted.
//
// The clock stands while the pick is open (the base's held start pop-up, kept from its watchdog while the pick
// is in play), and the free-spin loop waits for it to close. Everything else is the base controller's. Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "slots/engine/SlotMachineController.h"

class SymbolController;
class TipFreeSpinStartMid_Dozoduza;

class SlotMachineController_Dozoduza : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Dozoduza";
    static constexpr std::int32_t Reels = slotdef::Rules_Dozoduza::Reels;
    static constexpr std::int32_t Rows = slotdef::Rules_Dozoduza::Rows;
    static constexpr const char* MidTipEvent = "SpinFreeStartMidTip";
    // Where the multiplier wilds' labels are reported ("reel 2 row 1: 400").
    static constexpr const char* ShownGiftBonus = "DozoduzaGiftBonus";
    // The label's rise and the cell's blinking, in real seconds.
    static constexpr float LabelDelay = 2.0f;
    static constexpr float LabelRise = 0.4f;
    static constexpr float BlinkDelay = 0.8f;
    static constexpr float BlinkStep = 0.3f;
    static constexpr int BlinkFlips = 18;
    // The free-spin delay after a pick's spins join the running ones, in line-effect delays (LineEffectDelaySet).
    static constexpr float AddedSpinsDelays = 0.5f;
    static constexpr int FrameEffectParticles = 30;

    // What the machine's own files give its registry entry: the box pick's answer.
    static MachineRegistry::Parts RegistryParts();
    // The label text of a multiplier wild: the bet times the multiplier, with thousands separators.
    static std::string GiftBonusText(std::int64_t bet, std::int32_t multiplier);

    std::vector<ProtoMessage::WildMultiplier> FreespinWildMultipliers;
    // 2 after a spin played in free spins, 1 after any other, 0 before the first result.
    std::int32_t FreeSpinMul = 0;
    std::shared_ptr<audio::AudioClip> Ac_GiftBonus;
    engine::Ref<engine::GameObject> Go_GiftBonus;
    std::vector<engine::Ref<engine::GameObject>> go_giftbonus;
    engine::Ref<engine::GameObject> FreeSpinStartMinTip;
    std::shared_ptr<audio::AudioClip> FreeSpinStartMidClip;

    SlotMachineController_Dozoduza();

    void Intial() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultLineGiftSymbolEffect() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinAddEndEffect(EventArg data) override;

    // "SpinFreeStartMidTip": the pick opens, with the boxes a MiniGameEventData payload opened already.
    virtual EventResult OnSpinFreeStartMidTip(EventArg data);
    // One multiplier wild's label and blinking, on real time.
    engine::Routine DelayShowGiftBonus(float time, std::int32_t multiplier, SymbolController* cell);

    TipFreeSpinStartMid_Dozoduza* Pick() const;
    // The pick pop-up is showing.
    bool PickShown() const { return FreeSpinStartMinTip && FreeSpinStartMinTip->activeSelf(); }

private:
    void LabelsClear();
    // The frame's effects the machine keeps light: four children under its "Effect" hidden, its four bubble
    // streams held to FrameEffectParticles each.
    void FrameEffectsTrim();
    std::int64_t BetStep() const;

    // A pick is on its way: it opens with the next start pop-up, with this payload.
    bool pickDue_ = false;
    std::shared_ptr<IEventData> pickPayload_;
    // The triggering spin's free spins, which the pick's total replaces.
    std::int32_t triggerCount_ = 0;
    // Spins whose labels a routine still may add to: a routine of an earlier spin adds none.
    std::uint64_t labelSpin_ = 0;
    // Spins started, and the spin during which the last pick's "+N" began (none once it has ended).
    std::uint64_t spinsStarted_ = 0;
    std::optional<std::uint64_t> addedAtSpin_;
    // The cells whose blinking has begun this spin.
    std::vector<engine::Ref<SymbolController>> blinking_;
};

// The reels SlotMachineController_Dozoduza plays on, with the steps of its own.
class SlotMachineController_Dozoduza::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Dozoduza& machine) : machine_(machine) {}

    void ResultLineEffectIntial() override;
    std::int64_t GroupTextFactor() const override { return Machine().FreeSpinMul > 1 ? Machine().FreeSpinMul : 1; }

private:
    SlotMachineController_Dozoduza& Machine() const { return machine_; }
    SlotMachineController_Dozoduza& machine_;
};
