#pragma once
// A state-machine animation: named states of known length, one playing per layer. Headless there is nothing
// to pose; the states, their times and the state entries and exits are what the game sees. Template fields:
//   states        the states, "name:seconds" entries separated by commas, each optionally followed by ":loop"
//                 (it plays round and round) or "> next" (at its end it hands over to the state `next`), e.g.
//                 "idle:1:loop, kuang_1_1:0.4 > idle"; read when the animator wakes and whenever the text changes
//   defaultState  the state layer 0 enters whenever the animator becomes live (the first state listed when empty)
//   layers        how many layers it has (1 to MaxLayers); layers above 0 play only what Play gives them
//   speed         how fast every state plays (1 normal, 0 stands still)
//   unscaledTime  play on real time instead of game time, so it keeps playing while the game clock stands
//
// Each frame, while live (enabled on an active object), every layer first takes the state asked of it since its
// last update (Play, or the default state after switching on): the old state is left and the new one entered at
// its start; otherwise the state plays on by the frame's time times speed and, at its end, hands over to its next
// state when it names one, or holds (a state played once) or plays round again (a looping one). Entering and
// leaving call the behaviours placed on the state (StateMachineBehaviour), leaving first. Switched off, the
// animator leaves its states (their behaviours hear it) and forgets them; switched on again it starts over in the
// default state.
//
//   auto* flash = object->AddComponent<animator::Animator>();
//   flash->states = "kuang_1_1:0.4";
//   flash->AddBehaviour<MyBehaviour>("kuang_1_1");
//   flash->Play("kuang_1_1");
//
// An unknown state or layer is logged and changes nothing. A copy (an instantiated template) has the same fields,
// no behaviours and a fresh state. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animator/AnimatorStateInfo.h"
#include "platform/animator/StateMachineBehaviour.h"
#include "platform/engine/objects/Component.h"

namespace animator {

class Animator : public engine::Component {
public:
    static constexpr int MaxLayers = 4;

    std::string states;
    std::string defaultState;
    int layers = 1;
    float speed = 1.0f;
    bool unscaledTime = false;

    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    // The hash of a state's name, as AnimatorStateInfo::shortNameHash holds it; the same text always gives the
    // same hash.
    static std::int32_t StringToHash(std::string_view name);

    // Asks `layer` to enter `state` at its start on the animator's next update (a later ask on the same layer
    // before that replaces it).
    void Play(std::string_view state, int layer = 0);
    // What `layer` plays now (all zero while it plays nothing).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The name of the state `layer` plays; empty while it plays nothing.
    const std::string& CurrentStateName(int layer = 0) const;
    bool HasState(std::string_view state);

    // Places a behaviour on `state`, owned by the animator; null (logged) for a state it does not have.
    template <class T, class... Args>
    T* AddBehaviour(std::string_view state, Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T* placed = behaviour.get();
        return Place(state, std::move(behaviour)) ? placed : nullptr;
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State {
        std::string name;
        std::int32_t hash = 0;
        float length = 0.0f;
        bool loop = false;
        std::string next;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Layer {
        int playing = -1;  // index into states_
        float time = 0.0f;
        int asked = -1;    // the state to enter on the next update
    };

    void Refresh();
    int Find(std::string_view name) const;
    bool Place(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    AnimatorStateInfo Info(const Layer& layer) const;
    void Enter(int layerIndex, int state);
    void Leave(int layerIndex);
    void LeaveAll();
    // Layer 0 takes the default state unless it was asked for another since the animator became live.
    void StartOver();
    int LayerCount() const;

    std::vector<State> states_;
    std::array<Layer, MaxLayers> layers_{};
    std::string parsed_;
    bool everParsed_ = false;
    bool startOver_ = false;
};

// Lets object templates create Animator components by that class name, with the fields above.
void DeclareTemplateClasses();

}  // namespace animator
