#pragma once
// The transition scene ("Transition"): waits TransitionDelay seconds of real time, and for a portrait machine
// until the device has turned, then navigates to TransitionType ("Home" or "GamePlay"). Callers set both statics
// and navigate to "Transition"; the loading scene keeps the delay up while the screen turns.

#include <string>

#include "app/scenes/BaseSceneController.h"

namespace engine {
class GameObject;
}

class TransitionControllers : public BaseSceneController {
public:
    static inline TransitionControllers* Instance = nullptr;
    static inline std::string TransitionType;
    static inline float TransitionDelay = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override {}

    void TransitionUpdate();

    // The scene's objects: a full-screen canvas with a dark background, its camera and this controller.
    static void BuildScene(engine::GameObject& root);
};
