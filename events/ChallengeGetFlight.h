#pragma once
// The in-machine flight of a challenge's collectible (the spin-collect diamond, the lucky-eggs hammer): the picture
// group `Container` pops up in the middle of the screen, then flies into the top bar's icon and shrinks, and the
// flight ends with the owner's completion event. The timeline, in real time with tweens on unscaled time:
// one frame; pop from scale 0 at anchored (0, 0) to 1 in PopSeconds (out-bounce) with the clip; PopSeconds; then
// HoldSeconds; then, when the top bar's icon exists, a move to it in MoveSeconds (linear) while the scale goes to
// ShrinkScale in ShrinkSeconds (out-quart); ShrinkSeconds (also without an icon); the group is hidden at anchored
// (0, 800) and the completion event is dispatched. Main thread only.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"

namespace engine {
class Transform;
}

class ChallengeGetFlight : public engine::Component {
public:
    static constexpr float PopSeconds = 1.0f;
    static constexpr float HoldSeconds = 0.2f;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float ShrinkSeconds = 1.0f;
    static constexpr float ShrinkScale = 0.12f;
    static constexpr float ParkedY = 800.0f;

    engine::Ref<engine::RectTransform> Container;
    engine::Ref<engine::Image> LightIma;
    std::shared_ptr<audio::AudioClip> DiamondGetAu;

protected:
    // The first object of that name below `under`, depth first.
    static engine::Transform* FindNamed(engine::Transform& under, const std::string& name);
    // The flight: after `delay` seconds (none at 0) the group is shown at scale 0 with its glow at scale 1 and
    // `picture` shown, then the timeline above runs; `target` names the top bar's icon (found below the bar by
    // that name). One routine, so stopping it stops the whole flight.
    engine::Routine Fly(std::string target, std::string completeEvent, float delay, engine::Image* picture);
};
