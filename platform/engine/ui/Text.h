#pragma once
// A UI text label: the text it shows, its font, size and style, and its tint (Graphic). Without a font of its own
// a label uses the engine's built-in font.

#include <memory>
#include <string>

#include "platform/engine/resources/Font.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;

    // The font the label draws with: its own, or the built-in one (null only when neither can be read).
    std::shared_ptr<Font> EffectiveFont() const { return font ? font : Font::Default(); }
    // The width the label needs on one line, in pixels: the sum of its characters' advances at its size and style
    // (a character the font lacks counts 0). Asks the font for the label's glyphs, as laying the label out does.
    float preferredWidth() const;
};

}  // namespace engine
