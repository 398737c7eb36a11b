/*
 * Turns an animator state's entry and exit callbacks into bus events. Each callback runs the base
 * class's handling first, then dispatches its own event name with data built by Payload.
 */
#include "ui/effects/animators/AnimatorStateListener.h"

#include "app/bus/Dispatcher.h"

// Every event gets its own object, so a handler that keeps one does not see it change at the next
// event. The state info is stored by value because the reference belongs to the caller and may not
// outlive the callback.
std::shared_ptr<AnimationStateEventData> AnimatorStateListener::Payload(animator::Animator* animator,
                                                                        const animator::AnimatorStateInfo& stateInfo,
                                                                        int layerIndex) {
    auto data = std::make_shared<AnimationStateEventData>();
    data->Animator = animator;
    data->AnimatorStateInfo = stateInfo;
    data->LayerIndex = layerIndex;
    return data;
}

void AnimatorStateListener::OnStateEnter(animator::Animator* animator, const animator::AnimatorStateInfo& stateInfo,
                                         int layerIndex) {
    animator::StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    Dispatcher::Dispatch(EnterEvent, Payload(animator, stateInfo, layerIndex));
}

void AnimatorStateListener::OnStateExit(animator::Animator* animator, const animator::AnimatorStateInfo& stateInfo,
                                        int layerIndex) {
    animator::StateMachineBehaviour::OnStateExit(animator, stateInfo, layerIndex);
    Dispatcher::Dispatch(ExitEvent, Payload(animator, stateInfo, layerIndex));
}
