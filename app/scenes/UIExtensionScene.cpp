/*
 * Turns world points into UI positions and measures labels, without keeping any state. Both
 * RectTransform variants first get the camera's screen point and then scale it by a factor read
 * afresh on each call, so a changed screen width or reference takes effect at once. A null camera
 * or label raises std::invalid_argument.
 */
#include "app/scenes/UIExtensionScene.h"

#include <stdexcept>

#include "app/locale/LabelMetrics.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/device/Screen.h"

namespace UIExtension {

namespace {

// Reference units per pixel: a reference of 1280 on a screen 2560 pixels wide gives 0.5.
float Scale() {
    const float reference = ConfigSceneModel::ReferenceResolutionX();
    return reference / static_cast<float>(engine::Screen::width());
}

const engine::Camera& Need(const engine::Camera* camera) {
    if (camera == nullptr) throw std::invalid_argument("camera is null");
    return *camera;
}

}  // namespace

engine::Vector3 WorldToScreenPoint(const engine::Camera* CurCamera, const engine::Vector3& position) {
    return Need(CurCamera).WorldToScreenPoint(position);
}

engine::Vector3 WorldToRectTransformLeftPosition(const engine::Camera* CurCamera, const engine::Vector3& position) {
    const engine::Vector3 screen = WorldToScreenPoint(CurCamera, position);
    const float s = Scale();
    return engine::Vector3(screen.x * s, screen.y * s, screen.z * s);
}

engine::Vector3 WorldToRectTransformMiddlePosition(const engine::Camera* CurCamera, const engine::Vector3& position) {
    const engine::Vector3 screen = WorldToScreenPoint(CurCamera, position);
    const float s = Scale();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The centre is subtracted in pixels, before scaling. On a 2560 x 1440 screen with a factor of
    // 0.5, the point (2560, 1440) gives (640, 360), where the left variant gives (1280, 720). The
    // width's factor serves for the height too.
    return engine::Vector3((screen.x - width / 2.0f) * s, (screen.y - height / 2.0f) * s, screen.z * s);
}

int CalculateTextWidth(const engine::Text* inText) {
    if (inText == nullptr) throw std::invalid_argument("label is null");
    return LabelMetrics::HeldWidth(*inText);
}

}  // namespace UIExtension
