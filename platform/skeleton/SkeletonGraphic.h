#pragma once
// A UI skeleton: a graphic with a colour that plays named animations of known length (SkeletonData). Its
// template fields:
//   animations          the animations it can play, "name:seconds, ..." (read when it wakes and whenever the text
//                       changes afterwards)
//   startingAnimation   played on track 0 when it wakes (none when empty), looping with startingLoop
//   timeScale           speed of every track (1 normal, 0 stands still)
//   freeze              a frozen skeleton keeps its pose and does not advance, however it is updated
//   unscaledTime        advance on real time instead of game time
//   autoUpdate          the frame loop advances it in Update; effects that drive it themselves call Tick() once a
//                       frame as well (which then moves it twice, as such templates are set up to do)
//   color               tint and alpha (tween::FadeColorAlpha fades it)
//
//   auto* skel = object->GetComponent<skeleton::SkeletonGraphic>();
//   skel->SetToSetupPose();
//   skel->state().ClearTracks();
//   skel->state().SetAnimation(0, "win", false);
//   skel->state().AddCompleteListener([](const skeleton::TrackEntry& e) { ... });
//
// A copy (an instantiated template) has the same fields and a fresh state: no tracks and no listeners. Main
// thread only.

#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

class SkeletonGraphic : public engine::Component {
public:
    std::string animations;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    bool freeze = false;
    bool unscaledTime = false;
    bool autoUpdate = true;
    engine::Color color = engine::Color::white();

    SkeletonGraphic() : state_(&data_) {}
    SkeletonGraphic(const SkeletonGraphic& other);
    SkeletonGraphic& operator=(const SkeletonGraphic&) = delete;

    AnimationState& state();
    const SkeletonData& data();

    // Back to the pose the skeleton has without any animation applied; the next advance of a playing track
    // poses it again.
    void SetToSetupPose() { atSetupPose_ = true; }
    bool atSetupPose() const { return atSetupPose_; }

    // Advances by this frame's time (game or real as unscaledTime says) times timeScale; nothing while frozen.
    void Tick();
    // Advances by `seconds` times timeScale; nothing while frozen.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    void Refresh();

    SkeletonData data_;
    AnimationState state_;
    std::string parsed_;
    bool everParsed_ = false;
    bool atSetupPose_ = true;
};

// Lets object templates create SkeletonGraphic components by that class name, with the fields above.
void DeclareTemplateClasses();

}  // namespace skeleton
