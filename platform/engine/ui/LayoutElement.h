#pragma once
// Overrides the size a layout gives a widget. A negative value (the default) leaves that size to the widget's own
// content (LayoutUtility).

#include "platform/engine/objects/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
