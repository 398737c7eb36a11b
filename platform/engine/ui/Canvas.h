#pragma once
// The root of a UI tree. Canvases draw in the order of their sorting order (lower first).

#include "platform/engine/objects/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
