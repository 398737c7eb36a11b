/*
 * Builds rows of sprite glyphs from templates. Lay makes the glyphs and returns the unscaled row
 * width, FitScale turns that width into a factor, and Centre applies both to the container, so
 * they run in that order.
 */
#include "ui/effects/numbers/GlyphRow.h"

#include <cctype>

#include "app/text/LowerCase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"

namespace GlyphRow {

std::shared_ptr<engine::Sprite> Find(const SpriteList& sheet, std::string_view name) {
    const std::string wanted = LowerCase(name);
    for (const auto& sprite : sheet) {
        if (sprite != nullptr && LowerCase(sprite->name) == wanted) return sprite;
    }
    return nullptr;
}

namespace {

engine::GameObject* CopyObject(const engine::GameObject* original, engine::Transform* parent, const std::string& name) {
    engine::GameObject* made =
        original != nullptr ? engine::GameObject::Instantiate(original, parent, false)
                            : engine::GameObject::Create(name, parent != nullptr ? parent->gameObject() : nullptr);
    made->SetName(name);
    made->transform()->SetAsLastSibling();
    // Callers use the rectangle without a null check, so an object that lacks one gets it here.
    if (made->GetComponent<engine::RectTransform>() == nullptr) made->AddComponent<engine::RectTransform>();
    return made;
}

}  // namespace

engine::RectTransform* CopyRect(const engine::RectTransform* templateRect, engine::Transform* parent,
                                const std::string& name) {
    return CopyObject(templateRect != nullptr ? templateRect->gameObject() : nullptr, parent, name)
        ->GetComponent<engine::RectTransform>();
}

engine::Image* CopyGlyph(const engine::Image* templateImage, engine::Transform* parent, const std::string& name,
                         const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize) {
    engine::GameObject* made =
        CopyObject(templateImage != nullptr ? templateImage->gameObject() : nullptr, parent, name);
    auto* image = made->GetComponent<engine::Image>();
    if (image == nullptr) image = made->AddComponent<engine::Image>();
    image->sprite = sprite;
    // Comes after the sprite is assigned, because the size is taken from it.
    if (nativeSize) image->SetNativeSize();
    return image;
}

float Lay(const SpriteList& sprites, const engine::Image* templateImage, engine::Transform* container,
          const std::string& name, float gap, const std::function<void(engine::Image&)>& made) {
    float x = 0.0f;
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        // The gap goes before each glyph but the first, so the width has no trailing gap: three
        // glyphs of 10 with gap 2 stand at 0, 12 and 24, and the row is 34 wide.
        if (k > 0) x += gap;
        engine::Image* glyph = CopyGlyph(templateImage, container, name, sprites[k], true);
        glyph->GetComponent<engine::RectTransform>()->anchoredPosition.x = x;
        if (made) made(*glyph);
        // The width is read after the callback, so a glyph resized there moves the ones after it.
        x += Width(*glyph);
    }
    return x;
}

float Width(const engine::Image& glyph) {
    const auto* rect = glyph.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->rect().width : 0.0f;
}

float FitScale(float fitWidth, float rowWidth) {
    // A fit width of 100 and a row of 250 give 0.4; Centre then puts x at -0.5 * 0.4 * 250 = -50.
    // A fit width of 0 or less sets no limit.
    return (fitWidth > 0.0f && rowWidth > fitWidth) ? fitWidth / rowWidth : 1.0f;
}

void Centre(engine::RectTransform& container, float scale, float rowWidth) {
    container.transform()->SetLocalScale({scale, scale, scale});
    container.anchoredPosition.x = -0.5f * scale * rowWidth;
}

float WidthForLength(const std::vector<float>& widths, std::size_t n, float fallback, bool inclusive) {
    if (widths.empty() || n == 0) return fallback;
    // With three widths and n = 3, the inclusive rule takes the third entry and the other rule
    // takes the fallback.
    const bool listed = inclusive ? n <= widths.size() : n < widths.size();
    return listed ? widths[n - 1] : fallback;
}

}  // namespace GlyphRow
