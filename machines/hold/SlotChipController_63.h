#pragma once
// RivaveRize's chip wheel (machine 63): a small strip of chip labels that turns on a collector wild's cell while
// the wild becomes the chip it bought, and stops on that chip. A wheel born of a wild 11 (Type 1) shows value
// chips with the two small jackpot chips as decoys, one of a wild 13 (Type 2) only jackpot chips. Create builds it
// under the cell: Container > IntialEffect (the intro skeleton, "animation3"), SpinRect (the window, shown when the
// strip moves) > SpinContainerRect (the strip: one label per decoy from a random place in its list, then
// Result_IconNumberAuto). SpinEffect plays the intro for IntroSeconds, then moves the strip's anchored height from
// StartEndPosYs[0] to StartEndPosYs[1] - Overshoot in RollSeconds and settles it in SettleSeconds, sounds its landing
// MoveSeconds after the intro, shows the stop for StopShownSeconds and is over after SpinSeconds (Spinning false);
// every wait and tween runs on real time. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

class IconNumberAuto;
class HoldChipTable;
namespace engine {
class RectTransform;
class GameObject;
}  // namespace engine
namespace skeleton {
class SkeletonGraphic;
}

class SlotChipController_63 : public engine::Component {
public:
    static constexpr const char* ClassName = "SlotChipController_63";
    static constexpr const char* IntroAnimation = "animation3";
    static constexpr float IntroSeconds = 0.7f;
    static constexpr float RollSeconds = 1.5f;
    static constexpr float SettleSeconds = 0.2f;
    static constexpr float Overshoot = 20.0f;
    // The strip's move until its landing sound, then the stop shown: the wheel's spin is over after all three.
    static constexpr float MoveSeconds = 1.6f;
    static constexpr float StopShownSeconds = 1.0f;
    static constexpr float SpinSeconds = IntroSeconds + MoveSeconds + StopShownSeconds;
    // The height between two labels of the strip.
    static constexpr float LabelPitch = 90.0f;

    // Decoy chip ids, by type.
    static constexpr std::array<std::int32_t, 11> Ids_Wild = {19, 15, 22, 18, 21, 14, 24, 16, 20, 23, 17};
    static constexpr std::array<std::int32_t, 8> Ids_Wild2 = {23, 25, 24, 23, 26, 23, 25, 24};

    // A wheel named `name` under `parent` (a cell's container), its labels those of `chips` at `bet`.
    static SlotChipController_63* Create(engine::GameObject* parent, const std::string& name, const HoldChipTable& chips,
                                         std::int64_t bet);

    // The wheel's labels: the decoys of `type` from a random place, then the bought chip `id`; the strip at its start.
    void Initialize(int type, std::int32_t id, std::int32_t index);
    void SpinEffect();
    void OnDestroy() override;

    int Type = 1;
    std::int32_t Id = 0;
    std::int32_t Index = 0;
    bool Spinning = false;
    engine::GameObject* Container = nullptr;
    engine::RectTransform* SpinRect = nullptr;
    engine::RectTransform* SpinContainerRect = nullptr;
    std::vector<IconNumberAuto*> IconNumberAutoList;
    IconNumberAuto* Result_IconNumberAuto = nullptr;
    skeleton::SkeletonGraphic* IntialEffect = nullptr;
    std::array<float, 2> StartEndPosYs{0.0f, 0.0f};
    // The decoys the last Initialize showed, in strip order.
    std::vector<std::int32_t> Shown;
    // Plays a sound of the machine's bundle by name (none: silent).
    std::function<void(const char*)> Play;

private:
    engine::Routine SpinEffectProcess();
    void LabelAs(IconNumberAuto& label, std::int32_t id) const;

    const HoldChipTable* chips_ = nullptr;
    std::int64_t bet_ = 0;
};
