#pragma once
// The re-spin counter's reset as the later chip machines play it when a re-spin lands a new chip (in place of the
// hold-and-spin kit's 1.5 s effect over the counter): the panel over the counter shows and its first skeleton plays
// "animation" once; FirstSeconds later the second skeleton plays "animation3" once; SecondSeconds later the counter
// shows the count a new chip restores ("3"); CountSeconds later both skeletons stop and hide with the panel. The count
// itself follows the server's replies. Stepped by the machine each frame on real time, so it runs on while a pop-up
// stops the game clock; a start while it runs plays it again from its beginning. A missing widget is skipped. Main
// thread only.
//
//   reset.Link(machine->transform(), machine->RespinCountTex.get());
//   reset.Start(3);                                       // a re-spin landed a new chip
//   reset.Advance(engine::Time::unscaledDeltaTime());     // each frame, after the step that may start it

#include <cstdint>
#include <string>

#include "platform/engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
namespace skeleton {
class SkeletonGraphic;
}

class HoldCountReset {
public:
    // The panel (a child of the machine object) and its two skeletons.
    static constexpr const char* PanelName = "RespinCountReset";
    static constexpr const char* EffectName = "Effect";
    static constexpr const char* Effect1Name = "Effect1";
    static constexpr const char* EffectAnimation = "animation";
    static constexpr const char* Effect1Animation = "animation3";
    // Seconds from the start to the second skeleton, from it to the count, from the count to the end.
    static constexpr double FirstSeconds = 0.8;
    static constexpr double SecondSeconds = 0.2;
    static constexpr double CountSeconds = 0.6;

    // Finds the panel and its skeletons under `root`; `count` is the counter's text.
    void Link(const engine::Transform* root, engine::Text* count);
    void Start(std::int32_t restored);
    void Advance(double realSeconds);
    bool Running() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, First, Second, Count };
    void Play(skeleton::SkeletonGraphic* effect, const char* animation) const;
    void Stop(skeleton::SkeletonGraphic* effect) const;

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<skeleton::SkeletonGraphic> effect_, effect1_;
    engine::Ref<engine::Text> count_;
    Phase phase_ = Phase::Idle;
    double elapsed_ = 0.0;
    // Started in this frame: its first wait counts from the next one.
    bool startedThisFrame_ = false;
    std::string restored_;
};
