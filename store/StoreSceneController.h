#pragma once
// The base of the three store scenes: waking makes the scene its class's Instance and sets the class's IsShow;
// destruction clears both (Instance only while it is this scene).

#include "app/scenes/BaseSceneController.h"

template <class Scene>
class StoreSceneController : public BaseSceneController {
public:
    void Awake() override {
        Scene::Instance = static_cast<Scene*>(this);
        Scene::IsShow = true;
    }
    void OnDestroy() override {
        if (Scene::Instance == this) Scene::Instance = nullptr;
        Scene::IsShow = false;
    }
};
