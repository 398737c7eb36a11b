#pragma once
// A UI text label: the text it shows, its size and its colour.

#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color = Color::white();
};

}  // namespace engine
