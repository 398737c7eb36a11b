/*
 * Builds named objects under a parent and returns a component of each for further setup. Rect is
 * the base step: Label and Press both call it without a size, so they start at the default 100 by
 * 60, and then add their own components to the object it made.
 */
#include "ui/widgets/WidgetLayout.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace WidgetLayout {

engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    // A new object is made at every call; an existing child of the same name is not looked up or
    // reused.
    engine::GameObject* made = engine::GameObject::Create(name, parent);
    auto* rect = made->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 position) {
    return Rect(name, parent, position)->gameObject()->AddComponent<engine::Text>();
}

engine::RectTransform* Press(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                             std::function<void()> action, const std::string& control) {
    engine::RectTransform* rect = Rect(name, parent, position);
    engine::GameObject* made = rect->gameObject();
    made->AddComponent<engine::Image>();
    made->AddComponent<engine::Button>()->onClick.AddListener(std::move(action));
    // Press and release get the same control type, so both halves of a touch are handled as the
    // same kind of control.
    made->AddComponent<Button_Press>()->Type = control;
    made->AddComponent<Button_Release>()->Type = control;
    return rect;
}

}  // namespace WidgetLayout
