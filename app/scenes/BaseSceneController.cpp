/*
 * Fits canvas scalers to the screen, registers the scene with the application root and sets its
 * drawing order. Start settles IsPopup, and the sorting and camera methods then choose their
 * values by it. Navigation and closing are passed on to the root, and do nothing while there is no
 * root.
 */
#include "app/scenes/BaseSceneController.h"

#include "app/scenes/MainController.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"

MainController* BaseSceneController::Main() const { return MainController::Instance; }

void BaseSceneController::Start() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (engine::CanvasScaler* scaler : engine::FindObjectsOfType<engine::CanvasScaler>()) {
        if (scaler->screenMatchMode != engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) continue;
        const engine::Vector2 reference = scaler->referenceResolution;
        // 1 matches the height and 0 the width. A 1920 x 1080 screen against a 1280 x 720
        // reference has equal ratios, which gives 1.
        scaler->matchWidthOrHeight = (width / height >= reference.x / reference.y) ? 1.0f : 0.0f;
        // The flags override the computed value, and MatchWidth wins if both are set. The computed
        // value stays only when both are off.
        if (MatchWidth) {
            scaler->matchWidthOrHeight = 0.0f;
        } else if (MatchHeight) {
            scaler->matchWidthOrHeight = 1.0f;
        }
    }
    IsPopup = gameObject()->layer() == PopLayer;
    // Comes last because the root receives this controller here, and IsPopup must already be right
    // when it is shown.
    if (MainController::Instance != nullptr) MainController::Instance->OnNavigated(gameObject()->name(), this);
}

void BaseSceneController::OnView() {
    transform()->SetAsLastSibling();
    SetSortingLayers();
    SetCamera(true);
}

void BaseSceneController::SetSortingLayers() {
    CurCanvas = gameObject()->GetComponent<engine::Canvas>();
    float depthZ = SortingZDefault;
    if (IsPopup) {
        int order = SortingLayersPop;
        MainController* root = MainController::Instance;
        // With three scenes loaded a pop-up sorts at 103. Without a root or a current scene it
        // stays at 100.
        if (root != nullptr && root->CurScenes) order = static_cast<int>(root->loadedScene.size()) + SortingLayersPop;
        if (CurCanvas != nullptr) CurCanvas->sortingOrder = order;
        depthZ = SortingZPop;
    } else {
        if (CurCanvas != nullptr) CurCanvas->sortingOrder = SortingLayersDefault;
    }
    if (CurCamera != nullptr) CurCamera->transform()->SetLocalPosition({0.0f, 0.0f, depthZ});
}

void BaseSceneController::SetCamera(bool IsEnable) {
    // A scene without a camera is valid: it is sorted by its canvas alone.
    if (CurCamera == nullptr) return;
    CurCamera->gameObject()->SetActive(IsEnable);
    if (!IsPopup) {
        CurCamera->depth = CameraDepthDefault;
        return;
    }
    MainController* root = MainController::Instance;
    // Here the count is used without a base: three loaded scenes give depth 3, and 100 applies
    // only when there is no current scene to count from.
    CurCamera->depth =
        (root != nullptr && root->CurScenes) ? static_cast<float>(root->loadedScene.size()) : CameraDepthPop;
}

void BaseSceneController::NavigateTo(const std::string& sceneName) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(sceneName);
}

void BaseSceneController::Popup(const std::string& sceneName) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(sceneName);
}

void BaseSceneController::Close() {
    if (MainController::Instance != nullptr) MainController::Instance->Close(this);
}
