/*
 * Measures a label by adding up glyph advances per code point, after requesting the glyphs so that
 * GetCharacterInfo can find them at this size and style.
 */
#include "platform/engine/ui/Text.h"

namespace engine {

float Text::preferredWidth() const {
    const std::shared_ptr<Font> shown = EffectiveFont();
    if (!shown) return 0.0f;
    shown->RequestCharactersInTexture(text, fontSize, fontStyle);
    int width = 0;
    for (char32_t character : Font::CodePoints(text)) {
        CharacterInfo info;
        if (shown->GetCharacterInfo(character, info, fontSize, fontStyle)) width += info.advance;
    }
    return static_cast<float>(width);
}

}  // namespace engine
