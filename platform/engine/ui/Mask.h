#pragma once
// Clips the widgets under its object to the shape of the graphic on the same object. Headless nothing is drawn:
// the mask keeps whether it clips (enabled) and whether its own graphic shows.

#include "platform/engine/objects/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
