/*
 * Maps a world point to screen pixels by its offset from the camera's position, with one scale for
 * both axes.
 */
#include "platform/engine/ui/Camera.h"

#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 centre = transform()->position();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float unitsHigh = orthographicSize > 0.0f ? orthographicSize : 1.0f;
    // With a height of 600 and a size of 5 this is 300 / 5 = 60, so a point 2 units right of the
    // camera lands 120 pixels right of mid-screen.
    const float pixelsPerUnit = (height / 2.0f) / unitsHigh;
    return {width / 2.0f + (position.x - centre.x) * pixelsPerUnit,
            height / 2.0f + (position.y - centre.y) * pixelsPerUnit, position.z - centre.z};
}

}  // namespace engine
