/*
 * Works out width and height through one shared template, which takes the LayoutElement field to
 * look at and two functions that measure a text and a sprite. Nothing is cached, so each call
 * reads the components as they are.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

// An enabled layout element that sets the size wins; otherwise the largest of the live texts and images.
template <class TextSize, class ImageSize>
float Preferred(const GameObject* object, float LayoutElement::*overridden, TextSize textSize, ImageSize imageSize) {
    if (object == nullptr) return 0.0f;
    for (const LayoutElement* element : object->GetComponents<LayoutElement>()) {
        // The first match in component order is returned at once. Zero counts as set: a
        // preferredWidth of 0 beats a text 120 wide, while -1 falls through to the content.
        if (element->enabled() && element->*overridden >= 0.0f) return element->*overridden;
    }
    float size = 0.0f;
    for (const Text* text : object->GetComponents<Text>()) {
        if (text->isActiveAndEnabled()) size = std::max(size, textSize(*text));
    }
    for (const Image* image : object->GetComponents<Image>()) {
        // An image without a sprite has no size to offer and is passed over.
        if (image->isActiveAndEnabled() && image->sprite) size = std::max(size, imageSize(*image->sprite));
    }
    return size;
}

}  // namespace

float LayoutUtility::GetPreferredWidth(const GameObject* object) {
    return Preferred(
        object, &LayoutElement::preferredWidth, [](const Text& text) { return text.preferredWidth(); },
        [](const Sprite& sprite) { return sprite.rect.width; });
}

float LayoutUtility::GetPreferredHeight(const GameObject* object) {
    return Preferred(
        object, &LayoutElement::preferredHeight, [](const Text& text) { return static_cast<float>(text.fontSize); },
        [](const Sprite& sprite) { return sprite.rect.height; });
}

}  // namespace engine
