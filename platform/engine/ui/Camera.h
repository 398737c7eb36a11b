#pragma once
// A camera. Cameras draw in the order of their depth (lower first); an active camera draws. Headless, a camera is
// orthographic: it shows orthographicSize world units from its centre to the top edge of the screen, and the
// screen's aspect ratio sideways.

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class Camera : public Component {
public:
    float depth = 0.0f;
    float orthographicSize = 5.0f;

    // The screen point (pixels from the lower-left corner; z the distance in front of the camera) of a world
    // point. The camera's rotation and scale are not taken into account.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
};

}  // namespace engine
