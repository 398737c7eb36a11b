#pragma once
// The building blocks of the bars laid out in code (TopBarLayout, BottomBarLayout): a named rectangle under a
// parent at a position of the 1280x720 reference, a text on one, and a pressable control (image, button bound to
// an action, press and release feedback). Main thread only.

#include <functional>
#include <string>

#include "platform/engine/core/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace WidgetLayout {

engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 position = {},
                            engine::Vector2 size = {100.0f, 60.0f});
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 position = {});
// `control` is the feedback's control type ("Spin", "bg" or empty for a plain control).
engine::RectTransform* Press(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                             std::function<void()> action, const std::string& control = {});

}  // namespace WidgetLayout
