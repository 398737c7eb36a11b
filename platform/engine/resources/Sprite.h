#pragma once
// A picture cut from a texture: the rectangle of the texture it shows (pixels) and its pivot (0..1 of the
// rectangle). Headless, a sprite may have no texture at all: its size is then only its rectangle.

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/resources/Texture2D.h"

namespace engine {

class Sprite {
public:
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<Texture2D> texture;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->rect = rect;
        sprite->pivot = pivot;
        return sprite;
    }
    // A texture-less sprite of a given size, for placeholder art and tests.
    static std::shared_ptr<Sprite> Placeholder(std::string name, float width, float height) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->rect = {0.0f, 0.0f, width, height};
        return sprite;
    }
};

}  // namespace engine
