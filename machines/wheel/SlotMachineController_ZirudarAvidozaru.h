#pragma once
// Machine 81, ZirudarAvidozaru: see slotdef/wheel/Rules_ZirudarAvidozaru.h; on the client the bowl that wilds fill, a
// wheel panel of three wheels and the four pools ("wheelDragonJackpot" / "ZirudarAvidozaru_GetJackPot").
//
// The bowl (JackpotBowlMeter, stages from Rules_ZirudarAvidozaru::StageFrom): each wild that lands on a reel but the
// last plays its landing effect, adds one to it as its reel settles and sends a copy of WildFlyEffectGo ("flyEffect",
// under the tip layer) along a curve bowed to the upper side (FlyBow of the distance) into BowlEffectRect in FlySeconds
// (in-quad, real time; "WildFlyAu" after FlySoundDelay), the copy dropped as it arrives; a reaction
// (BowEffectFeedbackName of the stage shown, WildGetEffectEnd) runs once at a time and then shows the new stage's idle
// animation. The count, the stage shown and the stage are kept in the player's record of the machine (GameDatas, three
// decimal texts) and read back at the build; a list of another shape, or an entry that is not a number, starts the bowl
// empty. Opening it is the server's: the count alone opens nothing.
//
// Wheels: a reply that lists wheel values (rand_element) holds the spin's end, its win display and the big win,
// free-spin, level-up and auto-spin steps (SpinEventData::IsWheeling) once the reels have landed, and no spin is taken
// until that end. Feature mode 0 or 1 spins the base-game or free-spin multiplier wheel onto the first value; 2 or 3
// first open the bowl (once its reaction is over: BowEffectOpenName1 with "WildTriggerJackpotAu", "BowFlyCenter", the
// bowl lifted onto the tip layer where it stands, BowlEffectBak playing BowEffectOpenName2 then BowEffectOpenName3 with
// "BowFlyWheel", then the jackpot wheel onto the tier the value names, and the bowl set back in BowlEffectRect), the
// award pop-up pays the reply's jackpot (JackpotAwardSequence) and the bowl empties; every further value spins the
// multiplier wheel of the game played. A value above 0 becomes WheelMultiplier, which each win group's text shows as a
// factor (the server's win carries it). Then the spin ends ("SpinEnd", its coin update). The wheel panel
// (TipWheel_ZirudarAvidozaru) stays on screen, showing the game's multiplier wheel at rest from the build, each spin
// start and the free-spin start and end; each wheel waits WheelDelay on it before it turns, and it reports each stop as
// "ZirudarAvidozaru_WheelEnd" (CommonEventData Args_Int [wheel type, value, free spins]). What the machine shows is
// reported to the screen listener at ShownBowl and ShownWheel. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/wheel/TipWheel_ZirudarAvidozaru.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_ZirudarAvidozaru : public SlotMachineController {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_ZirudarAvidozaru;
    static constexpr const char* ClassName = "SlotMachineController_ZirudarAvidozaru";
    static constexpr const char* Machine = "ZirudarAvidozaru";
    static constexpr const char* WheelEndEvent = TipWheel_ZirudarAvidozaru::EndEvent;
    static constexpr const char* ShownBowl = "ZirudarAvidozaruBowl";
    static constexpr const char* ShownWheel = TipWheel_ZirudarAvidozaru::ShownAt;
    static constexpr std::size_t Tiers = Shared::Tiers;
    // The waits of the bowl's reaction per stage shown (stage 3 has none), and of the wheel sequence, real seconds.
    static constexpr float ReactionLead = 1.0f;
    static constexpr std::array<float, 3> ReactionSeconds = {{1.0f, 1.14f, 1.67f}};
    static constexpr float JackpotLead = 0.5f;
    // The look, before the opening, for the end of a reaction still playing.
    static constexpr float ReactionPoll = 0.1f;
    // The opening: the bowl's first animation, the sound of its lift, the lift, the back's second and third.
    static constexpr std::array<float, 5> OpeningSeconds = {{4.5f, 0.5f, 0.5f, 1.5f, 1.2f}};
    // A wild's flight into the bowl, real seconds, and its bow (a share of the distance).
    static constexpr float FlySeconds = 0.8f;
    static constexpr float FlySoundDelay = 0.2f;
    static constexpr float FlyBow = 0.3f;
    static constexpr float JackpotWheelWait = 2.0f;
    // How long a wheel the machine spins waits on the panel before it turns, real seconds.
    static constexpr float WheelDelay = 2.0f;
    // The panel's jackpot wheel (0 and 1 are the multiplier wheels of the feature modes).
    static constexpr int JackpotWheelType = 2;
    static constexpr float Poll = 0.2f;

    static MachineRegistry::Parts RegistryParts();
    // The highest plain symbol a broadcast win's unknown cell shows as.
    static constexpr std::int32_t ReplayLastPlain = 10;
    // The three wheels' segment values (NormalBets, FreeSpinBets and JackpotTypes).
    static std::vector<std::vector<std::int32_t>> WheelTable();

    // ---- scene: the pool texts mini to grand ("JackPotMiniValue" .. "JackPotGrandValue")
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;
    engine::Ref<TipJackpotGot> JackpotLayer_N;
    engine::Ref<TipWheel_ZirudarAvidozaru> TipWheel_N;

    TierPoolTicker JackpotPools{Tiers};
    JackpotAwardSequence JackpotAward;
    JackpotBowlMeter Bowl;
    // ---- scene: the bowl's place, the back the opening plays on, and the template of a wild's flight (what the
    // bundle lacks is made as plain objects at the build)
    engine::Ref<engine::Transform> BowlEffectRect;
    engine::Ref<skeleton::SkeletonGraphic> BowlEffectBak;
    engine::Ref<engine::GameObject> WildFlyEffectGo;
    std::vector<std::string> BowEffectFeedbackName = {"feedback1", "feedback2", "feedback3"};
    std::string BowEffectOpenName1 = "open1";
    std::string BowEffectOpenName2 = "open2";
    std::string BowEffectOpenName3 = "open3";

    std::int32_t WheelMultiplier = 1;
    bool IsWildGetEffectProcessing = false;
    std::int64_t lastBet = 0;

    SlotMachineController_ZirudarAvidozaru();

    engine::Routine IntialSlot() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    bool HoldsSpinEnd() const override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnWheelEnd(EventArg data);
    EventResult OnJackpotLayerClosed(EventArg data);

    // The spin's wheel sequence runs (or is due once the reels land).
    bool IsWheeling() const;

private:
    void LinkScene();
    engine::Routine WildGetEffectEnd();
    engine::Routine MarkEffectProcess(engine::Vector3 from);
    engine::Routine SpinStopProcess();
    engine::Routine JackpotStartProcess(std::int32_t tier);
    engine::Routine WheelEndProcess();
    // Spins the multiplier wheel of the game played onto the next value.
    void MultiplierWheel(std::int32_t type);
    void PlayBowl(const std::string& name, bool loop) const;
    void PlaySound(const char* name) const;

    // This spin's wheel values and jackpots, used from the front; its feature mode.
    std::vector<std::int32_t> wheelValues_;
    std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> jackpots_;
    std::int32_t mode_ = 0;
    bool wheelDue_ = false;
    bool wheelEnded_ = false;
};

// The reels SlotMachineController_ZirudarAvidozaru plays on, with the steps of its own.
class SlotMachineController_ZirudarAvidozaru::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_ZirudarAvidozaru& machine) : machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    std::int64_t GroupTextFactor() const override;

private:
    SlotMachineController_ZirudarAvidozaru& Machine() const { return machine_; }
    SlotMachineController_ZirudarAvidozaru& machine_;
};
