#pragma once
// Duzezare's re-spin start wheel pop-up on the kit's wheel spin (WheelPopup): the unknown-chip wheel (type 1),
// which names the chip every unknown chip of the opening board becomes, and the all-chips wheel (type 2), which
// names the chip whose table multiplier a full grid's collection pays. The server draws the chip; the pop-up only
// chooses which of the face's segments for it to stop on, and a small offset.
//
// Show(type, cells): the type's face at angle 0 (the other hidden), the highlight hidden with its skeleton back in
// its setup pose, the bottom at BottomPosY times the screen's shape over the reference's, the pointer and the border
// slide in over SlideSeconds, the button's glow fades to alpha 1 over GlowSeconds and back, for ever, and the spin
// button takes a press. OnSpin (the button): the glow fades out over GlowOutSeconds, the wheel speeds up at 900
// deg/s2 to -1200 deg/s, its loop (Wheel_AudioSource, the bundle's sound of that name) takes the music's place and
// "duzEzareFeature" goes out with the unknown chips' board cells (type 1) or
// none (type 2); the command arms the reply watchdog, so a reply that never comes ends in the lost-connection
// flow. The answer ("DuzezareGetFeature", a FeatureGameEventData whose Amount1 is the chip) picks one of the
// segments named "<chip>_0" .. "<chip>_5" at random, the end angle minus that segment's angle plus an offset drawn
// from -4 to 4 degrees (StopOffset); after at least StopStartDelaySet at full speed the wheel slows by 300 deg/s2 to
// -100 deg/s and eases onto the end angle, resting within 0.8 degrees of it; the highlight, turned over the chosen
// segment, loops its skeleton's HighlightAnimation for HighlightSeconds while WinSound sounds once, the pointer and
// border slide out (SlideSeconds), and "DuzezareUnknowWheelEnd" or
// "DuzezareAllChipsWheelEnd" goes out with the answer. An answer that is not a FeatureGameEventData, or that comes
// while no spin waits for one, is logged and ignored; one whose chip no segment of the face shows is logged and
// refused: the wheel stops where it is and the end goes out at once with the answer, so the machine's flow goes on.
// All motion runs on unscaled time. What it shows goes to the screen listener at WheelPopup::ShownAt. Main thread
// only.
//
// The scene's parts are found under the pop-up by name (WheelImg1, WheelImg2, Pointer, Border, Bottom, Spin,
// SpinEffect, EffectRect with its skeleton Effect, Wheel_AudioSource); what the bundle lacks is made as plain
// objects, each face's segments from Rules_Duzezare's face lists,
// segment i turned to -i x 360 / count degrees so that the wheel at i x 360 / count shows it under the pointer.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "machines/kit/series/WheelPopup.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"

class FeatureGameEventData;
class SlotMachineController;

namespace engine {
class Image;
}
namespace skeleton {
class SkeletonGraphic;
}

class TipReSpinWheel_Duzezare : public WheelPopup {
public:
    static constexpr const char* ObjectName = "ReSpinWheel";
    static constexpr const char* ReplyEvent = "DuzezareGetFeature";
    static constexpr const char* UnknownEndEvent = "DuzezareUnknowWheelEnd";
    static constexpr const char* AllChipsEndEvent = "DuzezareAllChipsWheelEnd";
    static constexpr int UnknownWheel = 1;
    static constexpr int AllChipsWheel = 2;
    static constexpr float SlideSeconds = 0.55f;
    static constexpr float HighlightSeconds = 2.0f;
    static constexpr float StopOffset = 4.0f;
    static constexpr float SettledDegrees = 0.8f;
    static constexpr int MostSegments = 6;
    static constexpr float PointerStartPosY = 700.0f, PointerEndPosY = 200.0f;
    static constexpr float BorderStartPosY = -1000.0f, BorderEndPosY = -240.0f;
    static constexpr float BottomPosY = -267.0f;
    static constexpr float GlowSeconds = 0.75f, GlowOutSeconds = 0.5f;
    static constexpr const char* HighlightAnimation = "animation";
    static constexpr const char* WinSound = "Wheel_Get";
    static constexpr const char* LoopSound = "Wheel_AudioSource";

    std::vector<std::int32_t> WheelPositionIndex;
    std::shared_ptr<FeatureGameEventData> FeatureGameEventDataN;
    // The stop's offset from the chosen segment's angle, then the highlight's angle.
    float RotationDelta = 0.0f;
    engine::Ref<engine::Transform> WheelImg1, WheelImg2, Pointer, Border, Bottom, EffectRect;
    engine::Ref<engine::Button> Spin;
    engine::Ref<engine::Image> SpinEffect;
    engine::Ref<skeleton::SkeletonGraphic> Effect;

    // The pop-up under the machine object `root` (its child ReSpinWheel), made there when the scene has none,
    // its parts linked and built; hidden. The pop-up takes its answer into `machine`'s seat and asks the seat's
    // game-server client for the chip.
    static TipReSpinWheel_Duzezare* InScene(engine::Transform* root, SlotMachineController& machine);
    void Build(SlotMachineController& machine);

    void Show(int type, std::vector<std::int32_t> cells);
    void OnSpin();
    std::shared_ptr<IEventData> OnDuzezareGetFeature(std::shared_ptr<IEventData> data);

    // Shown and waiting for the player's press; turning (pressed, not yet at rest).
    bool AwaitsPress() const;
    bool Turning() const { return IsSpin && !IsSpinComplete; }
    // The face's sector nearest the pointer at the wheel's angle.
    int SectorUnderPointer() const;

    // A face's sectors: the chip of each, from angle 0; the name of the n-th segment of a chip.
    std::span<const std::int32_t> Face(int type) const;
    static std::string SegmentName(std::int32_t chip, int n);

    void OnDestroy() override;

protected:
    engine::Transform* ShownWheel() const override;
    void SpinComplete() override;

private:
    engine::Routine DelayExit();
    void End();
    void Listen(bool on);
    void WheelLoopOff();
    void Glow(float alpha, float seconds, bool forever);

    engine::Ref<SlotMachineController> machine_;
    bool listening_ = false;
    bool ending_ = false;
    bool musicSwapped_ = false;
};
