#pragma once
// Vozirudove's free-spin start pop-up: the count wheel of 16 segments (slotdef::Rules_Vozirudove::WheelCounts) and the
// continue panel. A new trigger (the record's InFreeSpinType below 1) zeroes the record's counts and shows the wheel;
// free spins resumed on entry (InFreeSpinType 1 or more, no retrigger) show the continue panel only; a retrigger, or a
// wheel owed after a resume (the machine's FreespinFeature_IsRetrigger), shows the wheel again.
//
// The wheel drops in (DropDelay, then DropSeconds of out-bounce from above the screen) over a dimming that fades to
// MaskAlpha in MaskFadeSeconds; ArmDelay after the opening its spin button takes a press, which sends "evilFeature"
// once per show. The wheel turns at -900 degrees a second for at least Wheel_StopStartDelaySet real seconds and until
// the count is in ("VozirudoveFeature", the kept Svr_FeatureResult_N), then brakes and lands on a random segment
// carrying the count (segment 0 when none carries it) by DeceleratingWheel's guided landing, each frame counted at most
// MaxFrameSeconds. The pointer flicks (TickAngle degrees out in TickStepSeconds, and back TickStepSeconds later in
// TickStepSeconds) at each segment border it passes, at most every TickDelay; the stop lights the stop highlight
// (StopLightSeconds fade). Two frames after the collect delay the record takes the server's count (FreeSpinCountAdd,
// FreeSpinCount and FreeSpinCountSum); CollectSettle later a retrigger ends through the machine's RetriggerEnd at once,
// and a new trigger shows the continue panel (ContinuePopSeconds out-back pop), whose OK dispatches
// "SpinFreeStartEndTip". No answer: the wheel turns until the reply watchdog's lost-connection flow.
//
// The screen listener hears the opening at the shared start place, and at ShownAt the wheel's stop and the continue
// panel's count. Every wait and tween runs on real time. A missing scene part is skipped. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonGraphic.h"

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/wheel/DeceleratingWheel.h"
#include "machines/kit/registry/PartMachine.h"

class CommonEventData;
class SpinEventData;

class TipFreeSpinStartStart_Vozirudove : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Vozirudove";
    static constexpr const char* ReplyEvent = "VozirudoveFeature";
    static constexpr const char* ShownAt = "TipFreeSpinStartStart_Vozirudove";
    static constexpr float MaskAlpha = 0.92f;
    static constexpr float MaskFadeSeconds = 0.6f;
    static constexpr float DropDelay = 0.6f;
    static constexpr float DropSeconds = 1.0f;
    static constexpr float DropFromY = 720.0f;
    static constexpr float DropToY = -14.0f;
    static constexpr float ArmDelay = 1.6f;
    static constexpr float CollectSettle = 0.4f;
    static constexpr float ContinuePopSeconds = 0.4f;
    static constexpr float StopLightSeconds = 0.2f;
    static constexpr float TickDelay = 0.12f;
    static constexpr float ArrowFadeSpeed = -400.0f;
    static constexpr float ArrowFadeSeconds = 1.0f;
    static constexpr float TickAngle = 50.0f;
    static constexpr float TickStepSeconds = 0.1f;
    // The longest frame the wheel and the pointer count, real seconds.
    static constexpr float MaxFrameSeconds = 0.1f;
    static constexpr int Ticks = 18;

    // The count of the last "evilFeature" answer (Arg_Int), kept by the reply router before "VozirudoveFeature".
    static inline std::shared_ptr<CommonEventData> Svr_FeatureResult_N;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    // Whether the wheel shown counts a retrigger (the machine's flag), and what ends a retrigger's wheel.
    std::function<bool()> IsRetrigger;
    std::function<void()> RetriggerEnd;

    // ---- scene
    engine::Ref<engine::RectTransform> Wheel_ContainerRect, Wheel_Center_WheelContainerRect,
        Wheel_Center_WheelRotationRect, Wheel_Stop_Arrow_Rect, StopEffect, Continue_ContainerRect;
    engine::Ref<engine::Image> Wheel_Container_MaskIma;
    engine::Ref<engine::Button> Wheel_Center_WheelSpinBtn, Continue_OkBtn;
    engine::Ref<engine::Text> Continue_FreeSpinCountText;
    // The spin button's glow ("daiji", frozen until the wheel is armed; colour [0] idle, [1] spinning) and the
    // pointer's animation ("zhizhen2" while the wheel turns, faded out in ArrowFadeSeconds as it brakes below
    // -ArrowFadeSpeed degrees a second): the children "Wheel/Disc/SpinBtn/Glow" and "Wheel/Disc/Pointer/Effect".
    engine::Ref<skeleton::SkeletonGraphic> Wheel_Center_WheelSpinButton_Effect, Wheel_Stop_Arrow_Effect;
    std::vector<engine::Color> Wheel_Center_WheelSpinButton_EffectColor{engine::Color::white(),
                                                                        engine::Color{0.6f, 0.6f, 0.6f, 1.0f}};
    std::shared_ptr<audio::AudioClip> SpinAu, SpinEndAu;

    // ---- wheel state
    bool IsWheelType = false;
    bool Wheel_IsSpinDataGet = false;
    bool Wheel_IsSpinDataComplete = false;
    std::int32_t Wheel_StopIndex = 1;
    float Wheel_StopStartDelaySet = 3.0f;
    float Wheel_RotationSpeedSet = -900.0f;
    float Wheel_CollectDelaySet = 0.0f;
    float Wheel_CollectDelay = 0.0f;
    bool IsWheel_CollectEffect = false;
    bool IsWheel_CollectEffectComplete = false;
    std::vector<float> Wheel_Stop_Arrow_Rotations;
    std::int32_t Wheel_Stop_ArrowEffect_Index_Pre = -100;
    float Wheel_Stop_ArrowEffect_Delay = 0.0f;
    // Pointer flicks started (each segment border passed, at most one per TickDelay).
    std::int32_t PointerTicks = 0;
    DeceleratingWheel Wheel{{.Sectors = 16,
                             .RotationSpeedSet = -900.0f,
                             .StopStartDelaySet = 3.0f,
                             .Stop = DeceleratingWheel::Landing::Guided,
                             .MaxFrame = MaxFrameSeconds}};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void ShowEnd();
    void OnWheel_Spin();
    void Continue_Ok();
    std::shared_ptr<IEventData> OnWheel_SpinData(std::shared_ptr<IEventData> data);

    // The wheel takes a press now; the continue panel is up; the pop-up is in play (a wheel shown and not yet
    // collected).
    bool SpinReady() const { return armed_ && !Wheel.IsSpin; }
    bool ContinueShown() const;
    bool InPlay() const { return inPlay_; }
    // One frame of the wheel's motion and its pointer (also what Update runs).
    void WheelFrame(float dt);

private:
    PartMachine machine_;
    void LinkParts();
    void Wheel_Intial();
    void Continue_Intial();
    void Continue_Show();
    void Report(const std::string& text);
    void Unreport();
    void ArrowTick(float dt);
    // The glow in its colour `colour`, "daiji" looping, frozen or not.
    void GlowSet(std::size_t colour, bool frozen);
    // The pointer's animation at its set-up pose, frozen and clear.
    void ArrowRest();
    engine::Routine WheelShowProcess();
    engine::Routine CollectProcess();

    bool armed_ = false;
    bool inPlay_ = false;
    bool reported_ = false;
    bool arrowFaded_ = false;
};
