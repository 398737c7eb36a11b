#pragma once
// The ZirudarAvidozaru machine's wheel panel (WheelPopup's spin): three wheels (type 0 the base game's bet multipliers,
// 1 the free spins', 2 the jackpot tiers), one of them on screen at a time; the panel stays. Show(type) puts wheel
// `type` on screen at rest (angle 0), hides the other two panels and that wheel's big and small highlights. Spin(delay,
// type, value, count): Show(type), "Wheel_GetAu", then after delay + SpinLead the wheel turns ("Wheel_SpinAu", its loop
// instead of the music) and TargetWait later the stop is chosen among its segments named `value` (decimal). At rest the
// music comes back, "Wheel_ResultAu" plays and a highlight lights the segment: the small one for the jackpot wheel's
// mini (3), the free-spin wheel's values under 10 and the base-game wheel's 1 to 9, the big one otherwise; its particle
// systems play, its frame fades in (FrameFadeSeconds) and its light pulses between 0 and LightAlpha every
// LightPulseSeconds until the next Show. ReportWait later "ZirudarAvidozaru_WheelEnd" (CommonEventData Args_Int [type,
// value, count]) goes out; the panel stays with the wheel at its stop. A value no segment carries is logged: the wheel
// stops where it is and the end goes out at once with value -1. Waits and tweens are real time. What it shows is
// reported to the screen listener at ShownAt. Main thread only.
//
// The scene's objects are found under the panel by their names (Container1, WheelImg1, its segments, EffectRect1_Big,
// ...); what the bundle lacks is made as plain objects, a wheel's segments from its list of values, segment i turned to
// i times 360 / count degrees.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/series/WheelPopup.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"

class TipWheel_ZirudarAvidozaru : public WheelPopup {
public:
    static constexpr const char* ObjectName = "TipWheel_ZirudarAvidozaru";
    static constexpr const char* EndEvent = "ZirudarAvidozaru_WheelEnd";
    // The screen listener's place of its lines: a panel that stays, no pop-up the player waits on.
    static constexpr const char* ShownAt = "ZirudarAvidozaruWheel";
    static constexpr int Wheels = 3;
    static constexpr float SpinLead = 0.4f;
    static constexpr float TargetWait = 2.0f;
    static constexpr float ReportWait = 2.0f;
    static constexpr float FrameFadeSeconds = 0.3f;
    static constexpr float LightPulseSeconds = 0.8f;
    static constexpr float LightAlpha = 50.0f / 255.0f;
    static constexpr std::int32_t MiniTier = 3;

    // A highlight: its object, particle systems, frame image and light image.
    struct Highlight {
        engine::Ref<engine::Transform> EffectRect;
        std::vector<engine::Ref<particles::ParticleSystem>> EffectPSs;
        engine::Ref<engine::Image> EffectKuang;
        engine::Ref<engine::Image> EffectLight;
    };
    struct Wheel {
        engine::Ref<engine::Transform> Container;
        engine::Ref<engine::Transform> WheelImg;
        engine::Ref<engine::Transform> WheelCenterImg;
        engine::Ref<engine::Transform> PointerRect;
        engine::Ref<skeleton::SkeletonGraphic> FrameEffect;
        std::vector<engine::Ref<engine::Transform>> WheelRects;
        Highlight Big;
        Highlight Small;
    };

    std::int32_t Value = 0;
    std::int32_t Count = 0;
    std::array<Wheel, Wheels> Panels;

    // The panel under the machine object `root` (or made under `layer`), linked, what the scene lacks made from
    // `values` (per wheel, its segment values in order around it).
    static TipWheel_ZirudarAvidozaru* InScene(engine::Transform* root, engine::Transform* layer,
                                              const std::vector<std::vector<std::int32_t>>& values);
    void Build(const std::vector<std::vector<std::int32_t>>& values);

    void Show(int type);
    void Spin(float delay, int type, std::int32_t bet_jackpot, std::int32_t freespin);
    // Whether wheel `type` stopping on `value` lights the big highlight (else the small one).
    static bool BigHighlight(int type, std::int32_t value);

protected:
    engine::Transform* ShownWheel() const override;
    void SpinComplete() override;

private:
    engine::Routine SpinProcess(float delay, int type, std::int32_t bet_jackpot, std::int32_t freespin);
    engine::Routine DelayExit();
    void End(std::int32_t value);
    static void HideHighlight(const Highlight& highlight);
    void Light(const Highlight& highlight);
    bool Known(int type) const { return type >= 0 && type < Wheels; }

    int shownType_ = -1;
};
