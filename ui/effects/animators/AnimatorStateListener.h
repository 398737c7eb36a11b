#pragma once
// Placed on an animator's state, it reports the state's entries and exits on the bus: "AnimationStateEnter"
// when the state is entered and "AnimationStateExit" when it is left, each with a new AnimationStateEventData
// (the animator, a copy of the state's description at that moment, the layer). No handler of the game listens
// to them yet; a screen that wants to follow an animation listens to these names. Main thread only.
//
//   animator->AddBehaviour<AnimatorStateListener>("kuang_1_1");

#include <memory>

#include "app/bus/IEventData.h"
#include "platform/animator/Animator.h"
#include "platform/animator/StateMachineBehaviour.h"
#include "platform/engine/core/Ref.h"

class AnimationStateEventData : public IEventData {
public:
    engine::Ref<animator::Animator> Animator;
    animator::AnimatorStateInfo AnimatorStateInfo;
    int LayerIndex = 0;
};

class AnimatorStateListener : public animator::StateMachineBehaviour {
public:
    static constexpr const char* EnterEvent = "AnimationStateEnter";
    static constexpr const char* ExitEvent = "AnimationStateExit";

    void OnStateEnter(animator::Animator* animator, const animator::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(animator::Animator* animator, const animator::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

private:
    static std::shared_ptr<AnimationStateEventData> Payload(animator::Animator* animator,
                                                            const animator::AnimatorStateInfo& stateInfo,
                                                            int layerIndex);
};
