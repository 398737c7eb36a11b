#pragma once
// Machine 39, Zuvazidozud: see slotdef/intrusion/Rules_Zuvazidozud.h; on the client a line machine with the reel
// intrusion of machines/kit ReelIntrusion (asked with "sandsIntrusionResult"; the theme runs over the spinning reels
// with the ReelsIntrude rates, and a deal of new cells may also carry it on after the spin-time run, by the reel's
// SpinIntrudeExRate) and a gold first reel whose gold lands hidden under covers that picture its ordinary symbol.
// As the reels stop each gold cell of reel 0 is struck by a light, the bottom one first (the first
// FirstStrikeDelay after the stop starts, each further one StrikeStep later), and reel 0 stops ReelZeroWaitPerGold
// later for each; while a spin has gold rows the player cannot stop it. When reel 1 starts to stop the gold of
// reel 0 is revealed (change effects, covers off), and CleanUpWait after the last reel the remaining covers of reel
// 0's gold go and the effects are cleared. Each strike is reported to the screen listener at ShownStrike ("gold on
// reel 1, row 3"), rows counted from 1 at the top.
//
// Free spins: the start pop-up (the base's, for this game three type buttons) takes the player's form or blinks
// the one the server pre-selected, then "SpinFreeStartMidTip": a new form asks for an intrusion in its mode; the
// free spins start FreeSpinShowWait later. Resumed free spins keep the room's count.
//
// The effect templates (lights, borders, change effects, light frames) and the thunder sounds come from the
// machine's scene and bundle; without them their step shows nothing and the sequence keeps its timing. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/ReelIntrusionMachine.h"
#include "platform/engine/time/Coroutine.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Zuvazidozud : public ReelIntrusionMachine<SlotMachineController> {
public:
    class OwnGrid;
    // The class the bundle names, after the definition's name.
    static constexpr const char* ClassName = "SlotMachineController_zuvazidozud";
    static constexpr const char* IntrusionCommand = "sandsIntrusionResult";
    static constexpr const char* MidTipEvent = "SpinFreeStartMidTip";
    static constexpr const char* StartTipName = "TipFreeSpinStartStart_Zuvazidozud";
    // Where each gold strike is reported.
    static constexpr const char* ShownStrike = "ZuvazidozudGold";
    // The first strike's delay after the stop starts, the delay between strikes, and how long reel 0 waits for each.
    static constexpr float FirstStrikeDelay = 3.0f;
    static constexpr float StrikeStep = 2.0f;
    static constexpr float ReelZeroWaitPerGold = 3.0f;
    // A light shows this long before its border takes its place.
    static constexpr float LightSeconds = 0.5f;
    // The reveal at reel 1's stop: the wait before the change effects, after them, after the covers.
    static constexpr float RevealWait = 0.3f;
    static constexpr float RevealStep = 0.5f;
    // The clean-up after the last reel, and the wait before the free spins start.
    static constexpr float CleanUpWait = 0.3f;
    static constexpr float FreeSpinShowWait = 1.0f;
    static constexpr float FreeSpinHandOver = 2.0f;
    // The screen ratio range the light frames' particles are narrowed by.
    static constexpr float MaxFrameRatio = 1.18f;

    static MachineRegistry::Parts RegistryParts();
    // The divisor of a light frame's particle widths on a screen of `ratio` to the reference: clamped to
    // [1, MaxFrameRatio].
    static float FrameParticleDivisor(float ratio);


    bool isHadGoldSymbol = false;
    // The covers are on the cells (the base's CellsCover, with the gold ids of reel 0 below).
    bool& isShowSymbolCover = Grid().CellsCover.Shown;
    bool isCheckFirstCol = false;
    bool isCheckLastCol = false;
    std::vector<engine::Vector2> firstColPosList;
    std::vector<std::int32_t> firstGoldIndex;
    float delayFirstColEffect = 0.0f;
    // The gold symbol ids revealed on reel 0, by row from the bottom; 0 none.
    std::vector<std::int32_t> firstColGoldSymbolIds;
    std::vector<std::shared_ptr<SymbolData>> firstSymbolDatas;

    // Scene parts (optional).
    engine::Ref<engine::GameObject> Go_EffectExtra, Go_Border, Go_LightBorder, Go_LightBorderBig;
    std::vector<engine::Ref<engine::GameObject>> Go_Lights, Go_ChangeEffects;
    std::shared_ptr<audio::AudioClip> Ac_ThunderBall, Ac_ThunderCircle;
    std::vector<engine::Ref<engine::GameObject>> added_Border, added_Change;
    engine::Ref<engine::GameObject> added_LightBorder, added_LightBorderBig;
    engine::Coroutine cu_thundercircle1, cu_thundercircle2;

    explicit SlotMachineController_Zuvazidozud(std::unique_ptr<ReelGrid> grid = nullptr);

    void Intial() override;
    EventResult OnBackToHome(EventArg data) override;
    void BgEffectSet(std::int32_t Type) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnSpinStop(EventArg data) override;
    void SpinStopUpdate() override;
    float FreeSpinHandOverDelay() const override { return FreeSpinHandOver; }
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    EventResult OnRhinoIntrusionResult(EventArg data);
    EventResult OnSpinFreeStartMidTip(EventArg data);

    // Turns every cell's cover on for the new spin.
    void SpinStartIntial_ReelGold();
    engine::Routine FirstColEffect(float delay, std::int32_t index);
    engine::Routine LastColEffect();
    engine::Routine FirstColLastEffect(float delay, std::int32_t index, std::int32_t id);
    engine::Routine AllColStopEffect();
    engine::Routine DelayShowFreeSpin();

private:
    void LinkScene();
    // The form the pop-up gave: a new form asks for its intrusion and sets its free spins; a new series starts
    // with the spins to add.
    void TakeForm(SpinEventData& spin);
    // The first-reel check of the stop: strikes scheduled for every gold position, reel 0 held for them.
    void CheckFirstCol();
    // A copy of `effect` under the effect container at `at`, scale 1 (first child when `first`); none without one.
    engine::GameObject* Place(const engine::GameObject* effect, const engine::Vector2& at, bool first) const;
    // The light frame of `effect` with its thunder loop, the frame's particles narrowed to the screen.
    engine::GameObject* Frame(const engine::GameObject* effect, engine::Coroutine& loop);
    void StopThunder();
    static void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& list);
    static void DestroyOne(engine::Ref<engine::GameObject>& object);
    // The change effect template of gold symbol `id`; none for an id without one.
    const engine::GameObject* ChangeEffectOf(std::int32_t id) const;
    // The spin each running effect routine belongs to: a routine of an earlier spin ends at its next wait.
    std::uint64_t spin_ = 0;
    // The form of the series being started has been taken (TakeForm).
    bool formTaken_ = false;
};

// The reels SlotMachineController_Zuvazidozud plays on, with the steps of its own.
class SlotMachineController_Zuvazidozud::OwnGrid : public IntrusionGrid<ReelGrid> {
public:
    explicit OwnGrid(SlotMachineController_Zuvazidozud& machine)
        : IntrusionGrid<ReelGrid>(machine.Intrusion), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_Zuvazidozud& Machine() const { return machine_; }
    SlotMachineController_Zuvazidozud& machine_;
};
