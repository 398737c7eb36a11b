/*
 * Copies the sprite's pixel size into sizeDelta, which equals the object's size only while its
 * anchors are not stretched apart.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (rect == nullptr) rect = gameObject()->AddComponent<RectTransform>();
    rect->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

}  // namespace engine
