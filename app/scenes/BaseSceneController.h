#pragma once
// The base of every scene and pop-up controller, on the root object of its scene (which bears the scene's name).
// When the controller starts it fits the loaded canvas scalers to the screen, learns whether it is a pop-up (its
// object on the display layer "Pop") and registers with the application root, which shows it. Pop-ups draw above
// everything loaded before them: their canvas sorts at 100 plus the number of loaded scenes and their camera
// draws after the cameras of all earlier scenes.

#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"

class MainController;

class BaseSceneController : public engine::Component {
public:
    static constexpr int SortingLayersDefault = 0;
    static constexpr int SortingLayersPop = 100;
    static constexpr float SortingZDefault = 0.0f;
    static constexpr float SortingZPop = -2.0f;
    static constexpr float CameraDepthDefault = 0.0f;
    static constexpr float CameraDepthPop = 100.0f;
    static inline const std::string PopLayer = "Pop";

    static inline bool MatchWidth = true;
    static inline bool MatchHeight = false;

    // Never unloaded by navigation.
    bool Forever = false;
    // Set when the controller starts: its object lies on the layer "Pop".
    bool IsPopup = false;
    engine::Ref<engine::Canvas> CurCanvas;
    engine::Ref<engine::CanvasScaler> CurCanvasScaler;
    engine::Ref<engine::Camera> CurCamera;

    MainController* Main() const;

    void Awake() override {}
    void Start() override;
    // Brings the scene to the front: last among its siblings, sorting order, camera on.
    virtual void OnView();
    // Runs when the scene becomes the top of the stack.
    virtual void OnFocus() {}
    virtual void SetSortingLayers();
    virtual void SetCamera(bool IsEnable);
    virtual void NavigateTo(const std::string& sceneName);
    virtual void Popup(const std::string& sceneName);
    virtual void Close();
    // The device back key while this scene is current.
    virtual void OnBackKeyPressed() {}
    void FixedUpdate() override {}
    void Update() override {}
};
