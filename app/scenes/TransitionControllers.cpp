/*
 * Runs a small countdown each frame and then moves on to the scene that was asked for. The request
 * lives in two statics, TransitionType and TransitionDelay, so it can be set before this scene
 * exists; an empty type means nothing is pending. Update drives TransitionUpdate, which counts the
 * delay down, holds a portrait game back until the screen has turned, navigates, and clears the
 * request so that it is served once.
 */
#include "app/scenes/TransitionControllers.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"

namespace {

// Upside-down counts too: either upright position lets a portrait game start.
bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

void TransitionControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
}

void TransitionControllers::OnDestroy() {
    // Another controller may have woken and taken Instance already; the check keeps this one from
    // clearing the newer pointer.
    if (Instance == this) Instance = nullptr;
}

void TransitionControllers::Update() {
    BaseSceneController::Update();
    TransitionUpdate();
}

void TransitionControllers::TransitionUpdate() {
    if (TransitionType.empty()) return;
    if (TransitionDelay > 0.0f) {
        // The frame that brings the delay to zero or below does not navigate; the next one does.
        // With 0.03 left and frames of 0.02 s it goes to 0.01, then -0.01, and the third frame
        // moves on.
        TransitionDelay -= engine::Time::unscaledDeltaTime();
    } else if (TransitionType == ConfigSceneModel::Home) {
        NavigateTo(ConfigSceneModel::Home);
        TransitionType.clear();
        TransitionDelay = 0.0f;
    } else if (TransitionType == ConfigSceneModel::GamePlay) {
        if (ServiceSlot<IGameScreen>::Get().IsGameVertical() && !IsPortrait(engine::Screen::orientation())) {
            // Still landscape: the request is kept and the orientation is looked at again after
            // another 0.2 s, for as long as it takes.
            TransitionDelay = 0.2f;
        } else {
            NavigateTo(ConfigSceneModel::GamePlay);
            TransitionType.clear();
            TransitionDelay = 0.0f;
        }
    } else {
        // A type that is neither scene is dropped, or it would be compared again on each frame.
        TransitionType.clear();
        TransitionDelay = 0.0f;
    }
}

void TransitionControllers::BuildScene(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", &root);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* background = engine::GameObject::Create("Bg", &root);
    background->AddComponent<engine::RectTransform>()->Stretch();
    background->AddComponent<engine::Image>()->color = engine::Color::black();
    auto* controller = root.AddComponent<TransitionControllers>();
    controller->CurCanvasScaler = scaler;
    controller->CurCamera = camera;
}
