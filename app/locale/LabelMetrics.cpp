/*
 * Measures a label's text by adding up its font's glyph advances, code point by code point; both
 * measures give 0 when there is no font. HeldWidth requests glyphs for a live label alone,
 * RequestedWidth for any label with a font.
 */
#include "app/locale/LabelMetrics.h"

std::shared_ptr<engine::Font> LabelMetrics::FontOf(const engine::Text& label) { return label.EffectiveFont(); }

engine::FontStyle LabelMetrics::StyleOf(const engine::Text& label) { return label.fontStyle; }

int LabelMetrics::HeldWidth(const engine::Text& label) {
    const std::shared_ptr<engine::Font> font = FontOf(label);
    if (!font) return 0;
    const engine::FontStyle style = StyleOf(label);
    // Headless nothing draws; a live label is as good as shown, so its glyphs are in the font.
    if (label.isActiveAndEnabled()) font->RequestCharactersInTexture(label.text, label.fontSize, style);
    int width = 0;
    for (char32_t character : engine::Font::CodePoints(label.text)) {
        engine::CharacterInfo info;
        // Advances of 10 and 12 with a lacking character between them give 22; size and style must
        // match the request above for its glyphs to be found.
        if (font->GetCharacterInfo(character, info, label.fontSize, style)) width += info.advance;
    }
    return width;
}

int LabelMetrics::RequestedWidth(const engine::Text& label) {
    const std::shared_ptr<engine::Font> font = FontOf(label);
    if (!font) return 0;
    font->RequestCharactersInTexture(label.text, label.fontSize, StyleOf(label));
    int width = 0;
    for (char32_t character : engine::Font::CodePoints(label.text)) {
        engine::CharacterInfo info;
        if (font->GetCharacterInfo(character, info, label.fontSize, engine::FontStyle::Normal)) width += info.advance;
    }
    return width;
}
