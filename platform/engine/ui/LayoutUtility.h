#pragma once
// The preferred size of a UI object, as a layout reads it: an enabled LayoutElement's preferred value when it sets
// one (0 or more); otherwise the content's own size: a live text's preferred width and its font size as height, a
// live image's sprite size; 0 for an object without any of them.

namespace engine {

class GameObject;

class LayoutUtility {
public:
    static float GetPreferredWidth(const GameObject* object);
    static float GetPreferredHeight(const GameObject* object);
};

}  // namespace engine
