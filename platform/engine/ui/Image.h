#pragma once
// A UI picture: the sprite it shows, its tint (Graphic) and, for a filled image (progress bars), the part shown.

#include <algorithm>
#include <memory>

#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;

    // The part of a filled image shown, always within 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

    // Sizes the object's RectTransform (added when missing) to the sprite's own size; nothing without a sprite.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
