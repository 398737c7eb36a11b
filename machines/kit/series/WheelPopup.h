#pragma once
// The spin the machines' wheel pop-ups share: a wheel image that turns, its segment objects (children of the image,
// each named with its segment's name and turned to its place about z), the motion onto a chosen segment, and the
// swap of the background music for the wheel's own loop while it turns. A pop-up derives from it, shows its wheel,
// sets IsSpin, and later chooses the stop (ChooseTarget); SpinUpdate runs each frame and calls SpinComplete once
// the wheel rests.
//
// SpinUpdate, on unscaled time, a frame counted at most LongestFrame:
//   1. speed: slowing (IsSpinStopStart) adds SlowDown x dt until the speed is above ApproachSpeed (-100 deg/s), then
//      sets it to ApproachSpeed and IsSpinStop, moving RotationEnd one turn on when the angle is at or below it;
//      spinning up adds SpinUp x dt down to RotationSpeedSet (-1200 deg/s); at full speed StopStartDelay counts
//      down, and once it has run out and the target is known (IsDataComplete) the slowing starts;
//   2. angle: in the final approach (IsSpinStop) the angle eases to RotationEnd by 1.2 x dt of what is left per
//      frame, never faster than the speed allows, and the wheel is complete within SettledSet degrees (Settled,
//      0.2, unless the pop-up sets another);
//      otherwise it turns by the speed and stays within (-360, 0];
//   3. the shown wheel's image takes (0, 0, Rotation) as its local rotation.
// From the defaults: full speed after about 1.33 s, held StopStartDelaySet and until the target is known, slowed to
// -100 deg/s in about 3.67 s, then the approach.
//
// ChooseTarget picks, with equal chance, one of the segments named so (RectTarget, RotationEnd = minus its z
// angle in [0, 360)); a name no segment carries sets nothing and returns false, and the pop-up decides what then.
// Sounds are the machine bundle's, by name; none is fine. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

class MusicManager;
class SlotMachineController;

class WheelPopup : public engine::Component {
public:
    // The screen listener's place of every wheel pop-up's lines.
    static constexpr const char* ShownAt = "WheelPopup";
    static constexpr float LongestFrame = 0.1f;
    static constexpr float SpinUp = -900.0f;
    static constexpr float SlowDown = 300.0f;
    static constexpr float ApproachSpeed = -100.0f;
    static constexpr float ApproachEase = 1.2f;
    static constexpr float Settled = 0.2f;
    static constexpr float Turn = 360.0f;

    int Type = 0;
    bool IsSpin = false;
    float StopStartDelaySet = 2.0f;
    float StopStartDelay = 0.0f;
    bool IsSpinStopStart = false;
    bool IsSpinStop = false;
    bool IsSpinComplete = false;
    bool IsDataComplete = false;
    float RotationSpeedSet = -1200.0f;
    float RotationSpeed = 0.0f;
    float Rotation = 0.0f;
    float RotationEnd = 0.0f;
    float SettledSet = Settled;
    engine::Ref<engine::Transform> RectTarget;
    float deltaTime = 0.0f;

    // The machine's name in the log.
    std::string Machine;
    // The loop that replaces the music while the wheel turns; none skips the swap.
    engine::Ref<audio::AudioSource> Wheel_AudioSource;

    void Update() override { SpinUpdate(); }
    void SpinUpdate();

    // Asked to spin and not yet reported.
    bool InUse() const { return inUse_; }

protected:
    // Clears the spin: flags off, speed and angle 0, the hold countdown from its setting.
    void ResetSpin();
    bool ChooseTarget(const std::vector<engine::Ref<engine::Transform>>& segments, std::string_view name);
    // The image the spin turns (none: nothing is turned).
    virtual engine::Transform* ShownWheel() const = 0;
    // The wheel came to rest on its target.
    virtual void SpinComplete() = 0;
    // The wheel's loop instead of the music, while music is on; and back. Each says whether it swapped.
    bool MusicToWheel();
    bool MusicBack();
    static void PlayOnce(std::string_view sound);
    // The child of `parent` named `name`, made (with a rectangle) when the scene has none.
    static engine::Transform* Part(engine::Transform* parent, const std::string& name);
    // The pop-up component the scene's machine object holds under `name`, or a new one on an object made under
    // `layer` (the machine object when null); either is linked to the machine `root` belongs to.
    template <class T>
    static T* Find(engine::Transform* root, engine::Transform* layer, const std::string& name);
    // The part's component T, added when it has none.
    template <class T>
    static T* Has(engine::Transform* part) {
        if (auto* found = part->gameObject()->template GetComponent<T>()) return found;
        return part->gameObject()->template AddComponent<T>();
    }
    // Shows or hides the object of a part that is set.
    template <class T>
    static void ShowPart(const engine::Ref<T>& part, bool shown) {
        if (part) part->gameObject()->SetActive(shown);
    }

    // The machine the pop-up was linked to, else the one above it; its seat hands the music.
    MusicManager* Music();
    void LinkMachine(engine::Transform* root);

    bool inUse_ = false;
    engine::Ref<SlotMachineController> machine_;
};

template <class T>
T* WheelPopup::Find(engine::Transform* root, engine::Transform* layer, const std::string& name) {
    if (engine::Transform* found = root != nullptr ? root->Find(name) : nullptr) {
        if (auto* popup = found->gameObject()->template GetComponent<T>()) {
            popup->LinkMachine(root);
            return popup;
        }
    }
    engine::Transform* made = Part(layer != nullptr ? layer : root, name);
    T* popup = made->gameObject()->template AddComponent<T>();
    popup->LinkMachine(root);
    return popup;
}
