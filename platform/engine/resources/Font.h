#pragma once
// A font with glyph metrics read through FreeType. Like a dynamic font on a device, it holds the glyphs it has
// been asked for at a size and style: GetCharacterInfo answers only for those; RequestCharactersInTexture adds
// them (a label asks for its text when it is shown). Bold uses the font's bold face where it has one; italic keeps
// the upright advances.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    // Horizontal advance in pixels.
    int advance = 0;
};

class Font {
public:
    // The engine's built-in font (DejaVu Sans, bold from DejaVu Sans Bold). Null (logged) when it cannot be read.
    static std::shared_ptr<Font> Default();
    // A font from a TrueType file, with an optional bold face file; null (logged) when the file cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path, const std::string& boldPath = {});

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The characters of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
    static std::u32string CodePoints(std::string_view text);

    const std::string& name() const { return name_; }
    // Whether the font has a glyph for the character.
    bool HasCharacter(char32_t character) const;
    // Adds the glyphs of `text` (UTF-8) at this size and style; characters the font lacks are left out.
    void RequestCharactersInTexture(std::string_view text, int size, FontStyle style = FontStyle::Normal);
    // The metrics of a held glyph; false (info untouched) when the glyph was not requested at this size and
    // style or the font lacks it.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal);

private:
    struct Faces;
    Font(std::string name, std::unique_ptr<Faces> faces);
    std::optional<int> Advance(char32_t character, int size, FontStyle style);

    std::string name_;
    std::unique_ptr<Faces> faces_;
    std::set<std::tuple<char32_t, int, FontStyle>> held_;
};

}  // namespace engine
