#pragma once
// A UI graphic named by a scene object: an image or a text, whichever is set (the image when both are). Effects
// that fade "a graphic" change only the alpha of its colour. Empty, or once its component is destroyed, it
// reports no graphic and every change does nothing.

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/curves/EffectTweens.h"

namespace effects {

class Graphic {
public:
    Graphic() = default;
    Graphic(engine::Image* image) : image_(image) {}
    Graphic(engine::Text* text) : text_(text) {}

    bool exists() const { return image_ != nullptr || text_ != nullptr; }
    explicit operator bool() const { return exists(); }
    engine::Component* component() const {
        if (image_ != nullptr) return image_.get();
        return text_.get();
    }
    engine::GameObject* gameObject() const { return exists() ? component()->gameObject() : nullptr; }

    float alpha() const { return exists() ? Colour()->a : 0.0f; }
    void SetAlpha(float alpha) const {
        if (exists()) Colour()->a = alpha;
    }
    TweenHandle AlphaTo(float end, const TweenTiming& timing) const {
        if (image_ != nullptr) return effects::AlphaTo(image_.get(), end, timing);
        if (text_ != nullptr) return effects::AlphaTo(text_.get(), end, timing);
        return nullptr;
    }
    // Stops the graphic's tweens without completing them.
    void Kill() const { KillTweens(component()); }

private:
    engine::Color* Colour() const { return image_ != nullptr ? &image_->color : &text_->color; }

    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Text> text_;
};

}  // namespace effects
