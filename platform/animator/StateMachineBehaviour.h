#pragma once
// Code placed on an animator's state (Animator::AddBehaviour): the animator calls OnStateEnter on the frame the
// state is entered and OnStateExit on the frame it is left (another state entered, or the animator switched off
// or destroyed), each with the animator, a description of the state at that moment and the layer. The base does
// nothing; a subclass overrides what it needs. Called on the main thread, from the animator's update; a call may
// ask the animator to play another state, which it enters on its next update.

#include "platform/animator/AnimatorStateInfo.h"

namespace animator {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

protected:
    StateMachineBehaviour() = default;
};

}  // namespace animator
