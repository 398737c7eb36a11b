#pragma once
// Text widths of a label from its font's glyph advances, for the label-width helpers: the label's own font (the
// engine's built-in one when it has none) in the label's style.

#include <memory>

#include "platform/engine/resources/Font.h"
#include "platform/engine/ui/Text.h"

class LabelMetrics {
public:
    static std::shared_ptr<engine::Font> FontOf(const engine::Text& label);
    static engine::FontStyle StyleOf(const engine::Text& label);

    // The sum of the advances, at the label's size and style, of the glyphs its font holds. A label that is live
    // has been laid out, so its own glyphs are held; a character the font lacks counts 0.
    static int HeldWidth(const engine::Text& label);
    // Asks the font for the label's glyphs at its size and style, then sums each character's advance at its size
    // in the normal style; a character the font lacks counts 0.
    static int RequestedWidth(const engine::Text& label);
};
